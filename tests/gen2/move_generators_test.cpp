// The playout policy's shared tests and generators on small shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gen2/gen2_test_support.h"
#include "gen2/go_const.h"
#include "gen2/mc_simulator.h"
#include "gen2/pmc_random.h"

namespace {

using namespace Gen2;
using gen2_test::BoardFromDiagram;

// Tries the playout policy on shapes small enough to check by eye, first the questions about a
// position (eye, bad self-atari, vital point), then the candidate lists, then the simulator's
// whole chain of generators. Points are numbered twenty to a row from the top left, so 43 is row
// 3, column 3, and the point below p is p + 20. The chain tests tie a board to the simulator, let
// it generate a move, which it also plays on that board, and read moveReason to see which
// generator answered. Answers to the last move come before captures elsewhere, and a random move
// comes last.
std::vector<int64_t> Items(const SmallFixedArray& list) { return std::vector<int64_t>(list.array, list.array + list.count); }

// The question is put for Black, so X stones are the owner's and O stones the opponent's.
struct EyeCase {
    const char* name;
    const char* diagram;
    int64_t point;
    bool eye;
};

// In the centre one opponent stone on a diagonal is tolerated and two are not; on the edge a
// single one already spoils the eye. For point 3 the neighbours are 2, 4 and 23 and the diagonals
// 22 and 24.
const EyeCase kEyes[] = {
    {"centre, one opponent diagonal", ". . . . .\n. O X . .\n. X . X .\n. . X . .\n. . . . .", 43, true},
    {"centre, two opponent diagonals", ". . . . .\n. O X O .\n. X . X .\n. . X . .\n. . . . .", 43, false},
    {"edge, no opponent diagonal", ". X . X .\n. . X . .\n. . . . .\n. . . . .\n. . . . .", 3, true},
    {"edge, one opponent diagonal", ". X . X .\n. O X . .\n. . . . .\n. . . . .\n. . . . .", 3, false},
    {"an empty orthogonal neighbour", ". X . . .\n. . X . .\n. . . . .\n. . . . .\n. . . . .", 3, false},
    {"an opponent orthogonal neighbour", ". X . O .\n. . X . .\n. . . . .\n. . . . .\n. . . . .", 3, false},
};

TEST(Gen2Policy, IsOwnEye) {
    for (const EyeCase& c : kEyes) {
        SCOPED_TRACE(c.name);
        const BitBoard board = BoardFromDiagram(c.diagram);
        EXPECT_EQ(isOwnEye(board, GoPoint(c.point), BlackWhite::black), c.eye);
        // Where Black has an eye, the colour-blind test must find it too and name Black as its
        // owner.
        if (c.eye) {
            const auto [either, color] = isEyeOfEither(board, GoPoint(c.point));
            EXPECT_TRUE(either);
            EXPECT_EQ(color, BlackWhite::black);
        }
    }
}

struct BadSelfAtariCase {
    const char* name;
    const char* diagram;
    int64_t point;
    bool bad;
};

// What counts is the block after the move. Black at 41 joins seven stones with the one liberty 42,
// which is bad. The last two cases both make four stones with one liberty (3 and 5), and the shape
// decides: the two-by-two square is allowed, the row of four is not.
const BadSelfAtariCase kBad[] = {
    {"no self-atari", ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .", 43, false},
    {"one stone thrown in", ". O . . .\nO . O . .\n. . . . .\n. . . . .\n. . . . .", 22, false},
    {"two stones", "X O . . .\n. O . . .\nO . . . .\n. . . . .\n. . . . .", 21, false},
    {"seven stones", "X X X O .\nX X X O .\n. . O O .\nO O . . .\n. . . . .", 41, true},
    {"a square four kills", "X X . O .\nX . O . .\nO O . . .\n. . . . .\n. . . . .", 22, false},
    {"a straight four does not",
     "X X X . . O\nO O O O O O\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .", 4, true},
};

TEST(Gen2Policy, IsBadSelfAtari) {
    for (const BadSelfAtariCase& c : kBad) {
        SCOPED_TRACE(c.name);
        const BitBoard board = BoardFromDiagram(c.diagram);
        EXPECT_EQ(isBadSelfAtari(board, BlackWhite::black, GoPoint(c.point)), c.bad);
    }
}

TEST(Gen2Policy, ShapeHelpers) {
    const std::vector<GoPoint> square = {GoPoint(22), GoPoint(23), GoPoint(42), GoPoint(43)};
    const std::vector<GoPoint> line = {GoPoint(1), GoPoint(2), GoPoint(3), GoPoint(4)};
    const std::vector<GoPoint> pyramid = {GoPoint(2), GoPoint(21), GoPoint(22), GoPoint(23)};
    // The numbers differ by 1 and 20 just as in the real square, but 6 and 26 lie outside a board
    // of 5 lines. A test by arithmetic alone would take them for a square.
    const std::vector<GoPoint> acrossTheEdge = {GoPoint(5), GoPoint(6), GoPoint(25), GoPoint(26)};
    EXPECT_TRUE(containsSquare(PointSet(square, 9), 9));
    EXPECT_FALSE(containsSquare(PointSet(line, 9), 9));
    EXPECT_FALSE(containsSquare(PointSet(acrossTheEdge, 5), 5));  // column 5 is the last of 5 lines
    // The largest number of neighbours within the set. Square and line both give 2, so
    // containsSquare is needed to tell them apart; in the pyramid, 22 touches 2, 21 and 23.
    EXPECT_EQ(maxAdjacency(PointSet(square, 9)), 2);
    EXPECT_EQ(maxAdjacency(PointSet(line, 9)), 2);
    EXPECT_EQ(maxAdjacency(PointSet(pyramid, 9)), 3);
}

TEST(Gen2Policy, EyeShapes) {
    const BitBoard edge = BoardFromDiagram("O . . . O\nO O O O O\n. . . . .\n. . . . .\n. . . . .");
    // The search starts from an end of the space: 2 has the one open neighbour 3, which leads on
    // to 4, so 3 is the middle.
    EXPECT_EQ(vitalPointOfThree(edge, GoPoint(2)), GoPoint(3));
    EXPECT_EQ(vitalPointOfThree(edge, GoPoint(3)), std::nullopt);  // the middle has two open neighbours
    const BitBoard enclosed = BoardFromDiagram(". . . . .\n. X X X .\n. X . X .\n. . . . .\n. . . . .");
    // 63 is the one empty neighbour of 43, and the other three are black stones. The colour asked
    // for decides whether the move is offered.
    EXPECT_EQ(moveToOpenNeighbor(enclosed, GoPoint(43), BlackWhite::black), GoPoint(63));
    EXPECT_EQ(moveToOpenNeighbor(enclosed, GoPoint(43), BlackWhite::white), std::nullopt);
    // The last move closes a three-point space whose middle is vital; a four-point space has none.
    EXPECT_EQ(nakadePoint(edge, GoPoint(22), BlackWhite::black), GoPoint(3));
    const BitBoard four = BoardFromDiagram("O . . . . O\nO O O O O O\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .");
    // Here point 0 means that there is no such point, while the two helpers above answer nullopt.
    EXPECT_EQ(nakadePoint(four, GoPoint(22), BlackWhite::black), GoPoint(0));
}

TEST(Gen2Policy, ABlockTouchingTheLastMoveTwiceIsHandledOnce) {
    const BitBoard board = BoardFromDiagram(". O X . .\nO X X O .\n. O O . .\n. . . . .\n. . . . .");
    // White's stone at 2 touches the black block at both 3 and 22, yet the answer appears once.
    // Point 1 is the last liberty of that white stone, so Black saves the block by capturing.
    // Running to 4 would leave the single liberty 5, and 4 is not in the list.
    EXPECT_EQ(Items(atariResponseCandidates(board, GoPoint(2), BlackWhite::black)), (std::vector<int64_t>{1}));
}

TEST(Gen2Policy, CandidateListsStopAtTwentyFour) {
    GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomi(19, 0, 0);
    // Six rows by six columns give 36 white stones, each with black stones above, left and right
    // and its one liberty below. The step of 3 keeps the groups from filling each other's
    // liberties.
    for (int row = 2; row <= 17; row += 3) {
        for (int column = 2; column <= 17; column += 3) {
            position.addStoneWithPoint(pointAt(row, column).pt, 2);
            position.addStoneWithPoint(pointAt(row - 1, column).pt, 1);
            position.addStoneWithPoint(pointAt(row, column - 1).pt, 1);
            position.addStoneWithPoint(pointAt(row, column + 1).pt, 1);
        }
    }
    const BitBoard board = position.makeBitBoard();
    const BlocksInAtari blocks = BlocksInAtari::init(board);
    EXPECT_EQ(blocks.blocksInAtari.count(), 36);
    const SmallFixedArray list = captureCandidates(board, blocks, BlackWhite::black);
    // The fixed list drops the candidates past its capacity, so 12 of the 36 captures are not
    // offered.
    EXPECT_EQ(list.count, 24);
    EXPECT_EQ(list.array[0], pointAt(3, 2).pt);  // ascending anchors, each with its liberty below
    SmallFixedArray full = list;
    // A full list refuses the item and reports it; the count must not move past the end of the
    // array.
    EXPECT_FALSE(full.append(999));
    EXPECT_EQ(full.count, 24);
}

// Shares one simulator setup among the tests that generate moves. The patterns are built and the
// generator is seeded before each test, so a test's result does not depend on which tests ran
// earlier.
class Gen2Generators : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<MCSimulator>();
        simulator->patterns.build();
        PMC_RandomGenerator::seed(4242);
    }
    // Must be called before a move is generated, and again for each new board. It replaces the
    // policy with the default for the board's size, so a test that changes a policy setting does
    // so after this call.
    void Bind(BitBoard& board) {
        simulator->policy = PlayoutPolicy::forBoardSize(board.boardSize);
        PlayoutOwnership ownership;
        simulator->prepare(board, ownership);
    }
    std::unique_ptr<MCSimulator> simulator;
};

