/*
 * Fills a diagram snapshot from a view's content and answers questions about its visible part.
 * CopyBoardForDiagram stores the size and rectangle first, then the flags and label of each point.
 * Area turns the stored rectangle into line ranges, and both in-view scans walk just those ranges,
 * so they agree on which cells count.
 */
#include "core/view/board_view_data.h"

#include <climits>

#include "core/board/board_const.h"
#include "core/view/view_content.h"

bool ReadDiagramNumber(const String8& label, int& n) {
    const char* s = label.Text();
    const bool negative = *s == '-';
    if (negative) ++s;
    if (*s == 0) return false;
    long long value = 0;
    for (; *s != 0; ++s) {
        if (*s < '0' || *s > '9') return false;
        value = value * 10 + (*s - '0');
        // Testing after each digit stops the loop long before a long long could overflow. n is
        // written only on success, so a failed read leaves the caller's value alone.
        if (value > INT_MAX) return false;
    }
    n = static_cast<int>(negative ? -value : value);
    return true;
}

void BoardViewData::setVisibleViewWithLeft(int left, int right, int top, int bottom) {
    visibleView = {19, static_cast<int8_t>(left), static_cast<int8_t>(right), static_cast<int8_t>(top),
                   static_cast<int8_t>(bottom)};
}

namespace {

// Keeps every walk inside the point tables whatever the stored rectangle says.
int ClampLine(int line) { return line < 1 ? 1 : line > kMaxBoardSize ? kMaxBoardSize : line; }

}  // namespace

DiagramArea BoardViewData::Area() const {
    // The column pair alone decides whether the whole board is meant; the default rectangle, 20 to
    // 0, takes this path.
    if (visibleView.right < visibleView.left) {
        const int size = ClampLine(m_boardSize);
        return {1, size, 1, size};
    }
    return {ClampLine(visibleView.left), ClampLine(visibleView.right), ClampLine(visibleView.top),
            ClampLine(visibleView.bottom)};
}

PointFlags BoardViewData::flagsInView() const {
    const DiagramArea a = Area();
    PointFlags all = 0;
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x) all |= flags[kBoardGridWidth * (y - 1) + x];
    return all;
}

int BoardViewData::hundredsInView() const {
    const DiagramArea a = Area();
    int low = INT_MAX;
    int high = 0;
    for (int y = a.top; y <= a.bottom; ++y) {
        for (int x = a.left; x <= a.right; ++x) {
            int n = 0;
            if (!ReadDiagramNumber(string[kBoardGridWidth * (y - 1) + x], n) || n == 0) continue;
            if (n < low) low = n;
            if (n > high) high = n;
        }
    }
    // Written as low <= 100 so that a negative number cannot underflow low - 1.
    if (low <= 100) return 0;
    // Numbers 101 to 250 give base 1 and top 2, so 1 is returned; 101 to 301 give top 3 and so 0.
    // With no number in view low stays INT_MAX and high 0, the two quotients lie far apart, and
    // the result is 0.
    const int base = (low - 1) / 100;
    const int top = (high - 1) / 100;
    return top == base || top == base + 1 ? base : 0;
}

void CopyBoardForDiagram(const ViewContent& content, BoardViewData& data) {
    const int size = content.BoardSize();
    data.setBoardSize(size);
    const PointRect shown = content.ViewRect();
    data.setVisibleViewWithLeft(shown.m_left, shown.m_right, shown.m_top, shown.m_bottom);
    // The point list ends with a 0, which is no board point.
    for (const int16_t* p = GoBoardConst::TablesOfSize(size).allPoints; *p != 0; ++p) {
        data.setFlagsAt(*p, content.Flags(*p));
        data.setStringAt(*p, content.Label(*p));
    }
}
