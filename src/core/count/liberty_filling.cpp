#include "core/count/liberty_filling.h"

namespace {

// The points beside p.
PointSet PointOnly(Point p, int size) {
    PointSet single;
    single.Add(p);
    return PointSet::InitBorder(single, size);
}

}  // namespace

PointSet LibertiesAt(const PointSet& stones, Point p, const PointSet& empty, int size) {
    PointSet block;
    stones.ConnectedPart(p, size, block);
    return PointSet::InitBorder(block, size) & empty;
}

FillingMove TryFillingMove(const PointSet& own, const PointSet& other, Point p, int size, PointSet& after,
                           PointSet* taken) {
    after = own;
    after.Add(p);
    PointSet empty = PointSet::BoardMask(size) - after - other;
    PointSet captured;
    for (PointSet beside = PointOnly(p, size) & other; !beside.IsEmpty();) {
        PointSet block;
        other.ConnectedPart(beside.FirstPoint(), size, block);
        if ((PointSet::InitBorder(block, size) & empty).IsEmpty()) captured |= block;
        beside -= block;
    }
    if (taken) *taken = captured;
    // A capture that leaves a block of more than the new stone in atari is answered by
    // taking that block back; a ko is the capturer's, the other side having no threats
    // left in a finished game.
    if (!captured.IsEmpty()) {
        PointSet block;
        after.ConnectedPart(p, size, block);
        const PointSet liberties = PointSet::InitBorder(block, size) & (empty | captured);
        const bool takenBack = block.CountAtLeast(2) && liberties.CountEquals(1);
        return takenBack ? FillingMove::refused : FillingMove::captures;
    }
    // In atari, the block may still run out along its last liberty to open ground or to
    // stones of its own.
    for (PointSet liberties = LibertiesAt(after, p, empty, size); !liberties.CountAtLeast(2);
         liberties = LibertiesAt(after, p, empty, size)) {
        if (liberties.IsEmpty()) return FillingMove::refused;
        const Point last = liberties.FirstPoint();
        after.Add(last);
        empty.Remove(last);
    }
    return FillingMove::played;
}

bool CanFill(PointSet& own, const PointSet& other, PointSet& points, int size) {
    for (bool progress = true; progress && !points.IsEmpty();) {
        progress = false;
        for (PointSet rest = points; !rest.IsEmpty();) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            PointSet after;
            switch (TryFillingMove(own, other, p, size, after)) {
                case FillingMove::captures:
                    return true;
                case FillingMove::played:
                    own = after;
                    points -= own;
                    rest -= own;
                    progress = true;
                    break;
                case FillingMove::refused:
                    break;
            }
        }
    }
    return points.IsEmpty();
}

PointSet JoinedByLiberties(const PointSet& own, const PointSet& other, const PointSet& block, int size) {
    const PointSet empty = PointSet::BoardMask(size) - own - other;
    PointSet joined = block;
    for (;;) {
        const PointSet liberties = PointSet::InitBorder(joined, size) & empty;
        const PointSet grown = joined | own.PartsHolding(PointSet::InitBorder(liberties, size), size);
        if (grown == joined) return joined;
        joined = grown;
    }
}
