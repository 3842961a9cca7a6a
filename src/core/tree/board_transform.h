#pragma once
// A board transformation: a point at row r and column k (both from 0) goes to
// origin + k x columnStep + r x rowStep. The steps are 1, -1, 20 or -20.

#include "core/board/point.h"

struct BoardTransform {
    Point origin = 1;
    int columnStep = 1;
    int rowStep = 20;
    int columnLow = 0;
    int columnHigh = 0;
    int rowLow = 0;
    int rowHigh = 0;
    int boardSize = 19;

    // Special points and points outside 1 to 379 stay as they are.
    Point Apply(Point p) const {
        if (p < 1 || p >= kPointTableSize) return p;
        return origin + (p % kBoardGridWidth - 1) * columnStep + (p / kBoardGridWidth) * rowStep;
    }

    // The eight symmetries of a board of the size, by index (taken modulo 8): 0 identity,
    // 1 mirror on the main diagonal, 2 mirror left-right, 3 turn 90 degrees clockwise,
    // 4 mirror top-bottom, 5 turn 90 degrees counter-clockwise, 6 turn 180 degrees,
    // 7 mirror on the other diagonal. 3 and 5 undo each other; the others undo themselves.
    static BoardTransform Rotation(int index, int boardSize);
};
