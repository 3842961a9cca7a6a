/*
 * Writes a board snapshot as one SVG text. SVG::getSVG first writes the shared shapes, each drawn
 * around the origin, then the grid, then the points row by row; a later element paints over an
 * earlier one, so stones cover the lines. Each point places its shapes by id, so the flags that
 * choose the definitions must cover those found in the view. Positions count from the top left
 * corner of the visible area.
 */
#include "core/view/svg_writer.h"

#include <algorithm>

#include "core/view/diagram_star_points.h"
#include "core/view/svg_number_format.h"
#include "core/view/xml_writer.h"

namespace {

// Must stay a whole number: getSVG casts it to int for the point centres, while the grid uses it
// as a double, so a fraction would pull the stones off the lines.
constexpr double kCell = 30;

String8 Decimal(double value) {
    String8 text;
    AppendSvgDecimal(text, value);
    return text;
}

// Format D writes whole numbers as plain decimal digits.
String8 Integer(int value) { return Decimal(value); }

// "x,y x,y ..." from pairs of plain-format numbers.
String8 PointsText(std::initializer_list<double> values) {
    String8 text;
    int i = 0;
    for (double v : values) {
        // An odd index puts a comma inside a pair, an even one a space before the next pair: the
        // triangle comes out as 0.0,-13.8 -12.39,6.3 12.39,6.3.
        if (i > 0) text.AppendChar(i % 2 == 1 ? ',' : ' ');
        AppendSvgPlain(text, v);
        ++i;
    }
    return text;
}

void Polygon(XMLWriter& w, const char* id, const String8& points, const char* stroke, double width) {
    w.startElement("polygon", id);
    w.writeAttribute("points", points);
    w.writeAttribute("stroke", stroke);
    w.writeAttribute("stroke-width", Decimal(width));
    w.writeAttribute("fill", "none");
    w.endElement("polygon");
}

void Cross(XMLWriter& w, const char* id, double lo, double hi, const char* stroke, double width) {
    w.startElement("g", id);
    // Each row is x1, y1, x2, y2: first the diagonal from top left to bottom right, then the one
    // from bottom left to top right.
    const double ends[2][4] = {{lo, lo, hi, hi}, {lo, hi, hi, lo}};
    for (const auto& e : ends) {
        w.startElement("line");
        w.writeAttribute("x1", Decimal(e[0]));
        w.writeAttribute("y1", Decimal(e[1]));
        w.writeAttribute("x2", Decimal(e[2]));
        w.writeAttribute("y2", Decimal(e[3]));
        w.writeAttribute("stroke", stroke);
        w.writeAttribute("stroke-width", Decimal(width));
        w.endElement("line");
    }
    w.endElement("g");
}

void StoneDef(XMLWriter& w, const char* id, const char* fill, double s) {
    w.startElement("circle", id);
    // The radius is 14.5 for a cell of 30, and half of the 1 unit stroke lies outside it, so a
    // stone reaches exactly 15 and neighbouring stones touch without overlapping.
    w.writeAttribute("r", Decimal(0.5 * s - 0.5));
    w.writeAttribute("fill", fill);
    w.writeAttribute("stroke", "black");
    w.writeAttribute("stroke-width", Decimal(1));
    w.endElement("circle");
}

// Writes the star dot at every call, the other shapes only when the flags hold them. A mark comes
// twice, because its stroke must contrast with what lies below: ids ending in w have a black
// stroke for white stones and empty points, ids ending in b a white one for black stones.
void WriteDefinitions(XMLWriter& w, PointFlags f) {
    const double s = kCell;
    const double u = 0.5 * s;
    // Stroke width of the marks: (12 + 30) / 28 = 1.5, and at least 1 for a smaller cell.
    const double m = std::max((12 + s) / 28, 1.0);
    w.startElement("defs");
    w.startElement("circle", "h");
    w.writeAttribute("r", Decimal(s / 15 * 2));
    w.writeAttribute("fill", "black");
    w.endElement("circle");
    if ((f & PointFlag::Black) != 0) StoneDef(w, "b", "black", s);
    if ((f & PointFlag::White) != 0) StoneDef(w, "w", "white", s);
    if ((f & PointFlag::Triangle) != 0) {
        const double k = 0.04 * s;
        const double g = 0.087 * s;
        const double topY = k - u;
        const double baseY = (0.75 * s - k) - u;
        const double leftX = g - u;
        const double rightX = (s - g) - u;
        const String8 points = PointsText({0.0, topY, leftX, baseY, rightX, baseY});
        Polygon(w, "tw", points, "black", m);
        Polygon(w, "tb", points, "white", m);
    }
    if ((f & PointFlag::Square) != 0) {
        // Inset by the stroke width besides the 0.15 margin: 4.5 + 1.5 = 6, so the corners lie at
        // -9 and 9, where cross and diamond reach 10.5.
        const double q = 0.15 * s + m;
        const double lo = q - u;
        const double hi = (s - q) - u;
        const String8 points = PointsText({lo, lo, lo, hi, hi, hi, hi, lo});
        Polygon(w, "sw", points, "black", m);
        Polygon(w, "sb", points, "white", m);
    }
    if ((f & PointFlag::Cross) != 0) {
        const double lo = 0.15 * s - u;
        const double hi = (s - 0.15 * s) - u;
        Cross(w, "cw", lo, hi, "black", m);
        Cross(w, "cb", lo, hi, "white", m);
    }
    if ((f & PointFlag::Diamond) != 0) {
        const double a = 0.15 * s;
        const double lo = a - u;
        const double hi = u - a;
        const String8 points = PointsText({0.0, lo, lo, 0.0, 0.0, hi, hi, 0.0});
        Polygon(w, "dw", points, "black", m);
        Polygon(w, "db", points, "white", m);
    }
    w.endElement("defs");
}

// Writes the shorter H or V form when one coordinate stays the same, such as M14,15H556. The test
// is for exact equality, which holds because AppendLine passes the same fixed value for both ends.
void AppendSegment(String8& path, double x1, double y1, double x2, double y2) {
    path.AppendChar('M');
    AppendSvgDecimal(path, x1);
    path.AppendChar(',');
    AppendSvgDecimal(path, y1);
    if (x1 != x2 && y1 != y2) {
        path.AppendChar('L');
        AppendSvgDecimal(path, x2);
        path.AppendChar(',');
        AppendSvgDecimal(path, y2);
    } else if (x1 != x2) {
        path.AppendChar('H');
        AppendSvgDecimal(path, x2);
    } else {
        path.AppendChar('V');
        AppendSvgDecimal(path, y2);
    }
}

bool LeavesGap(const BoardViewData& data, Point p) {
    return (data.flags[p] & PointFlag::Empty) != 0 && !data.string[p].IsEmpty();
}

// One board line across the visible area, broken around labelled empty points. The
// line's own coordinate is fixed; "along" runs from first to last of the crossing lines.
template <class PointAt>
void AppendLine(String8& path, bool vertical, double fixed, int first, int last, bool atStartEdge, bool atEndEdge,
                const BoardViewData& data, PointAt pointAt) {
    const double s = kCell;
    const double h = s / 2;
    // At a board edge the line ends 1 unit past the outermost point, so that the 2 unit edge lines
    // fill the corner; where the view cuts the board off, it runs on to the border of the view.
    // Nineteen lines seen whole run from 14 to 556; a cut side starts at 0.
    double start = atStartEdge ? h - 1 : 0;
    const double end = (last - first) * s + h + (atEndEdge ? 1 : h);
    auto add = [&](double from, double to) {
        if (vertical) AppendSegment(path, fixed, from, fixed, to);
        else AppendSegment(path, from, fixed, to, fixed);
    };
    for (int j = first; j <= last; ++j) {
        if (!LeavesGap(data, pointAt(j))) continue;
        // For the third line in view the gap is 64.5 to 85.5. A gap at a starting board edge opens
        // before the line does (4.5 against 14), so no piece is written there and the line begins
        // at 25.5.
        const double gapStart = (j - first) * s + 0.15 * s;
        if (start < gapStart) add(start, gapStart);
        start = (j - first) * s + 0.85 * s;
    }
    if (start < end) add(start, end);
}

void WriteGrid(XMLWriter& w, const BoardViewData& data, const DiagramArea& a) {
    const int size = data.boardSize();
    const double s = kCell;
    const double h = s / 2;
    String8 edge;
    String8 inner;
    for (int i = a.left; i <= a.right; ++i) {
        // Edge and inner lines gather in two paths because the stroke width belongs to the whole
        // path.
        String8& path = i == 1 || i == size ? edge : inner;
        AppendLine(path, true, (i - a.left) * s + h, a.top, a.bottom, a.top == 1, a.bottom == size, data,
                   [&](int j) { return kBoardGridWidth * (j - 1) + i; });
    }
    for (int j = a.top; j <= a.bottom; ++j) {
        String8& path = j == 1 || j == size ? edge : inner;
        AppendLine(path, false, (j - a.top) * s + h, a.left, a.right, a.left == 1, a.right == size, data,
                   [&](int i) { return kBoardGridWidth * (j - 1) + i; });
    }
    const String8* paths[2] = {&edge, &inner};
    for (int k = 0; k < 2; ++k) {
        if (paths[k]->IsEmpty()) continue;
        String8 width;
        AppendSvgPlain(width, k == 0 ? 2 : 1);
        w.startElement("path");
        w.writeAttribute("d", *paths[k]);
        w.writeAttribute("stroke", "black");
        w.writeAttribute("stroke-width", width);
        w.endElement("path");
    }
}

void Use(XMLWriter& w, int x, int y, const char* ref) {
    w.startElement("use");
    w.writeAttribute("x", Decimal(x));
    w.writeAttribute("y", Decimal(y));
    w.writeAttribute("xlink:href", ref);
    w.endElement("use");
}

// Writes stone or star dot, then marks, then label, so that the label is painted last. Black is
// tested first, so a point flagged with both colours shows as black; the dot needs an empty point
// without label or NoStarDot.
void WritePoint(XMLWriter& w, const BoardViewData& data, unsigned mask, int hundreds, Point p, int x, int y) {
    const PointFlags fl = data.flags[p];
    const String8& label = data.string[p];
    const bool black = (fl & PointFlag::Black) != 0;
    if (black || (fl & PointFlag::White) != 0) {
        Use(w, x, y, black ? "#b" : "#w");
    } else if ((fl & PointFlag::Empty) != 0 && label.IsEmpty() && DiagramIsStarPoint(data.boardSize(), mask, p) &&
               (fl & PointFlag::NoStarDot) == 0) {
        Use(w, x, y, "#h");
    }
    struct Mark { PointFlags bit; const char* onBlack; const char* otherwise; };
    static const Mark kMarks[] = {
        {PointFlag::Triangle, "#tb", "#tw"},
        {PointFlag::Square, "#sb", "#sw"},
        {PointFlag::Cross, "#cb", "#cw"},
        {PointFlag::Diamond, "#db", "#dw"},
    };
    for (const Mark& mark : kMarks)
        if ((fl & mark.bit) != 0) Use(w, x, y, black ? mark.onBlack : mark.otherwise);
    if (label.IsEmpty()) return;
    w.startElement("text");
    w.writeAttribute("x", Integer(x));
    w.writeAttribute("y", Integer(y));
    w.writeAttribute("fill", black ? "white" : "black");
    w.writeAttribute("text-anchor", "middle");
    w.writeAttribute("alignment-baseline", "central");
    w.writeAttribute("font-family", "Helvetica");
    w.writeAttribute("font-weight", "550");
    w.writeContent(ShownDiagramLabel(label, hundreds).Text());
    w.endElement("text");
}

}  // namespace

