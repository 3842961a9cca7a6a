/*
 * Works on sets of board points as whole words. Growth, borders and interiors share one scheme:
 * AddNeighbours shifts the set into a fresh result, a mask or limit cuts away unwanted codes, and
 * only then is the result merged with the set or compared with it. Queries that need the members
 * themselves go through ForEachMember in ascending order, which also decides ties. BWSet applies
 * the set operations to its two colours.
 */
#include "core/base/point_set.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <utility>

#include "core/base/point_rect.h"
#include "core/board/random.h"

namespace {

constexpr std::array<PointSet, 20> MakeBoardMasks() {
    std::array<PointSet, 20> masks{};
    for (int size = 0; size <= 19; ++size) {
        for (int row = 1; row <= size; ++row) {
            // Rows are 20 codes apart, so column 0 stays clear in every mask; size 2 holds 1, 2,
            // 21 and 22. Growth relies on those gaps to drop points shifted past a side edge.
            for (int p = (row - 1) * 20 + 1; p <= (row - 1) * 20 + size; ++p)
                masks[size].m_words[p >> 5] |= uint32_t(1) << (p & 31);
        }
    }
    return masks;
}

// Built with the program, so that no start-up order or worker thread can see it unfilled.
constexpr std::array<PointSet, 20> kBoardMasks = MakeBoardMasks();

// Calls f(p) for every member in ascending order; f answers false to stop.
template <class F>
bool ForEachMember(const PointSet& set, F f) {
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        for (uint32_t w = set.m_words[i]; w != 0; w &= w - 1) {
            if (!f(32 * i + std::countr_zero(w))) return false;
        }
    }
    return true;
}

// The distance between two points: the larger of the row and the column difference.
int Distance(Point a, Point b) {
    return std::max(std::abs(a / 20 - b / 20), std::abs(a % 20 - b % 20));
}

// The number of members, counted from the top word down and given up as soon as it
// exceeds the limit.
int CountUpTo(const PointSet& set, int limit) {
    int count = 0;
    for (int i = PointSet::kWordCount / 2 - 1; i >= 0 && count <= limit; --i)
        count += bitset_popCount64(set.Word64(i));
    return count;
}

}  // namespace

bool PointSet::InitBoardMasks() { return true; }

const PointSet& PointSet::BoardMask(int size) { return kBoardMasks[size]; }

PointSet PointSet::InitBorder(const PointSet& set, int size) {
    PointSet border;
    AddNeighbours(border, set, 20, 1);
    border &= kBoardMasks[size];
    border -= set;
    return border;
}

PointSet PointSet::InitBorderDiagonal(const PointSet& set, int size) {
    PointSet border;
    AddNeighbours(border, set, 20, 1);
    AddNeighbours(border, set, 21, 19);
    border &= kBoardMasks[size];
    border -= set;
    return border;
}

// Grows the outside by one step and takes it from the set, so the board edge itself never costs a
// member: a 3 by 3 block in the top left corner of a size 19 board keeps 1, 2, 21 and 22.
PointSet PointSet::InitInterior(const PointSet& set, int size) {
    PointSet outside = kBoardMasks[size] - set;
    outside.GrowOnBoard(size);
    return set - outside;
}

void PointSet::CopyWithin(const PointSet& other, const PointSet& mask) {
    for (int i = 0; i < kWordCount; ++i)
        m_words[i] = (m_words[i] & ~mask.m_words[i]) | (other.m_words[i] & mask.m_words[i]);
}

