/*
 * Finds the regions that one colour alone walls in, and grows a group of blocks through them. A
 * flood fill over empty points and the opponent's stones in `inside` gives each region. The group
 * then spreads in rounds: regions beside the newest blocks bring in further blocks, until a round
 * adds none.
 */
#include "core/count/eye_spaces.h"

#include "core/board/go_board.h"

std::vector<EyeSpace> EyeSpacesBeside(const GoBoard& board, int c, const PointSet& stones, const PointSet& inside) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet candidates = (mask - board.stones[0] - board.stones[1]) | (inside & board.stones[1 - c]);
    std::vector<EyeSpace> spaces;
    for (PointSet rest = PointSet::InitBorder(stones, size) & candidates; !rest.IsEmpty();) {
        EyeSpace space;
        candidates.ConnectedPart(rest.FirstPoint(), size, space.points);
        rest -= space.points;
        const PointSet border = PointSet::InitBorder(space.points, size);
        // The part is maximal, so its border can hold only c's stones or opponent stones outside
        // `inside`; one of the latter rejects it.
        if (!board.stones[c].Includes(border)) continue;
        space.blocks = board.stones[c].PartsHolding(border, size);
        spaces.push_back(space);
    }
    return spaces;
}

PointSet GroupWithItsEyes(const GoBoard& board, int c, const PointSet& blocks, const PointSet& inside,
                          std::vector<EyeSpace>& spaces) {
    const int size = board.boardSize;
    PointSet group = board.stones[c].PartsHolding(blocks, size), seen;
    spaces.clear();
    for (PointSet fresh = group; !fresh.IsEmpty();) {
        PointSet grown;
        for (EyeSpace& space : EyeSpacesBeside(board, c, fresh, inside)) {
            // A space touching blocks of two rounds turns up in both; it is listed once.
            if (seen.Overlaps(space.points)) continue;
            seen |= space.points;
            // A large part of the board that holds the opponent's stones is no link: the
            // blocks around it are one group only where they have it to themselves.
            if (!space.points.CountAtLeast(kMostLinkingPoints + 1) || !space.points.Overlaps(inside)) {
                // With 15 points, an empty space still links, but one overlapping `inside` is only
                // listed. Removing `group` leaves just new blocks, so the rounds end.
                grown |= space.blocks - group;
            }
            spaces.push_back(space);
        }
        group |= grown;
        fresh = grown;
    }
    return group;
}
