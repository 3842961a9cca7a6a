// Tactical queries on small shapes: self-atari with and without captures, atari and
// two liberties by counter and by walk, merged sizes and neighbouring blocks.

#include <gtest/gtest.h>

#include <vector>

#include "gen2/bit_board.h"
#include "gen2/gen2_test_support.h"

namespace {

using namespace Gen2;
using gen2_test::BoardFromDiagram;

// One row of the table below: Black plays at `point` on the diagram, and `selfAtari` is the answer
// isSelfAtari must give. Points run row by row with a stride of 20, so 1 is the top left and 22
// the second point of the second row.
struct SelfAtariCase {
    const char* name;
    const char* diagram;
    int64_t point;
    bool selfAtari;
};

// Three rows are worth tracing. The lone stone at 1 takes 2 and has that point as its one liberty,
// yet the answer is false. In the snap-back, taking 21 leaves 1, 2 and 22 with the single liberty
// 21, so true. Taking the pair 1 and 21 instead gives 2 and 22 both of those points, so false.
const SelfAtariCase kSelfAtari[] = {
    {"two empty neighbours", ". . .\n. . .\n. . .", 22, false},
    {"joining a block whose only liberties are the point and the other one",
     "O X X O .\nO . . O .\n. O O . .\n. . . . .\n. . . . .", 22, true},
    {"a lone stone that captures is never one", ". O X . .\nO X . . .\n. . . . .\n. . . . .\n. . . . .", 1, false},
    {"snap-back: a capture that leaves one liberty", "X X O . .\nO . O . .\nX O . . .\n. . . . .\n. . . . .", 22, true},
    {"a two-stone capture touching the friendly block",
     "O X O . .\nO . O . .\nX O . . .\n. . . . .\n. . . . .", 22, false},
    {"connecting four single stones", ". X .\nX . X\n. X .", 22, false},
    {"one liberty and a capture give two", "O X O . .\n. X O . .\n. O . . .\n. . . . .\n. . . . .", 21, false},
    {"suicide counts as self-atari", ". O .\nO . .\n. . .", 1, true},
};

TEST(Gen2Tactics, IsSelfAtari) {
    for (const SelfAtariCase& c : kSelfAtari) {
        SCOPED_TRACE(c.name);
        const BitBoard board = BoardFromDiagram(c.diagram);
        EXPECT_EQ(board.isSelfAtari(GoPoint(c.point), BlackWhite::black), c.selfAtari);
    }
}

TEST(Gen2Tactics, AtariAndTwoLiberties) {
    // Five white stones whose only liberty, 22, three of them touch.
    const BitBoard ring = BoardFromDiagram("O O O X .\nO . O X .\nX . X . .\n. . . . .\n. . . . .");
    // The counter adds one per stone touching a liberty: 2, 21 and 23 all touch 22, so it reads 3
    // for a block in atari. A count above 1 alone does not prove two liberties.
    EXPECT_EQ(ring.numPseudo[ring.block[GoPoint(1)]], 3);
    EXPECT_TRUE(ring.isInAtari(GoPoint(1)));
    EXPECT_FALSE(ring.hasTwoLiberties(GoPoint(1)));
    // Stone 3 does not touch 22 itself, so the answer has to come from the rest of its block.
    EXPECT_EQ(ring.firstLiberty(GoPoint(3)), GoPoint(22));
    const BitBoard corner = BoardFromDiagram("X . .\n. . .\n. . .");
    EXPECT_TRUE(corner.hasTwoLiberties(GoPoint(1)));
    EXPECT_FALSE(corner.isInAtari(GoPoint(1)));
    const BitBoard blocked = BoardFromDiagram("X O .\n. . .\n. . .");
    EXPECT_FALSE(blocked.hasTwoLiberties(GoPoint(1)));
    EXPECT_TRUE(blocked.isInAtari(GoPoint(1)));
    // Setup stones capture nothing: the white stone keeps no liberty at all.
    const BitBoard dead = BoardFromDiagram("O X .\nX . .\n. . .");
    // Board points start at 1, which leaves 0 free to mean "no liberty".
    EXPECT_EQ(dead.firstLiberty(GoPoint(1)), GoPoint(0));
    EXPECT_TRUE(dead.isSingleStone(GoPoint(1)));
    EXPECT_FALSE(dead.isSingleStone(GoPoint(22)));
}

TEST(Gen2Tactics, MergedBlockSizeStopsAfterTheBlockThatPassesTheLimit) {
    const BitBoard board = BoardFromDiagram(". X . . .\n. X . . .\n. X . . .\n. X . . .\n. . X X .");
    // The count starts at 1 for the new stone. The column of four above 82 brings it to 5, past
    // the limit of 3, so the pair 83 and 84 is left out; with limit 100 it is added and gives 7.
    EXPECT_EQ(board.mergedBlockSize(GoPoint(82), BlackWhite::black, 3), 5);
    EXPECT_EQ(board.mergedBlockSize(GoPoint(82), BlackWhite::black, 100), 7);
    EXPECT_EQ(board.mergedBlockSize(GoPoint(82), BlackWhite::white, 100), 1);
}

TEST(Gen2Tactics, NeighbouringBlocksAreListedOnce) {
    const BitBoard board = BoardFromDiagram("X O O . .\nX X X . .\n. . . . .\n. . . . .\n. . . . .");
    const SmallFixedArray inAtari = board.adjacentBlocksInAtari(GoPoint(21));
    ASSERT_EQ(inAtari.count, 1);
    // Compared through `block`, so the test does not depend on which stone of the pair 2 and 3 the
    // list names.
    EXPECT_EQ(board.block[GoPoint(inAtari.array[0])], board.block[GoPoint(2)]);
    // A point touching one block twice.
    const BitBoard bend = BoardFromDiagram(". . . . .\n. X X . .\n. . X . .\n. . . . .\n. . . . .");
    EXPECT_EQ(bend.neighborBlocks(GoPoint(42), BlackWhite::black).count, 1);
    std::vector<int64_t> walked;
    for (GoPoint a : BitBoard::NeighborBlockSequence{&bend, GoPoint(42), BlackWhite::black}) walked.push_back(a.pt);
    EXPECT_EQ(walked, (std::vector<int64_t>{bend.block[GoPoint(22)].pt}));
    // 42 is only diagonal to 23 but touches 22 and 43, which belong to the same block.
    EXPECT_TRUE(bend.isAdjacentToBlock(GoPoint(42), GoPoint(23)));
    EXPECT_FALSE(bend.isAdjacentToBlock(GoPoint(61), GoPoint(23)));
    std::vector<int64_t> liberties;
    for (GoPoint x : BitBoard::LibertySequence{&bend, GoPoint(22)}) liberties.push_back(x.pt);
    EXPECT_EQ(liberties.size(), 7u);  // every liberty once, 42 included though two stones touch it
}

}  // namespace
