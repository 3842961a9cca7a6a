#pragma once
// Sets of points as 384-bit masks in the bit-set record (point p is bit p mod 64 of word
// p / 64) with the board size they belong to; the stones of a position as one set per
// colour; rectangles of board lines. All plain values, copied without allocation.

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "core/base/bitset.h"
#include "gen2/go_point.h"

namespace Gen2 {

// Words a set uses: maxPoint / 64 rounded up.
constexpr int numWords = int((maxPoint + 63) / 64);
constexpr int lastWordIndex = numWords - 1;

struct PointSetSequence;

struct PointSet {
    Bitset bits;
    int64_t size = defaultBoardSize;

    PointSet() = default;
    explicit PointSet(int64_t boardSize) : size(boardSize) {}
    // Repeated points are harmless.
    PointSet(std::span<const GoPoint> points, int64_t boardSize);

    void insert(GoPoint p) { bitset_add(&bits, int(p.pt)); }
    void remove(GoPoint p) { bitset_remove(&bits, int(p.pt)); }
    // True when the point was not a member before.
    bool insertNew(GoPoint p) { return bitset_insert(&bits, int(p.pt)); }
    bool contains(GoPoint p) const { return bitset_contains(&bits, int(p.pt)); }
    // The bit-set module's clear, emptiness and count, inline for the playouts' inner loops.
    void clear() { bits = Bitset{}; }
    bool isEmpty() const { return (bits.w[0] | bits.w[1] | bits.w[2] | bits.w[3] | bits.w[4] | bits.w[5]) == 0; }
    int count() const {
        int n = 0;
        for (uint64_t word : bits.w) n += std::popcount(word);
        return n;
    }
    // The XOR of the six words: sets with the same members hash alike whatever their size.
    uint64_t hash() const;
    PointSetSequence members() const;
    // The members in ascending order.
    std::vector<GoPoint> toArray() const;

    // Members and size both.
    friend bool operator==(const PointSet& a, const PointSet& b) {
        return bitset_isEqual(a.bits, b.bits) && a.size == b.size;
    }
};

struct PointSetEnd {};

struct PointSetIterator {
    PointSet set;
    int64_t bit = 0;
    int32_t index = -1;
    uint64_t word = 0;
    GoPoint current;

    explicit PointSetIterator(const PointSet& s) : set(s) { step(); }
    GoPoint operator*() const { return current; }
    PointSetIterator& operator++() {
        step();
        return *this;
    }
    bool operator!=(PointSetEnd) const { return index <= lastWordIndex; }

private:
    // As bitset_nextBit: the lowest bit left in the current word, else the next word's.
    void step() {
        while (word == 0) {
            if (++index > lastWordIndex) {
                current = GoPoint(-1);
                return;
            }
            word = set.bits.w[index];
        }
        current = GoPoint(64 * index + __builtin_ctzll(word));
        word &= word - 1;
    }
};

// The members of a set in ascending order.
struct PointSetSequence {
    PointSet set;

    PointSetIterator begin() const { return PointSetIterator(set); }
    PointSetEnd end() const { return {}; }
};

inline PointSetSequence PointSet::members() const { return PointSetSequence{*this}; }

// The stones of a position: one set per colour.
struct GoBoardBits {
    PointSet black;
    PointSet white;

    friend bool operator==(const GoBoardBits&, const GoBoardBits&) = default;
    uint64_t hash() const { return black.hash() ^ white.hash(); }
    PointSet& operator[](BlackWhite color) { return color == BlackWhite::black ? black : white; }
    const PointSet& operator[](BlackWhite color) const { return color == BlackWhite::black ? black : white; }
};

// A second pair of sets by colour of the same shape.
struct BWPointSet {
    PointSet black;
    PointSet white;

    friend bool operator==(const BWPointSet&, const BWPointSet&) = default;
    PointSet& operator[](BlackWhite color) { return color == BlackWhite::black ? black : white; }
    const PointSet& operator[](BlackWhite color) const { return color == BlackWhite::black ? black : white; }
};

// Board lines from left8 to right8 and from top8 to bottom8 (from 1) on a grid of maxSize.
struct PointRect {
    int8_t maxSize = 19;
    int8_t left8 = 0;
    int8_t right8 = 0;
    int8_t top8 = 0;
    int8_t bottom8 = 0;

    friend bool operator==(const PointRect&, const PointRect&) = default;
};

struct PointRectEnd {};

// The points of a rectangle row by row from the top, left to right in each row.
struct PointRectIterator {
    PointRect rect;
    GoPoint point;
    int64_t col1 = 0, col2 = 0, row1 = 0, row2 = 0;
    int64_t col = 0, row = 0;
    bool ended = false;

    PointRectIterator(int64_t firstColumn, int64_t lastColumn, int64_t firstRow, int64_t lastRow);
    explicit PointRectIterator(const PointRect& r);

    // The next point, or false when the iteration has ended.
    bool next(GoPoint& out);

    // Range form: begin() reads the first point.
    PointRectIterator& begin() {
        ended = !next(point);
        return *this;
    }
    PointRectEnd end() const { return {}; }
    GoPoint operator*() const { return point; }
    PointRectIterator& operator++() {
        ended = !next(point);
        return *this;
    }
    bool operator!=(PointRectEnd) const { return !ended; }
};

}  // namespace Gen2