String8 ShownDiagramLabel(const String8& label, int hundreds) {
    int n = 0;
    if (!ReadDiagramNumber(label, n) || n < 100) return label;
    const char first = label[0];
    if (first < '0' || first > '9') return label;
    // Only this first digit is compared with hundreds. With 1 in view, 100 becomes 00, since a
    // zero is dropped only before a digit other than zero, and 200 becomes 100.
    const int d = first - '0';
    if (d == hundreds) {
        String8 rest(label.Text() + 1);
        if (rest.Length() >= 2 && rest[0] == '0' && rest[1] != '0') rest.DeleteLeft(1);
        return rest;
    }
    if (d == hundreds + 1) {
        String8 shown("1");
        shown.Append(label.Text() + 1);
        return shown;
    }
    return label;
}

String8 SVG::getSVG() const {
    const BoardViewData& data = m_viewData;
    const DiagramArea a = data.Area();
    const unsigned mask = DiagramStarPointLines(data.boardSize());
    const int s = int(kCell);
    XMLWriter w;
    w.preferSelfClosing = true;
    // About 130 bytes for each point with a stone and its number: one allocation.
    w.file.Reserve(4096 + 130 * std::max(0, (a.right - a.left + 1) * (a.bottom - a.top + 1)), 0);
    w.startElement("svg");
    w.writeAttribute("version", "1.1");
    w.writeAttribute("xmlns", "http://www.w3.org/2000/svg");
    w.writeAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    w.writeAttribute("width", "100%");
    w.writeAttribute("height", "100%");
    String8 viewBox("0 0 ");
    // The view box holds whole cells, so each outer point has half a cell around it: 19 columns
    // give a width of 570, with centres from 15 to 555.
    viewBox.Append(Integer((a.right - a.left) * s + s));
    viewBox.AppendChar(' ');
    viewBox.Append(Integer((a.bottom - a.top) * s + s));
    w.writeAttribute("viewBox", viewBox);
    WriteDefinitions(w, data.flagsInView());
    WriteGrid(w, data, a);
    const int hundreds = data.hundredsInView();
    for (int j = a.top; j <= a.bottom; ++j)
        for (int i = a.left; i <= a.right; ++i)
            WritePoint(w, data, mask, hundreds, kBoardGridWidth * (j - 1) + i, (i - a.left) * s + s / 2,
                       (j - a.top) * s + s / 2);
    w.endElement("svg");
    return w.file;
}
