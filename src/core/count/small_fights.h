#pragma once
// The fights between settled stones (settled_stones.h), read out whole where they are
// small: every point between the settled stones of both colours that touches a block not
// settled, with the settled blocks around as stones that cannot be taken. Each block of
// the fight is read with its opponent moving first, the stones of the whole fight in
// play: its space, the stones inside it and beside it, and every liberty it has.
//
// The convention of a finished game: a block that its opponent, moving first, captures is
// dead, where the capture lasts (not by stones that all fall in turn); a ko goes to whoever
// takes it first. A block whose only captors are found dead lives. Two blocks that each
// capture the other moving first, neither able to join its settled stones nor standing in
// the other's eye space, race: the side to move after the passes wins the race.

#include "core/base/point_set.h"
#include "core/count/eye_space_value.h"
#include "core/count/reading_budget.h"

class GoBoard;
struct SettledStones;

// Fights with more empty points than this, or more blocks to judge, are left to the
// count's other steps; a loose fight, of more than kFewFightBlocks blocks to judge, is
// read with fewer empty points.
constexpr int kMostFightEmptyPoints = 16;
constexpr int kMostLooseFightEmptyPoints = 12;
constexpr int kMostFightBlocks = 10;
// Positions the questions of a fight may look at together (a fight of more than
// kFewFightBlocks blocks to judge, kLooseFightBudget), of those the count has left
// (reading_budget.h); a question left open leaves its block to the count's other steps. A
// block that the blocks read before it left too little is read again beyond them, within
// the fights' budget.
constexpr int kFightBudget = 65000;
// Positions the fights of a count may look at together, of those the count has left: the
// rest is kept for the eye spaces of the groups they leave.
constexpr int kFightsBudget = 65000;
constexpr int kFewFightBlocks = 3;
constexpr int kLooseFightBudget = 32000;
// Positions the question whether a block taken is taken for good may look at: the capture
// must last, its captors standing after it. As many as the reading of whether the stones a
// race must keep stand after a capture: the two ask the same of the stones around it, and a
// block on the first line whose takers fall only after a long exchange needs them.
constexpr int kLastingCaptureBudget = 5000;
// The stones inside a large eye of the opponent's are read with the points of the eye up to
// this many steps from them.
constexpr int kInsideFightReach = 2;
// A string with at most this many liberties that no fight read is read with its group
// where the spaces the group closes in have at most kShortStringSpace points each, in at
// most kShortStringBudget positions a question.
constexpr int kShortLiberties = 2;
constexpr int kShortStringSpace = 14;
constexpr int kShortStringBudget = 5000;

struct FightJudgement {
    PointSet dead, alive;  // the stones decided, either colour
    int blocks = 0;        // how many blocks they make
    ReadingTally tally;
};

// toMove: the side to move after the passes, 0 Black or 1 White. taken: stones the
// players marked dead, read as empty points; living: the stones of each colour that live
// on their own (sure_life.h). The readings spend `budget`.
FightJudgement JudgeSmallFights(const GoBoard& board, const SettledStones& settled, const PointSet& taken,
                                const PointSet living[2], int toMove, ReadingBudget& budget);
