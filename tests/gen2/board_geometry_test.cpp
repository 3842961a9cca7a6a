// Board constants per size, neighbour walks and board iteration.

#include <gtest/gtest.h>

#include <vector>

#include "gen2/directions.h"
#include "gen2/go_const.h"

namespace {

using namespace Gen2;

// Collects the plain numbers of a walk in the order it yields them, so the tests can compare order
// as well as content. It takes anything that a range-for turns into GoPoints.
std::vector<int64_t> Points(auto sequence) {
    std::vector<int64_t> points;
    for (GoPoint p : sequence) points.push_back(p.pt);
    return points;
}

// Direction sets are bit masks: 1 up, 2 left, 4 right, 8 down, and for eight neighbours 16 to 128
// for the diagonals. The table gives each of the 16 orthogonal sets four entries, so set 5 starts
// at index 20. A 0 ends a walk, and set 15 fills its own row, which is why it needs the entry at
// 64.
TEST(Gen2Directions, OffsetRowsAndWalks) {
    // Row 5 (up and right).
    EXPECT_EQ(neighborOffsets[20], -20);
    EXPECT_EQ(neighborOffsets[21], 1);
    EXPECT_EQ(neighborOffsets[22], 0);
    EXPECT_EQ(neighborOffsets[64], 0);  // the entry after set 15 ends its walk
    EXPECT_EQ(Points(NeighborSequence{GoPoint(190), 15}), (std::vector<int64_t>{170, 189, 191, 210}));
    EXPECT_EQ(Points(NeighborSequence{GoPoint(190), 9}), (std::vector<int64_t>{170, 210}));
    EXPECT_TRUE(Points(NeighborSequence{GoPoint(190), 0}).empty());
    EXPECT_EQ(Points(Neighbor8Sequence{GoPoint(190), 255}),
              (std::vector<int64_t>{170, 189, 191, 210, 169, 171, 209, 211}));
    // 0x81 is bit 0, up, and bit 7, down and right: 190 - 20 and 190 + 21.
    EXPECT_EQ(Points(Neighbor8Sequence{GoPoint(190), 0x81}), (std::vector<int64_t>{170, 211}));
}

TEST(Gen2Directions, BoardIterationGoesRowByRow) {
    EXPECT_EQ(Points(GoBoardSequence(2)), (std::vector<int64_t>{1, 2, 21, 22}));
    EXPECT_EQ(Points(GoBoardSequence(19)).size(), 361u);
    // Row 19, column 19 is 18 * 20 + 19 = 379. Column 20 of each row is skipped.
    EXPECT_EQ(Points(GoBoardSequence(19)).back(), 379);
}

TEST(Gen2GoConst, SmallSizesShareTheRecordOfSize2) {
    const auto& all = GoConst::all();
    // The table is indexed by board size. Indexes 0 and 1 hold usable data for size 2, so
    // `boardSize` there differs from the index.
    for (int k : {0, 1}) {
        EXPECT_EQ(all[size_t(k)].boardSize, 2);
        EXPECT_EQ(all[size_t(k)].grid, all[2].grid);
        EXPECT_EQ(all[size_t(k)].nbBits, all[2].nbBits);
        EXPECT_EQ(all[size_t(k)].cornerSet, all[2].cornerSet);
    }
}

TEST(Gen2GoConst, NineteenLines) {
    const GoConst& c = GoConst::all()[19];
    const GoPoint centre(190), corner(1), second(2);
    EXPECT_EQ(c.line(centre), 10);
    // The inward offset sits in six bits from bit 18 with 32 added, which keeps offsets from -21
    // to 21 non-negative. A field of 32 therefore means offset 0.
    EXPECT_EQ((c.grid[centre] >> 18) & 63, 32);  // no inward neighbour
    EXPECT_EQ(c.nearestCorner[centre], corner);
    EXPECT_EQ(c.line(corner), 1);
    // From 1, both 2 and 21 are still on the first line, so the diagonal step to 22 is taken. From
    // 2, the step down already reaches it.
    EXPECT_EQ(c.inwardOffset(corner), 21);  // no orthogonal neighbour on line 2
    EXPECT_EQ(c.inwardOffset(second), 20);
    EXPECT_EQ(c.grid[GoPoint(62)], 8192 * 2 + 256 * 4 + 16 * 4 + 2 + 262144 * (1 + 32));  // row 4, column 2: right leads in
    EXPECT_EQ(c.nearestCorner[GoPoint(379)], GoPoint(379));
    EXPECT_EQ(c.nearestCorner[GoPoint(191)], GoPoint(19));   // the middle row belongs to the top
    EXPECT_EQ(c.nearestCorner[GoPoint(210)], GoPoint(361));  // the middle column to the left
    EXPECT_EQ(c.nbBits[1], 0x8Cu);                           // right, down, down-right
    EXPECT_EQ(c.nbDirSetConst[1], 0xCu);
    EXPECT_EQ(c.nbBits[190], 0xFFu);
    EXPECT_EQ(c.grid[GoPoint(20)], 0);                       // not a board point
}

TEST(Gen2GoConst, EveryInwardOffsetLeadsOneLineIn) {
    for (int n = 2; n <= 19; ++n) {
        const GoConst& c = GoConst::all()[size_t(n)];
        // The number of the innermost line: 5 on size 9, 2 on size 4, 1 on size 2. Only points on
        // that line may have offset 0.
        const int64_t h = (n + 1) / 2;
        int64_t onLines = 0;
        for (const PointSet& line : c.linePoints) onLines += line.count();
        // Together with the `contains` check below, a sum of n * n means that no point is listed
        // on two lines.
        EXPECT_EQ(onLines, n * n);
        EXPECT_EQ(c.cornerSet.count(), 4);
        for (GoPoint p : GoBoardSequence(n)) {
            SCOPED_TRACE(std::to_string(p.pt) + " on " + std::to_string(n));
            EXPECT_TRUE(c.cornerSet.contains(c.nearestCorner[p]));
            EXPECT_TRUE(c.linePoints[size_t(c.line(p))].contains(p));
            const int64_t offset = c.inwardOffset(p);
            if (offset == 0) {
                EXPECT_EQ(c.line(p), h);
                continue;
            }
            const GoPoint q(p.pt + offset);
            // Stops the test before `line` is asked about an index outside the board.
            ASSERT_TRUE(isOnBoard(q, n));
            EXPECT_EQ(c.line(q), c.line(p) + 1);
            const bool diagonal = offset == 21 || offset == 19 || offset == -19 || offset == -21;
            if (diagonal) {  // chosen only when no orthogonal neighbour lies one line in
                for (GoPoint r : NeighborSequence{p, c.nbDirSetConst[size_t(p.pt)]}) EXPECT_NE(c.line(r), c.line(p) + 1);
            }
        }
    }
}

}  // namespace
