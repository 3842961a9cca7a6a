/*
 * Finds live blocks whose eyes must not count, collecting them in one growing set. First, each
 * region that touches live stones of both colours and that neither can fill puts the blocks around
 * it in the set. Then the set spreads through eyes shared within a colour until a pass adds
 * nothing.
 */
#include "core/count/seki.h"

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"
#include "core/count/eye_shape.h"
#include "core/count/liberty_filling.h"

PointSet SekiStones(const GoBoard& board, const PointSet live[2]) {
    const int size = board.boardSize;
    // Dead stones are part of the regions here, so they neither divide a region nor border one.
    const PointSet empty = PointSet::BoardMask(size) - live[0] - live[1];
    const PointSet open = (board.stones[0] | board.stones[1]) - live[0] - live[1];
    PointSet seki;
    ConnectedPartIterator parts;
    for (parts.Init(empty, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
        const PointSet& region = parts.Current();
        const PointSet border = PointSet::InitBorder(region, size);
        if (!border.Overlaps(live[0]) || !border.Overlaps(live[1])) continue;
        // Each trial gets its own copies of the stones and the region, so the second starts from
        // the same position as the first.
        PointSet black = live[0], white = live[1], blackLeft = region, whiteLeft = region;
        if (CanFill(black, live[1], blackLeft, size) || CanFill(white, live[0], whiteLeft, size)) continue;
        for (int c = 0; c < 2; ++c) {
            for (PointSet beside = border & live[c]; !beside.IsEmpty();) {
                PointSet block;
                live[c].ConnectedPart(beside.FirstPoint(), size, block);
                seki |= block;
                beside -= block;
            }
        }
    }
    // A block whose second eye is shared with a block in seki falls with that block.
    for (bool grew = !seki.IsEmpty(); grew;) {
        grew = false;
        for (int c = 0; c < 2; ++c) {
            PointSet sharedEyes, ownEyes[2];
            // The eyes are sorted anew in each pass, since a block added in the last one can turn
            // a neighbour's own eye into a shared one.
            for (parts.Init(empty, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
                const PointSet& part = parts.Current();
                const PointSet border = PointSet::InitBorder(part, size);
                if (!live[c].Includes(border)) continue;
                if (border.Overlaps(seki)) {
                    sharedEyes |= part;
                } else if (const int value = EyeValue(board, part, c, open); value > 0) {
                    ownEyes[value - 1] |= part;
                }
            }
            if (sharedEyes.IsEmpty()) continue;
            for (PointSet rest = (live[c] - seki) & PointSet::InitBorder(sharedEyes, size); !rest.IsEmpty();) {
                PointSet block;
                live[c].ConnectedPart(rest.FirstPoint(), size, block);
                rest -= block;
                const PointSet beside = PointSet::InitBorder(block, size);
                // The shared eye adds nothing to this sum: one own eye of value 1 gives 1 and the
                // block falls, while one of value 2, or two of value 1, keep it out.
                int eyes = 0;
                for (int value = 0; value < 2; ++value) {
                    for (parts.Init(ownEyes[value], size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
                        if (parts.Current().Overlaps(beside)) eyes += value + 1;
                    }
                }
                if (eyes >= 2) continue;
                seki |= block;
                grew = true;
            }
        }
    }
    return seki;
}
