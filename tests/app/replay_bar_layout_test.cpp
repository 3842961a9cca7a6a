// The replay bar's layout as a function of width and mode: the slots, the slider's bounds
// and centring, the buttons each mode shows and the tools button's title.

#include <gtest/gtest.h>

#include "app/replay_bar_layout.h"

namespace {

// Flags left unset keep their defaults, and the tests lean on them: onMainLine and hasTab start
// out true, which is why later cases set them to false to get a different layout.
ReplayBarFlags Replaying(bool compact) {
    ReplayBarFlags f;
    f.compact = compact;
    f.replayingGame = true;
    return f;
}

// The bar is placed at the origin, so the expected x values can be read directly as distances from
// its left edge. With the default height of 40, full-height controls come out as y 0, height 40.
ReplayBarLayout LayoutAt(int width, const ReplayBarFlags& f, int height = 40) {
    return LayoutReplayBar(QRectF(0, 0, width, height), f);
}

// Each row pins exact pixels, so a change to one gap or slot width shows up in several rows at
// once. Widths 500 and 499 sit on either side of the compact limit, but the layout is told the
// mode through the flag and the test sets both together.
TEST(ReplayBarLayout, ReplayingOnTheMainLineAtFourWidths) {
    struct Case {
        const char* name;
        int width;
        bool compact;
        QRect tools, next, prev, stop, slider;
    };
    // On the right, the buttons are packed leftwards from the edge: at 900 next starts at 853,
    // prev at 801 and stop at 749. The slider's right bound is stop minus 12, so 737, whose mirror
    // image is 163. That would give a width of 574, but the expected slider is 520 wide, still
    // centred on 450. At 500 the bound is 337 and the slider is not centred: it starts at 144, 20
    // after the tools button's end at 124. At 330 that gap shrinks to 8 and the slots to 40. The
    // compact slider runs right up to stop at 348.
    const Case cases[] = {
        {"wide", 900, false, {9, 4, 115, 32}, {853, 0, 47, 40}, {801, 0, 52, 40}, {749, 0, 52, 40}, {190, 0, 520, 40}},
        {"at the compact limit", 500, false, {9, 4, 115, 32}, {453, 0, 47, 40}, {401, 0, 52, 40}, {349, 0, 52, 40},
         {144, 0, 193, 40}},
        {"too narrow for gaps", 330, false, {9, 4, 115, 32}, {292, 0, 41, 40}, {252, 0, 40, 40}, {212, 0, 40, 40},
         {132, 0, 68, 40}},
        {"compact", 499, true, {9, 4, 48, 32}, {452, 0, 47, 40}, {400, 0, 52, 40}, {348, 0, 52, 40},
         {77, 0, 271, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayBarLayout layout = LayoutAt(c.width, Replaying(c.compact));
        EXPECT_EQ(layout.frames[kRbTools], c.tools);
        EXPECT_EQ(layout.frames[kRbNext], c.next);
        EXPECT_EQ(layout.frames[kRbPrev], c.prev);
        EXPECT_EQ(layout.frames[kRbAutoStop], c.stop);
        EXPECT_EQ(layout.frames[kRbSlider], c.slider);
        EXPECT_EQ(layout.toolsImageOnly, c.compact);
        // A compact bar shows the tools button as an image, so it has no title and the id is 0.
        EXPECT_EQ(layout.toolsTitleId, c.compact ? 0 : 3465);
        EXPECT_EQ(layout.rightMostButton, kRbNext);
        // The frame of the rightmost button is also reported on its own and has to agree with that
        // button's entry in frames.
        EXPECT_EQ(layout.rRightMostButton, c.next);
        // Every control the mode does not place is hidden.
        for (int i : {kRbFlag, kRbScore, kRbGuess, kRbMarkLabel, kRbBackToMain, kRbSibling, kRbMatchingStats}) {
            EXPECT_TRUE(layout.hidden[i]) << i;
        }
        EXPECT_FALSE(layout.hidden[kRbSlider]);
    }
}

// Rows that set two flags fix the order of precedence: solving beats playing (303, not 3464) and
// the matching tab beats replaying (3210, not 3465). Matching mode gives 337 by default, but 312
// once a search region of 4 is set or there is no tab.
TEST(ReplayBarLayout, TheToolsTitleNamesTheMode) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert.
        void (*set)(ReplayBarFlags&);
        int title;
    };
    const Case cases[] = {
        {"solving", [](ReplayBarFlags& f) { f.solvingProblem = f.playingGame = true; }, 303},
        {"matching tab", [](ReplayBarFlags& f) { f.inMatchingTab = f.replayingGame = true; }, 3210},
        {"replaying", [](ReplayBarFlags& f) { f.replayingGame = true; }, 3465},
        {"playing", [](ReplayBarFlags& f) { f.playingGame = true; }, 3464},
        {"markup", [](ReplayBarFlags& f) { f.markupMode = true; }, 4047},
        {"guessing", [](ReplayBarFlags& f) { f.guessingMoves = true; }, 4307},
        {"editing", [](ReplayBarFlags& f) { f.editingGame = true; }, 3462},
        {"matching the whole board", [](ReplayBarFlags& f) { f.matchingMode = true; }, 337},
        {"matching an area",
         [](ReplayBarFlags& f) {
             f.matchingMode = true;
             f.josekiSearchRegion = 4;
         },
         312},
        {"matching without a tab",
         [](ReplayBarFlags& f) {
             f.matchingMode = true;
             f.hasTab = false;
         },
         312},
        {"scoring", [](ReplayBarFlags& f) { f.scoringGame = true; }, 4260},
        {"no mode", [](ReplayBarFlags&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayBarFlags f;
        c.set(f);
        EXPECT_EQ(LayoutAt(900, f).toolsTitleId, c.title);
    }
}

// The lists are exhaustive: a control that appears without being listed fails the row just as a
// missing one does. A new button in a mode must therefore be added to its row here.
TEST(ReplayBarLayout, EachModePlacesItsButtons) {
    struct Case {
        const char* name;
        void (*set)(ReplayBarFlags&);
        // The list does not own its elements. Their backing arrays live as long as the cases
        // array, because the rows are brace-initialised in place; a Case copied somewhere that
        // outlives it would point at dead storage.
        std::initializer_list<ReplayBarControl> shown;
        ReplayBarControl rightMost;
    };
    const Case cases[] = {
        {"solving", [](ReplayBarFlags& f) { f.solvingProblem = f.playingGame = true; },
         {kRbProblemStart, kRbProblemUndo, kRbProblemHint, kRbPrevProblem, kRbNextProblem}, kRbNextProblem},
        {"scoring", [](ReplayBarFlags& f) { f.scoringGame = true; }, {kRbCount, kRbTerrWhite, kRbTerrBlack, kRbScore},
         kRbScore},
        {"playing", [](ReplayBarFlags& f) { f.playingGame = true; }, {kRbFlag, kRbHint, kRbScore}, kRbScore},
        {"playing, a move to take back",
         [](ReplayBarFlags& f) { f.playingGame = f.showDeleteLast = true; }, {kRbDeleteLast, kRbFlag, kRbHint, kRbScore},
         kRbScore},
        {"editing", [](ReplayBarFlags& f) { f.editingGame = true; },
         {kRbDeleteOne, kRbInsertOne, kRbInsertTwo, kRbPrev, kRbNext}, kRbNext},
        {"markup", [](ReplayBarFlags& f) { f.markupMode = true; },
         {kRbAddWhite, kRbAddBlack, kRbMarkTriangle, kRbMarkCross, kRbMarkLabel, kRbMarkSquare, kRbMarkDiamond,
          kRbPartialView},
         kRbMarkLabel},
        {"guessing", [](ReplayBarFlags& f) { f.guessingMoves = true; }, {kRbGuess, kRbGuessMoveHint, kRbPrev, kRbNext},
         kRbNext},
        {"guessing off the main line",
         [](ReplayBarFlags& f) {
             f.guessingMoves = true;
             f.onMainLine = false;
         },
         {kRbGuess, kRbBackToMain, kRbGuessMoveHint, kRbPrev, kRbNext}, kRbNext},
        {"matching", [](ReplayBarFlags& f) { f.matchingMode = true; }, {kRbMatchingStats, kRbPrev, kRbNext}, kRbNext},
        {"auto replay", [](ReplayBarFlags& f) { f.replayingGame = f.autoReplayView = true; },
         {kRbAutoSlower, kRbAutoFaster, kRbAutoStop, kRbSpeedLabel, kRbPrev, kRbNext, kRbSlider}, kRbNext},
        {"replaying with a sibling",
         [](ReplayBarFlags& f) { f.replayingGame = f.showSibling = true; },
         {kRbSibling, kRbAutoStop, kRbPrev, kRbNext, kRbSlider}, kRbNext},
        {"the matching tab's games",
         [](ReplayBarFlags& f) { f.replayingGame = f.inMatchingTab = true; },
         {kRbPrevGame, kRbNextGame, kRbAutoStop, kRbPrev, kRbNext, kRbSlider}, kRbNext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayBarFlags f;
        c.set(f);
        const ReplayBarLayout layout = LayoutAt(900, f);
        bool expected[kRbControlCount] = {};
        // The tools button belongs to every row, so the rows leave it out and it is added here.
        expected[kRbTools] = true;
        for (ReplayBarControl shown : c.shown) expected[shown] = true;
        for (int i = 0; i < kRbControlCount; ++i) EXPECT_EQ(!layout.hidden[i], expected[i]) << "control " << i;
        EXPECT_EQ(layout.rightMostButton, c.rightMost);
    }
}

TEST(ReplayBarLayout, EdgeCasesOfTheSliderAndTheOptionalButtons) {
    // Markup without room to the right: no square, diamond or partial view.
    ReplayBarFlags markup;
    markup.markupMode = true;
    // No compact flag is set, so it is the width alone that drops these three buttons. At 900
    // partial view fits at 593, one 52-wide slot to the left of R1 at 645.
    const ReplayBarLayout narrowMarkup = LayoutAt(330, markup);
    EXPECT_TRUE(narrowMarkup.hidden[kRbMarkSquare]);
    EXPECT_TRUE(narrowMarkup.hidden[kRbMarkDiamond]);
    EXPECT_TRUE(narrowMarkup.hidden[kRbPartialView]);
    EXPECT_EQ(LayoutAt(900, markup).frames[kRbPartialView], QRect(593, 0, 52, 40));

    // A game of no moves: no slider, and in the matching tab no game arrows.
    ReplayBarFlags bare = Replaying(false);
    bare.bareRoot = true;
    // A replayed game in the matching tab normally shows the game arrows, as the table above has
    // it; bareRoot overrides that.
    bare.inMatchingTab = true;
    const ReplayBarLayout bareLayout = LayoutAt(900, bare);
    EXPECT_TRUE(bareLayout.hidden[kRbSlider]);
    EXPECT_TRUE(bareLayout.hidden[kRbPrevGame]);
    EXPECT_TRUE(bareLayout.hidden[kRbNextGame]);

    // Off the main line on a compact bar: back to main at R2, no slider.
    ReplayBarFlags off = Replaying(true);
    off.onMainLine = false;
    const ReplayBarLayout offLayout = LayoutAt(499, off);
    // The slots step by 52: stop stands at 348 here, so R2 is 296.
    EXPECT_EQ(offLayout.frames[kRbBackToMain], QRect(296, 0, 52, 40));
    EXPECT_TRUE(offLayout.hidden[kRbSlider]);
    // On a regular bar back to main stands at R1 and the slider ends before it.
    off.compact = false;
    off.hasBranches = true;
    const ReplayBarLayout offWide = LayoutAt(900, off);
    EXPECT_EQ(offWide.frames[kRbBackToMain], QRect(645, 0, 52, 40));
    // R1 is 645, so the bound is 633. Its mirror image in a 900 bar is 267, which leaves 633 - 267
    // = 366.
    EXPECT_EQ(offWide.frames[kRbSlider], QRect(267, 0, 366, 40));
    // Branches on the main line: the slider's bound is R2 - 12 before centring.
    ReplayBarFlags branches = Replaying(false);
    branches.hasBranches = true;
    // At 700 stop is at 549 and R2 at 497, so the bound is 485, the mirrored start 215 and the
    // width 270.
    EXPECT_EQ(LayoutAt(700, branches).frames[kRbSlider], QRect(215, 0, 270, 40));

    // Auto replay: bound R1 - 12 on a regular bar, hidden on a compact one.
    ReplayBarFlags autoReplay = Replaying(false);
    autoReplay.autoReplayView = true;
    const ReplayBarLayout autoWide = LayoutAt(900, autoReplay);
    EXPECT_EQ(autoWide.frames[kRbSlider], QRect(267, 0, 366, 40));
    // The label is 20 high and starts at 10, which centres it vertically in the bar of 40.
    EXPECT_EQ(autoWide.frames[kRbSpeedLabel], QRect(671, 10, 52, 20));
    autoReplay.compact = true;
    EXPECT_TRUE(LayoutAt(499, autoReplay).hidden[kRbSlider]);

    // A move to take back starts the slider at L2.
    ReplayBarFlags deleteLast = Replaying(false);
    deleteLast.showDeleteLast = true;
    const ReplayBarLayout withDelete = LayoutAt(500, deleteLast);
    EXPECT_EQ(withDelete.frames[kRbDeleteLast], QRect(138, 0, 52, 40));
    // The slider starts where the delete button ends, 138 + 52 = 190, and runs to the usual bound
    // of 349 - 12 = 337, hence 147.
    EXPECT_EQ(withDelete.frames[kRbSlider], QRect(190, 0, 147, 40));

    // In matching the delete button takes R3 and the statistics end before it.
    ReplayBarFlags matching;
    matching.matchingMode = true;
    matching.showDeleteLast = true;
    const ReplayBarLayout matchingLayout = LayoutAt(900, matching);
    EXPECT_EQ(matchingLayout.frames[kRbDeleteLast], QRect(749, 0, 52, 40));
    // The width is written as a difference to show the right edge: 743, which is 6 short of the
    // delete button at 749.
    EXPECT_EQ(matchingLayout.frames[kRbMatchingStats], QRect(138, 2, 743 - 138, 40));

    // A busy rightmost button gives way; the score and hint buttons hide in place.
    ReplayBarFlags busy;
    busy.playingGame = true;
    busy.animateInRightMostButton = true;
    busy.isAnimatingHint = true;
    const ReplayBarLayout busyLayout = LayoutAt(900, busy);
    // Score is the rightmost button while playing, so the animation flag empties its frame. Hint
    // is hidden but keeps its frame, so a non-empty frame does not mean that a control is visible;
    // hidden has to be consulted as well.
    EXPECT_TRUE(busyLayout.frames[kRbScore].isEmpty());
    EXPECT_TRUE(busyLayout.hidden[kRbHint]);
    EXPECT_FALSE(busyLayout.frames[kRbHint].isEmpty());
}

}  // namespace
