// Inputs that once broke the reader or the writer (tests/data/record/fuzz, kept by the
// fuzz run): each is read, and every game is written and read again twice; the text
// must then stay the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/record/record_reader.h"
#include "core/record/sgf_reader.h"
#include "core/record/sgf_writer.h"
#include "core/tree/property_ids.h"
#include "core/tree/node.h"
#include "record/format_test_support.h"
#include "record/record_test_support.h"

namespace {

class SgfRegressionTest : public RecordTest {};

TEST_F(SgfRegressionTest, KeptInputsReadAndSettle) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // KV_TEST_DATA must be set, since a std::string cannot be made from the null pointer getenv
    // gives otherwise. With ec passed, a folder that cannot be opened yields an empty range
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator(std::string(std::getenv("KV_TEST_DATA")) + "/record/fuzz", ec))
        files.push_back(entry.path().string());
    // Directory order is unspecified; sorting fixes the order of the runs.
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        std::string bytes = record_test::FileBytes(path);
        // A first byte 0x01 lets the input be read as Ishi Press text, as in the fuzz run.
        bool ishiPress = !bytes.empty() && bytes[0] == '\x01';
        std::vector<Node*> read = ishiPress ? record_test::ReadTextAllowingIshiPress(bytes.substr(1).c_str())
                                            : record_test::ReadText(bytes.c_str());
        for (Node* root : read) {
            // The parity of the file size, marker byte included, picks the form: 7 bytes are
            // written compressed, 8 plain. A given file thus gets the same form in every run.
            bool compress = (bytes.size() & 1) != 0;
            std::string text = record_test::WriteText(root, compress);
            std::string previous;
            // Round 0 leaves the first writing in previous and the second in text, round 1 the
            // second and the third. The check below therefore compares the third with the second;
            // the first may still differ from them.
            for (int round = 0; round < 2; ++round) {
                std::vector<Node*> again = record_test::ReadText(text);
                ASSERT_EQ(again.size(), 1u) << path << "\n" << text;
                previous = text;
                text = record_test::WriteText(again[0], compress);
                record_test::FreeGames(again);
            }
            EXPECT_EQ(text, previous) << path;
        }
        record_test::FreeGames(read);
    }
}

TEST_F(SgfRegressionTest, HelpersNothingElseCalls) {
    std::string text = "abc]def\r\nghi";
    RecordStream stream(text.c_str());
    String8 value;
    // True says that a bracket ended the value, false that the line end did; the ghi of the next
    // line is not taken in.
    EXPECT_TRUE(ReadSgfValueToLineEnd(stream, value));
    EXPECT_STREQ(value.Text(), "abc");
    value.Clear();
    EXPECT_FALSE(ReadSgfValueToLineEnd(stream, value));
    EXPECT_STREQ(value.Text(), "def");

    Node* root = ReadOne("(;GN[x];B[aa]TE[1];W[bb]TE[2])");
    ASSERT_NE(root, nullptr);
    RecordStream out(FileStream::kTextOutput);
    out.annotateWithMove = true;
    EXPECT_TRUE(IsWrittenWithMove(out, kIdTE, root->FirstSon()));
    EXPECT_FALSE(IsWrittenWithMove(out, kIdTE, root->FirstSon()->FirstSon()));
    EXPECT_FALSE(IsWrittenWithMove(out, kIdC, root->FirstSon()));
    EXPECT_TRUE(ShouldWriteProperty(out, kIdC));
    EXPECT_FALSE(ShouldWriteProperty(out, kIdInPlay));
    EXPECT_FALSE(HasUserLayerOnMainChain(root));
    root->FirstSon()->FirstSon()->SetFlag(Node::kUserLayer, true);
    EXPECT_TRUE(HasUserLayerOnMainChain(root));
    // From column 3 the first call ends the line and the second finds nothing to end, while
    // EndLine writes a break regardless: two breaks in all.
    out.column = 3;
    EndLineIfNotEmpty(out);
    EndLineIfNotEmpty(out);
    EndLine(out);
    out.Close();
    EXPECT_STREQ(out.outputText.Text(), "\r\n\r\n");
    EXPECT_EQ(out.column, 0);

    // The id and value readers on their own: the id pushes back what follows it.
    std::string values = "ddBlack [aa][bb]C";
    RecordStream input(values.c_str());
    // The caller has already taken the first letter, so 'A' and "ddBlack" together make AB, the
    // lower-case letters falling away.
    SgfTarget target = ReadSgfPropertyId(input, 'A', root);
    ASSERT_EQ(target.kind, SgfTarget::kObject);
    EXPECT_EQ(input.GetChar(), '[');
    Node* node = root;
    // Each call starts behind an opening bracket and answers the target to pass on with the next
    // value, so both points end up in one AB list.
    target = ReadSgfValue(input, node, target, value);
    EXPECT_EQ(input.GetChar(), '[');
    target = ReadSgfValue(input, node, target, value);
    EXPECT_FALSE(target.pending);
    String8 points;
    root->Record()->m_properties.Find(kIdAB)->WriteValue(points, 4, 19, kEncodingUTF8);
    EXPECT_STREQ(points.Text(), "aa][bb");
    EXPECT_EQ(ReadSgfPropertyId(input, 'G', root).kind, SgfTarget::kNone);

    DisarmReaderWarnings();
    EXPECT_FALSE(TakeLargeBoardWarning());
}

}  // namespace
