// Playouts: komi and its handicap adjustments, the move budget, the mercy rule, the area
// count, and the points each colour played first.

#include <gtest/gtest.h>

#include <memory>

#include "gen2/gen2_test_support.h"
#include "gen2/mc_simulator.h"
#include "gen2/pmc_random.h"

namespace {

using namespace Gen2;
using gen2_test::BoardFromDiagram;

// Holds playouts to numbers that can be worked out by hand: policy limits, whole-number komi, area
// scores, playout length and the record of first moves. A test sets a policy, calls prepare to tie
// the simulator to a board and an ownership record, then calls score or playout; patterns.build()
// comes before any playout. Moves are made on the prepared board itself, so a test that needs the
// same start twice plays on a copy. Scores are counted from Black's side.
struct PolicyCase {
    int64_t size;
    int64_t mercy;
    int64_t budget;
    int64_t fillTries;
};

// The numbers fit simple rules: the budget is twice the number of points, and the mercy threshold
// is 0.27 of them, truncated. For 13 lines that is 338 and 45 (from 45.63). Fill tries begin at 13
// lines, so 12 and 13 are both listed.
const PolicyCase kPolicies[] = {
    {19, 97, 722, 2}, {13, 45, 338, 2}, {12, 38, 288, 0}, {10, 27, 200, 0}, {9, 21, 162, 0}, {2, 1, 8, 0},
};

TEST(Gen2Playouts, PolicyPerBoardSize) {
    for (const PolicyCase& c : kPolicies) {
        SCOPED_TRACE(c.size);
        const PlayoutPolicy policy = PlayoutPolicy::forBoardSize(c.size);
        EXPECT_EQ(policy.mercyThreshold, c.mercy);
        EXPECT_EQ(policy.maxNumMovesInPlayout, c.budget);
        EXPECT_EQ(policy.numFillBoardTries, c.fillTries);
        EXPECT_TRUE(policy.useMercyRule);
        EXPECT_TRUE(policy.restrictMovesLine1);
    }
}

// The inputs that komi depends on. The number of stones matters because a handicap game at its
// start is treated differently from the same game later on.
struct KomiCase {
    const char* name;
    int64_t size;
    int64_t handicap;
    double komi;
    int64_t rules;
    int stones;  // black stones set up in the first rows
    bool countOnly;
    int64_t expected;
};

// The nine-stone rows separate two additions to the truncated 0.5. Rules value 2 gives 8, and
// count-only at the start gives 54 more, together 62. With 40 stones on the board the 54 goes;
// with rules value 1 the 8 goes. One handicap stone leaves 0 + 6.
const KomiCase kKomi[] = {
    {"6.5 truncates", 19, 0, 6.5, 2, 0, true, 6},
    {"7.5 truncates", 19, 0, 7.5, 2, 0, true, 7},
    {"negative komi truncates toward zero", 19, 0, -2.5, 2, 0, true, -2},
    {"nine stones at the start", 19, 9, 0.5, 2, 9, true, 62},
    {"nine stones without count-only", 19, 9, 0.5, 2, 9, false, 8},
    {"nine stones later in the game", 19, 9, 0.5, 2, 40, true, 8},
    {"Japanese: no handicap komi", 19, 9, 0.5, 1, 9, true, 54},
    {"one handicap stone: count-only part only", 19, 1, 0.5, 2, 1, true, 6},
};

TEST(Gen2Playouts, KomiOfAPlayout) {
    for (const KomiCase& c : kKomi) {
        SCOPED_TRACE(c.name);
        GoParamAndMoves position;
        position.startWithBoardSizeHandicapKomiRawRules(c.size, c.handicap, c.komi, c.rules);
        // Nine stones go to a row, on odd rows and odd columns, so no two touch and none is
        // captured. Stone 40 (i = 39) lands on row 9, column 7.
        for (int i = 0; i < c.stones; ++i) position.addStoneWithPoint(pointAt(1 + 2 * (i / 9), 1 + 2 * (i % 9)).pt, 1);
        BitBoard board = position.makeBitBoard();
        auto simulator = std::make_unique<MCSimulator>();
        PlayoutOwnership ownership;
        ownership.countOnly = c.countOnly;
        // Komi is worked out in prepare from the board and countOnly, so no playout is needed to
        // see it.
        simulator->prepare(board, ownership);
        EXPECT_EQ(simulator->komi, c.expected);
    }
}

TEST(Gen2Playouts, AreaCountWithAndWithoutOwnership) {
    // 1 touches only Black, 5 only White, 3 both; 23 touches no stone at all.
    BitBoard board = BoardFromDiagram(". X . O .\nX . . . O\n. X . O .\n. . . . .\n. . . . .");
    auto simulator = std::make_unique<MCSimulator>();
    simulator->policy = PlayoutPolicy::forBoardSize(5);
    // With the mercy rule off, the two ways of counting are compared on area alone.
    simulator->policy.useMercyRule = false;
    PlayoutOwnership counting;
    simulator->prepare(board, counting);
    const int64_t counted = simulator->score(counting);
    PlayoutOwnership owning;
    owning.countOnly = false;
    simulator->prepare(board, owning);
    EXPECT_EQ(simulator->score(owning), counted);
    EXPECT_TRUE(owning.owned.black.contains(GoPoint(1)));
    EXPECT_TRUE(owning.owned.black.contains(GoPoint(2)));  // a stone goes into its colour's set
    EXPECT_TRUE(owning.owned.white.contains(GoPoint(5)));
    // A point touching both colours belongs to neither set.
    EXPECT_FALSE(owning.owned.black.contains(GoPoint(3)) || owning.owned.white.contains(GoPoint(3)));
    // Japanese counting: one less for Black when White is to play.
    board.param.rules = GoRules::japanese;
    board.toPlay = BlackWhite::white;
    // The rules and the side to play changed on the board, so the simulator is prepared again
    // before it counts.
    simulator->prepare(board, counting);
    EXPECT_EQ(simulator->score(counting), counted - 1);
}

TEST(Gen2Playouts, BudgetMercyAndFirstMove) {
    PMC_RandomGenerator::seed(99);
    auto simulator = std::make_unique<MCSimulator>();
    simulator->patterns.build();
    GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomi(19, 0, 6.5);
    // i / 19 * 2 % 19 fills rows 1, 3, up to 19 for i below 190, then puts the last ten stones on
    // row 2. Colours alternate, which keeps the stone difference small.
    for (int i = 0; i < 200; ++i) position.addStoneWithPoint(pointAt(1 + i / 19 * 2 % 19, 1 + i % 19).pt, i % 2 + 1);
    BitBoard board = position.makeBitBoard();
    const int64_t stones = board.numStonesOnBoard.black + board.numStonesOnBoard.white;
    simulator->policy = PlayoutPolicy::forBoardSize(19);
    simulator->policy.useMercyRule = false;
    // The limit includes the stones already on the board: with 200 stones, a limit of 205 would
    // leave five moves.
    simulator->policy.maxNumMovesInPlayout = stones + 5;  // a budget of five moves
    AMAFData amaf;
    PlayoutOwnership ownership;
    BitBoard working(19);
    working.copy(board);
    simulator->prepare(working, ownership);
    simulator->playout(amaf, ownership);
    EXPECT_EQ(simulator->depthInPlayout, 5);
    simulator->policy = PlayoutPolicy::forBoardSize(19);
    working.copy(board);
    simulator->prepare(working, ownership);
    // Set after prepare and still obeyed: the limit is read when the playout runs. Under the
    // normal 722 the playout would not stop after one move.
    simulator->policy.maxNumMovesInPlayout = stones + 1;
    const auto [score, first] = simulator->playout(amaf, ownership);
    EXPECT_EQ(simulator->depthInPlayout, 1);
    // With a single move played, the reported first move must also be the board's last one.
    EXPECT_TRUE(working.prevMove1.point == first);
    (void)score;
}

TEST(Gen2Playouts, TheMercyRuleEndsALopsidedPlayoutAtOnce) {
    // Black leads by more than 21 stones on 9 lines: the first move ends the playout,
    // and the score is the stone difference less komi.
    GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomi(9, 0, 0.5);
    // Three full rows make 27 black stones. Whoever moves first, the lead stays at 26 or more,
    // above the threshold of 21.
    for (int column = 1; column <= 9; ++column)
        for (int row : {1, 3, 5}) position.addStoneWithPoint(pointAt(row, column).pt, 1);
    BitBoard board = position.makeBitBoard();
    auto simulator = std::make_unique<MCSimulator>();
    simulator->patterns.build();
    simulator->policy = PlayoutPolicy::forBoardSize(9);
    AMAFData amaf;
    PlayoutOwnership ownership;
    simulator->prepare(board, ownership);
    const auto [score, first] = simulator->playout(amaf, ownership);
    // The lead is tested after a move, not before the first, so the depth is 1 and not 0.
    EXPECT_EQ(simulator->depthInPlayout, 1);
    // Komi 0.5 truncates to 0, so the plain stone difference is left.
    EXPECT_EQ(score, board.numStonesOnBoard.black - board.numStonesOnBoard.white);
    EXPECT_NE(first.pt, 0);
}

TEST(Gen2Playouts, APointCountsForTheColourThatPlayedItFirst) {
    PMC_RandomGenerator::seed(7);
    auto simulator = std::make_unique<MCSimulator>();
    simulator->patterns.build();
    simulator->policy = PlayoutPolicy::forBoardSize(7);
    AMAFData amaf;
    PlayoutOwnership ownership;
    int replayed = 0;
    for (int i = 0; i < 300; ++i) {
        BitBoard board(7);
        simulator->prepare(board, ownership);
        simulator->playout(amaf, ownership);
        // A copy, because the intersection below overwrites its first operand.
        Bitset both = amaf.alreadyPlayed.black.bits;
        bitset_intersectWith(&both, amaf.alreadyPlayed.white.bits);
        ASSERT_TRUE(bitset_isEmpty(both));
        // Points captured and played again keep their first colour only.
        replayed += board.numCaptured.black + board.numCaptured.white > 0;
    }
    // Guards the test itself: a point can be played twice only after a capture, so without enough
    // playouts with captures the empty intersection would prove little. The counter counts those
    // playouts, not the replayed points.
    EXPECT_GT(replayed, 100);
}

}  // namespace
