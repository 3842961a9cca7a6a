#include "core/count/capturing_race.h"

#include "core/count/eye_shape.h"
#include "core/count/liberty_filling.h"

namespace {

// Whether the side with `own` can take the liberties of `group` (stones among `other`)
// but those in `eyes`, each move safe from atari or capturing (TryFillingMove). A capture that
// takes part of the group leaves the rest to be taken; the whole group taken, or only
// its eyes left, it is taken. The sides' stones, the group and its liberties come back
// as far as the filling got.
// The points of `eyes` that are the last liberty of a block of `group` (stones among
// `other`): an eye shared by blocks is no eye for one that has nothing else left.
PointSet LastLibertiesInEyes(const PointSet& own, const PointSet& other, const PointSet& group, const PointSet& eyes,
                             int size) {
    PointSet found;
    for (PointSet rest = group; !rest.IsEmpty();) {
        PointSet block;
        other.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        const PointSet liberties = PointSet::InitBorder(block, size) - own - other;
        if (liberties.CountEquals(1) && eyes.Includes(liberties)) found |= liberties;
    }
    return found;
}

bool FillsGroup(PointSet& own, PointSet& other, PointSet& group, PointSet& left, const PointSet& eyes, int size) {
    for (;;) {
        group = other.PartsHolding(group, size);
        left = PointSet::InitBorder(group, size) - own - other - eyes;
        if (group.IsEmpty() || left.IsEmpty()) return true;
        bool played = false;
        for (PointSet rest = left; !rest.IsEmpty() && !played;) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            PointSet after, taken;
            if (TryFillingMove(own, other, p, size, after, &taken) == FillingMove::refused) continue;
            own = after;
            other -= taken;
            group -= taken;
            played = true;
        }
        if (!played) return false;
    }
}

// The race of the side with `own` to take the liberties of `group` (stones among
// `other`) but those in `eyes` against the blocks `racers` of its own that do not live
// on their own. The other side answers every move: it fills a liberty of the weakest
// racer, from outside the group first, and takes it when it can, which leaves the group
// an eye there. The attacker captures when it can, else fills the group's liberty that
// leaves its stones the most liberties. True when the liberties are taken (stones of the
// group captured, or only eyes left); false when the attacker has no move left or the
// group has two eyes. The sides' stones, the group and its liberties come back as far
// as the race got.
bool WinsRace(PointSet& own, PointSet& other, PointSet& group, PointSet& left, PointSet eyes,
              const PointSet& racers, int size) {
    const PointSet& mask = PointSet::BoardMask(size);
    for (;;) {
        group = other.PartsHolding(group, size);
        left = PointSet::InitBorder(group, size) - own - other - eyes;
        if (left.IsEmpty()) return true;
        // The attacker's move: a capture of the group's stones, which wins the race,
        // else the filling move that leaves its stones the most liberties.
        PointSet best, bestTaken;
        int bestLiberties = -1;
        for (PointSet rest = left | LastLibertiesInEyes(own, other, group, eyes, size); !rest.IsEmpty();) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            PointSet after, taken;
            const FillingMove move = TryFillingMove(own, other, p, size, after, &taken);
            if (move == FillingMove::refused) continue;
            if (move == FillingMove::captures && taken.Overlaps(group)) return true;
            const int liberties = LibertiesAt(after, p, mask - after - (other - taken), size).Count();
            if (liberties > bestLiberties) {
                bestLiberties = liberties;
                best = after;
                bestTaken = taken;
            }
        }
        if (bestLiberties < 0) return false;
        own = best;
        other -= bestTaken;
        // The defender's answer.
        const PointSet empty = mask - own - other;
        PointSet target;
        int fewest = 0;
        for (PointSet rest = own.PartsHolding(racers, size); !rest.IsEmpty();) {
            PointSet block;
            own.ConnectedPart(rest.FirstPoint(), size, block);
            rest -= block;
            const int liberties = (PointSet::InitBorder(block, size) & empty).Count();
            if (target.IsEmpty() || liberties < fewest) {
                target = block;
                fewest = liberties;
            }
        }
        const PointSet targetLiberties = PointSet::InitBorder(target, size) & empty;
        const PointSet groupLiberties = PointSet::InitBorder(group, size);
        for (const PointSet& points : {targetLiberties - groupLiberties, targetLiberties & groupLiberties}) {
            bool answered = false;
            for (PointSet rest = points; !rest.IsEmpty() && !answered;) {
                const Point q = rest.FirstPoint();
                rest.Remove(q);
                PointSet after, taken;
                const FillingMove move = TryFillingMove(other, own, q, size, after, &taken);
                if (move == FillingMove::refused) continue;
                other = after;
                answered = true;
                if (move == FillingMove::captures) {
                    // The stones taken leave the group an eye: with another, or room for
                    // two, it lives; else the race goes on, the eye left to it.
                    own -= taken;
                    const PointSet before = eyes;
                    eyes |= taken;
                    PointSet part;
                    eyes.ConnectedPart(taken.FirstPoint(), size, part);
                    if (ShapeValue(part, own, size) + ((before - part).IsEmpty() ? 0 : 1) >= 2) return false;
                }
            }
            if (answered) break;
        }
    }
}

}  // namespace

