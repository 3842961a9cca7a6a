#pragma once
// The count of a finished game against the exhaustive solver's verdicts: the count's dead
// stones on a generated position, a diagram of both side by side, and the figures of a run.

#include <cstdint>
#include <string>
#include <vector>

#include "count/fight_families.h"

namespace fightcheck {

// The solver's limits in the comparisons: the positions its search reads for one question,
// and the most its proof-number search reads after it where the search gave up.
inline constexpr SolverOptions kComparisonSolverOptions{true, true, true, true, 200000, 3000000};

struct Tally {
    int positions = 0, agree = 0, disagree = 0, listed = 0, undecided = 0;
    int leftOut = 0;  // positions the oracle's rule gives no single verdict
    uint64_t nodes = 0;
    double solverSeconds = 0, countSeconds = 0;

    void Add(const Tally& o) {
        positions += o.positions;
        agree += o.agree;
        disagree += o.disagree;
        listed += o.listed;
        undecided += o.undecided;
        leftOut += o.leftOut;
        nodes += o.nodes;
        solverSeconds += o.solverSeconds;
        countSeconds += o.countSeconds;
    }
    std::string Line(const std::string& what) const;
};

// The count's dead stones once the game has ended by two passes with the position's side
// to move (the board modules started, the tree's properties registered).
std::vector<bool> CountedDead(const GeneratedFight& position);

// "C3 D4" for the dead points, "none" when there are none.
std::string DeadText(const std::vector<bool>& dead, int size);

// The fight and a margin of two around it, twice: the solver's dead stones in lowercase on
// the left, the count's on the right; ',' an empty point outside the fight.
std::string SideBySide(const GeneratedFight& fight, const std::vector<bool>& solver, const std::vector<bool>& count);

}  // namespace fightcheck
