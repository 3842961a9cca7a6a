#pragma once
// Walking neighbours and neighbouring blocks on a GoBoard; shared by the board's files.
// Neighbour sets come from the 4-bit direction masks of the neighbour words and are
// taken in direction order: up (-20), left (-1), right (+1), down (+20).

#include "core/board/go_board.h"

namespace board_walk {

constexpr int kDirOffset[4] = {-20, -1, 1, 20};
// Diagonals by the upper four direction bits: up-left, up-right, down-left, down-right.
constexpr int kDiagOffset[4] = {-21, -19, 19, 21};

inline int LowBit(int mask) { return __builtin_ctz(unsigned(mask)); }
inline int PopCount(int mask) { return __builtin_popcount(unsigned(mask)); }

// Orthogonal neighbours of kind k (0 empty, 1 black, 2 white, 3 occupied), as a mask.
inline int Neighbours(uint32_t word, int kind) { return int(word >> (8 * kind)) & 0xF; }
// Diagonal neighbours of kind k, as a mask in the diagonal order above.
inline int Diagonals(uint32_t word, int kind) { return int(word >> (8 * kind + 4)) & 0xF; }

// Calls f(q) for each point of the mask around p, in direction order.
template <class F>
inline void ForEachInMask(Point p, int mask, F f) {
    for (; mask; mask &= mask - 1) f(p + kDirOffset[LowBit(mask)]);
}

// As ForEachInMask, stopping when f answers false; answers whether the walk was completed.
template <class F>
inline bool AllInMask(Point p, int mask, F f) {
    for (; mask; mask &= mask - 1) {
        if (!f(p + kDirOffset[LowBit(mask)])) return false;
    }
    return true;
}

// Calls f(s) for each stone of the block of p, p first, then around the ring.
template <class F>
inline void ForEachStone(const GoBoard& board, Point p, F f) {
    Point s = p;
    do {
        f(s);
        s = board.nextStone[s];
    } while (s != p);
}

}  // namespace board_walk

// Distinct blocks of colour col next to p, each once (by its anchor's mark): p is
// read, and so is the neighbour through which a block is first met. visit(anchor,
// block) answers false to stop the walk.
template <class Visit>
void GoBoard::ForEachAdjacentBlock(Point p, int col, Visit visit) {
    marker.NewMark();
    Read(p);
    for (int m = board_walk::Neighbours(Word(p), col); m; m &= m - 1) {
        const Point q = p + board_walk::kDirOffset[board_walk::LowBit(m)];
        const BlockInfo& b = Block(q);
        if (!marker.MarkIfNew(b.Anchor())) continue;
        Read(q);
        if (!visit(b.Anchor(), b)) return;
    }
}

// Distinct opposing blocks next to the block of the stone p, each once; as above.
template <class Visit>
void GoBoard::ForEachAdjacentOpponentBlockOfBlock(Point p, Visit visit) {
    const int o = (pointState[p] & 3) ^ 3;
    marker.NewMark();
    Read(p);
    Point s = p;
    do {
        for (int m = board_walk::Neighbours(Word(s), o); m; m &= m - 1) {
            const Point q = s + board_walk::kDirOffset[board_walk::LowBit(m)];
            const BlockInfo& b = Block(q);
            if (!marker.MarkIfNew(b.Anchor())) continue;
            Read(q);
            if (!visit(b.Anchor(), b)) return;
        }
        s = nextStone[s];
    } while (s != p);
}
