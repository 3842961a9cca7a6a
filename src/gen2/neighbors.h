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

namespace neighbors_detail {

struct OffsetMask {
    int32_t offset;
    uint32_t mask;
};

// Per colour and orthogonal set D: the neighbours of D in the order up, left, right,
// down, then up-left, up-right, down-left, down-right (a diagonal when both orthogonal
// neighbours next to it are in D), each with the bits of the direction back to the
// point; unused pairs (0, 0).
constexpr std::array<std::array<std::array<OffsetMask, 8>, 16>, 2> makeUpdateRows() {
    std::array<std::array<std::array<OffsetMask, 8>, 16>, 2> rows{};
    constexpr int32_t offsets[8] = {-20, -1, 1, 20, -21, -19, 19, 21};
    for (int color = 0; color < 2; ++color) {
        for (int d = 0; d < 16; ++d) {
            const bool up = d & 1, left = d & 2, right = d & 4, down = d & 8;
            const bool present[8] = {up, left, right, down, up && left, up && right, down && left, down && right};
            int k = 0;
            for (int i = 0; i < 8; ++i) {
                if (!present[i]) continue;
                const bool diagonal = i >= 4;
                const uint32_t back = 1u << (3 - (i & 3));  // the opposite direction has index 3 - k
                const int shift = diagonal ? 4 : 0;
                const uint32_t mask = (back << shift) | (back << (shift + (color == 0 ? 8 : 16))) | (back << (shift + 24));
                rows[size_t(color)][size_t(d)][size_t(k++)] = OffsetMask{offsets[i], mask};
            }
        }
    }
    return rows;
}

inline constexpr auto kUpdateRows = makeUpdateRows();

}  // namespace neighbors_detail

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
    void updateNeighborColors(GoPoint point, BlackWhite color) {
        const uint32_t d = (nbBits[point] | (nbBits[point] >> 24)) & 15;
        const auto& row = neighbors_detail::kUpdateRows[uint8_t(color)][d];
        uint32_t* words = nbBits.arrayC.elements;
        for (const auto& pair : row) words[point.pt + pair.offset] ^= pair.mask;
    }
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
