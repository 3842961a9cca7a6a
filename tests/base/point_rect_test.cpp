/*
 * Checks a four-byte rectangle of inclusive column and row bounds on a grid with 20 cells to a
 * line, where point p lies in column p % 20 and row p / 20 + 1. Sides builds inputs, and
 * ExpectSides or a plain comparison checks the result. An empty rectangle has its bounds the wrong
 * way round, which lets it grow from a first point without a special case.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/base/point_rect.h"
#include "core/base/point_set.h"
#include "point_set_test_util.h"

namespace {

PointRect Sides(int left, int right, int top, int bottom) {
    PointRect r;
    r.InitFromSides(left, right, top, bottom);
    return r;
}

uint32_t Packed(const PointRect& r) {
    uint32_t v;
    std::memcpy(&v, &r, 4);
    return v;
}

void ExpectSides(const PointRect& r, int left, int right, int top, int bottom) {
    EXPECT_EQ(r.m_left, left);
    EXPECT_EQ(r.m_right, right);
    EXPECT_EQ(r.m_top, top);
    EXPECT_EQ(r.m_bottom, bottom);
}

}  // namespace

TEST(PointRect, EmptyRectangle) {
    static_assert(sizeof(PointRect) == 4);
    PointRect r;
    // 0x14 is 20: left and top start at 20, right and bottom at 0. Sizes come out negative, and
    // taking the minimum and maximum with a first point leaves just that point.
    EXPECT_EQ(Packed(r), 0x00140014u);
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_LT(r.Width(), 0);
    EXPECT_LT(r.Height(), 0);
    for (int p = 0; p < 384; ++p) ASSERT_FALSE(r.Contains(p)) << p;

    r.InitFullBoard(9);
    r.SetEmpty();
    EXPECT_EQ(Packed(r), 0x00140014u);
    EXPECT_TRUE(PointRect(PointSet()).IsEmpty());

    // Starts with a member to show that the result replaces the set.
    PointSet s = SetOf({5});
    r.GetPointSet(s);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(PointRect, IncludeGrowsFromTheEmptyRectangle) {
    PointRect r;
    r.Include(1);
    ExpectSides(r, 1, 1, 1, 1);
    EXPECT_TRUE(r.Contains(1));
    EXPECT_FALSE(r.Contains(2));
    r.Include(379);
    ExpectSides(r, 1, 19, 1, 19);

    // 304 is 15 * 20 + 4, so column 4, row 16. The lower point comes first, yet top and bottom end
    // up in order.
    r.InitFromPoints(304, 64);  // D4 and D16
    ExpectSides(r, 4, 4, 4, 16);
    EXPECT_EQ(r.Width(), 1);
    EXPECT_EQ(r.Height(), 13);

    PointRect a = Sides(2, 3, 5, 6), b = Sides(4, 9, 1, 2);
    a.IncludeRect(b);
    ExpectSides(a, 2, 9, 1, 6);

    PointRect c = Sides(1, 2, 3, 4), d = Sides(5, 6, 7, 8);
    c.Swap(d);
    ExpectSides(c, 5, 6, 7, 8);
    ExpectSides(d, 1, 2, 3, 4);
    PointRect e;
    e.InitCopy(c);
    EXPECT_EQ(e, c);
}

TEST(PointRect, SetBoundsAndPointSets) {
    PointRect r(SetOf({45, 103, 22}));
    ExpectSides(r, 2, 5, 2, 6);
    // (2 + 5) / 2 rounds down to 3, and row 4 gives 3 * 20 + 3 = 63.
    EXPECT_EQ(r.Centre(), 63);  // column 3, row 4

    for (int size : {2, 9, 19}) {
        PointRect full;
        full.InitFullBoard(size);
        PointSet s;
        full.GetPointSet(s);
        EXPECT_EQ(s, PointSet::BoardMask(size)) << size;
    }
    PointSet s;
    Sides(2, 3, 4, 5).GetPointSet(s);
    EXPECT_EQ(Members(s), std::vector<int>({62, 63, 82, 83}));
    Sides(5, 3, 1, 19).GetPointSet(s);  // right left of left
    EXPECT_TRUE(s.IsEmpty());
    // Sides beyond the grid name no cells and stay within the set's bits.
    Sides(18, 40, 19, 40).GetPointSet(s);
    // These are columns 18 and 19 of row 19. An unclipped column 20 would be cell 380, the start
    // of the next line.
    EXPECT_EQ(Members(s), std::vector<int>({378, 379}));
}

TEST(PointRect, IncludeWithinSize) {
    // included is true when the rectangle grew. False leaves it unchanged and covers both a point
    // already inside and a size above maxSize: columns 1 to 3 take point 5 for a width of exactly
    // 5, but not point 6.
    struct Row { const char* name; PointRect r; int p, maxSize; bool included; PointRect after; };
    const Row rows[] = {
        {"already inside", Sides(1, 3, 1, 3), 22, 5, false, Sides(1, 3, 1, 3)},
        {"already too wide", Sides(1, 6, 1, 1), 21, 5, false, Sides(1, 6, 1, 1)},
        {"would be too wide on the right", Sides(1, 3, 1, 1), 6, 5, false, Sides(1, 3, 1, 1)},
        {"just fits on the right", Sides(1, 3, 1, 1), 5, 5, true, Sides(1, 5, 1, 1)},
        {"would be too wide on the left", Sides(5, 8, 1, 1), 3, 5, false, Sides(5, 8, 1, 1)},
        {"would be too high below", Sides(1, 1, 1, 2), 81, 3, false, Sides(1, 1, 1, 2)},
        {"fits above", Sides(1, 1, 3, 4), 21, 3, true, Sides(1, 1, 2, 4)},
        {"first point of an empty rectangle", PointRect(), 190, 1, true, Sides(10, 10, 10, 10)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PointRect r = row.r;
        EXPECT_EQ(r.IncludeWithinSize(row.p, row.maxSize), row.included);
        EXPECT_EQ(r, row.after);
    }
}

TEST(PointRect, Adjustments) {
    PointRect r = Sides(2, 8, 1, 9);
    r.Expand(9, 2);
    ExpectSides(r, 1, 9, 1, 9);
    r = Sides(5, 6, 5, 6);
    r.Expand(19, 1);
    ExpectSides(r, 4, 7, 4, 7);

    r = Sides(10, 10, 10, 10);
    // The shortfall is split between opposite sides: 4 missing columns give 2 left and 2 right, 2
    // missing rows one each.
    r.GrowToMinimumSize(19, 5, 3);
    ExpectSides(r, 8, 12, 9, 11);
    r = Sides(10, 10, 10, 10);
    r.GrowToMinimumSize(9, 30, 30);  // the minimum is limited to the size
    ExpectSides(r, 1, 9, 1, 9);
    r = Sides(1, 1, 19, 19);
    r.GrowToMinimumSize(19, 4, 2);  // against the edges only the free side moves
    ExpectSides(r, 1, 4, 18, 19);
    r = Sides(5, 6, 5, 5);
    r.GrowToMinimumSize(19, 3, 1);  // an odd shortfall goes to the left
    ExpectSides(r, 4, 6, 5, 5);

    r.InitFullBoard(19);
    r.Inset(19, 1);
    ExpectSides(r, 1, 19, 1, 19);
    r = Sides(3, 10, 1, 12);
    // A side on the board edge stays put, so top remains 1 while left 3, right 10 and bottom 12
    // move in by 2.
    r.Inset(19, 2);
    ExpectSides(r, 5, 8, 1, 10);
}

TEST(PointRect, ExtendToNearEdges) {
    // A span of 0 sets no limit. Otherwise it caps the size: a width of 14 with span 14 leaves no
    // room, while a width of 3 with span 5 lets left go from 3 to 1.
    struct Row { const char* name; PointRect r; int size, maxDistance, span; PointRect after; };
    const Row rows[] = {
        {"far top stays", Sides(3, 16, 4, 17), 19, 3, 0, Sides(1, 19, 4, 19)},
        {"small span limits the reach", Sides(3, 16, 3, 16), 19, 3, 14, Sides(3, 16, 3, 16)},
        {"span leaves room", Sides(3, 5, 3, 5), 19, 3, 5, Sides(1, 5, 1, 5)},
        {"near every edge", Sides(2, 8, 2, 8), 9, 2, 0, Sides(1, 9, 1, 9)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PointRect r = row.r;
        r.ExtendToNearEdges(row.size, row.maxDistance, row.span);
        EXPECT_EQ(r, row.after);
    }
}

TEST(PointRect, ContainmentAndIntersection) {
    const PointRect a = Sides(3, 7, 3, 7);
    // Bounds are inclusive, so sharing column 7 and row 7 is an intersection and starting at
    // column 8 is not. In the row "wider" neither rectangle has a corner inside the other, so a
    // test of corners would miss it.
    struct Row { const char* name; PointRect b; bool contains, intersects; };
    const Row rows[] = {
        {"same", Sides(3, 7, 3, 7), true, true},
        {"inside", Sides(4, 5, 6, 7), true, true},
        {"overlapping corner", Sides(6, 9, 1, 3), false, true},
        {"wider", Sides(2, 8, 4, 5), false, true},
        {"apart in columns", Sides(8, 9, 3, 7), false, false},
        {"apart in rows", Sides(3, 7, 8, 8), false, false},
        {"touching at one point", Sides(7, 9, 7, 9), false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(a.ContainsRect(row.b), row.contains);
        EXPECT_EQ(a.Intersects(row.b), row.intersects);
        EXPECT_EQ(row.b.Intersects(a), row.intersects);
    }
}
