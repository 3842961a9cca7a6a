/*
 * Checks the "::go" texts that describe a node's line, either as its moves or as a position with
 * stones, side to move, moves and marks. A case reads an SGF game, follows a path to the current
 * node and compares three texts. The line runs on past the current node to its last move, and it
 * begins at a variation's first node or at a figure; setup stones on the way begin the position
 * but not the move list.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/record/go_texts.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

const char kGame[] =
    "(;SZ[9]AB[cc][gg]AW[cg]PL[W];W[ee];B[dd](;W[ff];B[gc]LB[gg:A][cc:ab]TR[dd])(;W[fe]TR[ee]))";

struct TextCase {
    const char* name;
    const char* sgf;
    const char* path;  // the current node
    const char* moves;
    const char* sgfMoves;
    const char* position;
};

class GoTextsTest : public RecordTest {};

TEST_F(GoTextsTest, MoveAndPositionTexts) {
    const TextCase cases[] = {
        {"on the main line", kGame, "0+2", "::go mv=E5D6F4G7", "::go mv=;W[ee];B[dd];W[ff];B[gc]",
         "::go sz=9 ab=C7G3 aw=C3 pl=w mv=E5D6F4G7"},
        {"marks and labels of the current node when the start has none", kGame, "0+4", "::go mv=E5D6F4G7",
         "::go mv=;W[ee];B[dd];W[ff];B[gc]", "::go sz=9 ab=C7G3 aw=C3 pl=w mv=E5D6F4G7 tr=D6 A=G3 C7=ab"},
        {"inside a variation", kGame, "0+2#2", "::go mv=F5", "::go mv=;W[fe]", " pl=w mv=F5 tr=E5"},
        {"no moves below the start", "(;SZ[9])", "0", "::go mv=", "::go mv=", "::go sz=9 pl=b"},
        {"a figure starts the line", "(;;B[aa];B[bb]FG[];W[cc])", "0+4", "::go mv=B18C17", "::go mv=;B[bb];W[cc]",
         "::go pl=b mv=B18C17"},
        {"setup stones start the position", "(;;B[aa];AB[bb]W[cc];B[dd])", "0+4", "::go mv=A19C17D16",
         "::go mv=;B[aa];W[cc];B[dd]", "::go ab=B18 pl=w mv=C17D16"},
        {"passes and a resignation", "(;SZ[5];B[];W[aa];RB[])", "0+1", "::go mv=PassA5",
         "::go mv=;B[tt];W[aa]", "::go sz=5 pl=b mv=PassA5"},
        {"lines, arrows, the other marks", "(;SZ[9]LN[aa:bb]AR[cc:dd]SQ[ee]MA[ff]CR[gg]TB[hh]TW[ii]RG[ab])", "0",
         "::go mv=", "::go mv=", "::go sz=9 pl=b sq=E5 ma=F4 rg=A8 cr=G3 tb=H2 tw=J1 ln=A9B8 ar=C7D6"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        ASSERT_NE(root, nullptr);
        Node* current = root->FromPathText(String8(c.path));
        ASSERT_NE(current, nullptr);
        String8 moves, sgfMoves, position;
        EXPECT_TRUE(AppendGoMoveText(current, true, moves));
        EXPECT_TRUE(AppendGoMoveText(current, false, sgfMoves));
        EXPECT_TRUE(AppendGoPositionText(current, position));
        EXPECT_STREQ(moves.Text(), c.moves);
        EXPECT_STREQ(sgfMoves.Text(), c.sgfMoves);
        EXPECT_STREQ(position.Text(), c.position);
    }
    String8 nothing;
    EXPECT_FALSE(AppendGoMoveText(nullptr, true, nothing));
    EXPECT_FALSE(AppendGoPositionText(nullptr, nothing));
    EXPECT_TRUE(nothing.IsEmpty());
}

TEST_F(GoTextsTest, PointListFields) {
    Node* root = ReadOne("(;SZ[9]TR[aa][bb];SQ[cc])");
    Node* son = root->FirstSon();
    List points;
    EXPECT_TRUE(PointListWithFallback(kIdTR, son, root, points));
    String8 text;
    AppendPointListField("tr", points, 9, text);
    EXPECT_STREQ(text.Text(), " tr=A9B8");
    EXPECT_FALSE(PointListWithFallback(kIdMA, son, root, points));
    EXPECT_FALSE(PointListWithFallback(kIdTR, son, son, points));
    // Neither node gives MA, and with the son as its own fallback TR is not found either. After
    // such a failure appending leaves the text as it was, without an empty " ma=" field.
    AppendPointListField("ma", points, 9, text);
    EXPECT_STREQ(text.Text(), " tr=A9B8");
}

}  // namespace
