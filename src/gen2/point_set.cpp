/*
 * Fills, hashes and lists point sets, and walks rectangles with a cursor that starts one column
 * left of the first, so that the first step lands on it.
 */
#include "gen2/point_set.h"

namespace Gen2 {

PointSet::PointSet(std::span<const GoPoint> points, int64_t boardSize) : size(boardSize) {
    for (GoPoint p : points) insert(p);
}

uint64_t PointSet::hash() const {
    uint64_t h = 0;
    for (int i = lastWordIndex; i >= 0; --i) h ^= bitset_word64(i, bits);
    return h;
}

std::vector<GoPoint> PointSet::toArray() const {
    std::vector<GoPoint> points;
    for (GoPoint p : members()) points.push_back(p);
    return points;
}

PointRectIterator::PointRectIterator(int64_t firstColumn, int64_t lastColumn, int64_t firstRow, int64_t lastRow)
    : col1(firstColumn), col2(lastColumn), row1(firstRow), row2(lastRow), col(firstColumn - 1), row(firstRow) {
    rect = PointRect{19, int8_t(col1), int8_t(col2), int8_t(row1), int8_t(row2)};
}

// The delegated constructor records a grid of 19, so the caller's rectangle is stored again to
// keep its maxSize.
PointRectIterator::PointRectIterator(const PointRect& r)
    : PointRectIterator(r.left8, r.right8, r.top8, r.bottom8) {
    rect = r;
}

bool PointRectIterator::next(GoPoint& out) {
    if (row > row2) return false;
    if (++col <= col2) {
        // Rows are 20 apart whatever the board size: row 2, column 3 is 20 + 3 = 23.
        out = GoPoint((row - 1) * 20 + col);
        return true;
    }
    col = col1;
    if (++row <= row2) {
        out = GoPoint((row - 1) * 20 + col1);
        return true;
    }
    return false;
}

}  // namespace Gen2
