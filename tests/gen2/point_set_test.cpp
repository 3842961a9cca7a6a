// Point sets, the stones of a position and rectangles.

#include <gtest/gtest.h>

#include <vector>

#include "gen2/point_set.h"

namespace {

using namespace Gen2;

// Checks sets of points kept as 64-bit words, the pair of sets that makes up a position, and the
// walk over a rectangle of points. Set builds a set from plain numbers and Members reads it back,
// so that the tests can compare simple lists.
PointSet Set(std::vector<int64_t> points, int64_t size = 19) {
    std::vector<GoPoint> list;
    for (int64_t p : points) list.push_back(GoPoint(p));
    return PointSet(list, size);
}

std::vector<int64_t> Members(const PointSet& set) {
    std::vector<int64_t> points;
    for (GoPoint p : set.members()) points.push_back(p.pt);
    return points;
}

struct HashCase {
    const char* name;
    std::vector<int64_t> points;
    uint64_t hash;
};

// The hash is the exclusive or of the words, with point p at bit p % 64. Points 1 and 65 both set
// bit 1, in different words, and cancel; 0 and 69 set bits 0 and 5, giving 33; 379 is bit 59 of
// the last word.
const HashCase kHashes[] = {
    {"empty set", {}, 0},
    {"point 1", {1}, 2},
    {"1 and 65 cancel", {1, 65}, 0},
    {"bits of different words", {0, 64 + 5}, 1 | 32},
    {"last grid point", {379}, uint64_t(1) << (379 - 320)},
};

TEST(Gen2PointSet, Hash) {
    for (const HashCase& c : kHashes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Set(c.points).hash(), c.hash);
    }
}

TEST(Gen2PointSet, EqualityIncludesTheSize) {
    EXPECT_EQ(Set({3, 4}), Set({4, 3, 3}));
    EXPECT_FALSE(Set({3, 4}, 9) == Set({3, 4}, 19));
    // The size is not part of the hash, so equal hashes do not prove equal sets.
    EXPECT_EQ(Set({3, 4}, 9).hash(), Set({3, 4}, 19).hash());
    EXPECT_FALSE(Set({3}) == Set({3, 4}));
}

TEST(Gen2PointSet, MembersInAscendingOrder) {
    // 63 and 64 lie on either side of a word boundary.
    EXPECT_EQ(Members(Set({379, 5, 64, 63})), (std::vector<int64_t>{5, 63, 64, 379}));
    EXPECT_TRUE(Members(Set({})).empty());
    EXPECT_EQ(Members(Set({0})), (std::vector<int64_t>{0}));
    EXPECT_EQ(Set({379, 5, 64, 63}).toArray().size(), 4u);
    PointSet s = Set({10});
    // Returns true only if the point was not yet in the set.
    EXPECT_TRUE(s.insertNew(GoPoint(11)));
    EXPECT_FALSE(s.insertNew(GoPoint(11)));
    s.remove(GoPoint(10));
    EXPECT_EQ(Members(s), (std::vector<int64_t>{11}));
}

TEST(Gen2PointSet, BoardBitsSwapKeepsTheHash) {
    GoBoardBits bits{Set({1, 2}), Set({40})};
    GoBoardBits swapped{bits.white, bits.black};
    EXPECT_EQ(bits.hash(), swapped.hash());
    EXPECT_FALSE(bits == swapped);
    // Swapping the colours changes nothing when both sets are equal, so the two must compare equal
    // here.
    GoBoardBits same{Set({7}), Set({7})};
    EXPECT_EQ(same, (GoBoardBits{same.white, same.black}));
}

TEST(Gen2PointRect, IteratesRowByRow) {
    std::vector<int64_t> points;
    // The arguments are first and last column, then first and last row, both ends included.
    for (GoPoint p : PointRectIterator(3, 4, 2, 3)) points.push_back(p.pt);
    EXPECT_EQ(points, (std::vector<int64_t>{23, 24, 43, 44}));
    points.clear();
    // A PointRect has the board size in front of the same four bounds.
    for (GoPoint p : PointRectIterator(PointRect{19, 5, 5, 1, 1})) points.push_back(p.pt);
    EXPECT_EQ(points, (std::vector<int64_t>{5}));
    points.clear();
    for (GoPoint p : PointRectIterator(4, 3, 1, 1)) points.push_back(p.pt);  // no columns
    EXPECT_TRUE(points.empty());
}

}  // namespace
