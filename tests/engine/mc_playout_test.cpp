// Playouts: their parameters and score offsets, the move cap and the mercy rule, the
// score by area, and the policy mirrored move by move on the rules board.

#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "core/engine/mc_playout.h"
#include "engine_test_support.h"
#include "support/allocation_count.h"

namespace {

// The move cap is twice the number of points, so 9 gives 2 * 81 = 162 and 19 gives 2 * 361 = 722.
// The sizes 12 and 13 sit on both sides of the step in the fill tries, from none to two.
TEST(MCPlayout, ParametersBySize) {
    const struct {
        int size, mercy, maxMoves, fillTries;
    } kCases[] = {{9, 21, 162, 0}, {12, 38, 288, 0}, {13, 45, 338, 2}, {19, 97, 722, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.size);
        const MCPlayoutParam p = MakePlayoutParam(c.size);
        EXPECT_EQ(p.mercyThreshold, c.mercy);
        EXPECT_EQ(p.maxNumMovesInPlayout, c.maxMoves);
        EXPECT_EQ(p.numFillBoardTries, c.fillTries);
        EXPECT_TRUE(p.useMercyRule);
        EXPECT_TRUE(p.restrictMovesLine1);
        EXPECT_FALSE(p.checkLadderIfAtari);
    }
}

struct OffsetCase {
    const char* name;
    double komi;
    int handicap;
    int rules;
    int movesMade;
    bool ownership;
    // The offset is a sum: komi cut to a whole number, one point for each handicap stone beyond
    // the first under Chinese counting, and an early correction that shrinks as moves are made.
    int offset;
};

// Worked for komi 0.5 and four stones: komi gives 0 and Chinese counting adds 4 - 1 = 3. The early
// correction is 8 a stone at move 0, so 32, then 16 after eight moves and 0 after sixteen. A
// single stone adds 8 but no counting point, which makes 5 + 8 = 13 with komi 5.5.
const OffsetCase kOffsets[] = {
    {"komi 6.5", 6.5, 0, Rules::chinese, 0, false, 6},
    {"komi -0.5 truncates toward zero", -0.5, 0, Rules::chinese, 0, false, 0},
    {"komi 7.5 under Japanese rules", 7.5, 0, Rules::japanese, 0, false, 7},
    {"four Chinese handicap stones at move 0", 0.5, 4, Rules::chinese, 0, false, 0 + 3 + 32},
    {"four handicap stones after eight moves", 0.5, 4, Rules::chinese, 8, false, 3 + 16},
    {"four handicap stones after sixteen moves", 0.5, 4, Rules::chinese, 16, false, 3},
    {"Japanese counting adds no handicap correction of 3", 0.5, 4, Rules::japanese, 0, false, 32},
    {"ownership leaves the early correction out", 0.5, 4, Rules::chinese, 0, true, 3},
    {"one handicap stone", 5.5, 1, Rules::chinese, 0, false, 5 + 8},
};

TEST(MCPlayout, ScoreOffsets) {
    StartBoardModules();
    for (const OffsetCase& c : kOffsets) {
        SCOPED_TRACE(c.name);
        RandomPositionSpec spec;
        spec.komi = c.komi;
        spec.handicap = c.handicap;
        spec.rules = c.rules;
        spec.moves = c.movesMade;
        std::mt19937 rng(5);
        auto board = RandomPosition(rng, spec);
        MCSimulator simulator(9, MakePlayoutParam(9));
        simulator.SetUp(*board, c.ownership);
        EXPECT_EQ(simulator.scoreOffset, c.offset);
        EXPECT_EQ(simulator.japaneseCounting, c.rules == Rules::japanese);
    }
}

// Both ways of scoring give 5 here. Without ownership the twenty points away from the stone count
// for both sides and cancel out; with ownership they go to nobody.
TEST(MCPlayout, AreaScoreAndJapaneseCounting) {
    StartBoardModules();
    auto board = BoardFromDiagram(". . . . .\n. . . . .\n. . X . .\n. . . . .\n. . . . .", Rules::chinese);
    MCSimulator simulator(5, MakePlayoutParam(5));
    simulator.SetUp(*board, false);
    // Black: the stone and 24 empty points without a white neighbour; White: the 20
    // empty points without a black neighbour.
    EXPECT_EQ(simulator.Score(false, nullptr), 25 - 20);
    BWSet owned;
    // SetUp runs again because the ownership flag is given there as well as to Score.
    simulator.SetUp(*board, true);
    EXPECT_EQ(simulator.Score(true, &owned), 5) << "only the four points beside the stone are Black's";
    // The stone itself is in the owned set, so the count is 1 + 4.
    EXPECT_EQ(owned[0].Count(), 5);
    EXPECT_TRUE(owned[1].IsEmpty());

    auto japanese = BoardFromDiagram(". . . . .\n. . . . .\n. . X . .\n. . . . .\n. . . . .", Rules::japanese);
    // Three passes in a row leave Black with two and White with one, and White to move. That makes
    // the pass credit and the point taken off for the side to move both show up in one score.
    japanese->Play(kPass, kBlack);
    japanese->Play(kPass, kWhite);
    japanese->Play(kPass, kBlack);
    simulator.SetUp(*japanese, false);
    EXPECT_EQ(simulator.passAdjustment, 1) << "Black passed once more than White";
    EXPECT_EQ(simulator.board.toPlay, kWhite);
    EXPECT_EQ(simulator.Score(false, nullptr), 5 + 1 - 1) << "the pass credited, a point off with White to move";
}

// A playout ends after the cap less the stones standing at its start.
TEST(MCPlayout, MoveCapCountsTheStonesOnTheBoard) {
    // The random position must hold exactly twenty stones, because the cap is reduced by stones
    // and not by moves. A capture would make the two differ and upset the numbers below, hence the
    // assertion after it.
    std::mt19937 rng(11);
    RandomPositionSpec spec;
    spec.moves = 20;
    auto board = RandomPosition(rng, spec);
    ASSERT_EQ(board->numStones[0] + board->numStones[1], 20) << "no capture in the first twenty moves";
    MCPlayoutParam param = MakePlayoutParam(9);
    // With the mercy rule on, a lopsided playout could stop before the cap and the move count
    // would no longer measure it.
    param.useMercyRule = false;
    EXPECT_EQ(param.maxNumMovesInPlayout - 20, 142);
    // A cap of 40 less the 20 stones standing leaves 20 moves, few enough on this board that the
    // cap is what ends the playout.
    param.maxNumMovesInPlayout = 40;
    MCSimulator simulator(9, param);
    for (int i = 0; i < 10; ++i) {
        int first = 0;
        // A new histogram each time, so one visit means that this playout filed exactly one score.
        ScoreHistogram result;
        simulator.Playout(first, *board, result, nullptr, nullptr);
        EXPECT_EQ(simulator.moveCount, 20);
        EXPECT_EQ(result.Visits(), 1);
    }
}

TEST(MCPlayout, MercyRuleEndsAtOnceWithTheStoneDifference) {
    StartBoardModules();
    // Black has 8 + 5 + 9 = 22 stones and White none, one more than the mercy threshold of 21 for
    // this size. The lead therefore exists before the playout makes its first move.
    auto board = BoardFromDiagram(
        "X X X X X X X X .\nX . X . X . X . X\nX X X X X X X X X\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
        Rules::chinese);
    board->SetToPlay(kWhite);
    MCSimulator simulator(9, MakePlayoutParam(9));
    int first = 0;
    ScoreHistogram result;
    simulator.Playout(first, *board, result, nullptr, nullptr);
    EXPECT_EQ(simulator.moveCount, 1) << "22 stones ahead after White's first move";
    EXPECT_EQ(result.bins[ScoreHistogram::BinOfScore(22)], 1);
    // The first move is packed into one int: the colour from bit 10 up, the point in the ten bits
    // below.
    EXPECT_EQ(first >> 10, kWhite);

    BWSet owned;
    // Passing an ownership set is the only change from the call above. The mercy rule has to give
    // way then, since a board abandoned early would not show who owns each point.
    simulator.Playout(first, *board, result, nullptr, &owned);
    EXPECT_GT(simulator.moveCount, 1) << "an ownership playout plays to the end";
    EXPECT_FALSE(owned[0].Overlaps(owned[1]));
}

// The two passes already on the board must not count as the end of the playout. If they did, a
// search below a finished position would get its scores without a single stone being played.
TEST(MCPlayout, AnEndedGamePlaysOn) {
    std::mt19937 rng(3);
    RandomPositionSpec spec;
    spec.passes = 2;
    auto board = RandomPosition(rng, spec);
    ASSERT_TRUE(board->IsGameOver(true));
    MCSimulator simulator(9, MakePlayoutParam(9));
    int first = 0;
    ScoreHistogram result;
    simulator.Playout(first, *board, result, nullptr, nullptr);
    EXPECT_GT(simulator.moveCount, 2);
    EXPECT_NE(first & 0x3FF, kPass);
}

// The policy's moves, one by one, stand on the rules board (Japanese rules: simple ko,
// no suicide, as on the light board), and both boards hold the same stones after each.
TEST(MCPlayout, PolicyMovesAreLegalOnTheRulesBoard) {
    // The test drives the simulator by hand instead of calling Playout, so that it can stop after
    // each move and compare the two boards.
    std::mt19937 rng(2024);
    int games = 0;
    int moves = 0;
    int passes = 0;
    for (int size : {9, 13, 19}) {
        for (int k = 0; k < 12; ++k) {
            RandomPositionSpec spec;
            spec.size = size;
            spec.rules = Rules::japanese;
            spec.moves = int(rng() % unsigned(size * size / 2));
            // Every fourth game asks for a ko, the case where the two boards could most easily
            // disagree on legality.
            spec.wantKo = k % 4 == 0;
            auto board = RandomPosition(rng, spec);
            ParkMillerStream random(uint64_t(k + 1) * 977);
            MCSimulator simulator(size, MakePlayoutParam(size), &random);
            simulator.SetUp(*board, true);
            // The atari list has to match the position before the first GenerateMove; after that
            // UpdateAtariList keeps it up with each move.
            simulator.RebuildAtariBlocks();
            int inRow = 0;
            // The loop ends at two passes in a row, or at twice the number of points if the game
            // does not settle.
            for (int m = 0; m < 2 * size * size && inRow < 2; ++m) {
                // The colour is read before the move, as the side to move changes with it and the
                // rules board still needs the old one.
                const int color = simulator.board.toPlay;
                const Point p = simulator.GenerateMove(color);
                // By the end of this call the move stands on the light board, so only the rules
                // board is played on below.
                simulator.UpdateAtariList(p);
                ASSERT_TRUE(board->IsLegal(p, color)) << "size " << size << " game " << k << " move " << m;
                ASSERT_TRUE(board->Play(p, color));
                ASSERT_TRUE(simulator.board.stones == board->stones) << "size " << size << " move " << m;
                ASSERT_EQ(simulator.empty.count, board->emptyPoints.Count());
                inRow = p == kPass ? inRow + 1 : 0;
                passes += p == kPass;
                ++moves;
            }
            ++games;
        }
    }
    // These two totals keep the test from passing on games that stop almost at once or contain no
    // pass at all.
    EXPECT_GT(moves, 5000);
    EXPECT_GT(passes, 0);
}

TEST(MCPlayout, FirstMovesAndAllMovesAsFirst) {
    std::mt19937 rng(8);
    RandomPositionSpec spec;
    spec.moves = 9;
    auto board = RandomPosition(rng, spec);
    MCSimulator simulator(9, MakePlayoutParam(9));
    for (int i = 0; i < 20; ++i) {
        int first = 0;
        ScoreHistogram result;
        BWSet amaf;
        simulator.Playout(first, *board, result, &amaf, nullptr);
        // The board itself is not advanced by a playout, so its side to move is still the one that
        // made the first move.
        EXPECT_EQ(first >> 10, board->toPlay);
        EXPECT_FALSE(amaf[0].Overlaps(amaf[1])) << "a point belongs to whoever played it first";
        const Point p = first & 0x3FF;
        // A pass has no point to mark. For a point, the first move must be in the set of its own
        // colour, found at colour - 1.
        if (p != kPass) EXPECT_TRUE(amaf[board->toPlay - 1].Contains(p));
    }
}

TEST(MCPlayout, SameStreamSameGames) {
    std::mt19937 rng(4);
    RandomPositionSpec spec;
    spec.size = 13;
    spec.moves = 30;
    auto board = RandomPosition(rng, spec);
    ScoreHistogram sums[2];
    for (auto& sum : sums) {
        // The stream is made anew for each round with the same seed, while all thirty playouts of
        // a round share it. One extra or missing draw in an early playout would shift every later
        // one and show in the sums.
        ParkMillerStream random(31337);
        MCPlayout playout(13, MakePlayoutParam(13), &random);
        for (int i = 0; i < 30; ++i) {
            int first = 0;
            ScoreHistogram result;
            playout.Playout(first, *board, result, nullptr, nullptr);
            sum.Add(result);
        }
    }
    EXPECT_TRUE(sums[0] == sums[1]);
}

TEST(MCPlayout, NoHeapAllocationOncePoolsAreWarm) {
    std::mt19937 rng(6);
    RandomPositionSpec spec;
    spec.size = 19;
    spec.moves = 40;
    auto board = RandomPosition(rng, spec);
    MCPlayout playout(19, MakePlayoutParam(19));
    int first = 0;
    ScoreHistogram result;
    BWSet sets;
    // This playout lets the pools grow to their working size. Counting starts only after it, so
    // memory taken once and kept is not held against the later ones.
    playout.Playout(first, *board, result, &sets, nullptr);
    AllocationCount count;
    for (int i = 0; i < 20; ++i) {
        playout.Playout(first, *board, result, &sets, nullptr);
        // The two calls swap the set arguments, so both the first-player sets and the ownership
        // sets are covered by the count.
        playout.Playout(first, *board, result, nullptr, &sets);
    }
    EXPECT_EQ(count.Stop(), 0);
}

}  // namespace
