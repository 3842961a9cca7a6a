#pragma once
// PointSet: a set of board point codes 0 to 383 as twelve 32-bit words; point p is bit
// p mod 32 of word p div 32, so the words read as one little-endian 384-bit number in
// which point p is bit p (the same 48 bytes as a Bitset). A plain value: copied freely,
// never allocated. Whole-board work (neighbourhoods, borders, counting, random members)
// is done with word operations; connected parts walk the board constants.
//
// Limits the callers keep (nothing is checked or reported): point arguments 0 to 383,
// board sizes 0 to 19 (connected parts: 2 to 19).

#include <cstdint>
#include <cstring>

#include "core/base/bitset.h"
#include "core/base/bw_constr_array.h"
#include "core/board/point.h"

class List;
class PointRect;

// Maps point (row, column), both from 1, to origin + columnStep * (column - 1) +
// rowStep * (row - 1); the identity is {1, 1, 20}.
struct PointTransform {
    int origin = 1;
    int columnStep = 1;
    int rowStep = 20;
};

class PointSet {
public:
    static constexpr int kWordCount = 12;

    PointSet() = default;
    static PointSet InitFromList(const List& points);
    // The on-board orthogonal (with Diagonal: and diagonal) neighbours of the members
    // that are not members themselves.
    static PointSet InitBorder(const PointSet& set, int size);
    static PointSet InitBorderDiagonal(const PointSet& set, int size);
    // The members none of whose on-board orthogonal neighbours lies outside the set;
    // members off the board stay.
    static PointSet InitInterior(const PointSet& set, int size);

    // --- Board masks: every point of a board of the size; size 0 is empty, size 1 {1} ---
    static bool InitBoardMasks();
    static const PointSet& BoardMask(int size);

    // --- Single points ---
    void Add(Point p) { m_words[p >> 5] |= uint32_t(1) << (p & 31); }
    void Remove(Point p) { m_words[p >> 5] &= ~(uint32_t(1) << (p & 31)); }
    bool Contains(Point p) const { return (m_words[p >> 5] >> (p & 31)) & 1; }

    // --- Whole set, word by word ---
    void Clear() { *this = PointSet(); }
    bool IsEmpty() const;
    int Count() const;
    bool operator==(const PointSet& other) const;
    PointSet& operator|=(const PointSet& other);
    PointSet& operator&=(const PointSet& other);
    PointSet& operator-=(const PointSet& other);
    PointSet& operator^=(const PointSet& other);
    // set <- (set - mask) | (other & mask): the points of the mask take their
    // membership from other.
    void CopyWithin(const PointSet& other, const PointSet& mask);

    // --- Lists of points ---
    void SetFromList(const List& points);  // clears, then adds the values in list order
    void SetFromPointList(const List& points) { SetFromList(points); }
    void ToList(List& points) const;  // members in ascending order

    // --- Dilation (N4: orthogonal neighbours of the members, N8: with the diagonal ones) ---
    // destination |= source shifted up and down by step1 and by step2 (1 to 31), not
    // masked: a shift by 1 carries the edge columns into off-board cells.
    static void AddNeighbours(PointSet& destination, const PointSet& source, int step1, int step2);
    void GrowOnBoard(int size);                                // set |= N4 & mask
    void GrowAndGetNewPoints(int size, PointSet& newPoints);   // newPoints <- (N4 & mask) - set
    void GrowWithin(const PointSet& limit);                    // set |= N4 & limit
    void GrowWithinAndGetNewPoints(const PointSet& limit, PointSet& newPoints);
    void GrowDiagonallyOnBoard(int size);                      // set |= N8 & mask
    void GrowDiagonallyAndGetNewPoints(int size, PointSet& newPoints);
    // Removes every member with an on-board orthogonal neighbour outside the set.
    void Erode(int size);

