// The bit-board's moves on small diagrams: neighbour words, captures, ko, suicide,
// anchors, and refused moves that leave every field alone.

#include <gtest/gtest.h>

#include <cstring>

#include "gen2/bit_board.h"
#include "gen2/gen2_test_support.h"

namespace {

using namespace Gen2;
using gen2_test::BoardFromDiagram;
using gen2_test::CheckInvariants;

// Every field of two boards, stale entries included.
bool SameFields(const BitBoard& a, const BitBoard& b) {
    // Whole arrays are compared byte by byte, so a write to a slot that no stone uses shows up
    // too. A field added to BitBoard must be added here as well, or a refused move could change it
    // unnoticed.
    return a.boardSize == b.boardSize && std::memcmp(&a.nbBits, &b.nbBits, sizeof a.nbBits) == 0 &&
           a.toPlay == b.toPlay && a.koPoint == b.koPoint && a.position == b.position &&
           std::memcmp(&a.b, &b.b, sizeof a.b) == 0 && std::memcmp(&a.nextStone, &b.nextStone, sizeof a.nextStone) == 0 &&
           std::memcmp(&a.block, &b.block, sizeof a.block) == 0 &&
           std::memcmp(&a.numPseudo, &b.numPseudo, sizeof a.numPseudo) == 0 &&
           std::memcmp(&a.knownLiberties, &b.knownLiberties, sizeof a.knownLiberties) == 0 && a.param == b.param &&
           a.prevMove1 == b.prevMove1 && a.prevMove2 == b.prevMove2 && a.capturedStones == b.capturedStones &&
           a.numStonesOnBoard == b.numStonesOnBoard && a.numCaptured == b.numCaptured;
}

TEST(Gen2BitBoard, FirstStoneOnAnEmptyNineBoard) {
    BitBoard board(9);
    ASSERT_TRUE(board.play(GoPoint(41), BlackWhite::black, false));
    const uint32_t above = board.nbBits[GoPoint(21)];
    // The new stone lies below 21, which is direction bit 3. The word holds one byte each for
    // empty, black, white and occupied neighbours, so the stone clears bit 3 and sets bits 8 + 3
    // and 24 + 3.
    EXPECT_EQ((above >> 3) & 1, 0u);
    EXPECT_EQ((above >> 11) & 1, 1u);
    EXPECT_EQ((above >> 27) & 1, 1u);
    EXPECT_EQ(board.numPseudo[GoPoint(41)], 3);
    EXPECT_EQ(board.toPlay, BlackWhite::white);
    // The diagonals of 22 are 1, 3, 41 and 43, and 41 holds the only stone.
    EXPECT_EQ(board.numDiagonalNeighbors(GoPoint(22), BlackWhite::black), 1);
    EXPECT_EQ(board.numDiagonalNeighbors(GoPoint(22), BlackWhite::white), 0);
    EXPECT_EQ(CheckInvariants(board), "");
}

// A move that play must refuse. `selfRemoval` goes into the board's parameters before the move, to
// show that allowing suicide in the rules does not make play accept it.
struct RefusalCase {
    const char* name;
    const char* diagram;
    int64_t point;
    BlackWhite color;
    bool selfRemoval;
};

// In the third row, 21 joins every black stone into one block whose last liberty it fills, while
// White's 42 still has 43, so nothing is captured. In the fourth, each of the four black stones
// around 22 keeps a corner or side liberty, so White takes nothing there.
const RefusalCase kRefusals[] = {
    {"lone stone in the corner", ". O .\nO . .\n. . .", 1, BlackWhite::black, false},
    {"suicide whatever the rules allow", ". O .\nO . .\n. . .", 1, BlackWhite::black, true},
    {"a block filling its last liberty", "X X O\n. X O\nX O .", 21, BlackWhite::black, true},
    {"surrounded by both colours", ". X O\nX . X\nO X .", 22, BlackWhite::white, false},
};

TEST(Gen2BitBoard, RefusedMovesChangeNothing) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        BitBoard board = BoardFromDiagram(c.diagram);
        board.param.selfRemoval = c.selfRemoval;
        // Copied after the parameter is set, because SameFields compares `param` too.
        const BitBoard before = board;
        EXPECT_FALSE(board.play(GoPoint(c.point), c.color, false));
        EXPECT_TRUE(SameFields(board, before));
    }
}

TEST(Gen2BitBoard, KoIsRefusedOnceAndClearedByAnyMove) {
    const char* shape =
        ". X O .\n"
        "X O . O\n"
        ". X O .\n"
        ". . . .";
    BitBoard board = BoardFromDiagram(shape);
    // Black at 23 takes 22, whose other neighbours 2, 21 and 42 are black. The new stone stands
    // alone with 22 as its one liberty, which makes 22 the ko point.
    ASSERT_TRUE(board.play(GoPoint(23), BlackWhite::black, false));
    EXPECT_EQ(board.koPoint, GoPoint(22));
    EXPECT_EQ(board.capturedStones, PointSet(std::vector<GoPoint>{GoPoint(22)}, 4));
    const BitBoard before = board;
    EXPECT_FALSE(board.play(GoPoint(22), BlackWhite::white, false));
    EXPECT_TRUE(SameFields(board, before));
    // The third argument of play lifts the ko refusal. A copy takes this move, so that `board`
    // still has its ko for the pass below.
    BitBoard ignoring = board;
    EXPECT_TRUE(ignoring.play(GoPoint(22), BlackWhite::white, true));
    EXPECT_EQ(ignoring.koPoint, GoPoint(23));  // the recapture is a ko in turn
    EXPECT_EQ(CheckInvariants(ignoring), "");
    ASSERT_TRUE(board.play(passPoint, BlackWhite::white, false));
    EXPECT_EQ(board.koPoint, GoPoint(0));
    BitBoard other = BoardFromDiagram(shape);
    ASSERT_TRUE(other.play(GoPoint(23), BlackWhite::black, false));
    // A move elsewhere, at the fourth point of the fourth row, must clear the ko just as the pass
    // does.
    ASSERT_TRUE(other.play(GoPoint(64), BlackWhite::white, false));
    EXPECT_EQ(other.koPoint, GoPoint(0));
}

