#pragma once
// Walks of the board points of a size in row order (top row first, left to right), the
// order of the size's point list.

#include "core/board/point.h"

template <class Visit>
inline void ForEachBoardPoint(int size, Visit visit) {
    for (int row = 0; row < size; ++row) {
        const Point first = kBoardGridWidth * row + 1;
        for (Point p = first; p < first + size; ++p) visit(p);
    }
}

// The board size a content may hold.
inline int ClampBoardSize(int size) {
    return size < kMinBoardSize ? kMinBoardSize : size > kMaxBoardSize ? kMaxBoardSize : size;
}
