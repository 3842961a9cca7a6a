#pragma once
// Neighbour walks driven by constant offset tables, so inner loops make no edge tests.
// Orthogonal direction sets are 4 bits (up -20, left -1, right +1, down +20); diagonal
// sets 4 bits (up-left -21, up-right -19, down-left +19, down-right +21); an 8-bit set
// holds the orthogonal set in bits 0-3 and the diagonal one in bits 4-7.

#include <array>
#include <cstdint>

#include "gen2/go_point.h"

namespace Gen2 {

namespace directions_detail {

constexpr int32_t kOffsetOfBit[8] = {-20, -1, 1, 20, -21, -19, 19, 21};

// Row r of Width entries lists the offsets of the set bits of r in bit order, then 0
// entries; one further 0 entry follows the last row, which ends every walk.
template <int Rows, int Width>
constexpr std::array<int32_t, Rows * Width + 1> makeOffsetRows() {
    std::array<int32_t, Rows * Width + 1> table{};
    for (int r = 0; r < Rows; ++r) {
        int k = 0;
        for (int bit = 0; bit < Width; ++bit)
            if (r & (1 << bit)) table[size_t(r * Width + k++)] = kOffsetOfBit[bit];
    }
    return table;
}

}  // namespace directions_detail

// Per orthogonal direction set 0 to 15, four entries.
inline constexpr std::array<int32_t, 65> neighborOffsets = directions_detail::makeOffsetRows<16, 4>();
// Per 8-bit direction set 0 to 255, eight entries.
inline constexpr std::array<int32_t, 2049> neighbor8Offsets = directions_detail::makeOffsetRows<256, 8>();

struct NeighborEnd {};

struct NeighborIterator {
    GoPoint point;
    int64_t index = 0;

    GoPoint operator*() const { return GoPoint(point.pt + neighborOffsets[size_t(index)]); }
    NeighborIterator& operator++() {
        ++index;
        return *this;
    }
    bool operator!=(NeighborEnd) const { return neighborOffsets[size_t(index)] != 0; }
};

// The neighbours of a point in the directions of an orthogonal set: up, left, right, down.
struct NeighborSequence {
    GoPoint point;
    uint32_t dirSet = 0;

    NeighborIterator begin() const { return NeighborIterator{point, int64_t(dirSet) * 4}; }
    NeighborEnd end() const { return {}; }
};

struct Neighbor8Iterator {
    GoPoint point;
    int64_t index = 0;

    GoPoint operator*() const { return GoPoint(point.pt + neighbor8Offsets[size_t(index)]); }
    Neighbor8Iterator& operator++() {
        ++index;
        return *this;
    }
    bool operator!=(NeighborEnd) const { return neighbor8Offsets[size_t(index)] != 0; }
};

// The same over an 8-bit set: up, left, right, down, up-left, up-right, down-left, down-right.
struct Neighbor8Sequence {
    GoPoint point;
    uint32_t dirSet = 0;

    Neighbor8Iterator begin() const { return Neighbor8Iterator{point, int64_t(dirSet) * 8}; }
    NeighborEnd end() const { return {}; }
};

// Every point of a board, row by row from the top-left corner.
struct GoBoardIterator {
    int64_t row = 1;
    int64_t col = 1;
    int64_t boardSize = 0;

    GoPoint operator*() const { return GoPoint((row - 1) * 20 + col); }
    GoBoardIterator& operator++() {
        if (++col > boardSize) {
            col = 1;
            ++row;
        }
        return *this;
    }
    bool operator!=(NeighborEnd) const { return row <= boardSize; }
};

struct GoBoardSequence {
    int64_t boardSize = 0;

    explicit GoBoardSequence(int64_t size) : boardSize(size) {}
    GoBoardIterator begin() const { return GoBoardIterator{1, 1, boardSize}; }
    NeighborEnd end() const { return {}; }
};

}  // namespace Gen2
