#pragma once
// The eyes of a group at the end of a game, read space by space (eye_space_value.h), for
// one count: each space is read once, the count asking some again as it goes on.

#include <vector>

#include "core/base/point_set.h"
#include "core/record/eye_space_value.h"

class GoBoard;

// What a group's eye spaces give it with the opponent moving first.
struct GroupEyes {
    bool twoEyes = false;
    bool fallback = false;  // a space too large to read counted by its shape
    PointSet eyes;          // the points of the spaces that give it an eye
    PointSet group;         // the blocks asked for, and the blocks their spaces join
};

class GroupReader {
public:
    // The board stands as it is while the reader lives.
    explicit GroupReader(const GoBoard& board);

    // The eyes of the group of colour j (0 Black, 1 White) that the blocks `blocks` make
    // with their eye spaces (the parts of the empty points and of the opponent's stones in
    // `open` that its stones alone border): two when the spaces' values, read with the
    // opponent first, sum to two. A space too large to read counts by its shape (EyesIn),
    // the stones of `emptyForShape` in it counting as empty.
    GroupEyes EyesOf(const PointSet& blocks, int j, const PointSet& open, const PointSet& emptyForShape);

    // The race of a group without two eyes (`eyes`, as EyesOf gave them) with the
    // opponent's blocks beside it that its colour closes in, read with all they reach, the
    // opponent first: lives when the group takes them, or neither side can fill the
    // liberties they share (a seki); dies when the opponent captures it; unknown when a
    // space of the group is too large to read, or the fight too large.
    ReadResult RaceOf(const GroupEyes& eyes, int j, const PointSet& open);

    const ReadingTally& Tally() const { return m_spaces.Tally(); }

private:
    const GoBoard& m_board;
    const PointSet m_sure[2];  // the stones of each colour that live whatever
    EyeSpaceReader m_spaces;
};
