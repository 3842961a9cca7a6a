/*
 * Checks the lookup tables and the per-point neighbour words that tell which of a point's eight
 * neighbours are empty, black or white. A small board class keeps its own colour array beside the
 * words, so that the words, which are updated step by step, can be compared with words worked out
 * afresh from the stones. Points are numbered 20 * row + column + 1, so a step of 20 moves one row
 * and a step of 1 one column.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/board/board_const.h"
#include "core/board/neighbor_tables.h"
#include "core/board/neighbors.h"

namespace {

// Pairs the incremental words of BaseBoard with a plain colour array. Put expects an empty point
// and Take an occupied one, since the update flips bits and does not check what was there.
class TestBoard : public BaseBoard {
public:
    int color[kPointTableSize] = {};

    void Put(Point p, StoneColor c) {
        color[p] = c;
        UpdateNeighborWords(p, c);
    }
    void Take(Point p) {
        // The old colour is saved before the point is emptied, because the update that placed the
        // stone must be applied again with the same colour to undo it.
        StoneColor c = color[p];
        color[p] = kEmpty;
        UpdateNeighborWords(p, c);
    }
    // The word of a point computed from the stones, for comparison.
    uint32_t ExpectedWord(Point p) const {
        // Bit order within a byte: up, left, right, down, then the four diagonals. The four bytes
        // of a word, from the lowest, stand for empty, black, white and any stone.
        const int byBit[8] = {-20, -1, 1, 20, -21, -19, 19, 21};
        uint32_t word = 0;
        for (int b = 0; b < 8; ++b) {
            const Point q = p + byBit[b];
            // This test must come before color[q] is read, as q can be negative or off the board.
            // A point that is itself off the board ends up with word 0.
            if (!IsOnBoard(p, m_size) || !IsOnBoard(q, m_size)) continue;
            const uint32_t bit = uint32_t(1) << b;
            if (color[q] == kEmpty) word |= bit;
            if (color[q] == kBlack) word |= bit << 8;
            if (color[q] == kWhite) word |= bit << 16;
            if (color[q] != kEmpty) word |= bit << 24;
        }
        return word;
    }
};

}  // namespace

TEST(NeighborTables, OffsetsByMask) {
    // A mask has one bit per direction and picks four table entries. The offsets found are packed
    // to the front and the rest is 0: mask 0x9 has bits 0 and 3, giving -20 and 20, or -21 and 21
    // for diagonals.
    struct Row { int mask; std::array<int, 4> orthogonal, diagonal; };
    const Row rows[] = {
        {0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {0x1, {-20, 0, 0, 0}, {-21, 0, 0, 0}},
        {0x9, {-20, 20, 0, 0}, {-21, 21, 0, 0}},
        {0x6, {-1, 1, 0, 0}, {-19, 19, 0, 0}},
        {0xF, {-20, -1, 1, 20}, {-21, -19, 19, 21}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mask);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(OrthogonalOffsetsByMask[4 * r.mask + i], r.orthogonal[i]);
            EXPECT_EQ(DiagonalOffsetsByMask[4 * r.mask + i], r.diagonal[i]);
        }
    }
    // One entry past the 16 * 4 regular ones, so a scan starting in the last, full row still meets
    // a 0.
    EXPECT_EQ(OrthogonalOffsetsByMask[64], 0);
    EXPECT_EQ(DiagonalOffsetsByMask[64], 0);

    EXPECT_TRUE(InitNeighborOffsetTable());
    const int all[8] = {-20, -1, 1, 20, -21, -19, 19, 21};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(NeighborOffsetTable[8 * 255 + i], all[i]);
    EXPECT_EQ(NeighborOffsetTable[256 * 8], 0);
    // 0x81 has bits 0 and 7 set, so up (-20) and down-right (21) follow each other without a gap.
    EXPECT_EQ(NeighborOffsetTable[8 * 0x81], -20);
    EXPECT_EQ(NeighborOffsetTable[8 * 0x81 + 1], 21);
    EXPECT_EQ(NeighborOffsetTable[8 * 0x81 + 2], 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(NeighborOffsetTable[i], 0);
}

TEST(NeighborTables, UpdateTable) {
    // Black, neighbour above; white, neighbour down-right.
    const NeighborUpdate& black = NeighborUpdateTable[0xF];
    EXPECT_EQ(black.offsets[0], -20);
    // The point above sees the new stone below it, which is bit 3 (0x08). The XOR flips that bit
    // in the empty, black and any-stone bytes.
    EXPECT_EQ(black.xors[0], 0x08000808u);
    const NeighborUpdate& white = NeighborUpdateTable[16 + 0xF];
    EXPECT_EQ(white.offsets[7], 21);
    // The point down-right sees the stone up-left, bit 4 (0x10), here in the empty, white and
    // any-stone bytes.
    EXPECT_EQ(white.xors[7], 0x10100010u);
    // The top-left corner (right and down on the board) implies down-right only.
    const NeighborUpdate& corner = NeighborUpdateTable[0x4 | 0x8];
    EXPECT_EQ(corner.offsets[0], 1);
    EXPECT_EQ(corner.offsets[1], 20);
    EXPECT_EQ(corner.offsets[2], 21);
    EXPECT_EQ(corner.offsets[3], 0);
    EXPECT_EQ(corner.xors[3], 0u);
}

TEST(Neighbors, StoneOnTwentyTwo) {
    TestBoard board;
    board.Init(19);
    EXPECT_EQ(board.BoardSize(), 19);
    const uint32_t before = board.NeighborWord(2);
    // On an empty board the word holds just the empty bits of the neighbours that exist.
    EXPECT_EQ(before, board.DirectionMask(2));
    board.Put(22, kBlack);
    const uint32_t after = board.NeighborWord(2);
    EXPECT_EQ(after & 0x08u, 0u);
    EXPECT_EQ(after & 0x0800u, 0x0800u);
    EXPECT_EQ(after & 0x08000000u, 0x08000000u);
    EXPECT_EQ(after & 0x080000u, 0u);
    EXPECT_EQ(board.FirstNeighborOfColor(2, kBlack), 22);
    EXPECT_EQ(board.FirstNeighborOfColor(2, kAnyStone), 22);
    // The offset for an empty mask is 0, so "not found" comes back as the starting point. Callers
    // have to compare with it.
    EXPECT_EQ(board.FirstNeighborOfColor(2, kWhite), 2);  // none: the point itself
    EXPECT_EQ(board.FirstEmptyNeighbor(2), 1);
    EXPECT_EQ(board.FirstDiagonalOfColor(1, kBlack), 22);
    // The corner has one diagonal neighbour, 22, and it is taken, so the point itself is returned.
    EXPECT_EQ(board.FirstEmptyDiagonal(1), 1);
    EXPECT_EQ(board.FirstEmptyDiagonal(2), 21);
    EXPECT_EQ(board.OrthogonalOfKind(2, kBlack), unsigned(kDirDown));
    // Diagonal kinds are returned moved down by four bits, so that they can index a table of 16
    // masks.
    EXPECT_EQ(board.DiagonalOfKind(1, kBlack), unsigned(kDirDownRight) >> 4);
    board.Take(22);
    EXPECT_EQ(board.NeighborWord(2), before);
    EXPECT_EQ(board.FirstNeighborOfColor(2, kBlack), 2);
}

// Random puts and takes keep every word equal to the word computed from the stones.
TEST(Neighbors, WordsFollowRandomStones) {
    std::mt19937 rng(3);
    for (int size : {2, 9, 19}) {
        SCOPED_TRACE(size);
        TestBoard board;
        board.Init(size);
        for (int step = 0; step < 3000; ++step) {
            const Point p = 20 * int(rng() % size) + int(rng() % size) + 1;
            if (board.color[p] == kEmpty)
                board.Put(p, rng() % 2 ? kBlack : kWhite);
            else
                board.Take(p);
            // A full comparison walks the whole point table, so it runs at every 97th step; the
            // steps between still change the words and their errors would remain.
            if (step % 97 != 0) continue;
            for (Point q = 0; q < kPointTableSize; ++q) ASSERT_EQ(board.NeighborWord(q), board.ExpectedWord(q)) << q;
        }
        // The colour array still holds stones here, so the words are compared with the initial
        // ones and not with ExpectedWord.
        board.ResetNeighborWords();
        uint32_t initial[kPointTableSize];
        CopyInitialNeighborWords(size, initial);
        for (Point q = 0; q < kPointTableSize; ++q) ASSERT_EQ(board.NeighborWord(q), initial[q]);
    }
}

TEST(Neighbors, InitRebindsToAnotherSize) {
    TestBoard board;
    board.Init(19);
    board.Put(19, kWhite);
    board.Init(9);
    EXPECT_EQ(board.BoardSize(), 9);
    // Point 19 was the top-right corner with a stone on it; after the change of size nothing of
    // its old word may remain.
    EXPECT_EQ(board.NeighborWord(19), 0u);  // off a 9 x 9 board
    EXPECT_EQ(board.NeighborWord(9), uint32_t(kDirLeft | kDirDown | kDirDownLeft));
    EXPECT_EQ(board.DirectionMask(9), GoBoardConst::TablesOfSize(9).directionMask[9]);
}
