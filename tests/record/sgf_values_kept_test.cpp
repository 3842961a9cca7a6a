// Values of real and damaged records that must come out of a save as they went in: what
// the record said is kept even where the program reads it differently (a board of 200,
// a clock text), and repeated or late-decoded values are not lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record/root_fields.h"
#include "core/settings/option_ids.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"
#include "core/tree/unknown_property.h"
#include "record/record_test_support.h"

namespace {

using record_test::WriteText;

class SgfValuesKeptTest : public RecordTest {};

std::string CommentOf(Node* node) {
    auto* comment = dynamic_cast<TextProperty*>(record_test::FindProperty(node, kIdC));
    return comment ? comment->Text().Text() : "<none>";
}

struct KeptCase {
    const char* name;
    const char* sgf;
    std::vector<const char*> written;  // each must appear in the saved text
};

const KeptCase kKept[] = {
    {"board size above a signed byte", "(;GM[1]FF[4]SZ[200])", {"SZ[200]"}},
    {"board size 255", "(;GM[1]FF[4]SZ[255])", {"SZ[255]"}},
    {"board size beyond a byte", "(;GM[1]FF[4]SZ[1000])", {"SZ[1000]"}},
    {"coupon values in sixteenths", "(;GM[1]FF[4]SZ[19]EG[0:0.3125:0])", {"EG[0:0.3125:0]"}},
    {"coupon values of two decimals", "(;GM[1]FF[4]SZ[19]EG[1:0.31:0.5])", {"EG[1:0.3125:0.5]"}},
    {"komi of a sixteenth", "(;GM[1]FF[4]SZ[19]KM[5.125])", {"KM[5.125]"}},
    {"server ids of five letters",
     "(;GM[1]FF[4]SZ[9];B[aa]KGSSB[38.00]KGSSW[80.50]KGSDE[em])",
     {"KGSSB[38.00]", "KGSSW[80.50]", "KGSDE[em]"}},
    {"unknown long id under its whole name", "(;GM[1]FF[4]ZZtop[y]Ab[x])", {"ZZtop[y]", "Ab[x]"}},
    {"a long name of a known id still reduces", "(;GM[1]FF[3]AddBlack[aa])", {"AB[aa]"}},
    {"time left as a clock", "(;GM[1]FF[4]SZ[19];B[aa]BL[0:07:42]WL[12:03])", {"BL[0:07:42]", "WL[12:03]"}},
    {"time left to the millisecond", "(;GM[1]FF[4]SZ[19];B[aa]BL[123.456];W[bb]WL[600])",
     {"BL[123.456]", "WL[600.0]"}},
    {"time left that is no time at all", "(;GM[1]FF[4]SZ[19];B[aa]OB[3]BL[x])", {"BL[x]"}},
    {"TC that is no point list", "(;GM[1]FF[4]SZ[19];B[aa]TC[5])", {"TC[5]"}},
    {"points beyond the board size in force", "(;GM[1]FF[4]SZ[25]AB[xx][yy])", {"AB[xx][yy]"}},
};

TEST_F(SgfValuesKeptTest, SavedAsRead) {
    for (const auto& c : kKept) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        ASSERT_NE(root, nullptr);
        std::string first = WriteText(root);
        for (const char* part : c.written) EXPECT_NE(first.find(part), std::string::npos) << first;
        // ... and a second save writes the same again.
        std::vector<Node*> again = record_test::ReadText(first);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(WriteText(again[0]), first);
        record_test::FreeGames(again);
    }
}

TEST_F(SgfValuesKeptTest, LargeBoardSizeShowsAndPlaysClamped) {
    Node* root = ReadOne("(;GM[1]FF[4]SZ[200];B[aa])");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetInt(kIdSZ), 200);
    EXPECT_EQ(root->BoardSize(), 19);
    Node* tiny = ReadOne("(;GM[1]FF[4]SZ[1])");
    EXPECT_EQ(tiny->GetInt(kIdSZ), 1);
    EXPECT_EQ(tiny->BoardSize(), 2);
}

// The reader and the root's own setter read a komi alike.
TEST_F(SgfValuesKeptTest, KomiFromTextReadsAsTheReaderDoes) {
    for (const char* text : {"5.12", "6.5", "0.06", "-0.5", "7.49"}) {
        SCOPED_TRACE(text);
        Node* read = ReadOne(std::string("(;KM[") + text + "])");
        GameInfoNode* root = GameInfoNode::New();
        root->SetPropFromText(kIdKM, 19, String8(text));
        EXPECT_EQ(root->GetInt(kIdKM), read->GetInt(kIdKM));
        root->DeleteGameTree();
    }
}

