// GoDiagram as a small SVG 1.1 drawing: grid, stones and labels at 24 units a line.
// Every text (labels come from files) goes through the XML writer's escaping.

#include "core/base/xml_file_writer.h"
#include "core/book/go_diagram.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"

namespace Book {

namespace {

// Draws the whole figure as SVG text. WriteSvg has FillViewData work out stones and labels, then
// writes the grid, and after it the stones and labels point by point. SVG paints later elements
// over earlier ones, so this order is what puts stones on top of the lines and labels on top of
// the stones.
constexpr int kUnit = 24;
// Half a unit, so stones on neighbouring points just touch.
constexpr int kRadius = 12;

void WriteLine(XMLFileWriter& writer, int x1, int y1, int x2, int y2) {
    XMLElement line("line", writer);
    writer.WriteAttributeInt(String8("x1"), x1);
    writer.WriteAttributeInt(String8("y1"), y1);
    writer.WriteAttributeInt(String8("x2"), x2);
    writer.WriteAttributeInt(String8("y2"), y2);
    writer.WriteAttribute(String8("stroke"), String8("black"));
    writer.WriteAttribute(String8("stroke-width"), String8("1"));
}

// The outline makes a white stone visible on a white page. The same white disc without it serves
// to blank out the grid.
void WriteDisc(XMLFileWriter& writer, int x, int y, const char* fill, bool outlined) {
    XMLElement circle("circle", writer);
    writer.WriteAttributeInt(String8("cx"), x);
    writer.WriteAttributeInt(String8("cy"), y);
    writer.WriteAttributeInt(String8("r"), kRadius);
    if (outlined) {
        writer.WriteAttribute(String8("stroke"), String8("black"));
        writer.WriteAttribute(String8("stroke-width"), String8("1"));
    }
    writer.WriteAttribute(String8("fill"), String8(fill));
}

}  // namespace

void GoDiagram::WriteSvg(String8& out) {
    const int size = BoardSizeForPlay();
    ViewData view(size);
    // A count of -1 asks for the complete figure with its move numbers. It also renews the stored
    // description, so this method is not const.
    FillViewData(view, languages, -1, nullptr);

    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    PointRect rect = view.m_viewRect;
    if (rect.IsEmpty()) rect.InitFullBoard(size);
    const int w = rect.m_right - rect.m_left;
    const int h = rect.m_bottom - rect.m_top;
    {
        // The block closes the scope of the svg element before the output string is read.
        XMLElement svg("svg", writer);
        writer.WriteAttribute(String8("version"), String8("1.1"));
        writer.WriteAttribute(String8("xmlns"), String8("http://www.w3.org/2000/svg"));
        writer.WriteAttribute(String8("xmlns:xlink"), String8("http://www.w3.org/1999/xlink"));
        writer.WriteAttributeInt(String8("width"), (w + 1) * kUnit);
        writer.WriteAttributeInt(String8("height"), (h + 1) * kUnit);
        for (int k = 0; k <= w; ++k) WriteLine(writer, kUnit * k, 0, kUnit * k, kUnit * h);
        for (int j = 0; j <= h; ++j) WriteLine(writer, 0, kUnit * j, kUnit * w, kUnit * j);
        for (Point p = 1; p <= LastPoint(size); ++p) {
            if (!IsOnBoard(p, size)) continue;
            // The column is the remainder of the index and the row its quotient plus one.
            // Subtracting the view's left and top sides puts its first lines at coordinate 0.
            const int column = p % kBoardGridWidth;
            const int row = p / kBoardGridWidth + 1;
            const int x = kUnit * (column - rect.m_left);
            const int y = kUnit * (row - rect.m_top);
            const PointFlags flags = view.Flags(p);
            if (flags & PointFlag::Black) {
                WriteDisc(writer, x, y, "black", false);
            } else if (flags & PointFlag::White) {
                WriteDisc(writer, x, y, "white", true);
            }
            const String8& label = view.Label(p);
            if (label.IsEmpty()) continue;
            // Clears the grid crossing under a label on an empty point. It has to be written
            // before the text, or it would cover it.
            if (flags & PointFlag::Empty) WriteDisc(writer, x, y, "white", false);
            XMLElement text("text", writer);
            writer.WriteAttributeInt(String8("x"), x);
            writer.WriteAttributeInt(String8("y"), y);
            writer.WriteAttribute(String8("fill"), String8((flags & PointFlag::Black) ? "white" : "black"));
            writer.WriteAttribute(String8("text-anchor"), String8("middle"));
            writer.WriteAttribute(String8("alignment-baseline"), String8("central"));
            writer.WriteAttribute(String8("font-weight"), String8("550"));
            writer.WriteText(label);
        }
    }
    out = writer.GetOutputString();
}

}  // namespace Book
