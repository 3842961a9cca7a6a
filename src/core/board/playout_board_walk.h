#pragma once
// Walks over neighbours by direction mask and over block rings, shared by the playout
// board's source files.

#include <bit>

#include "core/board/playout_board.h"

namespace playout_walk {

// Offsets of the orthogonal direction bits 0 up, 1 left, 2 right, 3 down.
inline constexpr int kOrthogonalOffset[4] = {-20, -1, 1, 20};

// f(neighbour) for every set bit of a 4-bit orthogonal mask, in direction order.
template <class F>
inline void ForEachInMask(Point p, unsigned mask, F f) {
    for (; mask != 0; mask &= mask - 1) f(p + kOrthogonalOffset[std::countr_zero(mask)]);
}

// Orthogonal neighbours of kind k (0 empty, 1 black, 2 white, 3 occupied) of a word.
inline unsigned Orthogonal(uint32_t word, int k) { return (word >> (8 * k)) & 0xF; }
inline unsigned Diagonal(uint32_t word, int k) { return (word >> (8 * k + 4)) & 0xF; }

// f(stone) for every stone of p's block, starting at p.
template <class F>
inline void ForEachStone(const PlayoutBoard& board, Point p, F f) {
    Point s = p;
    do {
        f(s);
        s = board.nextStone[s];
    } while (s != p);
}

// As ForEachStone, stopping as soon as f answers false; answers false then.
template <class F>
inline bool AllStones(const PlayoutBoard& board, Point p, F f) {
    Point s = p;
    do {
        if (!f(s)) return false;
        s = board.nextStone[s];
    } while (s != p);
    return true;
}

// f(point) for every member of the set in ascending order.
template <class F>
inline void ForEachMember(const PointSet& set, F f) {
    for (int i = 0; i < PointSet::kWordCount; ++i)
        for (uint32_t w = set.m_words[i]; w != 0; w &= w - 1) f(32 * i + std::countr_zero(w));
}

}  // namespace playout_walk