TEST_F(Gen2Generators, WithoutAnOpponentMoveTheChainStartsAtCaptures) {
    BitBoard board = BoardFromDiagram("O X . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .");
    Bind(board);
    // A pass as the last move leaves no stone to answer, so the generators that respond to the
    // opponent have nothing to work on. White's stone at 1 has the single liberty 21, which the
    // capture step finds.
    board.play(passPoint, BlackWhite::white, false);
    EXPECT_EQ(simulator->generatePlayoutMove(BlackWhite::black), GoPoint(21));
    EXPECT_EQ(simulator->moveReason, MCMoveReason::capture);
    BitBoard empty(5);
    Bind(empty);
    const GoPoint p = simulator->generatePlayoutMove(BlackWhite::black);
    EXPECT_EQ(simulator->moveReason, MCMoveReason::random);
    // The generator has already played the move; the caller must not play it a second time.
    EXPECT_EQ(empty.b[p], EmptyBlackWhite::black);
}

TEST_F(Gen2Generators, AFullBoardPasses) {
    BitBoard board = BoardFromDiagram("X O\nO X");
    Bind(board);
    EXPECT_EQ(simulator->randomMove(BlackWhite::black), passPoint);
    // The pass is played on the board as well, not just returned, so the next player sees it as
    // the last move.
    EXPECT_EQ(board.prevMove1, (GoMove{passPoint, BlackWhite::black}));
}

