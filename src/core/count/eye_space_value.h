#pragma once
// What an eye space is worth to its group, read out: the eyes it gives with the opponent
// moving first and with the group's side moving first. Each space is a small fight of its
// own, whatever the size of the group: its points, the opponent's stones in it, the
// blocks of the group around it (their liberties beyond it counted up to a few) and the
// weak blocks of the opponent beside those, with their liberties. One eye is worth what it
// is when the group has an eye elsewhere: the blocks that reach another space of the group
// are given one, and the space is read again.

#include <deque>
#include <vector>

#include "core/base/point_set.h"
#include "core/count/eye_spaces.h"
#include "core/count/life_and_death_reading.h"
#include "core/count/reading_budget.h"

class GoBoard;

// The largest space read, in empty points and in points with the opponent's stones.
constexpr int kMostEmptyPointsRead = 10;
constexpr int kMostSpacePointsRead = 24;
// Liberties beyond the space that count: more change nothing for a space of this size.
constexpr int kOutsideLibertiesRead = 4;
// Positions a question may look at, of those the count has left: the same answer on every
// machine, at a cost the count bears on the user's turn. Nearly every fight of a space
// ends far sooner.
constexpr int kReadingBudget = 20000;

struct SpaceValue {
    int attackerFirst = 0;  // 0, 1 or 2 (two eyes, or a seki)
    int defenderFirst = 0;
    bool read = false;      // false: the space is too large to read, the values mean nothing
};

// How many questions the reading answered which way, for the figures of a count.
struct ReadingTally {
    int lives = 0, dies = 0, unknown = 0;
};

// What the fight of an eye space is built from, beside the board.
struct SpaceFight {
    int color = 0;          // the group's: 0 Black, 1 White
    EyeSpace space;
    PointSet group;         // the group's stones: others of its colour are the attacker's to take
    PointSet eyed;          // the group's blocks that share an eye beyond the fight
    PointSet elsewhere;     // the group's other spaces, which that eye stands for: no liberties
    PointSet capturable;    // the opponent's stones found dead: read with their liberties
    int outsideLiberties = kOutsideLibertiesRead;
    // With the weak blocks beside the group, which it may take: the full fight. Without
    // them, the space's own: read where the full one is too large to tell.
    bool surroundings = true;
    int eyeLiberties = 1;  // the liberties the eye beyond gives the blocks of `eyed` in a race
};

// Builds the fight of an eye space: its points; the group's blocks around it, taken whole,
// with their liberties beyond it shared with another of them or with a weak block as
// points, the others counted up to `outsideLiberties`; and the opponent's blocks beside
// the group that it may capture, with their liberties: the capturable ones, and those with
// no more liberties than the group's block beside them that neither live whatever (`sure`)
// nor escape to open ground. False when it has more points than the reading takes.
bool BuildSpaceFight(const GoBoard& board, const SpaceFight& what, const PointSet sure[2], LocalFight& fight);

class EyeSpaceReader {
public:
    // The board stands as it is while the reader lives. sure: the stones of each colour
    // that live whatever. The readings spend the count's `budget`.
    EyeSpaceReader(const GoBoard& board, const PointSet sure[2], ReadingBudget& budget);

    // The value of `space`, an eye space of colour c among the spaces of its group
    // (`groupSpaces`, which hold it). capturable: as for SpaceFight. The eyes with the
    // group's side moving first are read only when asked (`defenderFirst`), else they are
    // taken as those moving second. Each question is read once for the reader's board.
    SpaceValue ValueOf(const EyeSpace& space, int c, const std::vector<EyeSpace>& groupSpaces,
                     const PointSet& capturable, bool defenderFirst);

    const ReadingTally& Tally() const { return m_tally; }

private:
    struct Known {
        PointSet points, eyed, capturable;
        int c;
        SpaceValue value;
        bool built, defenderFirstRead;
        LocalFight fights[2][2];  // with the surroundings, then without; alone, then with an eye
    };
    // The eyes the space gives with that side first; false when the reading cannot tell.
    bool Eyes(const Known& known, bool attackerFirst, int& eyes);
    ReadResult Read(const LocalFight& fight, bool attackerFirst);

    const GoBoard& m_board;
    ReadingBudget& m_budget;
    const PointSet m_sure[2];
    std::deque<Known> m_known;  // stays in place as it grows
    ReadingTally m_tally;
};
