// The second engine's search: score bins, the all-moves-as-first update, a whole request
// with its statistics line, and the move it answers.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "gen2/gen2_test_support.h"
#include "gen2/mc_search.h"
#include "gen2/pelmara_monte_carlo.h"
#include "gen2/pmc_random.h"

namespace {

using namespace Gen2;

// Checks the search from its smallest parts up to a full request: how a score maps to one of
// sixteen bins, how first moves feed the children's counts, and what a finished search leaves
// behind. Node 0 of the search's array is a filler, so after a request the searched position is
// read at data[1]. Results reach the tests by three ways: the returned moves and rate, the node
// array, and a text line written to statisticsOut, where null silences it. The bin table fits
// (score + 15) / 2 clamped to 0..15, so score -2 gives 13 / 2 = 6.
TEST(Gen2Search, ScoreBins) {
    const std::pair<int64_t, int64_t> bins[] = {{0, 7},   {1, 8},   {-1, 7},  {2, 8},   {-2, 6},  {-13, 1},
                                                {-14, 0}, {-15, 0}, {-99, 0}, {14, 14}, {15, 15}, {99, 15}};
    for (const auto& [score, bin] : bins) EXPECT_EQ(MCSearch::scoreBin(score), bin) << score;
}

TEST(Gen2Search, SetUpPerBoardSize) {
    const struct {
        int64_t size;
        float minScore;
        int64_t fillTries;
    } cases[] = {{12, 16.0f, 0}, {13, 20.0f, 2}, {10, 12.0f, 0}, {11, 16.0f, 0}, {19, 20.0f, 2}};
    // The sizes sit on both sides of each step: the minimum score rises from 12 to 16 between 10
    // and 11 lines and to 20 between 12 and 13, where the fill tries also start.
    for (const auto& c : cases) {
        auto search = std::make_unique<MCSearch>(c.size);
        EXPECT_EQ(search->searchPolicy.forceResignMinScore, c.minScore) << c.size;
        EXPECT_EQ(search->playoutPolicy.numFillBoardTries, c.fillTries) << c.size;
        // Index 0 is taken before any search, so the first added node cannot get index 0.
        EXPECT_EQ(search->data.size(), 1u);
        EXPECT_EQ(search->data[0].move, passPoint);
        // Appending within the reserved capacity does not move the vector, so references to nodes
        // stay valid up to that size.
        EXPECT_GE(search->data.capacity(), 10000u);
    }
}

// White is to move at the parent, so its children are matched against the points White played
// first, and a win is a result in the lower bins.
TEST(Gen2Search, UpdateRaveCountsTheMoversFirstMoves) {
    auto search = std::make_unique<MCSearch>(9);
    const int64_t parent = search->addNode();
    search->data[size_t(parent)].playerAtNode = BlackWhite::white;
    search->data[size_t(parent)].hasGenAllMoves = true;
    for (int64_t move : {10, 20, 30, 382}) {
        const int64_t child = search->addNode();
        search->data[size_t(child)].move = GoPoint(move);
    }
    // Children are found as a run of indices from firstChild, so they must be added one after
    // another with no other node between them.
    search->data[size_t(parent)].firstChild = parent + 1;
    search->data[size_t(parent)].numChildren = 4;
    ScoreCounterArray32 whiteWin;
    // One result in bin 3 lies below the middle, a white win; bin 12 below is a black one. The two
    // updates together give the child at 10 two counts and one win.
    whiteWin.array[3] = 1;
    ScoreCounterArray32 blackWin;
    blackWin.array[12] = 1;
    const std::vector<GoPoint> whitePoints = {GoPoint(10), GoPoint(20), GoPoint(382)};
    const std::vector<GoPoint> blackPoints = {GoPoint(30)};
    const PointSet white(whitePoints, 9), black(blackPoints, 9);
    search->updateRave(parent, whiteWin, black, white);
    search->updateRave(parent, blackWin, black, white);
    const MCData& first = search->data[size_t(parent + 1)];
    EXPECT_EQ(first.numRaveCounts, 2);
    EXPECT_EQ(first.numRaveWins, 1);
    EXPECT_EQ(search->data[size_t(parent + 3)].numRaveCounts, 0);  // played by the other colour
    EXPECT_EQ(search->data[size_t(parent + 4)].numRaveCounts, 0);  // not a board point
    // 32767 is the largest signed 16-bit value: a count that has reached it must stay there
    // instead of wrapping to a negative number.
    search->data[size_t(parent + 2)].numRaveCounts = 32767;
    search->updateRave(parent, whiteWin, black, white);
    EXPECT_EQ(search->data[size_t(parent + 2)].numRaveCounts, 32767);
    // A node without generated children is left alone.
    search->data[size_t(parent)].hasGenAllMoves = false;
    search->updateRave(parent, whiteWin, black, white);
    // Two counts from the first updates and one from the update that met the full sibling make 3;
    // the call with the flag cleared adds nothing.
    EXPECT_EQ(search->data[size_t(parent + 1)].numRaveCounts, 3);
}

// Runs one request and answers its statistics line.
std::string Statistics(MCSearch& search, const BitBoard& board, std::pair<std::vector<GoPoint>, double>& answer) {
    std::FILE* out = std::tmpfile();
    search.statisticsOut = out;
    answer = search.search(board);
    // The stream was just written, so it has to be repositioned before reading, and the line
    // starts at its beginning.
    std::rewind(out);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, out) != nullptr;
    std::fclose(out);
    return read ? line : "";
}

