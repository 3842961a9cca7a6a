#pragma once
// Which stones are dead at the end of a finished game, for its count. The region test
// proposes dead stones by counting stones around empty regions; here the groups it
// proposes and the groups it leaves undecided are judged by their eyes and liberties.

#include "core/base/point_set.h"

class GoBoard;

// area[0] and area[1]: Black's and White's areas after the region test, each holding the
// opponent stones it takes for dead; given: the areas before it (the user's marks), whose
// dead stones stay dead. On return each area holds the opponent's stones found dead.
void JudgeFinishedGame(GoBoard& board, PointSet area[2], const PointSet given[2]);
