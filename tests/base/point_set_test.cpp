/*
 * Checks a set of 384 cells held as bits in twelve 32-bit words, on a grid with 20 cells to a line
 * that also has cells off the board. Small tables pin down edge cases, while random sets compare
 * the word-shift operations with slow references that visit one point at a time. Cases about
 * random points seed the shared generator first, since both the chosen point and the state left
 * behind are compared. The rest covers a pair of such sets and the conversions between sets, lists
 * and rectangles.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/base/bitset.h"
#include "core/base/list.h"
#include "core/base/point_rect.h"
#include "core/base/point_set.h"
#include "core/board/random.h"
#include "point_set_test_util.h"

namespace {

using Points = std::vector<int>;

// Reference neighbourhoods computed point by point, to check the word-shift versions.
const int kOrthogonal[] = {-20, -1, 1, 20};
const int kAllEight[] = {-21, -20, -19, -1, 1, 19, 20, 21};

// Joins the neighbours that lie on the board. A member itself appears only when it also neighbours
// another member, so callers add or subtract the set as they need.
PointSet ReferenceNeighbours(const PointSet& set, int size, bool diagonal) {
    PointSet out;
    for (int p = 0; p < 384; ++p) {
        if (!set.Contains(p)) continue;
        // Both arms are made vectors because the arrays differ in length; as plain pointers they
        // would lose the length that the loop needs.
        for (int d : diagonal ? std::vector<int>(std::begin(kAllEight), std::end(kAllEight))
                              : std::vector<int>(std::begin(kOrthogonal), std::end(kOrthogonal))) {
            // Neighbours of off-board members count too: the shifts do not know the board.
            int q = p + d;
            if (q >= 0 && q < 384 && IsOnBoard(q, size)) out.Add(q);
        }
    }
    return out;
}

// Keeps a member unless an on-board orthogonal neighbour is missing. Cells beyond the board do not
// count as missing, so points on the edge can be interior, and off-board members are kept
// untested.
PointSet ReferenceInterior(const PointSet& set, int size) {
    PointSet out;
    for (int p = 0; p < 384; ++p) {
        if (!set.Contains(p)) continue;
        bool keep = true;
        if (IsOnBoard(p, size)) {
            for (int d : kOrthogonal)
                if (IsOnBoard(p + d, size) && !set.Contains(p + d)) keep = false;
        }
        if (keep) out.Add(p);
    }
    return out;
}

// density is the chance in percent for each of the 384 cells, off-board ones included. Using the
// remainder rather than a standard distribution gives the same sets with any library.
PointSet RandomSet(std::mt19937& rng, int density) {
    PointSet s;
    for (int p = 0; p < 384; ++p)
        if (int(rng() % 100) < density) s.Add(p);
    return s;
}

}  // namespace

TEST(PointSet, LayoutIsBitPAndMatchesTheBitset) {
    static_assert(sizeof(PointSet) == 48);
    // Bit p sits in word p / 32 at position p % 32: 100 is word 3, bit 4, and 383 is word 11, bit
    // 31.
    const PointSet s = SetOf({0, 31, 32, 100, 383});
    EXPECT_EQ(s.m_words[0], 0x80000001u);
    EXPECT_EQ(s.m_words[1], 1u);
    EXPECT_EQ(s.m_words[3], 1u << 4);
    EXPECT_EQ(s.m_words[11], 0x80000000u);

    // Comparing raw bytes catches a difference in layout that member queries would hide.
    Bitset b;
    for (int p : {0, 31, 32, 100, 383}) bitset_add(&b, p);
    EXPECT_EQ(std::memcmp(&b, &s, 48), 0);
    for (int size = 2; size <= 19; ++size) {
        Bitset m;
        bitset_initBoardMask(&m, size);
        EXPECT_EQ(std::memcmp(&m, &PointSet::BoardMask(size), 48), 0) << size;
    }
}

TEST(PointSet, BasicOperations) {
    PointSet s;
    EXPECT_TRUE(s.IsEmpty());
    s.Add(200);
    s.Add(200);
    s.Add(5);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_FALSE(s.IsEmpty());
    s.Remove(200);
    s.Remove(201);
    EXPECT_EQ(Members(s), Points({5}));
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());

    const PointSet a = SetOf({1, 64, 383}), b = SetOf({64, 65});
    EXPECT_EQ(Members(a | b), Points({1, 64, 65, 383}));
    EXPECT_EQ(Members(a & b), Points({64}));
    EXPECT_EQ(Members(a - b), Points({1, 383}));
    PointSet x = a;
    x ^= b;
    EXPECT_EQ(Members(x), Points({1, 65, 383}));
    EXPECT_TRUE(a == SetOf({383, 64, 1}));
    EXPECT_FALSE(a == b);

    EXPECT_TRUE(a.Includes(SetOf({1, 383})));
    EXPECT_FALSE(a.Includes(b));
    EXPECT_TRUE(SetOf({64}).IsIncludedIn(b));
    EXPECT_TRUE(PointSet().IsIncludedIn(b));

    PointSet c = SetOf({1, 2, 3});
    // Cells inside the second set are taken from the first, the others stay. 2 is in the mask but
    // not in the source and goes; 1 and 9 lie outside the mask, so 1 stays and 9 is not copied.
    c.CopyWithin(SetOf({3, 4, 9}), SetOf({2, 3, 4}));
    EXPECT_EQ(Members(c), Points({1, 3, 4}));
}

TEST(PointSet, BoardMasks) {
    EXPECT_TRUE(PointSet::InitBoardMasks());
    const PointSet& m19 = PointSet::BoardMask(19);
    EXPECT_EQ(m19.Count(), 361);
    for (int p : {1, 19, 21, 379}) EXPECT_TRUE(m19.Contains(p)) << p;
    // 20 and 40 are column 0 of the following rows, the gap that separates the board's lines.
    for (int p : {0, 20, 40, 380, 381}) EXPECT_FALSE(m19.Contains(p)) << p;
    EXPECT_EQ(Members(PointSet::BoardMask(2)), Points({1, 2, 21, 22}));
    EXPECT_TRUE(PointSet::BoardMask(0).IsEmpty());
    EXPECT_EQ(Members(PointSet::BoardMask(1)), Points({1}));
    for (int size = 0; size <= 19; ++size) {
        SCOPED_TRACE(size);
        const PointSet& m = PointSet::BoardMask(size);
        EXPECT_EQ(m.Count(), size * size);
        for (int p = 0; p < 384; ++p) ASSERT_EQ(m.Contains(p), size >= 1 && IsOnBoard(p, size)) << p;
    }
}

// ORs copies of the input, shifted up and down by each step, into the destination. With no board
// mask, 19 + 1 gives cell 20, while 19 - 20 falls out of the set. The input's own points are not
// added unless they neighbour each other, as 31 and 32 do across a word border.
TEST(PointSet, AddNeighboursIsUnmasked) {
    struct Row { const char* name; Points in; int step1, step2; Points out; };
    const Row rows[] = {
        {"right edge spills to column 0", {19}, 20, 1, {18, 20, 39}},
        {"below point 0 is lost", {0}, 20, 1, {1, 20}},
        {"beyond point 383 is lost", {383}, 20, 1, {363, 382}},
        {"across word borders", {31, 32}, 1, 1, {30, 31, 32, 33}},
        {"diagonal steps", {22}, 21, 19, {1, 3, 41, 43}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PointSet dest = SetOf({200});  // added to, not replaced
        PointSet::AddNeighbours(dest, SetOf(r.in), r.step1, r.step2);
        PointSet expected = SetOf(r.out);
        expected.Add(200);
        EXPECT_EQ(Members(dest), Members(expected));
    }
}

// The board mask applies to new points, not to existing members: from 20 the cells 19 and 21 join,
// while 0 and 40 in column 0 are refused. On size 9, point 9 does not reach 10.
TEST(PointSet, GrowOnBoardCases) {
    struct Row { Points in; int size; Points out; };
    const Row rows[] = {
        {{1}, 19, {1, 2, 21}},
        {{19}, 19, {18, 19, 39}},
        {{9}, 9, {8, 9, 29}},
        {{379}, 19, {359, 378, 379}},
        {{32}, 19, {12, 31, 32, 33, 52}},
        {{}, 19, {}},
        {{20}, 19, {19, 20, 21}},  // an off-board member stays and grows onto the board
    };
    for (const Row& r : rows) {
        PointSet s = SetOf(r.in);
        s.GrowOnBoard(r.size);
        EXPECT_EQ(Members(s), r.out) << (r.in.empty() ? -1 : r.in[0]);
    }
}

// Every dilation, border and interior operation against the point-by-point reference,
// over random sets (off-board points included) on every board size.
TEST(PointSet, DilationMatchesReference) {
    std::mt19937 rng(7);
    for (int size = 2; size <= 19; ++size) {
        for (int density : {1, 5, 30, 70}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " density " << density);
            const PointSet set = RandomSet(rng, density);
            const PointSet limit = RandomSet(rng, 50);
            const PointSet& mask = PointSet::BoardMask(size);
            const PointSet n4 = ReferenceNeighbours(set, size, false);
            const PointSet n8 = ReferenceNeighbours(set, size, true);

            PointSet s = set;
            s.GrowOnBoard(size);
            EXPECT_EQ(Members(s), Members(set | n4));

            // Not empty at first, because the call has to replace the contents rather than add to
            // them.
            PointSet newPoints = SetOf({1});
            s = set;
            s.GrowAndGetNewPoints(size, newPoints);
            EXPECT_EQ(Members(newPoints), Members(n4 - set));
            EXPECT_EQ(Members(s), Members(set | n4));

            s = set;
            // Despite the name this adds the orthogonal neighbours as well as the diagonal ones.
            s.GrowDiagonallyOnBoard(size);
            EXPECT_EQ(Members(s), Members(set | n8));

            s = set;
            s.GrowDiagonallyAndGetNewPoints(size, newPoints);
            EXPECT_EQ(Members(newPoints), Members(n8 - set));
            EXPECT_EQ(Members(s), Members(set | n8));

            // Within a limit, off-board cells count when the limit holds them.
            PointSet raw;
            // The unmasked neighbours are the reference here, because GrowWithin takes a limit in
            // place of a board size.
            PointSet::AddNeighbours(raw, set, 20, 1);
            s = set;
            s.GrowWithin(limit);
            EXPECT_EQ(Members(s), Members(set | (raw & limit)));
            s = set;
            s.GrowWithinAndGetNewPoints(limit, newPoints);
            EXPECT_EQ(Members(newPoints), Members((raw & limit) - set));
            EXPECT_EQ(Members(s), Members(set | (raw & limit)));

            EXPECT_EQ(Members(PointSet::InitBorder(set, size)), Members(n4 - set));
            EXPECT_EQ(Members(PointSet::InitBorderDiagonal(set, size)), Members(n8 - set));
            EXPECT_EQ(Members(PointSet::InitInterior(set, size)), Members(ReferenceInterior(set, size)));
            s = set;
            s.Erode(size);
            EXPECT_EQ(Members(s), Members(ReferenceInterior(set, size)));
            // Checks the reference itself: its neighbours must lie on the board.
            EXPECT_TRUE((n4 - mask).IsEmpty());
        }
    }
}

TEST(PointSet, BordersOfEmptyAndFullBoards) {
    for (int size : {2, 9, 19}) {
        SCOPED_TRACE(size);
        const PointSet& mask = PointSet::BoardMask(size);
        EXPECT_TRUE(PointSet::InitBorder(PointSet(), size).IsEmpty());
        // Cells beyond the edge are masked away, so a full board has no border. It is its own
        // interior because those cells do not count as missing.
        EXPECT_TRUE(PointSet::InitBorder(mask, size).IsEmpty());
        EXPECT_TRUE(PointSet::InitBorderDiagonal(mask, size).IsEmpty());
        EXPECT_EQ(PointSet::InitInterior(mask, size), mask);
    }
}

TEST(PointSet, FirstPoint) {
    EXPECT_EQ(PointSet().FirstPoint(), kNullPoint);
    EXPECT_EQ(SetOf({383}).FirstPoint(), 383);
    // The lowest member counts, not the first added; 64 is bit 0 of word 2, behind two empty
    // words.
    EXPECT_EQ(SetOf({200, 64, 65}).FirstPoint(), 64);
    EXPECT_EQ(SetOf({0, 5}).FirstPoint(), 0);
}

// Even with nothing to choose, one number is drawn, so the generator ends up exactly where a
// single ParkMillerNext leaves it. Both runs have to be seeded with 12345 for the states to be
// comparable.
TEST(PointSet, RandomPointOfTheEmptySetStepsTheGenerator) {
    SetParkMillerState(12345);
    EXPECT_EQ(PointSet().RandomPoint(), 0);
    EXPECT_NE(GetParkMillerState(), 12345u);
    SetParkMillerState(12345);
    ParkMillerNext();
    const uint64_t afterOneStep = GetParkMillerState();
    SetParkMillerState(12345);
    PointSet().RandomPoint();
    EXPECT_EQ(GetParkMillerState(), afterOneStep);
}

TEST(PointSet, RandomPointPicksTheMemberOfTheDrawnRank) {
    const std::vector<Points> sets = {
        {42},
        {1, 100, 383},
        {31, 32, 63, 64, 95, 96},
    };
    for (const Points& points : sets) {
        const PointSet s = SetOf(points);
        for (uint64_t seed : {1u, 12345u, 777777u, 2147483000u}) {
            SCOPED_TRACE(::testing::Message() << points.size() << " members, seed " << seed);
            SetParkMillerState(seed);
            // The draw is made by hand first. After reseeding, RandomPoint must use that same draw
            // as a rank from 0 in ascending order and leave the generator in the same state.
            const int rank = ParkMillerRandomInt(int(points.size()));
            const uint64_t after = GetParkMillerState();
            SetParkMillerState(seed);
            EXPECT_EQ(s.RandomPoint(), points[rank]);
            EXPECT_EQ(GetParkMillerState(), after);
        }
    }
    // Over many draws every member of the full board comes up, and nothing else.
    const PointSet& mask = PointSet::BoardMask(19);
    PointSet seen;
    SetParkMillerState(99);
    // About 55 draws for each of the 361 points make a missing one very unlikely, and the fixed
    // seed makes the outcome repeatable.
    for (int i = 0; i < 20000; ++i) {
        Point p = mask.RandomPoint();
        ASSERT_TRUE(mask.Contains(p)) << p;
        seen.Add(p);
    }
    EXPECT_EQ(seen, mask);
}

TEST(PointSet, BoundingRectAndNearestCentre) {
    EXPECT_TRUE(PointSet().GetBoundingRect().IsEmpty());
    PointRect r = SetOf({23, 305, 61}).GetBoundingRect();
    EXPECT_EQ(r.m_left, 1);
    EXPECT_EQ(r.m_right, 5);
    EXPECT_EQ(r.m_top, 2);
    EXPECT_EQ(r.m_bottom, 16);

    // The centre is that of the bounding rectangle, and distance is the larger of the column and
    // row differences. For {1, 45, 47} the rectangle spans columns 1 to 7 and rows 1 to 3, so the
    // centre is 20 + 4 = 24. The result is a member, even when the centre is not.
    struct Row { Points in; int nearest; };
    const Row rows[] = {
        {{}, kNullPoint},
        {{1, 3}, 1},       // both one line from the centre 2: the lower wins
        {{1, 2, 3}, 2},    // the centre itself
        {{1, 45, 47}, 45}, // centre 24: 45 is one line away, 1 and 47 three
        {{5, 41, 47}, 5},
    };
    for (const Row& row : rows) EXPECT_EQ(SetOf(row.in).PointNearestCentre(), row.nearest);
}

TEST(PointSet, CountingWithEarlyExit) {
    // n lies below, at and above the member count, where an early exit easily errs by one. The six
    // members sit in the first and last words, so that count is not settled until the end.
    struct Row { Points in; int n; bool equals, atLeast, atMost; };
    const Row rows[] = {
        {{}, 0, true, true, true},
        {{}, 1, false, false, true},
        {{5}, 0, false, true, false},
        {{5, 383}, 2, true, true, true},
        {{5, 383}, 1, false, true, false},
        {{5, 383}, 3, false, false, true},
        {{0, 1, 2, 380, 381, 382}, 6, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.in.size() << " members, n " << r.n);
        const PointSet s = SetOf(r.in);
        EXPECT_EQ(s.CountEquals(r.n), r.equals);
        EXPECT_EQ(s.CountAtLeast(r.n), r.atLeast);
        EXPECT_EQ(s.CountAtMost(r.n), r.atMost);
    }
    const PointSet& m = PointSet::BoardMask(19);
    EXPECT_TRUE(m.CountEquals(361));
    EXPECT_FALSE(m.CountEquals(360));
    EXPECT_TRUE(m.CountAtLeast(361));
    EXPECT_FALSE(m.CountAtLeast(362));
    EXPECT_TRUE(m.CountAtMost(361));
    EXPECT_FALSE(m.CountAtMost(360));
}

TEST(PointSet, HalvesAndOverlaps) {
    // The halves meet at 192 = 6 * 32, between words 5 and 6.
    EXPECT_TRUE(SetOf({192}).IsLowerHalfEmpty());
    EXPECT_FALSE(SetOf({192}).IsUpperHalfEmpty());
    EXPECT_FALSE(SetOf({191}).IsLowerHalfEmpty());
    EXPECT_TRUE(SetOf({191}).IsUpperHalfEmpty());

    const PointSet s = SetOf({10, 300});
    EXPECT_TRUE(s.Overlaps(SetOf({300})));
    EXPECT_FALSE(s.Overlaps(SetOf({11, 301})));
    // One point must lie in the three sets at once, and the half versions also need it in their
    // half: in the second row 300 is shared and 10 is not, so just the upper test holds.
    struct Row { Points a, b; bool both, lower, upper; };
    const Row rows[] = {
        {{10}, {10}, true, true, false},
        {{300}, {300, 10}, true, false, true},
        {{10}, {300}, false, false, false},  // each overlaps, but not the three together
        {{10, 300}, {10, 300}, true, true, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(s.OverlapsBoth(SetOf(r.a), SetOf(r.b)), r.both);
        EXPECT_EQ(s.OverlapsBothLowerHalf(SetOf(r.a), SetOf(r.b)), r.lower);
        EXPECT_EQ(s.OverlapsBothUpperHalf(SetOf(r.a), SetOf(r.b)), r.upper);
    }
}

TEST(PointSet, HasMemberNear) {
    const PointSet s = SetOf({64});  // row 3, column 4 (from 0: row 3)
    // Distance is the larger of the row and column differences, so 22, two rows and two columns
    // off, is at distance 2. Distance 0 asks for membership.
    struct Row { int p, distance; bool near; };
    const Row rows[] = {
        {64, 0, true},
        {65, 0, false},
        {65, 1, true},
        {22, 2, true},   // two rows up, two columns left
        {22, 1, false},
        {104, 1, false},
        {104, 2, true},  // two rows down, same column
    };
    for (const Row& r : rows) EXPECT_EQ(s.HasMemberNear(r.p, r.distance), r.near) << r.p << " " << r.distance;
    EXPECT_FALSE(PointSet().HasMemberNear(1, 40));
}

TEST(PointSet, EqualsTransformed) {
    const PointSet s = SetOf({1, 2, 23});
    const PointTransform identity;
    EXPECT_TRUE(s.EqualsTransformed(identity, s));
    EXPECT_FALSE(s.EqualsTransformed(identity, SetOf({1, 2, 24})));
    // Each point of s maps into the larger set, so looking up the images is not enough.
    EXPECT_FALSE(s.EqualsTransformed(identity, SetOf({1, 2, 23, 24})));  // counts differ
    EXPECT_TRUE(PointSet().EqualsTransformed(identity, PointSet()));

    // The eight symmetries of a 19 x 19 board: corners 1, s, 20s - 19 and 21s - 20.
    const int n = 19;
    // A transform holds the image of point 1, then the step per column and the step per row. For
    // the left-right mirror, 23 in column 3, row 2 goes to 19 - 2 + 20 = 37.
    struct Row { const char* name; PointTransform t; Points image; };
    const Row rows[] = {
        {"mirror left-right", {n, -1, 20}, {19, 18, 37}},
        {"mirror top-bottom", {20 * n - 19, 1, -20}, {361, 362, 343}},
        {"half turn", {21 * n - 20, -1, -20}, {379, 378, 357}},
        {"transpose", {1, 20, 1}, {1, 21, 42}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(s.EqualsTransformed(r.t, SetOf(r.image)));
        EXPECT_FALSE(s.EqualsTransformed(r.t, s));
    }
}

TEST(BWSet, Operations) {
    BWSet bw;
    EXPECT_TRUE(bw.IsEmpty());
    bw[0] = SetOf({1, 2});
    bw[1] = SetOf({3});
    EXPECT_FALSE(bw.IsEmpty());
    // The points may be spread over the two sets: 1 is in the first, 3 in the second.
    EXPECT_TRUE(bw.ContainsAll(SetOf({1, 3})));
    EXPECT_FALSE(bw.ContainsAll(SetOf({1, 4})));
    EXPECT_TRUE(bw.ContainsAll(PointSet()));

    BWSet other;
    other[1] = SetOf({9});
    BWSet copy = bw;
    EXPECT_TRUE(copy == bw);
    bw.Swap(other);
    EXPECT_TRUE(other == copy);
    EXPECT_EQ(Members(bw[1]), Points({9}));
    EXPECT_TRUE(bw[0].IsEmpty());

    // Removes from both sets and returns the same object, so calls can be chained.
    BWSet& same = other.RemovePoints(SetOf({2, 3}));
    EXPECT_EQ(&same, &other);
    EXPECT_EQ(Members(other[0]), Points({1}));
    EXPECT_TRUE(other[1].IsEmpty());
    EXPECT_FALSE(other == copy);
}

namespace {

List ListOfPoints(std::initializer_list<int> points) {
    List list;
    for (int p : points) list.Append(p);
    return list;
}

Points Values(const List& list) {
    Points out;
    for (int64_t v : list) out.push_back(int(v));
    return out;
}

}  // namespace

TEST(PointSet, ListsOfPoints) {
    // 5 is listed twice and 300 comes first; a set keeps one 5 and forgets the order.
    const List list = ListOfPoints({300, 5, 64, 5});
    EXPECT_EQ(Members(PointSet::InitFromList(list)), Points({5, 64, 300}));
    PointSet s = SetOf({1, 2});
    s.SetFromList(list);
    EXPECT_EQ(Members(s), Points({5, 64, 300}));
    s.SetFromPointList(ListOfPoints({7}));
    EXPECT_EQ(Members(s), Points({7}));
    s.SetFromList(List());
    EXPECT_TRUE(s.IsEmpty());

    List out = ListOfPoints({9, 9, 9});  // replaced, not appended to
    SetOf({383, 0, 31, 32}).ToList(out);
    EXPECT_EQ(Values(out), Points({0, 31, 32, 383}));
    PointSet().ToList(out);
    EXPECT_TRUE(out.IsEmpty());

    PointRect r(ListOfPoints({45, 103, 22}));
    EXPECT_EQ(r, SetOf({45, 103, 22}).GetBoundingRect());
    // The earlier bounds are dropped, whereas IncludeList below grows what is there: 22 is column
    // 2, row 2 and 45 is column 5, row 3.
    r.SetToListBounds(List());
    EXPECT_TRUE(r.IsEmpty());
    r.SetToListBounds(ListOfPoints({22}));
    r.IncludeList(ListOfPoints({45}));
    EXPECT_EQ(r.m_left, 2);
    EXPECT_EQ(r.m_right, 5);
    EXPECT_EQ(r.m_top, 2);
    EXPECT_EQ(r.m_bottom, 3);
}

TEST(PointSet, PointListComparisons) {
    // Order is ignored but length is not: {1, 2} and {1, 2, 2} differ. Two empty lists are equal
    // and disjoint at the same time.
    struct Row { const char* name; List a, b; bool equal, disjoint; };
    const Row rows[] = {
        {"both empty", List(), List(), true, true},
        {"same values in another order", ListOfPoints({1, 2, 3}), ListOfPoints({3, 1, 2}), true, false},
        {"b shorter", ListOfPoints({1, 2, 3}), ListOfPoints({1, 2}), false, false},
        {"b longer", ListOfPoints({1, 2}), ListOfPoints({1, 2, 2}), false, false},
        {"different values", ListOfPoints({1, 2}), ListOfPoints({1, 4}), false, false},
        {"no common value", ListOfPoints({1, 2}), ListOfPoints({3, 4}), false, true},
        {"a empty", List(), ListOfPoints({3}), false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PointListsEqualAsSets(r.a, r.b), r.equal);
        EXPECT_EQ(PointListsDisjoint(r.a, r.b), r.disjoint);
    }
}
