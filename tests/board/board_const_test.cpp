/*
 * Checks the lookup tables that GoBoardConst holds for each board size, first by single values and
 * then against direct calculations for sizes 2 to 19. Points are indices into rows of 20 cells
 * whatever the board size: index = (row - 1) * 20 + column, both from 1, so column 0 is off the
 * board. That makes the offsets -20, 1, 20 and -1 mean up, right, down and left, and leaves 0 free
 * to end a list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/neighbor_tables.h"

namespace {

using Points = std::vector<int>;

Points ListOf(const int16_t* list) {
    Points out;
    // The lists store no length; a list without its final 0 would be read past its end.
    for (; *list != 0; ++list) out.push_back(*list);
    return out;
}

// The low four bits hold the line, counted from 1 at the nearest edge; 10 is the highest on a
// board of 19.
int Line(const GoBoardConstTables& t, int p) { return int(t.pointInfo[p] & 0xF); }

}  // namespace

TEST(GoBoardConst, PointInfoSectorsAndInwardOffsets) {
    const GoBoardConstTables& t19 = GoBoardConst::TablesOfSize(19);
    // Point 1 has 1 in each field: the line at bit 0, another four-bit field at bit 4, the row at
    // bit 8 (256) and the column at bit 13 (8192).
    EXPECT_EQ(t19.pointInfo[1], 1u + 16 + 256 + 8192);
    EXPECT_EQ(t19.pointInfo[0], 0u);
    EXPECT_EQ(t19.pointInfo[20], 0u);
    // 190 = 9 * 20 + 10 is row 10, column 10, the centre, so it has no inward step.
    EXPECT_EQ(Line(t19, 190), 10);
    EXPECT_EQ(t19.pointClass[190], 8);
    EXPECT_EQ(t19.inwardOffset[190], 0);
    // A corner steps diagonally (21 = one down, one right), while point 5 on the top edge steps
    // straight down by 20.
    EXPECT_EQ(t19.inwardOffset[1], 21);
    EXPECT_EQ(t19.inwardOffset[5], 20);
    EXPECT_EQ(t19.inwardOffset[379], -21);
    EXPECT_EQ(t19.inwardOffset[181], 1);  // left edge, row 10
    // Row 4, column 16: bits 8-12 the row, 13-17 the column.
    EXPECT_EQ((t19.pointInfo[76] >> 8) & 0x1F, 4u);
    EXPECT_EQ((t19.pointInfo[76] >> 13) & 0x1F, 16u);
    EXPECT_EQ((t19.pointInfo[76] >> 4) & 0xF, 4u);
    // keyPoints[k] is a sample point of class k, so looking up its class has to give k back.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(t19.pointClass[t19.keyPoints[k]], k) << k;

    const GoBoardConstTables& t18 = GoBoardConst::TablesOfSize(18);
    // An even board has four centre points; the upper left one, 169 = row 9, column 9, serves as
    // the key point.
    for (int p : {169, 170, 189, 190}) EXPECT_EQ(t18.pointClass[p], 8) << p;
    EXPECT_EQ(t18.keyPoints[8], 169);

    const GoBoardConstTables& t9 = GoBoardConst::TablesOfSize(9);
    EXPECT_EQ(t9.pointClass[43], 0);  // third line of both sides: a quadrant
    EXPECT_EQ(t9.pointClass[45], 4);  // third line from the top, fifth column: top triangle
    EXPECT_EQ(t9.pointClass[81], 5);  // left triangle
    EXPECT_EQ(t9.pointClass[89], 6);  // right triangle
    EXPECT_EQ(t9.pointClass[165], 7); // bottom triangle
    EXPECT_EQ(t9.pointClass[169], 3);
    EXPECT_EQ(t9.pointClass[85], 8);
    // Order of the classes: the four corners from upper left to lower right, the middle of the
    // top, left, right and bottom edges, then the centre.
    const Points keys9 = {1, 9, 161, 169, 5, 81, 89, 165, 85};
    EXPECT_EQ(Points(t9.keyPoints, t9.keyPoints + 9), keys9);
    EXPECT_EQ(Points(t9.corners, t9.corners + 5), Points({1, 9, 161, 169, 0}));
}

TEST(GoBoardConst, NeighbourListsOfTheCorner) {
    const GoBoardConstTables& t = GoBoardConst::TablesOfSize(19);
    // Up (-19) and left (0) fall off the board, which leaves right and down.
    EXPECT_EQ(ListOf(t.neighborLists[GoBoardConstTables::kOrthogonal][1]), Points({2, 21}));
    EXPECT_EQ(ListOf(t.neighborLists[GoBoardConstTables::kAllEight][1]), Points({2, 22, 21}));
    EXPECT_EQ(ListOf(t.neighborLists[GoBoardConstTables::kDiagonal][1]), Points({22}));
    // Bits 2, 3 and 7 stand for right, down and down-right: 4 + 8 + 128 = 0x8C.
    EXPECT_EQ(t.directionMask[1], 0x8C);
    EXPECT_EQ(ListOf(t.neighborLists[GoBoardConstTables::kOrthogonal][42]), Points({22, 43, 62, 41}));
    EXPECT_EQ(ListOf(t.neighborLists[GoBoardConstTables::kAllEight][42]),
              Points({22, 23, 43, 63, 62, 61, 41, 21}));
    EXPECT_EQ(ListOf(t.neighborLists[GoBoardConstTables::kDiagonal][42]), Points({21, 23, 61, 63}));
    EXPECT_EQ(t.directionMask[42], 0xFF);
    for (int p : {0, 20, 40, 360})  // off-board cells have empty lists
        for (int kind = 0; kind < 3; ++kind) EXPECT_TRUE(ListOf(t.neighborLists[kind][p]).empty());
}

// Every size against point-by-point definitions.
TEST(GoBoardConst, TablesMatchTheirDefinitions) {
    // The order inside each array matters, because the lists are compared item by item. Both
    // neighbour lists that include orthogonal steps run clockwise from up, the diagonal list runs
    // by rising index, and byBit follows the bits of directionMask.
    const int orthogonal[4] = {-20, 1, 20, -1};
    const int clockwise[8] = {-20, -19, 1, 21, 20, 19, -1, -21};
    const int diagonal[4] = {-21, -19, 19, 21};
    const int byBit[8] = {-20, -1, 1, 20, -21, -19, 19, 21};
    for (int n = 2; n <= 19; ++n) {
        SCOPED_TRACE(n);
        const GoBoardConstTables& t = GoBoardConst::TablesOfSize(n);
        const PointSet& mask = PointSet::BoardMask(n);
        PointSet areas;
        Points all;
        // Goes through all 19 rows of 20 cells even for small boards, so the unused cells are
        // tested to be empty as well.
        for (int p = 0; p < 380; ++p) {
            if (!IsOnBoard(p, n)) {
                ASSERT_EQ(t.pointInfo[p], 0u) << p;
                ASSERT_EQ(t.directionMask[p], 0) << p;
                ASSERT_TRUE(t.distanceSets[p][0].IsEmpty()) << p;
                continue;
            }
            all.push_back(p);
            const int row = p / 20 + 1, col = p % 20;
            // The smallest distance to any of the four edges. For point 76 with n = 19, row 4 and
            // column 16 give min(4, 16, 16, 4) = 4.
            const int line = std::min(std::min(row, n + 1 - row), std::min(col, n + 1 - col));
            ASSERT_EQ(Line(t, p), line) << p;
            ASSERT_EQ(t.initialNeighborWords[p], t.directionMask[p]);
            ASSERT_TRUE(t.lineSets[line - 1].Contains(p));
            // The three areas must not overlap; together with the union compared to the mask
            // below, they divide the board completely.
            const int inAreas = t.cornerArea.Contains(p) + t.edgeArea.Contains(p) + t.centreArea.Contains(p);
            ASSERT_EQ(inAreas, 1) << p;
            areas.Add(p);
            if (t.pointClass[p] == 8) {
                ASSERT_EQ(t.inwardOffset[p], 0) << p;
            } else {
                ASSERT_NE(t.inwardOffset[p], 0) << p;
                ASSERT_TRUE(IsOnBoard(p + t.inwardOffset[p], n));
                // One inward step raises the line by exactly one, so repeated steps lead to the
                // centre class.
                ASSERT_EQ(Line(t, p + t.inwardOffset[p]), line + 1) << p;
            }

            // Indexed by list kind: orthogonal, all eight, diagonal.
            Points expected[3];
            for (int d : orthogonal)
                if (IsOnBoard(p + d, n)) expected[0].push_back(p + d);
            for (int d : clockwise)
                if (IsOnBoard(p + d, n)) expected[1].push_back(p + d);
            for (int d : diagonal)
                if (IsOnBoard(p + d, n)) expected[2].push_back(p + d);
            for (int kind = 0; kind < 3; ++kind) ASSERT_EQ(ListOf(t.neighborLists[kind][p]), expected[kind]) << p;
            uint8_t bits = 0;
            for (int b = 0; b < 8; ++b)
                if (IsOnBoard(p + byBit[b], n)) bits |= uint8_t(1 << b);
            ASSERT_EQ(t.directionMask[p], bits) << p;

            // Distance counts steps along the lines, and the point itself belongs to each set:
            // within 1 of the corner are 1, 2 and 21. Distance k is stored at index k - 1.
            for (int k = 1; k <= 5; ++k) {
                PointSet within;
                for (int q = 0; q < 380; ++q) {
                    if (IsOnBoard(q, n) && std::abs(q / 20 - p / 20) + std::abs(q % 20 - p % 20) <= k) within.Add(q);
                }
                ASSERT_EQ(t.distanceSets[p][k - 1], within) << p << " " << k;
            }
        }
        EXPECT_EQ(areas, mask);
        EXPECT_EQ(Points(t.allPoints, t.allPoints + n * n), all);
        // The 0 behind the last of the n * n points ends the list.
        EXPECT_EQ(t.allPoints[n * n], 0);
        for (int k = 1; k <= 10; ++k) {
            Points members;
            for (int p : all)
                if (t.lineSets[k - 1].Contains(p)) members.push_back(p);
            // The list and the set of a line must hold the same points, the list in rising order.
            EXPECT_EQ(ListOf(t.lineLists[k - 1]), members) << k;
        }
        // Smaller boards cannot reach this count: 7 by 7 has only 49 points.
        if (n >= 8) {
            EXPECT_EQ(t.cornerArea.Count(), 64);
        }
    }
}

TEST(GoBoardConst, DirectionMaps) {
    const GoBoardConstTables& t = GoBoardConst::TablesOfSize(19);
    struct Turn { int from, counterClockwise, clockwise; };
    const Turn turns[] = {{-20, -1, 1}, {-1, 20, -20}, {20, 1, -1}, {1, -20, 20}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.from);
        // Adding 21 shifts the offsets -21 to 21 to indices 0 to 42. From up (-20), table 0 turns
        // counter-clockwise to left (-1) and table 1 clockwise to right (1).
        EXPECT_EQ(t.rotateTables[0][21 + turn.from], turn.counterClockwise);
        EXPECT_EQ(t.rotateTables[1][21 + turn.from], turn.clockwise);
        EXPECT_EQ(t.quarterTurnTables[0][21 + turn.from], turn.counterClockwise);
        EXPECT_EQ(t.quarterTurnTables[1][21 + turn.from], turn.clockwise);
    }
    // A diagonal turns to the orthogonal direction that follows it.
    EXPECT_EQ(t.rotateTables[0][21 - 21], -1);   // up-left, counter-clockwise: left
    EXPECT_EQ(t.rotateTables[1][21 - 21], -20);  // up-left, clockwise: up
    EXPECT_EQ(t.rotateTables[0][21 + 21], 1);    // down-right, counter-clockwise: right
    EXPECT_EQ(t.rotateTables[1][21 + 21], 20);
    // A quarter turn is defined for the four orthogonal directions; a diagonal gives 0.
    for (int d : {-21, -19, 19, 21}) EXPECT_EQ(t.quarterTurnTables[0][21 + d], 0);
    // Up-right goes to up in table 2, and down-left goes to left in table 3.
    EXPECT_EQ(t.rotateTables[2][21 - 19], -20);
    EXPECT_EQ(t.rotateTables[3][21 + 19], -1);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(t.rotateTables[m][21], 0);
}

TEST(GoBoardConst, RecordsAreBuiltOnceAndRebuiltAfterShutDown) {
    GoBoardConst constants;
    constants.EnsureSize(7);
    const GoBoardConstTables* first = &GoBoardConst::TablesOfSize(7);
    // The same address shows that the second request returned the stored record.
    EXPECT_EQ(&GoBoardConst::TablesOfSize(7), first);
    GoBoardConst::ModuleExit();
    EXPECT_TRUE(GoBoardConst::ModuleInit());
    // Fetched anew and not compared with the earlier pointer: after ModuleExit that record is
    // gone, and the new one may land at any address.
    const GoBoardConstTables& again = GoBoardConst::TablesOfSize(7);
    // The centre of an odd board is row m, column m with m = (n + 1) / 2, which is 21 * m - 20.
    // For 7, m = 4 gives 64.
    EXPECT_EQ(again.keyPoints[8], 21 * 4 - 20);
}
