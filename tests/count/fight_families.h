#pragma once
// Families of small fights for the count's generated comparison, and their verdicts at the
// end of a game from the exhaustive solver. Life and death: a group around an eye space
// (enclosed spaces of many shapes, groups on the second and third lines over the first
// line), the attacker's stones inside and the group's outside liberties varied. Races and
// seki: two groups, each closed in by the other side's living stones. Each fight stands in
// a whole position whose other stones live unconditionally, alone or beside the areas of
// both colours; everything is made from fixed enumerations and seeds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "count/exhaustive_solver.h"

namespace fightcheck {

struct GeneratedFight {
    std::string family;     // one of FamilyNames()
    std::string place;      // "corner", "side" or "centre"
    std::string name;       // the fight's parameters; unique in its family
    bool embedded = false;  // beside both colours' areas rather than alone in the attacker's
    Position position;
    std::vector<bool> region;  // where the fight is played; every other stone lives
    int toMove = kBlack;       // whose turn it is after the two passes that ended the game
    int defender = kNone;      // life and death: the colour of the group; races: kNone
};

// "space-corner", "space-side", "space-centre", "second-line", "third-line", "race".
const std::vector<std::string>& FamilyNames();

// The fights of a family, in a fixed order.
std::vector<GeneratedFight> GenerateFamily(const std::string& family);

// What makes the fight an unfaithful question ("" when nothing): a stone outside the region
// that does not live unconditionally, a block without liberties, an empty point outside
// the region beside it, a region of more than 64 points.
std::string CheckGeneratedFight(const GeneratedFight& fight);

struct Verdict {
    std::vector<bool> dead;  // by point: a stone that is dead at the end of the game
    std::string why;         // the solver's answers behind it, in a few words
    uint64_t nodes = 0;
    bool decided = true;  // false when the solver's node limit cut a reading short
};

// The solver's answers by question, so that the same fight with the other side to move is
// not read again.
using SolverMemo = std::map<std::string, SolveResult>;

// The stones a finished game counts dead. Life and death: each block of the group is dead
// when the attacker moving first captures it; when the largest lives, each of the
// attacker's blocks in the region is dead when the group moving first captures it, and
// otherwise they all live. Races: X when Black moving first captures White's stones, Y
// when White moving first captures Black's; both, and the side to move wins; one, and
// that side's opponent dies; neither, and both live in seki.
Verdict JudgeFight(const GeneratedFight& fight, ExhaustiveSolver& solver, SolverMemo* memo = nullptr);

// "C3" for the point of a board of that size (columns without I, rows from the bottom).
std::string PointName(int index, int size);

}  // namespace fightcheck
