// Which part of the board a content shows: around its markup, or the automatic region
// of a numbered diagram.
#include <algorithm>

#include "core/view/board_points.h"
#include "core/view/star_points.h"
#include "core/view/view_data.h"

// Changes m_viewRect and leaves m_fullRect as it is.
void ViewData::ViewAroundMarkup() {
    // Bits that every shown point may carry: they mark nothing.
    const PointFlags plain = PointFlag::Empty | PointFlag::Dim | PointFlag::Selected | PointFlag::Visible |
                             PointFlag::NoStarDot;
    PointRect bound;
    ForEachBoardPoint(m_boardSize, [&](Point p) {
        // Every bit outside the plain ones counts, stones included, so a bare stone widens the
        // bound just as a label does.
        if ((m_flags[p] & ~plain) != 0 || !m_labels[p].IsEmpty()) bound.Include(p);
    });
    if (bound.IsEmpty()) return;
    const int size = m_boardSize;
    // A side within four lines of its edge goes to the edge, other sides move out by one. On 19
    // lines a left side of 4 becomes 1 and one of 5 becomes 4; a right side of 15 becomes 16 and
    // one of 16 becomes 19.
    bound.m_left = int8_t(bound.m_left < 5 ? 1 : bound.m_left - 1);
    bound.m_top = int8_t(bound.m_top < 5 ? 1 : bound.m_top - 1);
    bound.m_right = int8_t(bound.m_right > size - 4 ? size : bound.m_right + 1);
    bound.m_bottom = int8_t(bound.m_bottom > size - 4 ? size : bound.m_bottom + 1);
    m_viewRect = bound;
}

int ViewData::CountStonesAndStarPoints(const PointRect& rect) const {
    const int size = m_boardSize;
    const unsigned lines = StarPointLines(size);
    int count = 0;
    // Clamping to the board lets callers pass a strip that lies outside it, which then counts 0. A
    // stone on a star point counts once.
    for (int row = std::max<int>(rect.m_top, 1); row <= std::min<int>(rect.m_bottom, size); ++row) {
        for (int column = std::max<int>(rect.m_left, 1); column <= std::min<int>(rect.m_right, size); ++column) {
            const Point p = kBoardGridWidth * (row - 1) + column;
            if ((m_flags[p] & PointFlag::Stone) != 0 || IsStarPoint(size, lines, p)) ++count;
        }
    }
    return count;
}

namespace {

// One axis of a rectangle: its low and high side (left and right, or top and bottom).
struct Axis {
    // References into the rectangle: widening or cutting an axis changes the rectangle itself.
    int8_t& low;
    int8_t& high;
    int Span() const { return high - low + 1; }
};

}  // namespace

// Works in stages: bound the marked points, widen each axis to n lines, add up to two lines on
// sides whose outer line is occupied, then cut each axis to m lines. The work is done on a local
// rectangle, and the fields are written at the end.
bool ViewData::ComputeRegionView(int minLines, int maxLines, bool numbersOnly, int extraPoint) {
    const int size = m_boardSize;
    const int n = minLines;
    const int m = maxLines == 0 ? size : maxLines;
    // From here on n fits on the board, which the widening below relies on to stay within it.
    if (size < n) return true;

    PointRect r;
    ForEachBoardPoint(size, [&](Point p) {
        // The first character decides: "12 15" counts as numbered, "C 3" does not.
        const bool numbered = IsDigitChar(m_labels[p][0]);
        if (numbered || (!numbersOnly && (m_flags[p] & PointFlag::Shapes) != 0)) r.Include(p);
    });
    if (r.IsEmpty() && IsOnBoard(extraPoint, size)) r.Include(extraPoint);
    if (r.IsEmpty()) return false;

    // Stones and star points in columns (or rows) from..to of the other axis' span.
    auto columnsCount = [&](int from, int to) {
        // The strip reads r at the time of the call, so the rows are judged over the columns as
        // already widened.
        PointRect strip;
        strip.InitFromSides(from, to, r.m_top, r.m_bottom);
        return CountStonesAndStarPoints(strip);
    };
    auto rowsCount = [&](int from, int to) {
        PointRect strip;
        strip.InitFromSides(r.m_left, r.m_right, from, to);
        return CountStonesAndStarPoints(strip);
    };
    auto widen = [&](Axis axis, auto count) {
        while (axis.Span() < n) {
            const int w = axis.Span();
            const int k = n - w;
            // A side at the edge cannot move, so the other one takes all k missing lines at once.
            if (axis.low == 1) {
                axis.high = int8_t(axis.high + k);
            } else if (axis.high == size) {
                axis.low = int8_t(axis.low - k);
            } else if (k == 1) {
                // One line is missing: it goes to the side whose next line holds more stones and
                // star points, and to the low side on a tie.
                const int a = count(axis.low - 1, axis.low - 1);
                const int b = count(axis.high + 1, axis.high + 1);
                if (b > a) ++axis.high;
                else --axis.low;
            } else {
                // Compares the outer line and the one beyond it on both sides. One side moves
                // alone when the axis has at least three lines and the other side counts nothing;
                // otherwise both move. As k is at least 2 here, the span cannot pass n. With n =
                // 7, columns 8 to 10 grow evenly to 7-11 and then 6-12.
                const int a = count(axis.low - 1, axis.low);
                const int b = count(axis.high, axis.high + 1);
                const bool lowOnly = w >= 3 && a > 0 && b == 0;
                const bool highOnly = w >= 3 && a == 0 && b > 0;
                if (!highOnly) --axis.low;
                if (!lowOnly) ++axis.high;
            }
        }
    };

    r.ExtendToNearEdges(size, 5, m);
    widen(Axis{r.m_left, r.m_right}, columnsCount);
    widen(Axis{r.m_top, r.m_bottom}, rowsCount);
    r.ExtendToNearEdges(size, 5, m);

    for (int pass = 0; pass < 2; ++pass) {
        if (r.Height() < m) {
            if (r.m_top > 1 && rowsCount(r.m_top, r.m_top) > 0) --r.m_top;
            // The height is tested again because the top may just have taken the last free line.
            if (r.m_bottom < size && r.Height() < m && rowsCount(r.m_bottom, r.m_bottom) > 0) ++r.m_bottom;
        }
        if (r.Width() < m) {
            if (r.m_left > 1 && columnsCount(r.m_left, r.m_left) > 0) --r.m_left;
            if (r.m_right < size && r.Width() < m && columnsCount(r.m_right, r.m_right) > 0) ++r.m_right;
        }
    }
    r.ExtendToNearEdges(size, 5, m);

    auto cut = [&](Axis axis) {
        if (axis.Span() <= m) return;
        if (axis.low == 1) {
            axis.high = int8_t(m);
        } else {
            // Keeps the m lines that end at the far edge: size 19 and m = 13 give 7 to 19.
            axis.high = int8_t(size);
            axis.low = int8_t(size - m + 1);
        }
    };
    cut(Axis{r.m_left, r.m_right});
    cut(Axis{r.m_top, r.m_bottom});

    m_viewRect = r;
    m_fullRect = r;
    return true;
}
