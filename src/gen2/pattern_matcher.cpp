/*
 * Marks 16-bit neighbourhood codes in two bitmaps and answers which empty neighbours of a point
 * have a marked code. Both tables start zeroed, so a query before build matches nothing; later
 * queries only read them. Filling and querying must agree on the code layout, own stones low and
 * opponent stones high, or the lookups hit the wrong bits.
 */
#include "gen2/pattern_matcher.h"

#include "gen2/directions.h"

namespace Gen2 {

void PatternMatcher::build() {
    // The passes repeat themselves; their number is kept as the engine has always run them.
    for (int i = 0; i < 104; ++i) addAllCodes(false);
    for (int i = 0; i < 56; ++i) addAllCodes(true);
}

void PatternMatcher::addAllCodes(bool edge) {
    std::array<uint64_t, 1024>& table = edge ? edgeTable : centerTable;
    // States of a position: 0 none, 1 own (bit i), 2 opponent (bit i + 8).
    auto bits = [](int position, int state) -> uint32_t {
        return state == 0 ? 0u : state == 1 ? (1u << position) : (1u << (position + 8));
    };
    for (int s4 = 0; s4 < 3; ++s4)
        for (int s0 = 0; s0 < 3; ++s0)
            for (int s5 = 0; s5 < 3; ++s5)
                for (int s1 = 0; s1 < 3; ++s1)
                    for (int s2 = 0; s2 < 3; ++s2)
                        for (int s6 = 0; s6 < 3; ++s6)
                            for (int s3 = 0; s3 < 3; ++s3) {
                                const uint32_t code = bits(4, s4) | bits(0, s0) | bits(5, s5) | bits(1, s1) |
                                                      bits(2, s2) | bits(6, s6) | bits(3, s3);
                                for (int s7 = 0; s7 < 3; ++s7) {
                                    const uint32_t full = code | bits(7, s7);
                                    // The upper ten bits pick the word and the lower six the bit:
                                    // own at 0 and opponent at 1 give 1 + 512 = 513, so word 8,
                                    // bit 1. OR keeps bits already set, so a repeated pass changes
                                    // nothing.
                                    table[full >> 6] |= uint64_t(1) << (full & 63);
                                }
                            }
}

SmallFixedArray PatternMatcher::matches(const BitBoard& board, GoPoint p, BlackWhite color) const {
    SmallFixedArray list;
    for (GoPoint q : Neighbor8Sequence{p, board.nbBits[p] & 0xFF}) {
        const uint32_t word = board.nbBits[q];
        const int64_t onBoard = board.bitsIn((word | (word >> 24)) & 15);
        if (onBoard == 2) continue;  // a corner of the board
        const auto& table = onBoard == 4 ? centerTable : edgeTable;
        if (isSet(table, neighborhoodCode(board, q, color)) && list.count < 24) list.append(q.pt);
    }
    return list;
}

}  // namespace Gen2
