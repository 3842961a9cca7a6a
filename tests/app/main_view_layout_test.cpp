/*
 * Checks the geometry of the main view and the saving of its divider positions, without opening a
 * window. The layout tests pass a layout kind, window bounds, a pane mask and remembered sizes to
 * LayOutMainView, then read back a frame per slot and the sizes as adjusted. The divider tests
 * cover the snapping of a dragged size and the ordered list of steps planned when a drag ends. The
 * planner reads its options through a callback, so these tests feed it from a map that is replaced
 * before each plan.
 */
#include "app/main_view_layout.h"

#include <gtest/gtest.h>

#include <map>

#include "app/main_view_dividers.h"

namespace {

// Pane ids are used as bit positions, and the 1ull operands keep the shifts in 64 bits. The search
// pane is left out of this mask.
constexpr unsigned long long kUsualPanes = (1ull << kPaneGames) | (1ull << kPanePlayers) | (1ull << kPaneTree) |
                                           (1ull << kPaneComment);

struct FrameCase {
    const char* name;
    MainLayoutKind kind;
    int slot;
    LayoutFrame expected;
};

TEST(MainViewLayout, DefaultSizesInAUsualWindow) {
    // Neighbouring panes are one unit apart, and the dividers are 3 thick, centred on that gap.
    // Across the regular window: 450 games + 1 + 568 board + 1 + 180 comment = 1200. Down the
    // board column: 40 names + 659 board + 40 replay = 739, then the gap and 60 of tree make 800.
    const FrameCase cases[] = {
        {"games", MainLayoutKind::Regular, kSlotGames, {0, 30, 450, 608}},
        {"players", MainLayoutKind::Regular, kSlotPlayers, {0, 639, 450, 100}},
        {"board", MainLayoutKind::Regular, kSlotBoard, {451, 40, 568, 659}},
        {"replay", MainLayoutKind::Regular, kSlotReplay, {451, 699, 568, 40}},
        {"comment", MainLayoutKind::Regular, kSlotComment, {1020, 0, 180, 739}},
        {"tree", MainLayoutKind::Regular, kSlotTree, {0, 740, 1200, 60}},
        {"search takes its minimum", MainLayoutKind::Regular, kSlotSearch, {0, 0, 450, 30}},
        {"names over the board", MainLayoutKind::Regular, kSlotNames, {451, 0, 568, 40}},
        {"gDiv overlaps both sides", MainLayoutKind::Regular, kSlotGamesDivider, {449, 0, 3, 739}},
        {"cDiv overlaps both sides", MainLayoutKind::Regular, kSlotCommentDivider, {1018, 0, 3, 739}},
        {"tDiv spans the window", MainLayoutKind::Regular, kSlotTreeDivider, {0, 738, 1200, 3}},
        {"playersDiv", MainLayoutKind::Regular, kSlotPlayersDivider, {0, 637, 450, 3}},
        {"to-play pinned to the board", MainLayoutKind::Regular, kSlotToPlay, {451, 40, 0, 0}},
        {"pDiv pinned to the board", MainLayoutKind::Regular, kSlotToPlayDivider, {451, 40, 3, 3}},
        {"problem: to-play right of the comment", MainLayoutKind::Problem, kSlotToPlay, {1160, 0, 40, 40}},
        {"problem: comment floor 40", MainLayoutKind::Problem, kSlotComment, {451, 0, 709, 40}},
        {"problem: pDiv under the comment", MainLayoutKind::Problem, kSlotToPlayDivider, {451, 39, 749, 3}},
        {"problem: board to the right edge", MainLayoutKind::Problem, kSlotBoard, {451, 41, 749, 658}},
        {"problem: replay", MainLayoutKind::Problem, kSlotReplay, {451, 699, 749, 40}},
        {"problem: games down to the replay bar", MainLayoutKind::Problem, kSlotGames, {0, 30, 450, 709}},
        {"problem: players -1 high", MainLayoutKind::Problem, kSlotPlayers, {0, 740, 450, -1}},
    };
    for (const FrameCase& c : cases) {
        const MainViewLayout layout = LayOutMainView(c.kind, 1200, 800, kUsualPanes, MainViewSizes{});
        const LayoutFrame& f = layout.frames[c.slot];
        EXPECT_EQ(f, c.expected) << c.name << ": got (" << f.x << ", " << f.y << ", " << f.width << ", "
                                 << f.height << ")";
    }
}

TEST(MainViewLayout, HiddenByLayoutKind) {
    // Runs through the whole slot range, so a slot hidden by mistake fails as well as one wrongly
    // left visible.
    for (int slot = 0; slot < kMainViewSlotCount; ++slot) {
        const bool regular = slot == kSlotToPlay || slot == kSlotToPlayDivider;
        const bool problem = slot == kSlotNames || slot == kSlotCommentDivider || slot == kSlotPlayersDivider;
        EXPECT_EQ(IsSlotHiddenByLayout(MainLayoutKind::Regular, slot), regular) << MainViewSlotName(slot);
        EXPECT_EQ(IsSlotHiddenByLayout(MainLayoutKind::Problem, slot), problem) << MainViewSlotName(slot);
    }
}

TEST(MainViewLayout, ClampingOfRememberedSizes) {
    MainViewSizes small;
    small.gamesViewWidth = 50;
    MainViewLayout layout = LayOutMainView(MainLayoutKind::Regular, 1200, 800, kUsualPanes, small);
    // The raised width is returned in the sizes too, not just applied to the frame, so a caller
    // that stores them stores 120 instead of 50.
    EXPECT_EQ(layout.sizes.gamesViewWidth, 120);
    EXPECT_EQ(layout.frames[kSlotGames].width, 120);

    // A window narrower than the games list: the remembered width follows the window and
    // stays reduced; the required board width takes the rest from the games list.
    layout = LayOutMainView(MainLayoutKind::Regular, 400, 800, kUsualPanes, MainViewSizes{});
    EXPECT_EQ(layout.sizes.gamesViewWidth, 400);
    // 400 wide less 300 for the board and two gaps of 1 leaves 98, while the remembered width is
    // only cut to 400. Feeding those sizes back at 1200 wide therefore gives 400, neither 98 nor
    // the first 450.
    EXPECT_EQ(layout.frames[kSlotGames].width, 98);
    EXPECT_EQ(layout.frames[kSlotBoard].width, 300);
    EXPECT_EQ(layout.frames[kSlotComment].width, 0);
    layout = LayOutMainView(MainLayoutKind::Regular, 1200, 800, kUsualPanes, layout.sizes);
    EXPECT_EQ(layout.frames[kSlotGames].width, 400);

    // Hidden panes keep their remembered sizes and get 0.
    layout = LayOutMainView(MainLayoutKind::Regular, 1200, 800, 0, MainViewSizes{});
    EXPECT_EQ(layout.sizes.gamesViewWidth, 450);
    EXPECT_EQ(layout.frames[kSlotGames].width, 0);
    EXPECT_EQ(layout.frames[kSlotComment].width, 0);
    EXPECT_EQ(layout.frames[kSlotTree].height, 0);
    // The two column gaps remain when the panes beside the board are hidden: 1200 - 2 = 1198.
    // Likewise the height loses 40 for names, 40 for replay and the gap above the tree.
    EXPECT_EQ(layout.frames[kSlotBoard].width, 1198);
    EXPECT_EQ(layout.frames[kSlotBoard].height, 800 - 80 - 1);

    // The problem layout's comment height ignores the pane mask.
    MainViewSizes tall;
    tall.commentViewHeight = 120;
    layout = LayOutMainView(MainLayoutKind::Problem, 1200, 800, 0, tall);
    EXPECT_EQ(layout.frames[kSlotComment].height, 120);
    EXPECT_EQ(layout.frames[kSlotBoard].y, 121);
}

TEST(MainViewLayout, RequiredMinimumsWin) {
    double w = 0, h = 0;
    MainViewMinimumSize(MainLayoutKind::Regular, w, h);
    // Regular needs 300 of board plus two gaps across, and 40 + 300 + 40 + 1 down. The problem
    // layout has no comment column, so one gap fewer across, but a gap between comment and board
    // adds one down.
    EXPECT_EQ(w, 302);
    EXPECT_EQ(h, 381);
    MainViewMinimumSize(MainLayoutKind::Problem, w, h);
    EXPECT_EQ(w, 301);
    EXPECT_EQ(h, 382);

    // Too small for everything: the board keeps 300 by 300, the later sizes yield first.
    for (const MainLayoutKind kind : {MainLayoutKind::Regular, MainLayoutKind::Problem}) {
        const MainViewLayout layout = LayOutMainView(kind, 500, 450, kUsualPanes, MainViewSizes{});
        EXPECT_GE(layout.frames[kSlotBoard].width, 300);
        EXPECT_GE(layout.frames[kSlotBoard].height, 300);
        EXPECT_GE(layout.frames[kSlotGames].height, 60);
        EXPECT_EQ(layout.frames[kSlotTree].y + layout.frames[kSlotTree].height, 450);
        // In the regular layout the replay bar stops one gap short of the comment column; in the
        // problem layout it reaches the window's right edge.
        EXPECT_EQ(layout.frames[kSlotReplay].x + layout.frames[kSlotReplay].width,
                  kind == MainLayoutKind::Regular ? layout.frames[kSlotComment].x - 1 : 500);
    }
    // Bounds below the minimum are laid out at the minimum.
    const MainViewLayout tiny = LayOutMainView(MainLayoutKind::Regular, 10, 10, kUsualPanes, MainViewSizes{});
    EXPECT_EQ(tiny.frames[kSlotBoard].width, 300);
    EXPECT_EQ(tiny.frames[kSlotBoard].height, 300);
}

TEST(MainViewDividers, DragValue) {
    // With a minimum of 120, a drag to 60, half of it, still snaps up to 120, while 50 collapses
    // to 0. Sizes above the minimum pass through with their fraction.
    EXPECT_EQ(DividerDragValue(70, 120), 120);
    EXPECT_EQ(DividerDragValue(60, 120), 120);
    EXPECT_EQ(DividerDragValue(50, 120), 0);
    EXPECT_EQ(DividerDragValue(130.5, 120), 130.5);
}

std::map<int, int> gOptions;
// An option missing from the map reads as 1, so a case lists only what it switches off. The count
// check comes first because operator[] would insert a 0.
int ReadTestOption(int id) { return gOptions.count(id) ? gOptions[id] : 1; }

TEST(MainViewDividers, EndOfDragPlan) {
    struct Case {
        const char* name;
        MainLayoutKind kind;
        MainViewSizes measured;
        std::map<int, int> options;
        std::vector<DividerSaveStep> expected;
    };
    // Steps are compared in order: comment width (284), games width (286), players height (287),
    // tree height (282), comment height (283). Fractions are dropped, 60.7 being written as 60. A
    // comment height of 30 yields no step but 40 does, and a players height of 0 with option 288
    // off yields none.
    const Case cases[] = {
        {"all shown, all large", MainLayoutKind::Regular, {450, 100, 60.7, 180, 30}, {},
         {{284, 180, 0}, {286, 450, 0}, {287, 100, 0}, {282, 60, 0}}},
        {"games below 120 with option 73 on: switched off, 286 kept", MainLayoutKind::Regular,
         {100, 100, 60, 180, 30}, {},
         {{284, 180, 0}, {0, 0, 4}, {287, 100, 0}, {282, 60, 0}}},
        {"hidden players dragged to 80: written and switched on", MainLayoutKind::Regular,
         {450, 80, 60, 180, 30}, {{288, 0}},
         {{284, 180, 0}, {286, 450, 0}, {287, 80, 5}, {282, 60, 0}}},
        {"comment height written from 40", MainLayoutKind::Regular, {450, 100, 60, 180, 40}, {},
         {{284, 180, 0}, {286, 450, 0}, {287, 100, 0}, {282, 60, 0}, {283, 40, 0}}},
        {"problem layout skips the unmeasured comment width", MainLayoutKind::Problem,
         {450, 0, 60, 180, 55}, {{74, 0}, {288, 0}},
         {{286, 450, 0}, {282, 60, 0}, {283, 55, 0}}},
    };
    for (const Case& c : cases) {
        // Replaces the whole map, so options from the previous case cannot leak into this one.
        gOptions = c.options;
        EXPECT_EQ(PlanDividerSave(c.kind, c.measured, &ReadTestOption), c.expected) << c.name;
    }
}

}  // namespace
