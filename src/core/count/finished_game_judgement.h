#pragma once
// Which stones are dead at the end of a finished game, for its count, in Go's own terms:
// the region test (scoring.cpp) proposes dead stones by counting stones around empty
// regions; the stones that live on their own are set apart (sure_life.h); each group's eye
// spaces (eye_spaces.h) are read for their values (eye_space_value.h), which give the
// group its eyes (group_eyes.h); a group with fewer than two lives only by its race or a
// seki (capturing_race.h); and here the groups the region test proposes and those it
// leaves undecided are judged so, which gives the dead stones.

#include "core/base/point_set.h"

class GoBoard;

// area[0] and area[1]: Black's and White's areas after the region test, each holding the
// opponent stones it takes for dead; given: the areas before it (the user's marks), whose
// dead stones stay dead. On return each area holds the opponent's stones found dead.
void JudgeFinishedGame(GoBoard& board, PointSet area[2], const PointSet given[2]);

// How the counts of a thread decided, for the figures of the count's tests.
struct CountFigures {
    int lives = 0, dies = 0, unknown = 0;  // the reading's answers to the questions of eye spaces
    // The blocks decided by reading out the fight they stand in (small_fights.h).
    int byFight = 0;
    // The judgements of groups: by their spaces read (and the race or seki that follows),
    // by a space too large to read counted by its shape (and of those, groups whose spaces
    // all have at most kMostEmptySpaceRead points: a reading that could not tell), by a
    // large open area beside them, and by the life of the stones around them or of their
    // colour's in the same enclosure.
    int byReading = 0, byShape = 0, byShapeSmall = 0, byOpenGround = 0, byEnclosure = 0;
};

// The figures of this thread's counts since the last call, which starts them again.
CountFigures TakeCountFigures();
