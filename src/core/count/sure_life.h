#pragma once
// The stones that live on their own at the end of a game, and the stones the region test
// took for dead that die whatever eyes they leave: the count's first estimates, before
// it reads the groups out.

#include "core/base/point_set.h"

class GoBoard;

// The stones of colour c (0 Black, 1 White) that the opponent cannot capture even if c
// never answers: blocks with two eyes of their own, an eye being a region without c's
// stones, bordered by c's blocks that all live so, whose every empty point is a liberty
// of the block. Such a group lives, however large the opponent's area around it.
PointSet UnconditionallyAliveStones(const GoBoard& board, int c);

// The stones that live on their own and the stones that die whatever eyes they leave.
// alive[c] (c 0 Black, 1 White): the unconditionally alive stones, and the groups whose
// blocks share eyes worth two, made of empty points and of opponent stones in
// `hopeless`. hopeless: the stones of `certain`, and the blocks of `proposed` (stones a
// count takes for dead) without an eye, beside which (or, touching none, beside whose
// liberties) no opponent block is in atari, and every one lives so, or has an eye among
// the blocks it shares liberties with, or has more liberties than the block; one whose
// liberties all lie in the block's enclosure needs room for two eyes there that no stone
// of the block's colour touches. The opponent wins their race even moving second.
// Found in turns until nothing changes.
void FindSureLife(const GoBoard& board, const PointSet& certain, const PointSet& proposed, PointSet alive[2],
                  PointSet& hopeless);
