/*
 * Checks by row and column arithmetic whether a straight step stays inside the board.
 */
#include "core/board/point.h"

bool StepStaysOnBoard(Point p, int steps, int direction, int size) {
    switch (direction) {
    case kRight: return p % kBoardGridWidth + steps <= size;
    // Rows count from 0 but columns from 1, hence the extra 1 here.
    case kDown: return p / kBoardGridWidth + steps + 1 <= size;
    case kUp: return p / kBoardGridWidth >= steps;
    case kLeft: return p % kBoardGridWidth > steps;
    default: return false;
    }
}
