/*
 * Derives the star lines from the board size alone as one bit mask, which the point test reads for
 * column and row alike.
 */
#include "core/view/diagram_star_points.h"

namespace {

constexpr unsigned LineBit(int line) { return 1u << line; }

}  // namespace

unsigned DiagramStarPointLines(int size) {
    if (size < 8) return 0;
    if (size <= 9) {
        unsigned lines = LineBit(3) | LineBit(size - 2);
        if (size == 9) lines |= LineBit(5);
        return lines;
    }
    unsigned lines = LineBit(4) | LineBit(size - 3);
    if (size == 13 || (size > 14 && size % 2 == 1)) lines |= LineBit((size + 1) / 2);
    return lines;
}

bool DiagramIsStarPoint(int size, unsigned mask, Point point) {
    const int column = point % kBoardGridWidth;
    const int row = point / kBoardGridWidth + 1;
    if ((mask >> column & 1) != 0 && (mask >> row & 1) != 0) return true;
    // Sizes 5, 7 and 11 have no middle line in the mask, so their centre needs this separate test.
    const int centre = (size + 1) / 2;
    return size >= 5 && size % 2 == 1 && column == centre && row == centre;
}
