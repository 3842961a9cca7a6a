#pragma once
// Whether groups live at the end of a game, read out (life_and_death_reading.h), for one
// count: each question is read once, the count asking some again as it goes on.

#include <vector>

#include "core/base/point_set.h"
#include "core/record/life_and_death_reading.h"

class GoBoard;

class GroupReader {
public:
    // The board stands as it is while the reader lives.
    explicit GroupReader(const GoBoard& board);

    // The group of colour j (0 Black, 1 White) that the blocks `blocks` make with their
    // eyes (the parts of the empty points and of the opponent's stones in `open` that its
    // stones alone border, joining the blocks beside them) and their liberties: the
    // opponent first, can it capture the group's largest block? The eyes and the
    // liberties are the points read, and the blocks around that do not live whatever and
    // have few liberties with their own liberties, so that the group may capture them;
    // the ground beyond is the side's whose stones border it, but for `ownersGround`,
    // which is the opponent's. Unknown for an eye or a fight of more empty points than a
    // reading takes on.
    ReadResult ReadWithEyes(const PointSet& blocks, int j, const PointSet& open,
                            const PointSet& ownersGround = PointSet());

private:
    struct Question {
        PointSet blocks, open, ownersGround;
        int j;
        ReadResult answer;
    };
    ReadResult ReadAround(PointSet area, const PointSet& group, int j, const PointSet& ownersGround) const;
    ReadResult ReadGroupWithItsEyes(const PointSet& blocks, int j, const PointSet& open,
                                    const PointSet& ownersGround) const;

    const GoBoard& m_board;
    const PointSet m_sure[2];  // the stones of each colour that live whatever
    std::vector<Question> m_asked;
};