// With every candidate refused the random move passes having used two draws per
// candidate, whether it drew them one by one or saw that none would do.
TEST_F(Gen2Generators, RefusingEveryCandidateUsesTwoDrawsEach) {
    const char* eyes = ". X . X .\nX X X X X\n. X . X .\nX X X X X\n. X . X .";
    for (BlackWhite color : {BlackWhite::black, BlackWhite::white}) {  // own eyes, suicides
        BitBoard board = BoardFromDiagram(eyes);
        Bind(board);
        PMC_RandomGenerator::seed(977);
        uint32_t expected = PMC_RandomGenerator::state();
        // The diagram has nine empty points, so the generator must have moved on by eighteen
        // steps. A shortcut that draws a different number would change the moves of every later
        // playout under the same seed.
        for (int i = 0; i < 2 * 9; ++i) expected = PMC_RandomGenerator::step(expected);
        EXPECT_EQ(simulator->randomMove(color), passPoint);
        EXPECT_EQ(PMC_RandomGenerator::state(), expected);
    }
}

TEST_F(Gen2Generators, EmptyFirstLineAreasAreLeftAlone) {
    int onFirstLine = 0;
    for (bool restrict : {true, false}) {
        for (int i = 0; i < 600; ++i) {
            BitBoard board(9);
            Bind(board);
            // Set after Bind, which would otherwise overwrite it with the default.
            simulator->policy.restrictMovesLine1 = restrict;
            const GoPoint p = simulator->randomMove(BlackWhite::black);
            const bool line1 = GoConst::all()[9].line(p) == 1;
            if (restrict) {
                ASSERT_FALSE(line1) << p.pt;
            } else {
                onFirstLine += line1;
            }
        }
    }
    // The first line holds 32 of the 81 points, so if the 600 unrestricted moves were spread
    // evenly about 237 would fall there. The bound of 30 leaves a wide margin.
    EXPECT_GT(onFirstLine, 30);  // the switch is what keeps them away
}

TEST_F(Gen2Generators, AnOpponentStoneLeftInAtariIsCaptured) {
    // White's last stone at 2 has the single liberty 22; no nakade shape, so the chain
    // takes it there.
    BitBoard board = BoardFromDiagram("X . X . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .");
    Bind(board);
    ASSERT_TRUE(board.play(GoPoint(2), BlackWhite::white, false));
    EXPECT_EQ(simulator->generatePlayoutMove(BlackWhite::black), GoPoint(22));
    // The same move would also be a capture, but the answer to the last move is tried earlier in
    // the chain, and the reason records that.
    EXPECT_EQ(simulator->moveReason, MCMoveReason::selfAtariResponse);
    EXPECT_EQ(board.b[GoPoint(2)], EmptyBlackWhite::empty);
    EXPECT_EQ(board.numCaptured.black, 1);  // the captor's count
}

