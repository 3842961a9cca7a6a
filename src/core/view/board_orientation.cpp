/*
 * Maps cells of a turned or mirrored board to grid points with one linear rule: a corner origin
 * plus a column step and a row step, which come from one table shared by the functions here.
 */
#include "core/view/board_orientation.h"

namespace {

struct Orientation {
    int corner;  // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    int columnStep;
    int rowStep;
};

constexpr Orientation kOrientations[kOrientationCount] = {
    {0, 1, 20}, {0, 20, 1}, {1, -1, 20}, {1, 20, -1}, {2, 1, -20}, {2, -20, 1}, {3, -1, -20}, {3, -20, -1},
};

}  // namespace

Point OrientationOrigin(int orientation, int size) {
    switch (kOrientations[orientation & 7].corner) {
        // On a 19-line board the four origins are the corner points 1, 19, 361 and 379.
        case 0: return 1;
        case 1: return size;
        case 2: return kBoardGridWidth * size - 19;
        default: return (kBoardGridWidth + 1) * size - 20;
    }
}

int OrientationColumnStep(int orientation) { return kOrientations[orientation & 7].columnStep; }

int OrientationRowStep(int orientation) { return kOrientations[orientation & 7].rowStep; }

int InverseOrientation(int orientation) {
    const int swap = orientation & 8;
    switch (orientation & 7) {
        case 3: return 5 | swap;
        case 5: return 3 | swap;
        default: return orientation;
    }
}

// Column and row are counted from 0 here. Orientation 3 on size 19 takes point 22 (column 2, row
// 2) to 19 + 1 * 20 + 1 * -1 = 38, column 18 of row 2.
Point OrientPoint(int orientation, int size, Point p) {
    const Orientation& o = kOrientations[orientation & 7];
    return OrientationOrigin(orientation, size) + (p % kBoardGridWidth - 1) * o.columnStep +
           (p / kBoardGridWidth) * o.rowStep;
}

int OrientationWithSteps(int columnStep, int rowStep) {
    for (int o = 0; o < kOrientationCount; ++o) {
        if (kOrientations[o].columnStep == columnStep && kOrientations[o].rowStep == rowStep) return o;
    }
    return -1;
}
