#pragma once
// The 3x3 neighbourhoods that the pattern generator of the playouts looks up: a code of
// 16 bits per empty point (own stones in the low byte, opponent stones in the high byte,
// bit i for neighbour direction i) and one 65,536-bit table for points in the centre and
// one for points on the edge. The build lists every valid colouring, so every empty
// neighbour of the last move that is not a board corner matches.

#include <array>
#include <cstdint>

#include "gen2/bit_board.h"
#include "gen2/small_fixed_array.h"

namespace Gen2 {

class PatternMatcher {
public:
    std::array<uint64_t, 1024> centerTable{};
    std::array<uint64_t, 1024> edgeTable{};

    // Fills both tables.
    void build();
    // One pass over all 3^8 colourings into the edge table (true) or the centre table.
    void addAllCodes(bool edge);
    // The listed empty neighbours of p among its eight, in direction order, at most 24.
    SmallFixedArray matches(const BitBoard& board, GoPoint p, BlackWhite color) const;

    static uint32_t neighborhoodCode(const BitBoard& board, GoPoint q, BlackWhite color) {
        const uint32_t word = board.nbBits[q];
        if (color == BlackWhite::black) return (word >> 8) & 0xFFFF;
        return ((word >> 16) & 0xFF) | (((word >> 8) & 0xFF) << 8);
    }
    static bool isSet(const std::array<uint64_t, 1024>& table, uint32_t code) {
        return (table[code >> 6] >> (code & 63)) & 1;
    }
};

}  // namespace Gen2