// Done on the six 64-bit words: the same 384-bit number, half the word steps.
void PointSet::AddNeighbours(PointSet& destination, const PointSet& source, int step1, int step2) {
    constexpr int n = kWordCount / 2;
    uint64_t w[n + 2];
    // Zero words at both ends let the first and last word use the same formula as the others. The
    // source is copied in full before the first write, so destination may be the same set.
    w[0] = w[n + 1] = 0;
    for (int i = 0; i < n; ++i) w[i + 1] = source.Word64(i);
    for (int i = 1; i <= n; ++i) {
        uint64_t add = destination.Word64(i - 1);
        for (int k : {step1, step2}) {
            // The second term brings in bits that cross a word boundary: with k = 1, point 63
            // reaches 64 as bit 0 of the next word. A step of 0 would shift by 64, which is
            // undefined.
            add |= (w[i] << k) | (w[i - 1] >> (64 - k));
            add |= (w[i] >> k) | (w[i + 1] << (64 - k));
        }
        destination.SetWord64(i - 1, add);
    }
}

void PointSet::GrowOnBoard(int size) {
    PointSet grown;
    AddNeighbours(grown, *this, 20, 1);
    grown &= kBoardMasks[size];
    *this |= grown;
}

void PointSet::GrowAndGetNewPoints(int size, PointSet& newPoints) {
    PointSet grown;
    AddNeighbours(grown, *this, 20, 1);
    grown &= kBoardMasks[size];
    newPoints = grown - *this;
    *this |= newPoints;
}

void PointSet::GrowWithin(const PointSet& limit) {
    PointSet grown;
    AddNeighbours(grown, *this, 20, 1);
    grown &= limit;
    *this |= grown;
}

void PointSet::GrowWithinAndGetNewPoints(const PointSet& limit, PointSet& newPoints) {
    PointSet grown;
    AddNeighbours(grown, *this, 20, 1);
    grown &= limit;
    newPoints = grown - *this;
    *this |= newPoints;
}

void PointSet::GrowDiagonallyOnBoard(int size) {
    PointSet grown;
    AddNeighbours(grown, *this, 20, 1);
    // Reads the still unchanged set, so the diagonals are those of the old members and not of the
    // neighbours just found.
    AddNeighbours(grown, *this, 21, 19);
    grown &= kBoardMasks[size];
    *this |= grown;
}

void PointSet::GrowDiagonallyAndGetNewPoints(int size, PointSet& newPoints) {
    PointSet grown;
    AddNeighbours(grown, *this, 20, 1);
    AddNeighbours(grown, *this, 21, 19);
    grown &= kBoardMasks[size];
    newPoints = grown - *this;
    *this |= newPoints;
}

void PointSet::Erode(int size) { *this = InitInterior(*this, size); }

Point PointSet::FirstPoint() const {
    for (int i = 0; i < kWordCount; ++i) {
        if (m_words[i] != 0) return 32 * i + std::countr_zero(m_words[i]);
    }
    return kNullPoint;
}

Point PointSet::RandomPoint() const {
    int r = ParkMillerRandomInt(Count());
    for (int i = 0; i < kWordCount; ++i) {
        uint32_t w = m_words[i];
        const int inWord = bitset_popCount64(w);
        // r is the rank of the wanted member: with 3 members in the first word and 4 in the
        // second, r = 5 becomes 2 and the second word's third member is taken.
        if (r >= inWord) {
            r -= inWord;
            continue;
        }
        for (; r > 0; --r) w &= w - 1;
        return 32 * i + std::countr_zero(w);
    }
    return 0;
}

PointRect PointSet::GetBoundingRect() const { return PointRect(*this); }

Point PointSet::PointNearestCentre() const {
    const PointRect rect = GetBoundingRect();
    if (rect.m_right < rect.m_left) return kNullPoint;
    const Point centre = rect.Centre();
    if (Contains(centre)) return centre;
    Point best = kNullPoint;
    // Codes 0 to 383 span rows and columns 0 to 19, so no distance exceeds 19 and the first member
    // always replaces kNullPoint.
    int bestDistance = 38;
    ForEachMember(*this, [&](Point p) {
        int d = Distance(p, centre);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
        return true;
    });
    return best;
}

bool PointSet::CountEquals(int n) const { return CountUpTo(*this, n) == n; }