// A black move that captures. `koPoint` is 0 where no ko may arise.
struct CaptureCase {
    const char* name;
    const char* diagram;
    int64_t point;
    int64_t captured;
    int64_t koPoint;
};

// A ko needs a lone capturing stone, one stone taken and no liberty left but that point. The first
// and last rows take two stones, and in the second the new stone joins 24. In the third, 21 takes
// 1 and is shut in by 22 and 41, so 1 becomes the ko point.
const CaptureCase kCaptures[] = {
    {"two stones, no ko", ". X X .\nX O O .\n. X X .\n. . . .", 24, 2, 0},
    {"capturing stone with a friend", ". X O .\nX O . X\n. X O .\n. . . .", 23, 1, 0},
    {"one stone in the corner is a ko", "O X .\n. O .\nO . .", 21, 1, 1},
    {"two separate stones", "O X . .\n. O . .\nO X . .\nX . . .", 21, 2, 0},
};

TEST(Gen2BitBoard, CapturesAndKoPoints) {
    for (const CaptureCase& c : kCaptures) {
        SCOPED_TRACE(c.name);
        BitBoard board = BoardFromDiagram(c.diagram);
        const BWArray<int64_t> stonesBefore = board.numStonesOnBoard;
        ASSERT_TRUE(board.play(GoPoint(c.point), BlackWhite::black, false));
        EXPECT_EQ(board.capturedStones.count(), c.captured);
        // The count is filed under the capturing colour, so `numCaptured.black` holds white
        // stones. It starts from 0 here because setup stones capture nothing.
        EXPECT_EQ(board.numCaptured.black, c.captured);
        EXPECT_EQ(board.numStonesOnBoard.white, stonesBefore.white - c.captured);
        EXPECT_EQ(board.numStonesOnBoard.black, stonesBefore.black + 1);
        EXPECT_EQ(board.koPoint, GoPoint(c.koPoint));
        for (GoPoint s : board.capturedStones.members()) EXPECT_TRUE(board.isEmptyAt(s));
        EXPECT_EQ(CheckInvariants(board), "");
    }
}

TEST(Gen2BitBoard, SpecialCodes) {
    BitBoard board(9);
    EXPECT_TRUE(board.play(passPoint, BlackWhite::white, false));
    EXPECT_EQ(board.toPlay, BlackWhite::black);  // the opponent of the colour played
    EXPECT_EQ(board.prevMove1, (GoMove{passPoint, BlackWhite::white}));
    EXPECT_EQ(board.prevMove2.point, noPoint);
    const BitBoard before = board;
    // A resignation is accepted but leaves no trace, not even in the previous moves.
    EXPECT_TRUE(board.play(resignPoint, BlackWhite::black, false));
    EXPECT_TRUE(SameFields(board, before));
    // Unlike a resignation, noPoint enters the move history: the pass moves from `prevMove1` to
    // `prevMove2`.
    EXPECT_TRUE(board.play(noPoint, BlackWhite::black, false));
    EXPECT_EQ(board.prevMove2.point, passPoint);
}

TEST(Gen2BitBoard, TheBlockWithMorePseudoLibertiesKeepsItsAnchor) {
    // A two-stone block with five pseudo-liberties once the new stone takes one.
    BitBoard wide = BoardFromDiagram(". . . . .\n. X X . .\n. . . . .\n. . . . .\n. . . . .");
    const GoPoint anchor = wide.block[GoPoint(22)];
    // The pair starts with six pseudo-liberties, three per stone, and loses 24. The new stone
    // brings 4, 25 and 44, and 5 against 3 keeps the old anchor.
    ASSERT_TRUE(wide.play(GoPoint(24), BlackWhite::black, false));
    EXPECT_EQ(wide.block[GoPoint(24)], anchor);
    EXPECT_EQ(CheckInvariants(wide), "");
    // A corner block left with two: the new stone, with three, becomes the anchor.
    BitBoard narrow = BoardFromDiagram("X X . . .\nO O . . .\n. . . . .\n. . . . .\n. . . . .");
    // The pair 1 and 2 touches no empty point except 3, so filling it leaves the pair with none.
    // The new stone brings 4 and 23 and takes over as anchor, and both old stones must be renamed
    // to it.
    ASSERT_TRUE(narrow.play(GoPoint(3), BlackWhite::black, false));
    EXPECT_EQ(narrow.block[GoPoint(1)], GoPoint(3));
    EXPECT_EQ(narrow.block[GoPoint(2)], GoPoint(3));
    EXPECT_EQ(CheckInvariants(narrow), "");
}

TEST(Gen2BitBoard, CopyTakesTheSourceSizeAndKeepsItsOwnCaptures) {
    BitBoard big(19);
    ASSERT_TRUE(big.play(GoPoint(190), BlackWhite::black, false));
    BitBoard target(9);
    // Marks the target's capture set. The move on `big` captured nothing, so the mark would be
    // lost if copy took that field over.
    target.capturedStones.insert(GoPoint(5));
    const PointSet ownCaptures = target.capturedStones;
    target.copy(big);
    EXPECT_EQ(target.boardSize, 19);
    EXPECT_EQ(target.capturedStones, ownCaptures);
    EXPECT_EQ(target.b[GoPoint(190)], EmptyBlackWhite::black);
    EXPECT_EQ(CheckInvariants(target), "");
}

}  // namespace
