#pragma once
// Star points (hoshi) of a board. Options 84 (9x9) and 85 (13x13) say how many those
// boards show: 4 the corner points, 9 also the side points, any other value (the
// defaults are 5 and 4) the corner points and the centre.

#include "core/board/point.h"

// Bit n set when line n (from 1) carries star points; the same lines for columns and rows.
unsigned StarPointLines(int size);
// Both the point's column and row are star lines, or the point is the centre of an odd
// board of size 5 or more that shows one.
bool IsStarPoint(int size, unsigned lines, Point point);