TEST_F(SgfValuesKeptTest, CommentsGivenTwiceAreJoined) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* comment;
    };
    const Case kCases[] = {
        {"two properties", "(;GM[1];B[aa]C[first]C[second])", "first\n\nsecond"},
        {"two values", "(;GM[1];B[aa]C[first][second])", "first\n\nsecond"},
        {"an empty second value", "(;GM[1];B[aa]C[first]C[])", "first"},
        {"an empty first value", "(;GM[1];B[aa]C[]C[second])", "second"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(CommentOf(root->FirstSon()), c.comment);
    }
}

TEST_F(SgfValuesKeptTest, LongGamesCountTheirMoves) {
    std::string sgf = "(;GM[1]FF[4]SZ[19]";
    for (int i = 0; i < 3000; ++i) sgf += i % 2 ? ";W[bb]" : ";B[aa]";
    sgf += ")";
    Node* root = ReadOne(sgf);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetInt(kIdNM), 3000);
}

// Without CA the values are taken as UTF-8; bytes that are not UTF-8 are read as
// ISO-8859-1, so that the saved file, labelled UTF-8, holds valid UTF-8.
TEST_F(SgfValuesKeptTest, BytesThatAreNotUTF8ReadAsLatin1) {
    Node* root = ReadOne("(;GM[1]FF[4]PB[Jos\xE9]C[caf\xE9 \xC3\xA9t\xE9];B[aa]C[na\xEFve])");
    ASSERT_NE(root, nullptr);
    String8 black;
    GetRootFieldText(root->AsRoot(), kIdPB, black);
    EXPECT_STREQ(black.Text(), "Jos\xC3\xA9");
    EXPECT_EQ(CommentOf(root), "caf\xC3\xA9 \xC3\x83\xC2\xA9t\xC3\xA9");
    EXPECT_EQ(CommentOf(root->FirstSon()), "na\xC3\xAFve");
    std::string saved = WriteText(root);
    EXPECT_NE(saved.find("CA[UTF-8]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("PB[Jos\xC3\xA9]"), std::string::npos) << saved;
    // A value that is valid UTF-8 stays as it is.
    Node* valid = ReadOne("(;GM[1]PB[Jos\xC3\xA9])");
    GetRootFieldText(valid->AsRoot(), kIdPB, black);
    EXPECT_STREQ(black.Text(), "Jos\xC3\xA9");
}

// CA after other values of the root node decodes them all again: labels and unknown
// properties as well as texts, and joined comments as a whole.
TEST_F(SgfValuesKeptTest, LateCharsetDecodesEveryValueOfTheRoot) {
    // GB2312 bytes of the character for "surround" (U+56F4).
    Node* root = ReadOne("(;GM[1]LB[aa:\xCE\xA7][bb:x]XX[\xCE\xA7][y]C[\xCE\xA7]C[z]GN[\xCE\xA7]CA[GB2312];B[aa])");
    ASSERT_NE(root, nullptr);
    const char* kSurround = "\xE5\x9B\xB4";
    auto* labels = dynamic_cast<TextListProperty*>(record_test::FindProperty(root, kIdLB));
    ASSERT_NE(labels, nullptr);
    String8 written;
    labels->WriteValue(written, 4, 19, kEncodingUTF8);
    EXPECT_EQ(std::string(written.Text()), std::string("aa:") + kSurround + "][bb:x");
    auto* unknown = dynamic_cast<UnknownProperty*>(record_test::FindProperty(root, kIdUnknown));
    ASSERT_NE(unknown, nullptr);
    ASSERT_EQ(unknown->Values().size(), 2u);
    EXPECT_STREQ(unknown->Values()[0].Text(), kSurround);
    EXPECT_STREQ(unknown->Values()[1].Text(), "y");
    EXPECT_EQ(CommentOf(root), std::string(kSurround) + "\n\nz");
    String8 name;
    GetRootFieldText(root->AsRoot(), kIdGN, name);
    EXPECT_STREQ(name.Text(), kSurround);
    EXPECT_EQ(root->FirstSon()->MovePoint(), Point(1));
}

}  // namespace
