/*
 * Implements the set operations as loops over the six words, plus iteration and ranking of
 * members. A table of board masks, computed at compile time and only read afterwards, serves the
 * complement and the shifts, which use it to clear bits that are not points of the board. Operands
 * come in by value, so a result may be written over the set it was made from.
 */
#include "core/base/bitset.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>

namespace {

// The table has 20 entries so that a board size is its own index; entries 0 and 1 stay empty.
constexpr std::array<Bitset, 20> MakeBoardMasks() {
    std::array<Bitset, 20> masks{};
    for (int size = 2; size <= 19; ++size) {
        for (int row = 1; row <= size; ++row) {
            // Rows are 20 apart but at most 19 wide, so bits 20, 40 and so on stay clear. That gap
            // catches a shift over a row's end: point 19 moved left by 1 becomes 20 and is masked
            // away instead of entering row 2.
            for (int p = (row - 1) * 20 + 1; p <= (row - 1) * 20 + size; ++p)
                masks[size].w[p >> 6] |= uint64_t(1) << (p & 63);
        }
    }
    return masks;
}

// Built with the program: engine threads set up boards at any time, and a table that
// every set-up rewrote would be written while other threads read it.
constexpr std::array<Bitset, 20> kBoardMasks = MakeBoardMasks();

[[noreturn]] void AssertionFailed(const char* function, const char* condition) {
    std::fprintf(stderr, "Assertion failed in %s (Core/Bits/Bitset): %s\n", function, condition);
    std::abort();
}

}  // namespace

// Column 3 of row 2 gives 3 + 40 - 20 = 23.
int bitset_pointIndex(int column, int row) { return column + 20 * row - 20; }

bool bitset_insert(Bitset* set, int point) {
    uint64_t bit = uint64_t(1) << (point & 63);
    uint64_t& word = set->w[point >> 6];
    if (word & bit) return false;
    word |= bit;
    return true;
}

// countr_zero answers 64 for a zero word, so that case is handled apart.
int bitset_lowestBit64(uint64_t word) { return word ? std::countr_zero(word) : 63; }

void bitset_clear(Bitset* set) { *set = Bitset{}; }

void bitset_initBoardMasks() {}

void bitset_initBoardMask(Bitset* set, int size) { *set = kBoardMasks[size]; }

bool bitset_isEmpty(Bitset set) {
    return (set.w[0] | set.w[1] | set.w[2] | set.w[3] | set.w[4] | set.w[5]) == 0;
}

int bitset_count(Bitset set) {
    int n = 0;
    for (uint64_t word : set.w) n += bitset_popCount64(word);
    return n;
}

bool bitset_isEqual(Bitset a, Bitset b) {
    uint64_t diff = 0;
    for (int i = 0; i < 6; ++i) diff |= a.w[i] ^ b.w[i];
    return diff == 0;
}

bool bitset_intersects(Bitset a, Bitset b) {
    uint64_t common = 0;
    for (int i = 0; i < 6; ++i) common |= a.w[i] & b.w[i];
    return common != 0;
}

int bitset_countIntersection(Bitset a, Bitset b) {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += bitset_popCount64(a.w[i] & b.w[i]);
    return n;
}

bool bitset_isSubsetOf(Bitset a, Bitset b) {
    uint64_t outside = 0;
    // A bit survives only when it is in a and not in b; an empty a is therefore a subset of any b.
    for (int i = 0; i < 6; ++i) outside |= a.w[i] & ~b.w[i];
    return outside == 0;
}

bool bitset_isSupersetOf(Bitset a, Bitset b) { return bitset_isSubsetOf(b, a); }

void bitset_intersectWith(Bitset* set, Bitset other) {
    for (int i = 0; i < 6; ++i) set->w[i] &= other.w[i];
}

void bitset_unionWith(Bitset* set, Bitset other) {
    for (int i = 0; i < 6; ++i) set->w[i] |= other.w[i];
}

void bitset_xorWith(Bitset* set, Bitset other) {
    for (int i = 0; i < 6; ++i) set->w[i] ^= other.w[i];
}

void bitset_subtract(Bitset* set, Bitset other) {
    for (int i = 0; i < 6; ++i) set->w[i] &= ~other.w[i];
}

void bitset_complementOnBoard(Bitset* set, int size) {
    const Bitset& mask = kBoardMasks[size];
    // Masking keeps the gap bits clear, which a plain inversion would set.
    for (int i = 0; i < 6; ++i) set->w[i] = mask.w[i] & ~set->w[i];
}

void bitset_shiftLeft(Bitset* out, int n, int size, Bitset set) {
    const int m = n & 63;
    const Bitset& mask = kBoardMasks[size];
    for (int i = 5; i >= 0; --i) {
        uint64_t word = set.w[i] << m;
        // Brings in the bits leaving the next lower word. With m at 0 the counter shift would be
        // by 64, which C++ leaves undefined, hence the test.
        if (m != 0 && i > 0) word |= set.w[i - 1] >> (64 - m);
        out->w[i] = word & mask.w[i];
    }
}

void bitset_shiftRight(Bitset* out, int n, int size, Bitset set) {
    const int m = n & 63;
    const Bitset& mask = kBoardMasks[size];
    for (int i = 0; i < 6; ++i) {
        uint64_t word = set.w[i] >> m;
        // The mirror case: the low bits of the next higher word enter at the top, again skipped
        // for a shift of 0.
        if (m != 0 && i < 5) word |= set.w[i + 1] << (64 - m);
        out->w[i] = word & mask.w[i];
    }
}

int bitset_nextBit(const Bitset* set, int* wordIndex, uint64_t* remaining) {
    // remaining holds the members of the current word not yet answered. It is a copy, so changes
    // to that word of the set go unseen until a new walk.
    while (*remaining == 0) {
        // The index is held at 6 at the end, so further calls keep answering -1.
        if (++*wordIndex > 5) {
            *wordIndex = 6;
            return -1;
        }
        *remaining = set->w[*wordIndex];
    }
    int bit = std::countr_zero(*remaining);
    *remaining &= *remaining - 1;
    return 64 * *wordIndex + bit;
}

int bitset_nthSetBit(int n, Bitset set) {
    int i = 0;
    int inWord = bitset_popCount64(set.w[0]);
    // Skips whole words while the rank lies beyond them: with 3 members in word 0, rank 5 becomes
    // rank 2 of word 1.
    while (n >= inWord && i < 5) {
        n -= inWord;
        inWord = bitset_popCount64(set.w[++i]);
    }
    // Without this stop a rank past the end would reach countr_zero with a zero word and give a
    // point that is no member.
    if (n >= inWord) AssertionFailed("bitset_nthSetBit", "n < bitset_count(set)");
    uint64_t word = set.w[i];
    // Each pass drops the lowest member, so after n passes the wanted one is lowest.
    for (int k = 0; k < n; ++k) word &= word - 1;
    return 64 * i + std::countr_zero(word);
}