TEST(Gen2Search, AWholeRequestOfFiftyThousandPlayouts) {
    PMC_RandomGenerator::seed(1234);
    const BitBoard board = gen2_test::BoardFromDiagram(". . . . .\n. . . . .\n. . X . .\n. . . . .\n. . . . .");
    // numPlayouts is left alone here, so the 50000 expected below is the default.
    auto search = std::make_unique<MCSearch>(5);
    std::pair<std::vector<GoPoint>, double> answer;
    const std::string line = Statistics(*search, board, answer);
    long long simulations = 0, speed = 0;
    double seconds = 0;
    int consumed = 0;
    // %n stores the number of characters read but is not counted in the result, hence 3 and not 4.
    // The rest of the line from there must be the newline alone.
    ASSERT_EQ(std::sscanf(line.c_str(), "Simul = %lld, speed = %lld, time = %lf%n", &simulations, &speed, &seconds, &consumed), 3)
        << line;
    EXPECT_EQ(line.substr(size_t(consumed)), "\n");
    EXPECT_EQ(simulations, 50000);
    EXPECT_GT(seconds, 0.0);
    // The speed is the truncated quotient by the time as printed: 0.8 seconds would give 62500.
    // Printing the time with fewer digits could break this equality.
    EXPECT_EQ(speed, (long long)(50000 / seconds));
    const MCData& node = search->data[1];
    EXPECT_EQ(node.numWins.totalNumScores, 50000);
    // Each playout lands in one bin, so the bins must add up to the total kept beside them.
    int64_t binned = 0;
    for (uint32_t bin : node.numWins.numScore.array) binned += bin;
    EXPECT_EQ(binned, 50000);
    for (uint32_t bin : search->data[0].numWins.numScore.array) EXPECT_EQ(bin, 0u);
    EXPECT_TRUE(node.hasGenAllMoves);
    // Four points lie one step from the centre stone and eight lie two steps away; the pass is the
    // thirteenth child.
    EXPECT_EQ(node.numChildren, 13);  // White's points within two steps of the stone, and a pass
    ASSERT_EQ(answer.first.size(), 1u);
    EXPECT_TRUE(isOnBoard(answer.first[0], 5));
    EXPECT_TRUE(board.isEmptyAt(answer.first[0]));
    EXPECT_GT(answer.second, 0.0);
}

// A request asked to stop (a window closing) runs no further playout and still answers a
// point of the board or a pass.
TEST(Gen2Search, AStopRequestEndsTheSearchEarly) {
    PMC_RandomGenerator::seed(7);
    struct Case {
        int64_t stopAfter;
        int64_t expectedPlayouts;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{100, 100}}) {
        SCOPED_TRACE(c.stopAfter);
        GoParamAndMoves empty;
        empty.startWithBoardSizeHandicapKomi(19, 0, 6.5);
        auto search = std::make_unique<MCSearch>(19);
        search->statisticsOut = nullptr;
        int64_t asked = 0;
        // The question comes before each playout: with stopAfter 1 the first answer is no, one
        // playout runs, and the second answer is yes.
        search->stopRequested = [&] { return asked++ >= c.stopAfter; };
        const auto [moves, rate] = search->search(empty.makeBitBoard());
        (void)rate;
        EXPECT_EQ(search->data[1].numWins.totalNumScores, c.expectedPlayouts);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_TRUE(moves[0] == passPoint || isOnBoard(moves[0], 19));
    }
    // The whole engine passes the request on.
    PelmaraMonteCarlo engine;
    engine.statisticsOut = nullptr;
    int64_t asked = 0;
    engine.stopRequested = [&] { return ++asked > 10; };
    GoParamAndMoves empty;
    empty.startWithBoardSizeHandicapKomi(19, 0, 6.5);
    (void)engine.computeMoveUsingPelmaraWithParamAndMoves(empty);
    // Ten refusals and one yes: once told to stop, the engine must not ask again.
    EXPECT_EQ(asked, 11);
}

TEST(Gen2Search, TheAnswerIsALegalPointOrAPass) {
    PMC_RandomGenerator::seed(5);
    PelmaraMonteCarlo engine;
    engine.numPlayouts = 300;
    engine.statisticsOut = nullptr;
    GoParamAndMoves empty;
    empty.startWithBoardSizeHandicapKomi(9, 0, 6.5);
    const int64_t move = engine.computeMoveUsingPelmaraWithParamAndMoves(empty);
    EXPECT_TRUE(isOnBoard(GoPoint(move), 9)) << move;
    // Black has only its own eyes and a suicide left: it passes.
    const GoParamAndMoves eyes = gen2_test::PositionFromDiagram("X . X O .\nX X X O O\nX . X O .\nX X X O O\nO O O O .");
    // Points 2 and 42 are Black's eyes. Points 5, 45 and 85 are liberties of one white chain, so a
    // black stone on one of them captures nothing and has no liberty.
    EXPECT_EQ(engine.computeMoveUsingPelmaraWithParamAndMoves(eyes), passPoint.pt);
}

}  // namespace
