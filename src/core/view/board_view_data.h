#pragma once
// BoardViewData: the board snapshot that the SVG writer turns into a diagram. The copy
// command fills it from a view's content (board size, visible rectangle, and each
// board point's flag word and label), hands it to one writer and drops it.

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/view/point_flags.h"

class ViewContent;

// The part of the board to export, in lines counted from 1. Right below left stands
// for the whole board.
struct DiagramVisibleView {
    int8_t gridSize = 19;
    int8_t left = 20;
    int8_t right = 0;
    int8_t top = 20;
    int8_t bottom = 0;
};

// The visible columns and rows, resolved against the board size.
struct DiagramArea {
    int left, right, top, bottom;
};

// Reads a whole label as a decimal integer (an optional minus sign, then digits).
// Answers false for any other text and for a value outside int, so a long run of
// digits is not a number rather than an overflow.
bool ReadDiagramNumber(const String8& label, int& n);

class BoardViewData {
public:
    int boardSize() const { return m_boardSize; }
    void setBoardSize(int size) { m_boardSize = size; }
    // The point must be a cell of the 20-wide grid (0 to 379).
    void setFlagsAt(Point point, PointFlags word) { flags[point] = word; }
    void setStringAt(Point point, const String8& text) { string[point] = text; }
    void setVisibleViewWithLeft(int left, int right, int top, int bottom);

    // The columns and rows to draw: the stored rectangle, or the whole board.
    DiagramArea Area() const;
    // The OR of the flag words of the visible area; 0 for an empty area.
    PointFlags flagsInView() const;
    // How many hundreds to drop from the move numbers shown: the hundreds below the
    // smallest number in view when all numbers lie within two hundreds of it, else 0.
    int hundredsInView() const;

    std::array<PointFlags, kPointTableSize> flags{};
    std::array<String8, kPointTableSize> string;
    DiagramVisibleView visibleView;

private:
    int m_boardSize = 19;
};

// The snapshot of what a view shows, for the diagram: its board size and shown lines,
// and the flag word and label of every point of that size (points outside the shown
// lines too; the rectangle tells the writer what to draw).
void CopyBoardForDiagram(const ViewContent& content, BoardViewData& data);
