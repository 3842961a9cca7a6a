#pragma once
// The stones that the count takes as settled before it reads the fights between them:
// the blocks that live whatever the opponent plays, an eye being either a region whose
// every empty point is a liberty of the block (unconditional life) or a closed region
// too large to read, which gives two. What lies between settled stones is read out as
// fights of their own (small_fights.h).

#include "core/base/point_set.h"

class GoBoard;

// A closed region of at least this many empty points holds two eyes whatever the
// opponent plays in it: one more than the count reads as one space.
constexpr int kSettledRegionPoints = 11;

struct SettledStones {
    PointSet stones[2];   // by colour (0 Black, 1 White)
    PointSet regions[2];  // the eyes they own, with the opponent's stones inside: nobody's fight
};

// The settled stones of both colours. A large region counts for a block beside it only
// when the block has two liberties or more there, and only while every block around it
// stays settled; its opponent stones must be among `deadInside`, the stones the region
// test takes for dead, or it counts for nobody. Stones of `taken` (marked dead by the
// players) count as empty points.
SettledStones FindSettledStones(const GoBoard& board, const PointSet& deadInside, const PointSet& taken);
