#pragma once
// Races at the end of a game: whether the side around a group without two eyes can take
// its liberties, against the blocks of its own that race the group; where it cannot, the
// group lives in seki.

#include "core/base/point_set.h"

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
// the attacker still wins, a capture of the group's stones winning (in an eye too, where
// the eye is the last liberty of a block of the group: an eye between blocks is none for
// a block with nothing else left); taking racers leaves the group an eye, and it wins when
// that makes two. A group whose liberties cannot all be taken cannot be captured: it
// lives, in seki when it has fewer than two eyes.
bool CanTakeLiberties(PointSet own, const PointSet& other, const PointSet& group, const PointSet& eyes,
                      const PointSet& racers, int size);
