#include "core/tree/board_transform.h"

namespace {

struct Symmetry {
    int originKind;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right corner
    int columnStep;
    int rowStep;
};

constexpr Symmetry kSymmetries[8] = {
    {0, 1, 20}, {0, 20, 1}, {1, -1, 20}, {1, 20, -1}, {2, 1, -20}, {2, -20, 1}, {3, -1, -20}, {3, -20, -1},
};

// The range of (line index) x step over the board, seen from the origin's row r0 and
// column c0.
void RangeOfStep(int step, int r0, int c0, int n, int& low, int& high) {
    switch (step) {
        case -20: low = r0 - (n - 1); high = r0; break;
        case 1: low = -c0; high = (n - 1) - c0; break;
        case 20: low = -r0; high = (n - 1) - r0; break;
        default: low = c0 - (n - 1); high = c0; break;  // -1
    }
}

}  // namespace

BoardTransform BoardTransform::Rotation(int index, int boardSize) {
    const Symmetry& s = kSymmetries[((index % 8) + 8) % 8];
    const int n = boardSize;
    const Point corners[4] = {1, n, 20 * n - 19, 21 * n - 20};
    BoardTransform t;
    t.origin = corners[s.originKind];
    t.columnStep = s.columnStep;
    t.rowStep = s.rowStep;
    t.boardSize = n;
    int r0 = t.origin / kBoardGridWidth;
    int c0 = t.origin % kBoardGridWidth - 1;
    RangeOfStep(t.columnStep, r0, c0, n, t.columnLow, t.columnHigh);
    RangeOfStep(t.rowStep, r0, c0, n, t.rowLow, t.rowHigh);
    return t;
}
