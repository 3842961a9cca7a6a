#pragma once
// Groups in seki at the end of a game, for the count: their eyes and the points between
// them are nobody's.

#include "core/base/point_set.h"

class GoBoard;

// The stones in seki among the live stones of both colours (live[0] Black, live[1]
// White): the blocks around empty points between the colours that neither side can fill
// (CanFill), and the blocks that have two eyes only by
// counting one that they share with a block in seki.
PointSet SekiStones(const GoBoard& board, const PointSet live[2]);
