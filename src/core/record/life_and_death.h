#pragma once
// How the count of a finished game judges groups: the eyes a colour has in a region,
// whether the opponent can take a group's liberties without putting its own stones in
// atari, and the stones in seki. All on point sets of the board's size.

#include "core/base/point_set.h"

class GoBoard;

// The eyes of colour c (0 Black, 1 White) in the region: its parts of empty points, with
// the stones of `open` counted as empty, bordered by c's stones alone. A part of four
// points or more counts twice, two or three points once: where the opponent's stone at
// the middle of a space leaves one eye, the count's reading tells (this is the count
// where the reading cannot tell). A single point made false by the opponent's diagonal
// stones, or by diagonal points beside them, which it takes safely, counts for nothing,
// and so does a part of up to six points that holds the last liberty of a block beside
// it, where the opponent takes the block. Opponent stones of `open` in a part are taken
// first, c's stones filling their liberties there: the part is worth the room they leave.
// Counting stops at two; eyePoints, when given, gathers the parts counted.
int EyesIn(const GoBoard& board, const PointSet& region, int c, const PointSet& open, PointSet* eyePoints = nullptr);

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

// The blocks of `own` beside `group` (stones among `other`) that race it: none of them
// among `living` (stones of its colour that live on their own), each closed in by
// `other`: the part of the board it reaches without crossing stones of `other` holds
// no stones of `own` but the blocks joined to it by the liberties they share, in turn,
// and those have no more liberties than the group.
PointSet RacingBlocks(const PointSet& own, const PointSet& other, const PointSet& group, const PointSet& living,
                      int size);

// Whether the side whose stones are `own` takes `block` (stones among `other`) in atari
// at its last liberty without being taken back, and so lives there: the room the block
// leaves makes two eyes, or is an eye of two points or more that it shares with stones of
// `living`, which the opponent cannot fill.
bool TakingItLives(const PointSet& own, const PointSet& other, const PointSet& block, const PointSet& living,
                   int size);

// Whether the side whose stones are `own` can take every liberty of `group` (stones
// among `other`) but those in `eyes`, one move at a time. A move may capture (unless the
// capture leaves more than the new stone in atari, to be taken back), or leave its block
// two liberties, or gain two by running out along its last liberty; a move that only
// puts its own stones in atari is made only as a throw-in against a group without eyes,
// of at most three stones that the group would capture at a liberty of its own and then
// have at most three points of room. Filling, a capture that takes a part of the group
// leaves the rest to be taken. Against `racers` (RacingBlocks) the group races: the other
// side answers each move by filling their liberties, and the liberties are taken only if
// the attacker still wins, a capture of the group's stones winning; taking racers leaves
// the group an eye, and it wins when that makes two. A group whose
// liberties cannot all be taken cannot be captured: it lives, in seki when it has fewer
// than two eyes.
bool CanTakeLiberties(PointSet own, const PointSet& other, const PointSet& group, const PointSet& eyes,
                      const PointSet& racers, int size);

// The stones in seki among the live stones of both colours (live[0] Black, live[1]
// White): the blocks around empty points between the colours that neither side can fill
// (as a group's liberties are taken, above), and the blocks that have two eyes only by
// counting one that they share with a block in seki.
PointSet SekiStones(const GoBoard& board, const PointSet live[2]);