// The limit n - 1 ends the count once n is reached; for n = 0 no word is read and 0 >= 0 holds.
bool PointSet::CountAtLeast(int n) const { return CountUpTo(*this, n - 1) >= n; }

bool PointSet::CountAtMost(int n) const { return CountUpTo(*this, n) <= n; }

bool PointSet::IsLowerHalfEmpty() const {
    uint32_t any = 0;
    for (int i = 0; i < 6; ++i) any |= m_words[i];
    return any == 0;
}

bool PointSet::IsUpperHalfEmpty() const {
    uint32_t any = 0;
    for (int i = 6; i < kWordCount; ++i) any |= m_words[i];
    return any == 0;
}

bool PointSet::Overlaps(const PointSet& other) const {
    uint32_t common = 0;
    for (int i = 0; i < kWordCount; ++i) common |= m_words[i] & other.m_words[i];
    return common != 0;
}

// One and the same point must lie in all three sets: {1, 2} with a = {1} and b = {2} answers
// false.
bool PointSet::OverlapsBoth(const PointSet& a, const PointSet& b) const {
    uint32_t common = 0;
    for (int i = 0; i < kWordCount; ++i) common |= m_words[i] & a.m_words[i] & b.m_words[i];
    return common != 0;
}

bool PointSet::OverlapsBothLowerHalf(const PointSet& a, const PointSet& b) const {
    uint32_t common = 0;
    for (int i = 0; i < 6; ++i) common |= m_words[i] & a.m_words[i] & b.m_words[i];
    return common != 0;
}

bool PointSet::OverlapsBothUpperHalf(const PointSet& a, const PointSet& b) const {
    uint32_t common = 0;
    for (int i = 6; i < kWordCount; ++i) common |= m_words[i] & a.m_words[i] & b.m_words[i];
    return common != 0;
}

bool PointSet::Includes(const PointSet& other) const { return other.IsIncludedIn(*this); }

bool PointSet::IsIncludedIn(const PointSet& other) const {
    uint32_t outside = 0;
    for (int i = 0; i < kWordCount; ++i) outside |= m_words[i] & ~other.m_words[i];
    return outside == 0;
}

bool PointSet::HasMemberNear(Point p, int distance) const {
    if (Contains(p)) return true;
    // The walk stops, answering false, at the first member near enough, so the result is negated;
    // an empty set gives false.
    return !ForEachMember(*this, [&](Point member) { return Distance(member, p) > distance; });
}

bool PointSet::EqualsTransformed(const PointTransform& t, const PointSet& target) const {
    // The walk only shows that images lie in the target, so without equal counts a smaller set
    // could pass.
    if (!CountEquals(target.Count())) return false;
    return ForEachMember(*this, [&](Point p) {
        // p / 20 is already the row less one. Point 45 (row 3, column 5) maps to 1 + 4 + 40 = 45
        // under the identity, and to 1 + 80 + 2 = 83 with the two steps exchanged.
        Point image = t.origin + t.columnStep * (p % 20 - 1) + t.rowStep * (p / 20);
        // A frame laid out from the corner of a smaller board sends far points off the
        // grid: such an image lies in no set.
        return image >= 0 && image < 32 * kWordCount && target.Contains(image);
    });
}

bool BWSet::ContainsAll(const PointSet& set) const {
    // The union is tested, so the points may be split between the colours; an empty set passes.
    return set.IsIncludedIn(m_items[0] | m_items[1]);
}

BWSet& BWSet::RemovePoints(const PointSet& set) {
    m_items[0] -= set;
    m_items[1] -= set;
    return *this;
}

void BWSet::Swap(BWSet& other) {
    std::swap(m_items[0], other.m_items[0]);
    std::swap(m_items[1], other.m_items[1]);
}

bool BWSet::operator==(const BWSet& other) const {
    return m_items[0] == other.m_items[0] && m_items[1] == other.m_items[1];
}
