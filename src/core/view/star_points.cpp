/*
 * Chooses which board lines carry star points, as a bit mask from StarPointLines, and tests single
 * points against it. The centre of boards such as 5, 7 or 11 never enters the mask, so IsStarPoint
 * tests it apart.
 */
#include "core/view/star_points.h"

#include "core/settings/options.h"

namespace {

constexpr unsigned LineBit(int line) { return 1u << line; }

}  // namespace

unsigned StarPointLines(int size) {
    if (size < 8) return 0;
    if (size <= 9) {
        unsigned lines = LineBit(3) | LineBit(size - 2);
        if (size == 9 && GetIntOption(kOptHoshiOn9x9) == 9) lines |= LineBit(5);
        return lines;
    }
    unsigned lines = LineBit(4) | LineBit(size - 3);
    const bool centre = (size % 2 == 1 && size > 14) || (size == 13 && GetIntOption(kOptHoshiOn13x13) == 9);
    if (centre) lines |= LineBit((size + 1) / 2);
    return lines;
}

bool IsStarPoint(int size, unsigned lines, Point point) {
    const int column = point % kBoardGridWidth;
    const int row = point / kBoardGridWidth + 1;
    if ((lines >> column & 1) != 0 && (lines >> row & 1) != 0) return true;
    if (size < 5 || size % 2 == 0) return false;
    const int centre = (size + 1) / 2;
    if (column != centre || row != centre) return false;
    if (size == 9) return GetIntOption(kOptHoshiOn9x9) != 4;
    if (size == 13) return GetIntOption(kOptHoshiOn13x13) != 4;
    return true;
}
