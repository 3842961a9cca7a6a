#pragma once
// The eyes of a group at the end of a game, from the values of its eye spaces
// (eye_space_value.h), for one count: each space is read once, the count asking some
// again as it goes on.

#include <vector>

#include "core/base/point_set.h"
#include "core/count/eye_space_value.h"
#include "core/count/reading_budget.h"

class GoBoard;

// What a group's eye spaces give it with the opponent moving first.
struct GroupEyes {
    bool twoEyes = false;
    bool shapeCounted = false;  // a space too large to read counted by its shape
    bool smallSpacesOnly = true;  // every space of the group has at most kMostEmptySpaceRead points
    PointSet eyes;              // the points of the spaces that give it an eye
    PointSet group;             // the blocks asked for, and the blocks their spaces join
};

class GroupEyesReader {
public:
    // The board stands as it is while the reader lives; its readings spend `budget`.
    GroupEyesReader(const GoBoard& board, ReadingBudget& budget);

    // The eyes of the group of colour j (0 Black, 1 White) that the blocks `blocks` make
    // with their eye spaces (the parts of the empty points and of the opponent's stones in
    // `open` that its stones alone border). The opponent moves first in the space where
    // that costs the group most, the group's side answers where moving first gains most:
    // two spaces of one eye, one of two, or one worth one and a half with another make two.
    // A space too large to read counts by its shape (EyesIn), the opponent's stones of
    // `emptyForShape` in it counting as empty. The opponent's stones of `taken`, judged dead
    // already, are read as taken: the group has its room where they stand.
    GroupEyes EyesOf(const PointSet& blocks, int j, const PointSet& open, const PointSet& emptyForShape,
                     const PointSet& taken = PointSet());

    const ReadingTally& Tally() const { return m_spaces.Tally(); }

private:
    const GoBoard& m_board;
    const PointSet m_sure[2];  // the stones of each colour that live whatever
    EyeSpaceReader m_spaces;
};
