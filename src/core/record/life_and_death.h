#pragma once
// How the count of a finished game judges groups: the eyes a colour has in a region,
// whether the opponent can take a group's liberties without putting its own stones in
// atari, and the stones in seki. All on point sets of the board's size.

#include "core/base/point_set.h"

class GoBoard;

// The eyes of colour c (0 Black, 1 White) in the region: its parts of empty points, with
// the stones of `open` counted as empty, bordered by c's stones alone. A part of four
// points or more, the square of four aside, counts twice: it can make two eyes. A
// single point that the opponent's diagonal stones make false counts for nothing.
// Counting stops at two; eyePoints, when given, gathers the parts counted.
int EyesIn(const GoBoard& board, const PointSet& region, int c, const PointSet& open, PointSet* eyePoints = nullptr);

// The stones of colour c (0 Black, 1 White) that the opponent cannot capture even if c
// never answers: blocks with two eyes of their own, an eye being a region without c's
// stones, bordered by c's blocks that all live so, whose every empty point is a liberty
// of the block. Such a group lives, however large the opponent's area around it.
PointSet UnconditionallyAliveStones(const GoBoard& board, int c);

// Whether the side whose stones are `own` can take every liberty of `group` (stones
// among `other`) but those in `eyes`, one move at a time. A move may capture (unless the
// capture leaves more than the new stone in atari, to be taken back), or leave its block
// two liberties, or gain two by running out along its last liberty; a move that only
// puts its own stones in atari is made only as a throw-in against a group without eyes,
// of at most three stones that the group would capture at a liberty of its own and then
// have at most three points of room. Where the group's side closes in blocks of `own`
// beside the group, the group races them: the other side answers each move by filling
// their liberties, and the liberties are taken only if the attacker still wins. A group
// whose liberties cannot all be taken cannot be captured: it lives, in seki when it has
// fewer than two eyes.
bool CanTakeLiberties(PointSet own, const PointSet& other, const PointSet& group, const PointSet& eyes, int size);

// The stones in seki among the live stones of both colours (live[0] Black, live[1]
// White): the blocks around empty points between the colours that neither side can fill
// (as a group's liberties are taken, above), and the blocks that have two eyes only by
// counting one that they share with a block in seki.
PointSet SekiStones(const GoBoard& board, const PointSet live[2]);
