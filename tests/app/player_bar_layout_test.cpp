// The player bar's geometry as a pure function, the divider's drag arithmetic, and the
// names with their result marks read from game records.

#include "app/player_bar_layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/cg_divider_view.h"
#include "app/player_name_text.h"
#include "app_test_fixture.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"
#include "record/record_test_support.h"

namespace {

// Widths are given White first, as the bar shows them from the left. The heights are fixed at 24
// for a name and 19 for a clock, and a clock left out has width 0.
PlayerBarContent Content(double whiteName, double blackName, double whiteTime = 0, double blackTime = 0) {
    PlayerBarContent content;
    content.whiteNameWidth = whiteName;
    content.blackNameWidth = blackName;
    content.whiteTimeWidth = whiteTime;
    content.blackTimeWidth = blackTime;
    content.nameHeight = 24;
    content.timeHeight = 19;
    return content;
}

TEST(PlayerBarLayout, TheBarOverTheBoard) {
    // The stones are squares of 42, two more than the bar's height of 40, so they start at -1 and
    // stick out by one above and below. Black's starts at 568 - 42 = 526.
    const PlayerBarFrames f = LayOutPlayerBar(568, 40, Content(100, 120, 40, 50), 8);
    EXPECT_EQ(f.whiteStone, QRectF(0, -1, 42, 42));
    EXPECT_EQ(f.blackStone, QRectF(526, -1, 42, 42));
    EXPECT_EQ(f.whiteIndicator, f.whiteStone);
    EXPECT_EQ(f.blackIndicator, f.blackStone);
    // Each part follows its neighbour after a gap of 8: the name starts at 42 + 8 = 50 and White's
    // clock at 50 + 100 + 8 = 158. Black's side mirrors this from the right, its name ending at
    // 526 - 8 = 518.
    EXPECT_EQ(f.whiteName, QRectF(50, 8, 100, 24));
    EXPECT_EQ(f.blackName.right(), 518);
    EXPECT_EQ(f.blackName.width(), 120);
    EXPECT_EQ(f.whiteTime.left(), 158);
    EXPECT_EQ(f.blackTime.right(), 518 - 120 - 8);
    // Whatever their heights, all parts are centred on the middle of the bar, 40 / 2 = 20.
    for (const QRectF& r : {f.whiteStone, f.blackStone, f.whiteName, f.blackName, f.whiteTime, f.blackTime}) {
        EXPECT_EQ(r.center().y(), 20);
    }
}

TEST(PlayerBarLayout, ANarrowBarCutsTheNamesFirst) {
    struct Case {
        const char* name;
        double width, whiteName, blackName;
        double expectedWhite, expectedBlack;
    };
    // Room for names at 300 wide with clocks of 30 and 40: 300 - 84 - 32 - 70 = 114.
    const Case cases[] = {
        {"both fit", 300, 50, 60, 50, 60},
        {"the longer gives way", 300, 30, 200, 30, 84},
        {"both cut to one width", 300, 100, 200, 57, 57},
        {"no room at all", 150, 100, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerBarFrames f = LayOutPlayerBar(c.width, 40, Content(c.whiteName, c.blackName, 30, 40), 8);
        EXPECT_EQ(f.whiteName.width(), c.expectedWhite);
        EXPECT_EQ(f.blackName.width(), c.expectedBlack);
        // Stones and clocks keep their widths and places.
        EXPECT_EQ(f.whiteTime.width(), 30);
        EXPECT_EQ(f.blackTime.width(), 40);
        // Holds for a name of width 0 too: the gap after it stays, so the clock starts at 50 + 8 =
        // 58.
        EXPECT_EQ(f.whiteTime.left(), f.whiteName.right() + 8);
        EXPECT_EQ(f.blackStone.right(), c.width);
    }
}

TEST(PlayerBarLayout, StoneRingAndUnderline) {
    const QRectF button(0, 0, 42, 42);
    // A ring of 4 and 2 more on each side leave 42 - 12 = 30 for the stone.
    EXPECT_EQ(StoneImageRect(button, 4, false), QRectF(6, 6, 30, 30));
    const QRectF half = StoneImageRect(button, 4, true);
    // The smaller stone is two thirds of 42 - 8 = 34, less 4, about 18.67. The fraction is not
    // exact in binary, hence the tolerance.
    EXPECT_NEAR(half.width(), 34.0 * 2 / 3 - 4, 1e-9);
    EXPECT_EQ(half.center(), button.center());
    EXPECT_EQ(RingRect(button), QRectF(2, 2, 38, 38));

    struct Case {
        const char* name;
        UnderlineAlignment alignment;
        float x1;
    };
    const Case cases[] = {{"left", UnderlineAlignment::Left, 0},
                          {"centred", UnderlineAlignment::Centre, 30},
                          {"right meets the right edge", UnderlineAlignment::Right, 60}};
    for (const Case& c : cases) {
        // A text of 40 in a width of 100 leaves 60 free: all of it, half or none lies to the right
        // of the line. The line sits at the lower edge of a text of 24 centred in 40, at 32.
        const UnderlineSegment line = UnderlineForText(QRectF(0, 0, 100, 40), 40, 24, c.alignment);
        EXPECT_EQ(line.x1, c.x1) << c.name;
        EXPECT_EQ(line.x2, c.x1 + 40) << c.name;
        EXPECT_EQ(line.y, (40 + 24) / 2.0f) << c.name;
    }
}

TEST(DividerDrag, SnapAndShift) {
    struct Snap {
        double value, minimum, expected;
    };
    // Below half the minimum the pane closes to 0, from half on it opens to the minimum, and above
    // the minimum the value stands: with 120, 59 gives 0 and 60 gives 120. Without a minimum only
    // negative values change.
    const Snap snaps[] = {{100, 120, 120}, {59, 120, 0}, {60, 120, 120}, {130, 120, 130},
                          {-5, 0, 0},      {0, 0, 0},    {7, 0, 7}};
    for (const Snap& s : snaps) {
        EXPECT_EQ(SnappedDividerValue(s.value, s.minimum), s.expected) << s.value << " min " << s.minimum;
    }
    struct Shift {
        const char* name;
        bool vertical, inFront;
        QPointF to;
        double expected;
    };
    // From (100, 100); y grows downward.
    const Shift shifts[] = {
        {"pane left, dragged right", true, true, {130, 100}, 30},
        {"pane right, dragged right", true, false, {130, 100}, -30},
        {"pane below, dragged up", false, false, {100, 80}, 20},
        {"pane above, dragged up", false, true, {100, 80}, -20},
    };
    for (const Shift& s : shifts) {
        EXPECT_EQ(DividerShift(s.vertical, s.inFront, QPointF(100, 100), s.to), s.expected) << s.name;
    }
}

using PlayerNameTest = AppTest;

TEST_F(PlayerNameTest, NamesAndResultMarks) {
    struct Case {
        const char* name;
        const char* sgf;
        int step;  // 0: the root, 1: the last node of the main line, 2: the last node of the variation
        const char* white;
        bool whiteBold;
        const char* black;
        bool blackBold;
    };
    // The game's result is marked only at the end of the main line, and a V there takes its place:
    // V[-3.5] is 3½ for White, V[0] marks nobody. With a mark, only the side ahead is bold;
    // without one, both names are. The shown value stops at 134217728, which is 2 to the 27th.
    const Case cases[] = {
        {"resignation", "(;PB[Kuro]PW[Shiro]RE[B+R];B[aa];W[bb])", 1, "Shiro", false, "Kuro \u2713", true},
        {"points at the end", "(;PB[Kuro]PW[Shiro]RE[W+6.5];B[aa])", 1, "Shiro  \u2713 6\u00bd", true, "Kuro",
         false},
        {"a win without margin", "(;PB[Kuro]PW[Shiro]RE[B+];B[aa])", 1, "Shiro", false, "Kuro  \u2713 ", true},
        {"a node with sons", "(;PB[Kuro]PW[Shiro]RE[B+R];B[aa];W[bb])", 0, "Shiro", true, "Kuro", true},
        {"off the main line", "(;PB[Kuro]PW[Shiro]RE[B+R];B[aa](;W[bb])(;W[cc]))", 2, "Shiro", true, "Kuro", true},
        {"a draw", "(;PB[Kuro]PW[Shiro]RE[0];B[aa])", 1, "Shiro", true, "Kuro", true},
        {"V for White", "(;PB[Kuro]PW[Shiro]RE[B+R];B[aa]V[-3.5])", 1, "Shiro  +3\u00bd", true, "Kuro", false},
        {"V of 0 hides the result", "(;PB[Kuro]PW[Shiro]RE[B+R];B[aa]V[0])", 1, "Shiro", true, "Kuro", true},
        {"V beyond 32 bits", "(;PB[Kuro]PW[Shiro];B[aa]V[-200000000])", 1, "Shiro  +134217728", true, "Kuro",
         false},
        {"markup stays text", "(;PB[<img src=\"http://x/y.png\">]PW[<b>W</b>];B[aa])", 1, "<b>W</b>", true,
         "<img src=\"http://x/y.png\">", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> games = record_test::ReadText(c.sgf);
        ASSERT_EQ(games.size(), 1u);
        Node* node = games.front();
        if (c.step == 1) node = node->Step(kStepEndOfMainLine);
        // From the root to Black's move, then from its first answer to the second one, W[cc],
        // which starts the variation.
        if (c.step == 2) node = node->FirstSon()->FirstSon()->NextBrother();
        ASSERT_NE(node, nullptr);
        PlayerNameText white, black;
        // Colours are 2 for White and 1 for Black.
        ASSERT_TRUE(PlayerNameForNode(node, 2, white));
        ASSERT_TRUE(PlayerNameForNode(node, 1, black));
        EXPECT_STREQ(white.text.Text(), c.white);
        EXPECT_EQ(white.bold, c.whiteBold);
        EXPECT_STREQ(black.text.Text(), c.black);
        EXPECT_EQ(black.bold, c.blackBold);
        record_test::FreeGames(games);
    }
    PlayerNameText none;
    // Filled beforehand to show that a call without a node empties the text as well as returning
    // false.
    none.text.AssignText("kept");
    EXPECT_FALSE(PlayerNameForNode(nullptr, 1, none));
    EXPECT_STREQ(none.text.Text(), "");
}

}  // namespace
