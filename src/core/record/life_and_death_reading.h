#pragma once
// Reading life and death on a few points of the board, for the count of a finished game:
// whether the side that owns the ground around a group can capture it, the two sides
// playing it out on the points given, the owner first. Everything off those points stands
// as it is: the owner's stones there live, and so does its ground (an empty point there is
// no liberty of the group's side, and keeps the owner's stones beside it alive), but for
// the ground the problem gives the group's side or both sides; the group's side has only
// the stones it is told live. A ko is the side's that takes it first, neither side
// having threats left at the end of a game; kos taken in turn, which would go on for
// ever, leave the group standing.
// The reading is bounded by a number of positions looked at, never by time: the same
// question gets the same answer every time.

#include "core/base/point_set.h"

struct LifeAndDeathProblem {
    PointSet stones[2];  // the black and the white stones of the position
    int defender = 0;    // the colour of the group read: 0 Black, 1 White
    // The group: its side's stones whose capture, of any of them, kills it. All in area.
    PointSet target;
    // The points where either side may play: empty points, or stones of either colour
    // that may be captured there.
    PointSet area;
    // Stones of the group's side off the area that cannot be captured: a block that
    // reaches them lives.
    PointSet defenderSafe;
    // Empty points off the area that are the group's side's ground, or open to both
    // sides: a block of that side (of either) that reaches them lives.
    PointSet defenderGround;
    PointSet sharedGround;
    int size = 19;
};

enum class ReadResult { lives, dies, unknown };

// With the owner of the ground to move: dies when it captures a stone of the target
// whatever the group's side answers, lives when it cannot (two eyes, or a seki), unknown
// when the reading would look at more than nodeBudget positions or the rectangle around
// the problem's points, one column wider, holds more than 256 points.
ReadResult ReadLifeAndDeath(const LifeAndDeathProblem& problem, int nodeBudget);
