// Finding the son that plays a move, the colour and number of a move, and the roots of
// new games with their handicap stones.

#include <gtest/gtest.h>

#include <string>

#include "core/board/go_board_param.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

class MoveNumbersTest : public RecordTest {
protected:
    Node* At(Node* root, const char* path) { return root->FromPathText(String8(path)); }
    // A main line of `count` alternating moves on distinct points, then the given tail.
    static std::string Line(int count, const std::string& tail) {
        std::string sgf = "(;SZ[19]";
        for (int i = 0; i < count; ++i) {
            sgf += i % 2 == 0 ? ";B[" : ";W[";
            sgf += char('a' + i % 19);
            sgf += char('a' + i / 19);
            sgf += "]";
        }
        return sgf + tail + ")";
    }
};

TEST_F(MoveNumbersTest, MoveNumbers) {
    struct Case {
        const char* name;
        std::string sgf;
        const char* node;
        bool skipTrailingPasses;
        bool honourMN;
        int number;
    };
    const Case cases[] = {
        {"a pass as 31st move", Line(30, ";B[]"), "0+31", false, false, 31},
        {"the pass left out", Line(30, ";B[]"), "0+31", true, false, 30},
        {"two passes at the end", Line(30, ";B[];W[]"), "0+32", true, false, 30},
        {"passes before a move count", Line(3, ";W[];B[];W[ss]"), "0+6", true, false, 6},
        {"nodes without moves", Line(4, ";C[x];B[ss]"), "0+6", false, false, 5},
        {"MN numbers from its node", Line(9, ";W[ss]MN[100];B[sr];W[sq]"), "0+12", false, true, 102},
        {"MN at the node itself", Line(9, ";W[ss]MN[100];B[sr];W[sq]"), "0+10", false, true, 100},
        {"MN ignored without the switch", Line(9, ";W[ss]MN[100];B[sr];W[sq]"), "0+12", false, false, 12},
        {"MN where nothing is counted yet", Line(2, ";C[x]MN[50]"), "0+3", false, true, 2},
        {"the root", Line(3, ""), "0", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = At(ReadOne(c.sgf), c.node);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->MoveNumber(c.skipTrailingPasses, c.honourMN), c.number);
    }
}

