#pragma once
// Random local positions for the count's generated comparison, beside the families of
// fight_families.h, and their verdicts at the end of a game from the exhaustive solver.
// A box of points in a corner, on an edge or in the centre of the board, up to 14 of them
// empty, is closed in by walls of both colours (or of one) that live unconditionally, as
// a real position has them; stones of both colours stand at random on its other points.
// Every block there that does not touch its own wall is weak, and every one is judged.
// Everything is made from fixed seeds.
//
// The verdict, from the solver's answers on the box, a capture counting only for good (a
// capture answered at once by the recapture of more stones, a snapback, takes nothing, nor
// one whose stones around the block taken all fall to its side moving first after it):
//   1. A block that its opponent, moving first, does not capture (is not "taken") lives:
//      it has two eyes, a seki or a way out.
//   2. A taken block is enclosed when the points it reaches without crossing the
//      opponent's stones hold no stone of its own walls and border none of the opponent's:
//      it stands in the space of the opponent's weak blocks around it, its captors. It
//      lives when all of them are dead and is dead otherwise; it never races them.
//   3. Two taken blocks of the two colours that meet (side by side or across a liberty
//      they share), neither enclosed, race when each side, moving first, captures the
//      other's block for good and its own block stands after it (the other side moving
//      first then cannot capture it), and both or neither join their walls: a block beside
//      its walls across a liberty joins them when its side, moving first, saves it with the
//      other standing for good. Where one joins and the other cannot, the one that cannot
//      lives or dies with its opponent first, as the life and death of a group has it, and
//      the other is a stone of the opponent's in its space. The side to move after the
//      passes wins every race: its racers live, the other side's die. So two racers are
//      never both dead, never both alive; a side that wins whoever moves first (an eye
//      against none, more liberties) wins, as its block is not taken; in a seki, where
//      neither is taken, both live; and two fights apart from each other, or a block dead
//      whoever moves first, make no race.
//   4. Every other taken block is dead where a wall is among its takers (the opponent's
//      stones beside it or beside its liberties), and else follows them as an enclosed
//      block does: a block whose takers all die lives.
// Where enclosures form a ring (a block enclosed by blocks it encloses), the rule gives no
// single answer and the position is left out, with the reason.

#include <string>
#include <vector>

#include "count/fight_families.h"

namespace fightcheck {

// "corner", "edge", "centre".
const std::vector<std::string>& LocalPlaces();

// "corner 9x9 #": how the names of a place's positions on a board of that size begin.
std::string SetPrefix(const std::string& place, int boardSize);

// `count` positions of a place on a board of that size, in a fixed order: the same seed
// makes the same positions. The family of each is "box-" and the place, the defender
// kNone; the name, SetPrefix and the position's number, says the box and the walls beside
// it (rows from the top before the board is turned: 'X' 'O' '.' on the box, 'x' 'o' the
// walls), the walls' colours and the side to move.
std::vector<GeneratedFight> GenerateLocalPositions(const std::string& place, int boardSize, int count,
                                                   uint64_t seed);

// A weak block as the rule judged it.
struct JudgedBlock {
    std::vector<int> stones;
    int colour = kNone;
    // "stands" (not taken), "enclosed", "racer" or "taken".
    std::string role;
    bool dead = false;
    bool reachesWall = false;       // it reaches a wall of its own colour over empty points
    bool savedMovingFirst = false;  // taken, but its own side moving first saves it
};

struct LocalVerdict {
    Verdict verdict;
    std::string noVerdict;  // why the rule gives no single answer ("" when it gives one)
    std::vector<JudgedBlock> blocks;
    int weakBlocks[3] = {0, 0, 0};  // by colour
    bool race = false;              // some blocks race
};

// The stones a finished game counts dead, by the rule above. The solver must count
// captures for good (SolverOptions::lastingCaptures).
LocalVerdict JudgeLocalPosition(const GeneratedFight& position, ExhaustiveSolver& solver,
                                SolverMemo* memo = nullptr);

}  // namespace fightcheck
