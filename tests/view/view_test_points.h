#pragma once
// Small helpers of the view tests: points by their coordinate text, and contents drawn
// from text diagrams.

#include <cstring>

#include "core/base/string8.h"
#include "core/view/view_data.h"

// "D4" on a board of the size (rows counted from the bottom).
inline int Pt(const char* text, int size = 19) {
    int pos = 0;
    return String8(text).ParsePoint(pos, size, true, false);
}

// Rows from the top, one character per point: 'X' black, 'O' white, '!' an empty point
// with Illegal, anything else empty; blanks between points are skipped. Every point
// gets Visible.
inline ViewData ContentFromDiagram(const char* diagram) {
    int size = 0;
    for (const char* c = diagram; *c && *c != '\n'; ++c) size += *c != ' ';
    ViewData data(size);
    int row = 0, column = 0;
    for (const char* c = diagram; *c; ++c) {
        if (*c == ' ') continue;
        if (*c == '\n') {
            ++row;
            column = 0;
            continue;
        }
        const int p = 20 * row + column + 1;
        const PointFlags state = *c == 'X'   ? PointFlag::Black
                                 : *c == 'O' ? PointFlag::White
                                 : *c == '!' ? PointFlag::Empty | PointFlag::Illegal
                                             : PointFlag::Empty;
        data.m_flags[p] = state | PointFlag::Visible;
        ++column;
    }
    return data;
}

inline PointRect Rect(int left, int right, int top, int bottom) {
    PointRect r;
    r.InitFromSides(left, right, top, bottom);
    return r;
}
