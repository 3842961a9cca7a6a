#pragma once
// A side group the count knows by its line: six stones or more in a row on the third line,
// the opponent's stones at both ends on that line, and the two lines below empty under
// them and two points past each end, live. The opponent's hane and descents at the ends
// leave them room for two eyes. That room runs along the side past the end stones, where no
// fight small enough to read reaches, so the count does not read such a group.

#include "core/base/point_set.h"

class GoBoard;

// Whether `block`, stones of colour c (0 Black, 1 White), is such a group.
bool LivesOnTheThirdLine(const GoBoard& board, const PointSet& block, int c);
