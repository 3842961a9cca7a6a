/*
 * Maintains a rectangle of board lines by its four inclusive sides and tests points and other
 * rectangles against it. Building one from points starts with SetEmpty, whose reversed sides let
 * the first Include set all four, and later calls only push sides outwards. The board size is not
 * stored, so operations that depend on the board edge take it as an argument.
 */
#include "core/base/point_rect.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/base/point_set.h"

namespace {

int ColumnOf(Point p) { return p % 20; }
int RowOf(Point p) { return p / 20 + 1; }

}  // namespace

void PointRect::InitFromSides(int left, int right, int top, int bottom) {
    m_left = int8_t(left);
    m_right = int8_t(right);
    m_top = int8_t(top);
    m_bottom = int8_t(bottom);
}

void PointRect::InitFromPoints(Point a, Point b) {
    SetEmpty();
    Include(a);
    Include(b);
}

void PointRect::InitFullBoard(int size) { InitFromSides(1, size, 1, size); }

void PointRect::Swap(PointRect& other) { std::swap(*this, other); }

void PointRect::SetToSetBounds(const PointSet& set) {
    SetEmpty();
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        // Each w &= w - 1 clears the lowest set bit, so only members cost a pass: 0b10100 gives
        // bits 2 and 4, then ends.
        for (uint32_t w = set.m_words[i]; w != 0; w &= w - 1) Include(32 * i + std::countr_zero(w));
    }
}

void PointRect::Include(Point p) {
    const int column = ColumnOf(p), row = RowOf(p);
    m_left = int8_t(std::min<int>(m_left, column));
    m_right = int8_t(std::max<int>(m_right, column));
    m_top = int8_t(std::min<int>(m_top, row));
    m_bottom = int8_t(std::max<int>(m_bottom, row));
}

void PointRect::IncludeRect(const PointRect& other) {
    m_left = std::min(m_left, other.m_left);
    m_right = std::max(m_right, other.m_right);
    m_top = std::min(m_top, other.m_top);
    m_bottom = std::max(m_bottom, other.m_bottom);
}

bool PointRect::IncludeWithinSize(Point p, int maxSize) {
    if (Contains(p)) return false;
    if (Width() > maxSize || Height() > maxSize) return false;
    const int column = ColumnOf(p), row = RowOf(p);
    // The size after the move is tested before anything changes, so a refusal leaves the rectangle
    // as it was. With columns 3 to 6 and maxSize 5, column 7 makes 5 and passes, column 8 makes 6
    // and is refused.
    if (column < m_left && m_right - column + 1 > maxSize) return false;
    if (column > m_right && column - m_left + 1 > maxSize) return false;
    if (row < m_top && m_bottom - row + 1 > maxSize) return false;
    if (row > m_bottom && row - m_top + 1 > maxSize) return false;
    Include(p);
    return true;
}

void PointRect::Expand(int size, int margin) {
    m_left = int8_t(std::max(m_left - margin, 1));
    m_top = int8_t(std::max(m_top - margin, 1));
    m_right = int8_t(std::min(m_right + margin, size));
    m_bottom = int8_t(std::min(m_bottom + margin, size));
}

void PointRect::GrowToMinimumSize(int size, int minWidth, int minHeight) {
    minWidth = std::min(minWidth, size);
    minHeight = std::min(minHeight, size);
    // Ends because minWidth was cut to size: once left stands at 1, only right moves. Columns 1 to
    // 2 with minWidth 4 become 1 to 3, then 1 to 4.
    while (Width() < minWidth) {
        m_left = int8_t(std::max(m_left - 1, 1));
        if (Width() < minWidth) m_right = int8_t(std::min(m_right + 1, size));
    }
    while (Height() < minHeight) {
        m_top = int8_t(std::max(m_top - 1, 1));
        if (Height() < minHeight) m_bottom = int8_t(std::min(m_bottom + 1, size));
    }
}

void PointRect::Inset(int size, int amount) {
    if (m_left >= 2) m_left = int8_t(m_left + amount);
    if (m_top >= 2) m_top = int8_t(m_top + amount);
    if (m_right < size) m_right = int8_t(m_right - amount);
    if (m_bottom < size) m_bottom = int8_t(m_bottom - amount);
}

void PointRect::ExtendToNearEdges(int size, int maxDistance, int span) {
    if (span == 0) span = size;
    // Both limits are taken before any side moves, so shifting the left side cannot change the
    // test for the right. Size 19, maxDistance 4, columns 3 to 10: span 19 gives min(4, 12) = 4
    // and left goes to 1; span 9 gives 2 and left stays at 3.
    const int dH = std::min(maxDistance, span + m_left - m_right);
    const int dV = std::min(maxDistance, span + m_top - m_bottom);
    if (m_left <= dH) m_left = 1;
    if (size - m_right <= dH) m_right = int8_t(size);
    if (m_top <= dV) m_top = 1;
    if (size - m_bottom <= dV) m_bottom = int8_t(size);
}

bool PointRect::Contains(Point p) const {
    const int column = ColumnOf(p), row = RowOf(p);
    return m_left <= column && column <= m_right && m_top <= row && row <= m_bottom;
}

bool PointRect::ContainsRect(const PointRect& other) const {
    return other.m_left >= m_left && other.m_top >= m_top && other.m_right <= m_right &&
           other.m_bottom <= m_bottom;
}

bool PointRect::Intersects(const PointRect& other) const {
    // Two ranges meet when one starts inside the other; a single shared line is enough, as with 1
    // to 5 and 5 to 8.
    const bool columns = (other.m_left <= m_left && m_left <= other.m_right) ||
                         (m_left <= other.m_left && other.m_left <= m_right);
    const bool rows = (other.m_top <= m_top && m_top <= other.m_bottom) ||
                      (m_top <= other.m_top && other.m_top <= m_bottom);
    return columns && rows;
}

Point PointRect::Centre() const {
    // Halves round towards the top left: columns 4 to 7 give 5. The empty rectangle gives 190, an
    // ordinary point, so test for emptiness first.
    const int column = (m_left + m_right) / 2, row = (m_top + m_bottom) / 2;
    return (row - 1) * 20 + column;
}

void PointRect::GetPointSet(PointSet& set) const {
    set.Clear();
    // Sides beyond the 20-wide grid of 19 rows name no cells; they must not reach
    // past the set's 384 bits.
    const int top = std::max<int>(m_top, 1), bottom = std::min<int>(m_bottom, 19);
    const int left = std::max<int>(m_left, 0), right = std::min<int>(m_right, 19);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) set.Add((row - 1) * 20 + column);
    }
}
