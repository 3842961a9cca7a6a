/*
 * Builds the diagram from top to bottom by appending to the text, so the order of calls in
 * WriteAsciiDiagram is the layout. The shown rectangle is clipped to the board, and a border is
 * drawn only on sides where it reaches the board's edge; a cut side stays open. PointSymbol
 * reduces the flags and label of a point to one character, and each point takes two characters
 * with its leading space. The column and edge helpers keep to that width so that everything lines
 * up.
 */
#include "core/record/ascii_diagram.h"

#include <algorithm>

#include "core/view/point_flags.h"
#include "core/view/star_points.h"
#include "core/view/view_content.h"
#include "core/view/view_data.h"

namespace {

// Small marks, the ghost stone and the circle.
constexpr PointFlags kMarkBits = PointFlag::RedDot | PointFlag::BlueDot | PointFlag::GreenDot |
                                 PointFlag::YellowDot | PointFlag::BlackDot | PointFlag::WhiteDot |
                                 PointFlag::GhostBlack | PointFlag::Circle;

const char kLineEnd[] = "\r\n";

// Column letters skip "I".
char ColumnLetter(int column) { return char('A' + column - 1 + (column >= 9 ? 1 : 0)); }

void AppendColumnLine(String8& text, int left, int right) {
    // Two spaces stand over the row number and two more over the " |" border, which is there only
    // when the first column is shown.
    text.Append(left == 1 ? "    " : "  ");
    for (int x = left; x <= right; ++x) {
        text.AppendChar(' ');
        text.AppendChar(ColumnLetter(x));
    }
    text.Append(kLineEnd);
}

void AppendEdge(String8& text, bool wiki, bool numbers, int left, int right, int size) {
    if (wiki) text.Append("$$");
    if (numbers) text.Append("  ");
    if (left == 1) text.Append(" +");
    for (int x = left; x <= right; ++x) text.Append("--");
    if (right == size) text.Append("-+");
    text.Append(kLineEnd);
}

// One character must do for stone, label and mark, so the order of the tests is the priority: a
// number on a stone beats its marks, a letter on an empty point beats its marks, and marks beat
// the star point.
char PointSymbol(const ViewContent& view, int point, bool wiki, unsigned starLines) {
    PointFlags flags = view.Flags(point);
    String8 label;
    LabelDisplayText(view.Label(point), label, true);
    char first = label.IsEmpty() ? 0 : label[0];
    bool marked = (flags & kMarkBits) != 0;
    bool square = (flags & PointFlag::Square) != 0;
    if (flags & PointFlag::Stone) {
        if (IsDigitChar(first)) {
            int number = label.ToInt();
            // Label "7" gives '7'. Label "10" gives '0' in the wiki form only; in the plain form,
            // and for "12" in both, the number is lost and the stone symbol is used.
            if (number >= 1 && number <= 9) return char('0' + number);
            if (number == 10 && wiki) return '0';
        }
        if (flags & PointFlag::White) return marked ? 'W' : square ? '@' : 'O';
        return marked ? 'B' : square ? '#' : 'X';
    }
    if (wiki) {
        // Wiki labels go to lower case, which keeps them apart from the capitals this function
        // uses for stones and marks.
        char lower = ToLowerChar(first);
        if (lower >= 'a' && lower <= 'z') return lower;
    } else if (IsLetterChar(first)) {
        return first;
    }
    if (marked) return 'C';
    if (square) return 'S';
    int size = view.BoardSize();
    if (IsStarPoint(size, starLines, point) && !(flags & PointFlag::NoStarDot)) return ',';
    return '.';
}

}  // namespace

void WriteAsciiDiagram(const ViewContent& view, int colour, bool wiki, bool coordinates, String8& text) {
    const int size = view.BoardSize();
    const PointRect rect = view.ViewRect();
    const int left = std::max<int>(1, rect.m_left), right = std::min<int>(size, rect.m_right);
    const int top = std::max<int>(1, rect.m_top), bottom = std::min<int>(size, rect.m_bottom);
    const bool numbers = !wiki && coordinates;
    const unsigned starLines = StarPointLines(size);

    if (wiki) {
        text.Append("$$");
        text.AppendChar(colour == 2 ? 'W' : 'B');
        if (coordinates) text.AppendChar('c');
    }
    const String8& caption = view.Caption();
    if (!caption.IsBlank()) {
        if (wiki) text.AppendChar(' ');
        text.Append(caption);
    }
    // This line end is written even without a header or caption, so a plain diagram with no
    // caption starts with an empty line.
    text.Append(kLineEnd);
    if (numbers) AppendColumnLine(text, left, right);
    if (top == 1) AppendEdge(text, wiki, numbers, left, right, size);
    for (int r = top; r <= bottom; ++r) {
        // Rows are stored from the top but numbered from the bottom: on a 19-line board r = 1 is
        // row 19 and r = 19 is row 1.
        const int rowNumber = size - r + 1;
        if (wiki) text.Append("$$");
        if (numbers) {
            if (rowNumber <= 9) text.AppendChar(' ');
            text.AppendInt(rowNumber);
        }
        if (left == 1) text.Append(" |");
        for (int x = left; x <= right; ++x) {
            text.AppendChar(' ');
            // Point indexes have a fixed stride of 20 whatever the board size: row 3, column 4 is
            // 2 * 20 + 4 = 44.
            text.AppendChar(PointSymbol(view, (r - 1) * 20 + x, wiki, starLines));
        }
        if (right == size) text.Append(" |");
        if (numbers) {
            text.Append(rowNumber <= 9 ? "  " : " ");
            text.AppendInt(rowNumber);
        }
        text.Append(kLineEnd);
    }
    if (bottom == size) AppendEdge(text, wiki, numbers, left, right, size);
    if (numbers) AppendColumnLine(text, left, right);
}
