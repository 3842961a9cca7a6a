#pragma once
// A fight of the count read on a few points of the board (life_and_death_reading.h): the
// points are laid out as the nodes of the fight, the group's blocks read whole, and what
// lies beyond them is summed up on them.

#include "core/base/point_set.h"
#include "core/count/life_and_death_reading.h"

class GoBoard;

// What a fight is made of.
struct FightPlan {
    int color = 0;          // the group's: 0 Black, 1 White
    PointSet targets;       // blocks of the group read whole: the capture of any kills it
    PointSet wholeBlocks;   // other blocks of the group's colour read whole: their capture is only a capture
    PointSet points;        // points read one by one: empty points and stones of either colour
    PointSet eyed;          // blocks of `targets` that share one eye beyond the fight
    int eyeLiberties = 1;   // the liberties that eye gives them in a race
    PointSet noLiberties;   // empty points beyond the fight that are no liberties: what the eye stands for
    PointSet groupSpaces;   // the group's other spaces: beside them no eye, and no ground of the attacker's
    PointSet group;         // the group's stones: others of its colour beyond the fight are the attacker's
    int outsideLiberties = 0;  // the most liberties beyond the fight a block of `targets` is given
};

// Lays out the fight. A block of `targets` or `wholeBlocks` keeps as a number its
// liberties beyond the points (up to outsideLiberties); it lives whatever where it holds
// stones of `sure` (the
// stones of each colour that live whatever). A point beside the group's stones beyond the
// fight, or beside what the eye stands for, is no eye; beside anything else (the
// attacker's stones and ground, and stones of the group's colour that are not the
// group's), the attacker's stones there cannot be captured. False when the fight has more
// nodes than the reading takes.
bool BuildFight(const GoBoard& board, const FightPlan& plan, const PointSet sure[2], LocalFight& fight);
