// Real games in the other record formats: every game of the SGF corpus written by the
// test-side writers as UGF, NGF, a position text and an Ishi Press text, read back, and
// compared with what the format keeps of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tree/node.h"
#include "record/format_test_support.h"
#include "record/format_writers.h"
#include "record/game_record_fixture.h"

namespace {

using namespace format_writers;

class RecordFormatsCorpusTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        StartBoardTables();
    }
};

// Every game of every file, read back from each format; the counts show that the real
// games exercised each writer.
TEST_F(RecordFormatsCorpusTest, GamesReadBackFromEachFormat) {
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_FALSE(files.empty()) << "KV_SGF_CORPUS is not set";
    int ugf = 0, ngf = 0, positions = 0, ishi = 0, variations = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::vector<Node*> source = record_test::ReadFile(file);

        // All games of a file as one UGF stream: each [Header] starts the next game.
        std::string stream;
        for (Node* root : source) stream += WriteUgf(root);
        std::vector<Node*> back = record_test::ReadText(stream);
        EXPECT_EQ(back.size(), source.size());
        for (size_t i = 0; i < back.size() && i < source.size(); ++i) {
            EXPECT_EQ(UgfSummary(back[i]).text, UgfKept(source[i]).text) << "UGF game " << i;
            ++ugf;
        }
        record_test::FreeGames(back);

        for (size_t i = 0; i < source.size(); ++i) {
            back = record_test::ReadText(WriteNgf(source[i]));
            EXPECT_EQ(back.size(), 1u);
            if (!back.empty()) {
                EXPECT_EQ(NgfSummary(back[0]).text, NgfKept(source[i]).text) << "NGF game " << i;
            }
            record_test::FreeGames(back);
            ++ngf;

            std::string position = WritePositionText(source[i], "problem " + std::to_string(i));
            if (position.empty()) continue;
            back = record_test::ReadText(position);
            EXPECT_EQ(back.size(), 1u) << position;
            if (!back.empty()) {
                EXPECT_EQ(PositionSummary(back[0]).text, PositionKept(source[i]).text) << position;
            }
            record_test::FreeGames(back);
            ++positions;
        }

        std::vector<Node*> writable;
        for (Node* root : source)
            if (IshiCanWrite(root)) writable.push_back(root);
        std::string ishiText = WriteIshiPress(writable);
        back = record_test::ReadTextAllowingIshiPress(ishiText);
        EXPECT_EQ(back.size(), writable.size());
        for (size_t i = 0; i < back.size() && i < writable.size(); ++i) {
            EXPECT_EQ(IshiSummary(back[i]).text, IshiKept(writable[i]).text) << "Ishi Press game " << i;
            for (Node* node = back[i]; node != nullptr; node = node->NextInSubtree(back[i]))
                if (node->NumSons() > 1) ++variations;
            ++ishi;
        }
        record_test::FreeGames(back);
        record_test::FreeGames(source);
    }
    EXPECT_GT(ugf, 500);
    EXPECT_GT(ngf, 500);
    EXPECT_GT(positions, 300);
    EXPECT_GT(ishi, 500);
    EXPECT_GT(variations, 50);
}

}  // namespace
