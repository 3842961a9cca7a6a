#pragma once
// The eye spaces of a group at the end of a game: the parts of the board that its stones
// alone close in, with the opponent's stones in them, and the blocks that those spaces
// join into one group. A space's value is read elsewhere (eye_space_value.h).

#include <vector>

#include "core/base/point_set.h"

class GoBoard;

struct EyeSpace {
    PointSet points;  // its empty points and the opponent's stones in it
    PointSet blocks;  // the blocks of the group's colour around it, whole
};

// The eye spaces of colour c (0 Black, 1 White) beside the stones `stones` (c's stones):
// the parts of the empty points and of the opponent's stones in `inside` that only c's
// stones border, each with the blocks around it.
std::vector<EyeSpace> EyeSpacesBeside(const GoBoard& board, int c, const PointSet& stones, const PointSet& inside);

// The most points of an eye space holding opponent stones that joins the blocks around it.
constexpr int kMostLinkingPoints = 14;

// The group of colour c that the blocks `blocks` make with their eye spaces: the blocks,
// and in turn every block of c beside an eye space of the group, but for a space larger
// than kMostLinkingPoints that holds opponent stones. spaces: the group's eye spaces.
PointSet GroupWithItsEyes(const GoBoard& board, int c, const PointSet& blocks, const PointSet& inside,
                          std::vector<EyeSpace>& spaces);
