#pragma once
// SVG: writes a board snapshot as an SVG 1.1 diagram (grid, star points, stones, the
// triangle, square, cross and diamond marks, and labels, with move numbers past 100
// shortened by the hundreds common to the view). The text is reproducible byte for
// byte: one board cell is 30 units and every number has a fixed format.

#include "core/base/string8.h"
#include "core/view/board_view_data.h"

class SVG {
public:
    // The data must outlive the writer.
    explicit SVG(const BoardViewData& viewData) : m_viewData(viewData) {}

    // The diagram text of the data, made afresh on every call.
    String8 getSVG() const;

private:
    const BoardViewData& m_viewData;
};

// The label as the diagram shows it, with hundreds the hundreds dropped from move
// numbers in view: with 1, 123 shows as 23 and 105 as 5, 234 as 134. Labels that are
// not numbers, or below 100, stay as they are.
String8 ShownDiagramLabel(const String8& label, int hundreds);
