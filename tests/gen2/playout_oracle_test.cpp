// The second engine's moves on the first-generation rules board (simple ko, no suicide):
// every move a playout generates, step by step from random positions, and the engine's
// answer to random positions must be legal there, and the boards must stay alike.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "board/board_test_support.h"
#include "core/board/go_board.h"
#include "gen2/gen2_test_support.h"
#include "gen2/mc_search.h"
#include "gen2/pelmara_monte_carlo.h"
#include "gen2/pmc_random.h"
#include "gen2/oracle_params.h"

namespace {

using namespace Gen2;

using gen2_test::ColorOf;
using gen2_test::SimpleKoParam;

// Plays the second engine's moves on the first-generation rules board and compares the two after
// them. MakeRandomPosition plays one random game on both boards and writes it to a record, from
// which the tests rebuild the bit-board. One test then follows playouts move by move, one compares
// a whole playout with the same playout made step by step, and one asks the full engine for a
// move. Difference returns an empty text when stones and ko point agree; it relies on both boards
// numbering points alike and maps the bit-board's ko point 0 to kNullPoint.
std::string Difference(const BitBoard& bits, GoBoard& full) {
    for (GoPoint p : GoBoardSequence(bits.boardSize))
        if (int(bits.b[p]) != (full.pointState[p.pt] & 3)) return "contents differ at " + std::to_string(p.pt);
    const int64_t ko = bits.koPoint.pt == 0 ? kNullPoint : bits.koPoint.pt;
    if (ko != full.koPoint) return "ko points differ";
    return "";
}

// A random position reached by legal random moves on both boards; its moves go into the
// position record as an engine operation would send them.
struct RandomPosition {
    // Holds only the moves and parameters, so a bit-board made from it tests the replay as well.
    GoParamAndMoves record;
    int moves = 0;
};

// The result goes out through references because the ASSERT macros of GoogleTest need a function
// that returns void.
void MakeRandomPosition(std::mt19937& random, int size, GoBoard& full, RandomPosition& out) {
    full.Init(SimpleKoParam(size));
    // Chinese rules forbid suicide, as the rules board does here. The cast works because the enum
    // values equal the raw rule codes.
    out.record.startWithBoardSizeHandicapKomiRawRules(size, 0, 6.5, int64_t(GoRules::chinese));
    out.moves = 0;
    BitBoard bits(size);
    // Gives 0 to size * size - 1 moves, so 0 to 80 on a 9 board; the empty board is a possible
    // start. Taking the remainder of mt19937, whose output the standard fixes, gives the same
    // positions with every library.
    const int length = int(random() % unsigned(size * size));
    for (int i = 0; i < length; ++i) {
        const BlackWhite color = bits.toPlay;
        // Own eyes are left out so that the random game does not fill in its own living groups.
        std::vector<GoPoint> legal;
        for (GoPoint p : GoBoardSequence(size))
            if (bits.isEmptyAt(p) && full.IsLegal(int(p.pt), ColorOf(color)) && !isOwnEye(bits, p, color))
                legal.push_back(p);
        // The game stops here without a pass, so the record holds stones only and the side without
        // a move is still to play.
        if (legal.empty()) break;
        const GoPoint p = legal[random() % legal.size()];
        ASSERT_TRUE(full.Play(int(p.pt), ColorOf(color)));
        ASSERT_TRUE(bits.play(p, color, false));
        out.record.addMoveWithPoint(p.pt, ColorOf(color));
        ++out.moves;
    }
}

TEST(Gen2PlayoutOracle, EveryPlayoutMoveIsLegalOnTheRulesBoard) {
    StartBoardModules();
    // Two generators are at work: this one drives the playouts and the mt19937 picks the start
    // positions. Both have fixed seeds, so a failure can be repeated.
    PMC_RandomGenerator::seed(31337);
    std::mt19937 random(8);
    auto simulator = std::make_unique<MCSimulator>();
    simulator->patterns.build();
    GoBoard full(SimpleKoParam(9));
    // Indexed by the number of the MCMoveReason without a range check, so its size must stay above
    // the largest value of that enum.
    std::vector<int> reasons(9, 0);
    int moves = 0;
    for (int size : {3, 5, 7, 9, 9, 9, 11, 13, 19}) {
        for (int position = 0; position < 15; ++position) {
            RandomPosition start;
            MakeRandomPosition(random, size, full, start);
            const BitBoard root = start.record.makeBitBoard();
            ASSERT_EQ(Difference(root, full), "");
            // The playout changes the board it was prepared with, so it gets a copy, which must
            // outlive the loop below.
            BitBoard working(size);
            working.copy(root);
            simulator->policy = PlayoutPolicy::forBoardSize(size);
            PlayoutOwnership ownership;
            simulator->prepare(working, ownership);
            // The playout loop, move by move.
            BlackWhite mover = working.toPlay;
            int passes = 0;
            // The limit counts stones already on the board, so a fuller start leaves fewer moves
            // to play.
            const int64_t budget = simulator->policy.maxNumMovesInPlayout -
                                   (working.numStonesOnBoard.black + working.numStonesOnBoard.white);
            for (int64_t depth = 1;; ++depth) {
                // This call also plays the move on the working board, so the loop only has to
                // repeat it on the rules board.
                const GoPoint m = simulator->generatePlayoutMove(mover);
                ++reasons[size_t(simulator->moveReason)];
                // Play doubles as the legality check, since it returns false for a move it
                // refuses. Passes go through it too, to keep the turn in step.
                ASSERT_TRUE(full.Play(int(m.pt), ColorOf(mover)))
                    << "move " << m.pt << " reason " << int(simulator->moveReason) << " size " << size;
                ASSERT_EQ(Difference(working, full), "") << "size " << size << " depth " << depth;
                // The generators' liberty walks leave what they found at the anchors.
                ASSERT_EQ(gen2_test::CheckInvariants(working), "") << "size " << size << " depth " << depth;
                ++moves;
                // The loop itself brings the set of blocks in atari up to date after each move,
                // before the next one is generated.
                simulator->blocksInAtari.update(working, m);
                // Only passes in a row count: pass, move, pass gives 1, 0, 1, while two together
                // give 2 and end the game.
                passes = m == passPoint ? passes + 1 : 0;
                // The test comes after the move, so one move is made even when the budget is zero
                // or less.
                if (passes > 1 || depth >= budget) break;
                mover = opponent(mover);
            }
        }
    }
    // Every generator had its turn.
    for (MCMoveReason reason : {MCMoveReason::random, MCMoveReason::nakade, MCMoveReason::fillBoard,
                                MCMoveReason::atariResponse, MCMoveReason::selfAtariResponse,
                                MCMoveReason::lowLibResponse, MCMoveReason::pattern, MCMoveReason::capture})
        EXPECT_GT(reasons[size_t(reason)], 0) << int(reason);
    RecordProperty("moves", moves);
}

// The playout loop reuses what it learnt about the last move's blocks; asking the
// generators afresh move by move must give the same game, move for move.
TEST(Gen2PlayoutOracle, APlayoutIsTheGameOfItsGeneratorsStepByStep) {
    StartBoardModules();
    std::mt19937 random(21);
    auto simulator = std::make_unique<MCSimulator>();
    simulator->patterns.build();
    GoBoard full(SimpleKoParam(9));
    for (int size : {5, 9, 13, 19}) {
        for (int position = 0; position < 6; ++position) {
            RandomPosition start;
            MakeRandomPosition(random, size, full, start);
            const BitBoard root = start.record.makeBitBoard();
            simulator->policy = PlayoutPolicy::forBoardSize(size);
            // Both runs below are seeded with this value just before prepare, so they draw the
            // same random numbers as long as they make the same calls.
            const uint32_t seed = 1000 + uint32_t(position);
            AMAFData amaf;
            PlayoutOwnership ownership;

            BitBoard whole(size);
            whole.copy(root);
            PMC_RandomGenerator::seed(seed);
            simulator->prepare(whole, ownership);
            const auto [score, first] = simulator->playout(amaf, ownership);
            // Depth and atari set have to be copied now, because the second run uses the same
            // simulator and overwrites them.
            const int64_t depth = simulator->depthInPlayout;
            const Gen2::PointSet inAtari = simulator->blocksInAtari.blocksInAtari;

            BitBoard stepped(size);
            stepped.copy(root);
            PMC_RandomGenerator::seed(seed);
            simulator->prepare(stepped, ownership);
            BlackWhite mover = stepped.toPlay;
            const int64_t budget = simulator->policy.maxNumMovesInPlayout -
                                   (stepped.numStonesOnBoard.black + stepped.numStonesOnBoard.white);
            int passes = 0;
            // Point 0 is no move, not even a pass, so it can mark that nothing has been played
            // yet.
            GoPoint firstStep(0);
            int64_t steps = 0;
            for (;;) {
                const GoPoint m = simulator->generatePlayoutMove(mover);
                if (firstStep.pt == 0) firstStep = m;
                simulator->blocksInAtari.update(stepped, m);
                ++steps;
                passes = m == passPoint ? passes + 1 : 0;
                if (passes > 1 || steps >= budget) break;
                // The mercy stop ends the game once either side leads by the threshold, counting
                // stones on the board and komi. It stands after the pass and budget tests; the
                // loop of the test above has no such stop and plays on.
                const int64_t lead = stepped.numStonesOnBoard.black - stepped.numStonesOnBoard.white - simulator->komi;
                if (lead <= -simulator->policy.mercyThreshold || lead >= simulator->policy.mercyThreshold) break;
                mover = opponent(mover);
            }
            SCOPED_TRACE(testing::Message() << "size " << size << " position " << position);
            EXPECT_EQ(steps, depth);
            EXPECT_EQ(firstStep, first);
            EXPECT_TRUE(stepped.position == whole.position);
            // Compared apart from the position, which holds only the stones of the two colours.
            EXPECT_EQ(stepped.koPoint, whole.koPoint);
            EXPECT_EQ(simulator->blocksInAtari.blocksInAtari, inAtari);
            EXPECT_EQ(simulator->score(ownership), score);
        }
    }
}

TEST(Gen2PlayoutOracle, EngineAnswersAreLegalOnTheRulesBoard) {
    StartBoardModules();
    PMC_RandomGenerator::seed(2718);
    std::mt19937 random(12);
    PelmaraMonteCarlo engine;
    engine.numPlayouts = 100;
    engine.statisticsOut = nullptr;
    GoBoard full(SimpleKoParam(9));
    int passes = 0;
    // Ten entries to match the i % 10 below; with 200 rounds each is used 20 times, which makes
    // 120 positions on 9.
    const int sizes[] = {5, 7, 9, 9, 9, 9, 9, 13, 19, 9};
    for (int i = 0; i < 200; ++i) {
        const int size = sizes[i % 10];
        RandomPosition position;
        MakeRandomPosition(random, size, full, position);
        const int64_t answer = engine.computeMoveUsingPelmaraWithParamAndMoves(position.record);
        // Read after the position is built, since the side to move depends on how many moves were
        // made.
        const int color = full.toPlay;
        if (answer == passPoint.pt) {
            ++passes;
            continue;
        }
        // Also catches answers that are no points, such as 383 for tenuki or 385 for resign.
        ASSERT_TRUE(isOnBoard(GoPoint(answer), size)) << answer;
        EXPECT_TRUE(full.IsLegal(int(answer), color)) << answer << " on " << size;
        const BitBoard bits = position.record.makeBitBoard();
        EXPECT_FALSE(isOwnEye(bits, GoPoint(answer), bits.toPlay)) << answer;
    }
    // Passes skip the checks above, so an engine that passed too often would leave little tested;
    // this allows fewer than one in ten.
    EXPECT_LT(passes, 20);
}

}  // namespace