PointSet RacingBlocks(const PointSet& own, const PointSet& other, const PointSet& group, const PointSet& living,
                      int size) {
    const PointSet empty = PointSet::BoardMask(size) - own - other;
    const int groupLiberties = (PointSet::InitBorder(group, size) & empty).Count();
    PointSet racers;
    for (PointSet rest = own.PartsHolding(PointSet::InitBorder(group, size), size); !rest.IsEmpty();) {
        PointSet block, reach;
        own.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        if (block.Overlaps(living)) continue;
        (PointSet::BoardMask(size) - other).ConnectedPart(block.FirstPoint(), size, reach);
        const PointSet joined = JoinedByLiberties(own, other, block, size);
        const int joinedLiberties = (PointSet::InitBorder(joined, size) & empty).Count();
        if ((reach & own) == joined && !joined.Overlaps(living) && joinedLiberties <= groupLiberties) racers |= block;
    }
    return racers;
}

bool TakingItLives(const PointSet& own, const PointSet& other, const PointSet& block, const PointSet& living,
                   int size) {
    const PointSet liberties = PointSet::InitBorder(block, size) - own - other;
    if (!liberties.CountEquals(1)) return false;
    PointSet after, taken;
    if (TryFillingMove(own, other, liberties.FirstPoint(), size, after, &taken) != FillingMove::captures) return false;
    if (!taken.Includes(block)) return false;
    if (ShapeValue(block, other - taken, size) >= 2) return true;
    return block.CountAtLeast(2) && PointSet::InitBorder(block, size).Overlaps(living);
}

bool CanTakeLiberties(PointSet own, const PointSet& defender, const PointSet& group, const PointSet& eyes,
                      const PointSet& racers, int size) {
    PointSet other = defender, stones = group;
    PointSet left = PointSet::InitBorder(group, size) - own - other - eyes;
    if (racers.IsEmpty() ? FillsGroup(own, other, stones, left, eyes, size)
                         : WinsRace(own, other, stones, left, eyes, racers, size)) {
        return true;
    }
    if (!eyes.IsEmpty()) return false;
    // Without an eye, the group can be given a few stones to capture: a throw-in of at
    // most three stones that it takes at a liberty of its own leaves it too little room
    // for two eyes.
    const PointSet empty = PointSet::BoardMask(size) - own - other;
    const PointSet groupLiberties = PointSet::InitBorder(stones, size) & empty;
    for (PointSet rest = left; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        PointSet thrown = own;
        thrown.Add(p);
        PointSet block;
        thrown.ConnectedPart(p, size, block);
        PointSet liberties = PointSet::InitBorder(block, size) & empty;
        liberties.Remove(p);
        if (block.Count() > 3 || !liberties.CountEquals(1) || !groupLiberties.Includes(liberties)) continue;
        if ((block | (left - liberties)).CountAtMost(3)) return true;
    }
    return false;
}