TEST_F(Gen2Generators, AMoveInTheOpenIsAnsweredByAPatternNeighbour) {
    // The eight neighbours of 43, first the four beside it and then the four diagonals. The choice
    // among them may vary, so the test repeats and accepts any of them.
    const std::vector<int64_t> around = {23, 42, 44, 63, 22, 24, 62, 64};
    for (int i = 0; i < 20; ++i) {
        BitBoard board(5);
        Bind(board);
        ASSERT_TRUE(board.play(GoPoint(43), BlackWhite::white, false));
        const GoPoint p = simulator->generatePlayoutMove(BlackWhite::black);
        EXPECT_EQ(simulator->moveReason, MCMoveReason::pattern);
        EXPECT_NE(std::find(around.begin(), around.end(), p.pt), around.end()) << p.pt;
        EXPECT_EQ(board.b[p], EmptyBlackWhite::black);
    }
}

TEST(Gen2Policy, FillBoardPointsHaveEightEmptyNeighbours) {
    PMC_RandomGenerator::seed(31);
    BitBoard empty(19);
    for (int i = 0; i < 50; ++i) {
        const GoPoint p = fillBoardPoint(20, empty);
        ASSERT_NE(p.pt, 0);
        // A point on the first line has at most five neighbours, so it can never qualify.
        EXPECT_GT(GoConst::all()[19].line(p), 1) << p.pt;
    }
    // Every third line taken: no point has all eight neighbours empty.
    GoParamAndMoves striped;
    striped.startWithBoardSizeHandicapKomi(19, 0, 0);
    for (int row = 2; row <= 19; row += 3)
        for (int column = 1; column <= 19; ++column) striped.addStoneWithPoint(pointAt(row, column).pt, 1);
    // Black rows at 2, 5, 8, 11, 14 and 17 leave each inner row either taken or next to a taken
    // one. The answer is then point 0, not a pass.
    EXPECT_EQ(fillBoardPoint(200, striped.makeBitBoard()).pt, 0);
}

// The set holds one anchor point for each block in atari. Updating after a move adds the blocks it
// put in atari but leaves members that have escaped, so a reader must allow for stale entries
// until the refresh.
TEST(Gen2Policy, BlocksInAtariFollowTheBoard) {
    // Black 1 has the single liberty 21.
    BitBoard board = BoardFromDiagram("X O . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .");
    BlocksInAtari blocks = BlocksInAtari::init(board);
    EXPECT_EQ(blocks.blocksInAtari.toArray(), std::vector<GoPoint>{GoPoint(1)});
    // The set is sized for 19 lines although this board has 5.
    EXPECT_EQ(blocks.blocksInAtari.size, 19);
    // Black 3 leaves White 2 with the single liberty 22.
    ASSERT_TRUE(board.play(GoPoint(3), BlackWhite::black, false));
    blocks.update(board, GoPoint(3));
    // The update found White's block next to the new stone; Black 1 was already a member and is
    // still in atari.
    EXPECT_EQ(blocks.blocksInAtari.toArray(), (std::vector<GoPoint>{GoPoint(1), GoPoint(2)}));
    // White escapes: the stale member stays until the refresh.
    ASSERT_TRUE(board.play(GoPoint(22), BlackWhite::white, false));
    blocks.update(board, GoPoint(22));
    EXPECT_TRUE(blocks.blocksInAtari.contains(GoPoint(2)));
    blocks.refresh(board);
    // White's block now has the liberties 21, 23 and 42 and is dropped, while Black 1 still has
    // just 21 and stays.
    EXPECT_EQ(blocks.blocksInAtari.toArray(), std::vector<GoPoint>{GoPoint(1)});
    // White captures Black 1: the refresh drops the emptied anchor.
    ASSERT_TRUE(board.play(GoPoint(21), BlackWhite::white, false));
    blocks.update(board, passPoint);
    blocks.refresh(board);
    // The anchor at 1 is an empty point after the capture, so a refresh has to cope with members
    // that no longer have a block.
    EXPECT_TRUE(blocks.blocksInAtari.isEmpty());
}

TEST_F(Gen2Generators, AnAtariIsAnsweredByTheEscape) {
    // White's last move at 23 put the black stone at 22 in atari; its escape is 42.
    BitBoard board = BoardFromDiagram(". O . . .\nO X . . .\n. . . . .\n. . . . .\n. . . . .");
    Bind(board);
    ASSERT_TRUE(board.play(GoPoint(23), BlackWhite::white, false));
    // At 42 the block gains the liberties 41, 43 and 62, so the escape really leaves atari.
    EXPECT_EQ(simulator->generatePlayoutMove(BlackWhite::black), GoPoint(42));
    EXPECT_EQ(simulator->moveReason, MCMoveReason::atariResponse);
}

}  // namespace
