#pragma once
// The neighbour word of every point: eight 4-bit groups telling, direction by direction,
// which orthogonal and diagonal neighbours are empty, black, white or occupied. Inside a
// group bit k is direction k (up, left, right, down; up-left, up-right, down-left,
// down-right). Bits 0-3/4-7 empty, 8-11/12-15 black, 16-19/20-23 white, 24-27/28-31
// occupied (orthogonal/diagonal). Off-board neighbours have no bit in any group.

#include <array>
#include <cstdint>

#include "gen2/fixed_size_array.h"
#include "gen2/go_point.h"

namespace Gen2 {

class Neighbors {
public:
    int64_t boardSize = 0;
    FixedSizeArray32<uint32_t> nbBits;
    std::array<int64_t, 16> bitsInNibble{};

    // All words 0, then reset(boardSize).
    explicit Neighbors(int64_t size);
    virtual ~Neighbors() = default;
    Neighbors(const Neighbors&) = default;
    Neighbors& operator=(const Neighbors&) = default;

    // The words of the empty board: every on-board neighbour empty.
    void buildNeighborBits();
    virtual void reset(int64_t size);
    // Records that a stone of the colour was put on or taken from the point: the change
    // is an XOR, so the same call serves both.
    void updateNeighborColors(GoPoint point, BlackWhite color);
    int64_t numDiagonalNeighbors(GoPoint point, BlackWhite color) const {
        return bitsInNibble[(nbBits[point] >> (color == BlackWhite::black ? 12 : 20)) & 15];
    }

    // The orthogonal groups of a point's word.
    uint32_t emptyNeighbors(GoPoint p) const { return nbBits[p] & 15; }
    uint32_t colorNeighbors(GoPoint p, BlackWhite color) const {
        return (nbBits[p] >> (color == BlackWhite::black ? 8 : 16)) & 15;
    }
    uint32_t stoneNeighbors(GoPoint p) const { return (nbBits[p] >> 24) & 15; }
    // All four orthogonal directions lie on the board.
    bool isCenterPoint(GoPoint p) const { return ((nbBits[p] | (nbBits[p] >> 24)) & 15) == 15; }
    int64_t bitsIn(uint32_t nibble) const { return bitsInNibble[nibble & 15]; }
};

}  // namespace Gen2
