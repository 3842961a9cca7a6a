#pragma once
// Points of the diagram tests by column and row, both counted from 1 at the top left.

#include "core/board/point.h"

inline Point DiagramAt(int column, int row) { return kBoardGridWidth * (row - 1) + column; }