    // --- Queries ---
    Point FirstPoint() const;   // kNullPoint when empty
    // A uniformly drawn member (one Park-Miller draw, also for the empty set, which
    // answers 0).
    Point RandomPoint() const;
    PointRect GetBoundingRect() const;
    // The member nearest to the centre of the bounding rectangle (row or column
    // distance, whichever is larger; the lowest point wins a tie); kNullPoint when empty.
    Point PointNearestCentre() const;
    // Counting from the top word down, stopping as soon as the answer is known.
    bool CountEquals(int n) const;
    bool CountAtLeast(int n) const;
    bool CountAtMost(int n) const;
    bool IsLowerHalfEmpty() const;  // points 0 to 191
    bool IsUpperHalfEmpty() const;  // points 192 to 383
    bool Overlaps(const PointSet& other) const;
    bool OverlapsBoth(const PointSet& a, const PointSet& b) const;
    bool OverlapsBothLowerHalf(const PointSet& a, const PointSet& b) const;
    bool OverlapsBothUpperHalf(const PointSet& a, const PointSet& b) const;
    bool Includes(const PointSet& other) const;     // other is a subset of this set
    bool IsIncludedIn(const PointSet& other) const;
    // The point is a member or a member lies within the distance of it (the larger of
    // the row and the column difference).
    bool HasMemberNear(Point p, int distance) const;
    // Same count as the target, and the image of every member lies in the target. A
    // member whose image falls outside the codes 0 to 383 makes the answer false.
    bool EqualsTransformed(const PointTransform& transform, const PointSet& target) const;

    // --- Connected parts (orthogonal connection through members) ---
    // out <- the start point plus every member connected to it; the set is unchanged.
    void ConnectedPart(Point start, int size, PointSet& out) const;
    // As ConnectedPart, but answers false as soon as a neighbour of the growing part is
    // neither a member, nor in the boundary, nor already in the part (out then holds the
    // part found so far).
    bool ConnectedPartBoundedBy(Point start, int size, const PointSet& boundary, PointSet& out) const;
    // As ConnectedPart, and the part leaves the set.
    void ExtractConnectedPart(Point start, int size, PointSet& out);
    // The connected parts that hold a point of seeds (the blocks of a colour's stones
    // that touch those points, say).
    PointSet PartsHolding(const PointSet& seeds, int size) const;
    bool IsConnected(int size) const;  // true for the empty set

    // Two neighbouring words as one 64-bit word (i from 0 to 5): the same bits, so
    // counting and shifting can take them in pairs.
    uint64_t Word64(int i) const {
        uint64_t w;
        std::memcpy(&w, &m_words[2 * i], sizeof w);
        return w;
    }
    void SetWord64(int i, uint64_t w) { std::memcpy(&m_words[2 * i], &w, sizeof w); }

    uint32_t m_words[kWordCount] = {};
};

inline PointSet operator|(PointSet a, const PointSet& b) { return a |= b; }
inline PointSet operator&(PointSet a, const PointSet& b) { return a &= b; }
inline PointSet operator-(PointSet a, const PointSet& b) { return a -= b; }

// Set algebra of the value type, expanded where used.
inline bool PointSet::IsEmpty() const {
    uint32_t any = 0;
    for (uint32_t w : m_words) any |= w;
    return any == 0;
}

inline int PointSet::Count() const {
    int n = 0;
    for (int i = 0; i < kWordCount / 2; ++i) n += bitset_popCount64(Word64(i));
    return n;
}

inline bool PointSet::operator==(const PointSet& other) const {
    uint32_t diff = 0;
    for (int i = 0; i < kWordCount; ++i) diff |= m_words[i] ^ other.m_words[i];
    return diff == 0;
}

inline PointSet& PointSet::operator|=(const PointSet& other) {
    for (int i = 0; i < kWordCount; ++i) m_words[i] |= other.m_words[i];
    return *this;
}

inline PointSet& PointSet::operator&=(const PointSet& other) {
    for (int i = 0; i < kWordCount; ++i) m_words[i] &= other.m_words[i];
    return *this;
}

inline PointSet& PointSet::operator-=(const PointSet& other) {
    for (int i = 0; i < kWordCount; ++i) m_words[i] &= ~other.m_words[i];
    return *this;
}

inline PointSet& PointSet::operator^=(const PointSet& other) {
    for (int i = 0; i < kWordCount; ++i) m_words[i] ^= other.m_words[i];
    return *this;
}

// One point set per colour: element 0 the black stones, element 1 the white ones.
class BWSet : public BWConstrArray<PointSet> {
public:
    bool IsEmpty() const { return m_items[0].IsEmpty() && m_items[1].IsEmpty(); }
    // Every member of the set is a black or a white member.
    bool ContainsAll(const PointSet& set) const;
    BWSet& RemovePoints(const PointSet& set);
    void Swap(BWSet& other);
    bool operator==(const BWSet& other) const;
};

// b has as many values as a and every value of b is among those of a.
bool PointListsEqualAsSets(const List& a, const List& b);
// No value of b is among the values of a.
bool PointListsDisjoint(const List& a, const List& b);
