#pragma once
// Star points of an exported board diagram. Unlike the board view's star points they
// follow a fixed rule and read no option: the diagram looks the same for every user.

#include "core/board/point.h"

// Bit n set when line n (from 1) carries star points; the same lines for columns and rows.
unsigned DiagramStarPointLines(int size);
// Both the point's column and row are star lines, or the point is the centre of an odd
// board of size 5 or more.
bool DiagramIsStarPoint(int size, unsigned mask, Point point);