TEST_F(MoveNumbersTest, MoveColours) {
    Node* root = ReadOne("(;SZ[19]PL[W];C[before];W[aa];C[after](;B[bb])(;C[x]))");
    struct Case {
        const char* node;
        int color;
    } cases[] = {{"0", kBlack}, {"0+1", kWhite}, {"0+2", kWhite}, {"0+3", kBlack}, {"0+4", kBlack}, {"0+3#2", kBlack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        EXPECT_EQ(At(root, c.node)->MoveColor(), c.color);
    }
}

TEST_F(MoveNumbersTest, SonsWithAMove) {
    Node* root = ReadOne("(;SZ[19](;C[note];B[cc])(;B[bb])(;W[cc])(;B[cc]))");
    struct Case {
        const char* name;
        GoMove move;
        bool lookThrough;
        const char* found;  // null: none
    } cases[] = {
        {"plain son", GoMove(MakePoint(1, 1), kBlack), false, "0#2"},
        {"colour counts", GoMove(MakePoint(2, 2), kWhite), false, "0#3"},
        {"a son without a move is skipped", GoMove(MakePoint(2, 2), kBlack), false, "0#4"},
        {"looked through first", GoMove(MakePoint(2, 2), kBlack), true, "0+2"},
        {"nowhere", GoMove(MakePoint(5, 5), kBlack), true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* son = nullptr;
        EXPECT_EQ(root->FindSonWithMove(c.move, c.lookThrough, son), c.found != nullptr);
        if (c.found != nullptr) {
            EXPECT_EQ(son, At(root, c.found));
        }
    }
}

// The AB points of a node as SGF letters, in list order.
std::string StoneText(Node* node) {
    List points;
    if (!node->GetPointList(kIdAB, points)) return "(none)";
    std::string text;
    for (int64_t p : points) {
        if (!text.empty()) text += ' ';
        text += char('a' + PointColumn(Point(p)));
        text += char('a' + PointRow(Point(p)));
    }
    return text;
}

TEST_F(MoveNumbersTest, HandicapStones) {
    struct Case {
        int size;
        int handicap;
        const char* stones;
    };
    const Case cases[] = {
        {19, 2, "pd dp"},
        {19, 3, "pd dp dd"},
        {19, 4, "pd dp dd pp"},
        {19, 5, "jj pd dp dd pp"},
        {19, 6, "pd dp dd pp pj dj"},
        {19, 7, "jj pd dp dd pp pj dj"},
        {19, 8, "pd dp dd pp pj dj jd jp"},
        {19, 9, "jj pd dp dd pp pj dj jd jp"},
        {19, 13, "jj pd dp dd pp pj dj jd jp qc cq cc qq"},
        {9, 2, "gc cg"},
        {9, 5, "ee gc cg cc gg"},
        {13, 17, "gg jd dj dd jj jg dg gd gj kc ck cc kk gg gg gg gg"},
        // Sizes beyond the board's range, as a reader may pass them.
        {40, 2, "pd dp"},
        {0, 4, "aa"},
        {3, 9, "bb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " lines, " + std::to_string(c.handicap) + " stones");
        Node* root = ReadOne("(;)");
        root->SetHandicapStones(c.size, c.handicap);
        std::string stones = StoneText(root);
        if (c.size == 0 || c.size == 3) {
            // Tiny boards: whatever fits, and only on the board.
            int size = c.size < 2 ? 2 : c.size;
            List points;
            root->GetPointList(kIdAB, points);
            for (int64_t p : points) EXPECT_TRUE(IsOnBoard(Point(p), size)) << p;
        } else {
            EXPECT_EQ(stones, c.stones);
        }
        EXPECT_EQ(root->GetInt(kIdPL), kWhite);
    }
}

TEST_F(MoveNumbersTest, OneHandicapStoneTakesTheStonesAway) {
    Node* root = ReadOne("(;AB[aa]PL[W];B[bb])");
    root->SetHandicapStones(19, 1);
    EXPECT_FALSE(root->HasProperty(kIdAB));
    EXPECT_FALSE(root->HasProperty(kIdPL));
}

TEST_F(MoveNumbersTest, NewGameRoots) {
    struct Case {
        const char* name;
        int size;
        int handicap;
        double komi;
        bool freePlacement;
        const char* expected;
    };
    const Case cases[] = {
        {"no handicap", 19, 1, 0.5, false, "(;SZ[19]KM[0.5])"},
        {"fixed handicap on 9", 9, 4, 0, false, "(;SZ[9]HA[4]RU[Japanese]AB[gc][cg][cc][gg]PL[W])"},
        {"free placement", 19, 3, 0.5, true, "(;SZ[19]HA[3]KM[0.5])"},
        {"below 9 lines no stones", 7, 2, 0, false, "(;SZ[7]HA[2])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoBoardParam param(c.size, c.handicap, 1, CouponStack(), c.komi);
        param.freeHandicap = c.freePlacement;
        Node* root = ReadOne("(;)");
        root->SetupRoot(param);
        EXPECT_EQ(record_test::WriteText(root), record_test::WriteText(ReadOne(c.expected)));
    }
    Node* halfPoint = ReadOne("(;)");
    halfPoint->SetupRoot(GoBoardParam(19, 0, 1, CouponStack(), 0.5));
    EXPECT_EQ(halfPoint->GetInt(kIdKM), 8);
    EXPECT_FALSE(halfPoint->HasProperty(kIdST));
}

TEST_F(MoveNumbersTest, NewGameRootsKeepTheMarkupStyleWhenAsked) {
    SetIntOption(kOptSaveMarkup, 1);
    Node* root = ReadOne("(;)");
    root->SetupRoot(GoBoardParam(19, 0, 1, CouponStack(), 0));
    EXPECT_TRUE(root->HasProperty(kIdST));
    SetIntOption(kOptSaveMarkup, 0);
}

}  // namespace
