// Every file of the real corpus (scripts/fetch-sgf-corpus) is read, written and read
// again: the second tree equals the first and the second text the first, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/record/record_reader.h"
#include "core/record/root_fields.h"
#include "core/settings/option_ids.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"
#include "record/record_test_support.h"

namespace {

namespace fs = std::filesystem;
using record_test::Dump;
using record_test::FreeGames;
using record_test::ReadFile;
using record_test::ReadText;
using record_test::WriteText;

std::string CorpusDir() {
    const char* dir = std::getenv("KV_SGF_CORPUS");
    return dir ? dir : "";
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(CorpusDir() + "/" + folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

class SgfCorpusTest : public RecordTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(SgfCorpusTest, EveryFileReadsAndRoundTrips) {
    ASSERT_FALSE(CorpusDir().empty()) << "KV_SGF_CORPUS is not set; run scripts/fetch-sgf-corpus";
    std::vector<std::string> files = FilesIn(GetParam().first);
    ASSERT_GE(int(files.size()), GetParam().second) << "the corpus in " << CorpusDir() << " is incomplete";
    int gameCount = 0;
    for (const std::string& path : files) {
        std::vector<Node*> read = ReadFile(path);
        EXPECT_FALSE(read.empty()) << path;
        for (Node* root : read) {
            ++gameCount;
            std::string first = WriteText(root);
            std::vector<Node*> again = ReadText(first);
            ASSERT_EQ(again.size(), 1u) << path;
            EXPECT_EQ(Dump(again[0]), Dump(root)) << path;
            EXPECT_EQ(WriteText(again[0]), first) << path;
            FreeGames(again);
        }
        FreeGames(read);
    }
    EXPECT_GE(gameCount, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Sources, SgfCorpusTest,
                         ::testing::Values(std::make_pair("goban", 596), std::make_pair("cgoban", 1),
                                           std::make_pair("kigo", 2), std::make_pair("mgt", 2),
                                           std::make_pair("sabaki", 8)),
                         [](const auto& info) { return std::string(info.param.first); });

class SgfCorpusTextTest : public RecordTest {
protected:
    Node* ReadCorpusFile(const std::string& name) {
        std::vector<Node*> read = ReadFile(CorpusDir() + "/" + name);
        games.insert(games.end(), read.begin(), read.end());
        EXPECT_EQ(read.size(), 1u) << name;
        return read.empty() ? nullptr : read[0];
    }
    static std::string Text(Node* node, int id) {
        String8 out;
        if (node->IsRoot() && GetRootFieldText(node->AsRoot(), id, out)) return out.Text();
        if (!node->HasProperties()) return "";
        auto* p = dynamic_cast<TextProperty*>(node->Record()->m_properties.Find(id));
        return p ? p->Text().Text() : "";
    }
};

TEST_F(SgfCorpusTextTest, EncodedNamesAndCommentsDecode) {
    struct Case {
        const char* file;
        const char* black;
        const char* white;
        const char* comment;  // on the second move
        int secondMove;
    };
    const Case cases[] = {
        {"sabaki/chinese.sgf", "古力", "柯洁", "围棋 is fun", 304},
        {"sabaki/japanese.sgf", "井山 裕太", "山下 敬吾", "囲碁 is fun", 304},
        {"sabaki/korean.sgf", "이세돌", "박정환", "바둑 is fun", 304},
        {"sabaki/utf8bom.sgf", "Kitani Minoru", "Go Seigen", "", 44},
        {"sabaki/utf16le.sgf", "Kitani Minoru", "Go Seigen", "", 44},
    };
    for (const Case& c : cases) {
        Node* root = ReadCorpusFile(c.file);
        ASSERT_NE(root, nullptr) << c.file;
        EXPECT_EQ(Text(root, kIdPB), c.black) << c.file;
        EXPECT_EQ(Text(root, kIdPW), c.white) << c.file;
        Node* second = root->FirstSon() ? root->FirstSon()->FirstSon() : nullptr;
        ASSERT_NE(second, nullptr) << c.file;
        EXPECT_EQ(Text(second, kIdC), c.comment) << c.file;
        EXPECT_EQ(second->MovePoint(), c.secondMove) << c.file;
    }
}

TEST_F(SgfCorpusTextTest, DefaultEncodingDecodesRecordsWithoutCharset) {
    SetIntOption(kOptDefaultEncoding, 0x0930);  // GB2312
    Node* root = ReadCorpusFile("sabaki/no-ca.sgf");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Text(root, kIdC).rfind("【第三型】 黑先", 0), 0u) << Text(root, kIdC);
    SetIntOption(kOptDefaultEncoding, int(kEncodingUTF8));
}

}  // namespace
