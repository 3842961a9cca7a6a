#pragma once
// The 384-bit point set of the second-generation core as six 64-bit words and plain
// functions. Point p ((row - 1) * 20 + column) is bit p mod 64 of word p div 64, so a
// Bitset and a PointSet holding the same points are the same 48 bytes.
//
// Limits the callers keep (nothing is checked or reported): points 0 to 383, sizes 0 to
// 19, word indices 0 to 5 (0 to 11 for bitset_word32), shift amounts 0 to 63.

#include <cstdint>

struct Bitset {
    uint64_t w[6] = {};
};

// --- One point, one word ---
int bitset_pointIndex(int column, int row);  // both counted from 1

inline void bitset_add(Bitset* set, int point) { set->w[point >> 6] |= uint64_t(1) << (point & 63); }
inline void bitset_remove(Bitset* set, int point) { set->w[point >> 6] &= ~(uint64_t(1) << (point & 63)); }
inline void bitset_toggle(Bitset* set, int point) { set->w[point >> 6] ^= uint64_t(1) << (point & 63); }
// True when the point was not a member before; a member leaves the set unchanged.
bool bitset_insert(Bitset* set, int point);
inline bool bitset_contains(const Bitset* set, int point) { return (set->w[point >> 6] >> (point & 63)) & 1; }
inline bool bitset_contains(Bitset set, int point) { return bitset_contains(&set, point); }

// Parallel bit count: pairs, nibbles, bytes, then one multiplication.
inline int bitset_popCount64(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((x * 0x0101010101010101ull) >> 56);
}
// Index of the lowest set bit; 63 for the word 0.
int bitset_lowestBit64(uint64_t word);
inline uint64_t bitset_word64(int i, Bitset set) { return set.w[i]; }
// 32-bit word i of the same 48 bytes: the low half of each 64-bit word comes first.
inline uint32_t bitset_word32(int i, Bitset set) { return uint32_t(set.w[i >> 1] >> (32 * (i & 1))); }

// --- Whole sets ---
void bitset_clear(Bitset* set);
// The masks per board size are fixed when the program is built, so this has nothing
// left to fill; it stays so that board set-ups may call it from any thread.
void bitset_initBoardMasks();
// Every point of a board of the size; sizes 0 and 1 give the empty set.
void bitset_initBoardMask(Bitset* set, int size);
bool bitset_isEmpty(Bitset set);
int bitset_count(Bitset set);
bool bitset_isEqual(Bitset a, Bitset b);
bool bitset_intersects(Bitset a, Bitset b);
int bitset_countIntersection(Bitset a, Bitset b);
bool bitset_isSubsetOf(Bitset a, Bitset b);
bool bitset_isSupersetOf(Bitset a, Bitset b);
void bitset_intersectWith(Bitset* set, Bitset other);
void bitset_unionWith(Bitset* set, Bitset other);
void bitset_xorWith(Bitset* set, Bitset other);
void bitset_subtract(Bitset* set, Bitset other);
void bitset_complementOnBoard(Bitset* set, int size);

// out <- the set moved towards higher (left) or lower (right) points by n, then
// intersected with the board mask, which drops what a shift carried off the board.
// Shifts by 1, 19, 20 and 21 give the neighbours in the eight directions.
void bitset_shiftLeft(Bitset* out, int n, int size, Bitset set);
void bitset_shiftRight(Bitset* out, int n, int size, Bitset set);

// Iteration in ascending order: start with wordIndex -1 and remaining 0; each call
// answers the next member, or -1 after the last one (wordIndex is then 6).
int bitset_nextBit(const Bitset* set, int* wordIndex, uint64_t* remaining);
// The member of rank n (from 0) in ascending order. n must be below the count: a rank
// beyond the members stops the program.
int bitset_nthSetBit(int n, Bitset set);
