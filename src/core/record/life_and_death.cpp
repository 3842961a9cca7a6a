#include "core/record/life_and_death.h"

#include <algorithm>
#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/record/empty_space_value.h"

namespace {

PointSet Neighbours(Point p, int size);

int ShapeValue(const PointSet& part, const PointSet& enemy, int size, bool read = true);

// What an eye part of colour c is worth by its shape (ShapeValue): 1 for an eye, 2 for
// room for two; 0 for a false eye, or for a part of up to six points that holds the last
// liberty of a block beside it. Opponent stones in it are taken first, and c's stones
// take their liberties there to take them: a group whose room holds the opponent's
// stones has the room they leave.
int EyeValue(const GoBoard& board, const PointSet& part, int c, const PointSet& open, bool read = true) {
    const int size = board.boardSize;
    const PointSet inside = part & board.stones[1 - c];
    const PointSet enemy = board.stones[1 - c] - open;
    const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
    if (part.CountAtMost(6)) {
        // The opponent takes that block there and spoils the shape.
        const PointSet own = board.stones[c] - open;
        for (PointSet beside = PointSet::InitBorder(part, size) & own; !beside.IsEmpty();) {
            PointSet block;
            own.ConnectedPart(beside.FirstPoint(), size, block);
            beside -= block;
            const PointSet liberties = PointSet::InitBorder(block, size) & empty;
            if (liberties.CountEquals(1) && part.Includes(liberties)) return 0;
        }
    }
    // A diagonal point beside the opponent's stones is the opponent's to take: eyes
    // between separate stones whose gaps it reaches are false.
    const PointSet reach = enemy | (empty & PointSet::InitBorder(enemy, size));
    if (inside.IsEmpty()) return ShapeValue(part, reach, size, read);
    const PointSet filled = PointSet::InitBorder(inside, size) & empty & part;
    int value = 0;
    ConnectedPartIterator parts;
    for (parts.Init(part - filled, size); parts.WordIndex() < PointSet::kWordCount && value < 2; parts.Advance()) {
        value += ShapeValue(parts.Current(), reach, size, read);
    }
    return std::min(value, 2);
}

// What an eye part is worth by its shape, among the opponent's stones `enemy`.
int ShapeValue(const PointSet& part, const PointSet& enemy, int size, bool read) {
    const int count = part.Count();
    const Point first = part.FirstPoint();
    if (count == 1) {
        // A false eye: two diagonal points of the opponent, or one at the edge.
        const PointSet& mask = PointSet::BoardMask(size);
        int onBoard = 0, taken = 0;
        for (int offset : {-kBoardGridWidth - 1, -kBoardGridWidth + 1, kBoardGridWidth - 1, kBoardGridWidth + 1}) {
            const Point q = Point(first + offset);
            if (q < 0 || q >= PointSet::kWordCount * 32 || !mask.Contains(q)) continue;
            ++onBoard;
            if (enemy.Contains(q)) ++taken;
        }
        if (taken >= 2 || (onBoard < 4 && taken >= 1)) return 0;
    }
    // A space of four points or more is worth two where the opponent, moving first at
    // its vital point, cannot leave it one: read out.
    return count < 4 ? 1 : !read || EmptySpaceMakesTwoEyes(part, size) ? 2 : 1;
}

PointSet Neighbours(Point p, int size) {
    PointSet single;
    single.Add(p);
    return PointSet::InitBorder(single, size);
}

// The liberties of the block of `stones` at p among the points of `empty`.
PointSet LibertiesAt(const PointSet& stones, Point p, const PointSet& empty, int size) {
    PointSet block;
    stones.ConnectedPart(p, size, block);
    return PointSet::InitBorder(block, size) & empty;
}

enum class Move { refused, played, captures };

// A stone of the side with `own` at the empty point p, against `other`. Played, `after`
// holds `own` with the stones the move took: p, and those it ran out along; a capture
// puts the stones taken into `taken`, when given.
Move TryMove(const PointSet& own, const PointSet& other, Point p, int size, PointSet& after,
             PointSet* taken = nullptr) {
    after = own;
    after.Add(p);
    PointSet empty = PointSet::BoardMask(size) - after - other;
    PointSet captured;
    for (PointSet beside = Neighbours(p, size) & other; !beside.IsEmpty();) {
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
        return takenBack ? Move::refused : Move::captures;
    }
    // In atari, the block may still run out along its last liberty to open ground or to
    // stones of its own.
    for (PointSet liberties = LibertiesAt(after, p, empty, size); !liberties.CountAtLeast(2);
         liberties = LibertiesAt(after, p, empty, size)) {
        if (liberties.IsEmpty()) return Move::refused;
        const Point last = liberties.FirstPoint();
        after.Add(last);
        empty.Remove(last);
    }
    return Move::played;
}

// Whether the side with `own` can play on every point of `points`, in any order, each
// move capturing (which ends the filling) or safe from atari (TryMove). `own` and
// `points` come back as far as the filling got.
bool CanFill(PointSet& own, const PointSet& other, PointSet& points, int size) {
    for (bool progress = true; progress && !points.IsEmpty();) {
        progress = false;
        for (PointSet rest = points; !rest.IsEmpty();) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            PointSet after;
            switch (TryMove(own, other, p, size, after)) {
                case Move::captures:
                    return true;
                case Move::played:
                    own = after;
                    points -= own;
                    rest -= own;
                    progress = true;
                    break;
                case Move::refused:
                    break;
            }
        }
    }
    return points.IsEmpty();
}

// A group of colour c as its eyes join it: blocks that border the same eye, and what
// their eyes are worth, at most 2.
struct EyeGroup {
    PointSet stones;
    int value = 0;
};

// The groups of the stones `stones` of colour c. An eye is a part of the empty points
// and the points of `open` (opponent stones taken for dead) whose border holds only
// stones of `stones`; the blocks it borders are one group. A block that borders no eye
// is a group of its own. Opponent stones of `unfalse` make no eye false.
std::vector<EyeGroup> EyeGroupsOf(const GoBoard& board, int c, const PointSet& stones, const PointSet& open,
                                  const PointSet& unfalse = PointSet()) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    std::vector<EyeGroup> groups;
    for (PointSet rest = stones; !rest.IsEmpty();) {
        EyeGroup group;
        stones.ConnectedPart(rest.FirstPoint(), size, group.stones);
        rest -= group.stones;
        groups.push_back(group);
    }
    const PointSet candidates = (mask - board.stones[0] - board.stones[1]) | (open & mask);
    ConnectedPartIterator parts;
    for (parts.Init(candidates, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
        const PointSet& part = parts.Current();
        const PointSet border = PointSet::InitBorder(part, size);
        if (border.IsEmpty() || !stones.Includes(border)) continue;
        const int value = EyeValue(board, part, c, open | unfalse, false);  // EXPERIMENT
        if (value == 0) continue;
        // The groups it borders become the first of them.
        EyeGroup* joined = nullptr;
        for (EyeGroup& group : groups) {
            if (!group.stones.Overlaps(border)) continue;
            if (joined == nullptr) {
                joined = &group;
                continue;
            }
            joined->stones |= group.stones;
            joined->value += group.value;
            group = EyeGroup();
        }
        joined->value = std::min(2, joined->value + value);
    }
    std::vector<EyeGroup> joinedGroups;
    for (EyeGroup& group : groups) {
        if (group.stones.IsEmpty()) continue;
        group.value = std::min(2, group.value);
        joinedGroups.push_back(group);
    }
    return joinedGroups;
}

// The blocks of `own` joined to `block` by the liberties they share, in turn, on a board
// of `own` and `other`.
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

}  // namespace

int EyesIn(const GoBoard& board, const PointSet& region, int c, const PointSet& open, PointSet* eyePoints) {
    const int size = board.boardSize;
    const PointSet empty = (region - (board.stones[0] | board.stones[1])) | (region & open);
    int eyes = 0;
    ConnectedPartIterator parts;
    for (parts.Init(empty, size); parts.WordIndex() < PointSet::kWordCount && eyes < 2; parts.Advance()) {
        const PointSet& part = parts.Current();
        if (!(board.stones[c] - open).Includes(PointSet::InitBorder(part, size))) continue;
        const int value = EyeValue(board, part, c, open);
        if (value == 0) continue;
        eyes += value;
        if (eyePoints) *eyePoints |= part;
    }
    return eyes;
}

void FindSureLife(const GoBoard& board, const PointSet& certain, const PointSet& proposed, PointSet alive[2],
                  PointSet& hopeless) {
    const int size = board.boardSize;
    const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
    hopeless = certain;
    for (int c = 0; c < 2; ++c) alive[c] = UnconditionallyAliveStones(board, c) - certain;
    std::vector<EyeGroup> groups[2];
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < 2; ++c) {
            groups[c] = EyeGroupsOf(board, c, board.stones[c] - hopeless, board.stones[1 - c] & hopeless);
            for (const EyeGroup& group : groups[c]) {
                if (group.value < 2 || alive[c].Includes(group.stones)) continue;
                alive[c] |= group.stones;
                changed = true;
            }
        }
        for (PointSet rest = proposed - hopeless - alive[0] - alive[1]; !rest.IsEmpty();) {
            const int j = board.stones[0].Contains(rest.FirstPoint()) ? 0 : 1;
            const int k = 1 - j;
            PointSet block;
            board.stones[j].ConnectedPart(rest.FirstPoint(), size, block);
            rest -= block;
            bool dies = true;
            for (const EyeGroup& group : groups[j]) {
                if (group.stones.Overlaps(block) && group.value > 0) dies = false;
            }
            const int liberties = (PointSet::InitBorder(block, size) & empty).Count();
            const PointSet opponent = board.stones[k] - hopeless;
            // The opponent blocks beside it, or when it touches none, those beside its
            // liberties.
            PointSet beside = PointSet::InitBorder(block, size) & opponent;
            if (beside.IsEmpty()) {
                beside = PointSet::InitBorder(PointSet::InitBorder(block, size) & empty, size) & opponent;
            }
            // Each lives so, has an eye among the blocks it shares liberties with (the block
            // making it no false eye), or has more liberties than the block, winning their
            // race moving second; but one whose liberties all lie in the block's enclosure
            // has only that room to live in, and needs room for two eyes there that no stone
            // of the block's colour touches.
            PointSet withEye;
            for (const EyeGroup& group : EyeGroupsOf(board, k, board.stones[k] - hopeless, board.stones[j] & hopeless,
                                                      block)) {
                if (group.value > 0) withEye |= group.stones;
            }
            PointSet region;
            (PointSet::BoardMask(size) - opponent).ConnectedPart(block.FirstPoint(), size, region);
            const PointSet inside = region & (board.stones[j] - hopeless);
            int room = 0;
            ConnectedPartIterator parts;
            for (parts.Init((region & empty) - PointSet::InitBorder(inside, size), size);
                 parts.WordIndex() < PointSet::kWordCount && room < 2; parts.Advance()) {
                room += EyeValue(board, parts.Current(), k, hopeless | inside, false);  // EXPERIMENT
            }
            while (dies && !beside.IsEmpty()) {
                PointSet other;
                opponent.ConnectedPart(beside.FirstPoint(), size, other);
                beside -= other;
                const PointSet otherLiberties = PointSet::InitBorder(other, size) & empty;
                // A block in atari beside it is the block's to capture, moving first.
                if (otherLiberties.CountEquals(1)) {
                    dies = false;
                    continue;
                }
                if (alive[k].Includes(other) ||
                    JoinedByLiberties(opponent, board.stones[j] - hopeless, other, size).Overlaps(withEye)) {
                    continue;
                }
                dies = region.Includes(otherLiberties)
                           ? room >= 2
                           : otherLiberties.CountAtLeast(liberties + 1);
            }
            if (!dies) continue;
            hopeless |= block;
            changed = true;
        }
    }
}

PointSet UnconditionallyAliveStones(const GoBoard& board, int c) {
    const int size = board.boardSize;
    const PointSet& own = board.stones[c];
    const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
    struct Block {
        PointSet stones, liberties;
        bool alive = true;
    };
    struct Region {
        PointSet points, border;
        bool eye = true;
    };
    std::vector<Block> blocks;
    for (PointSet rest = own; !rest.IsEmpty();) {
        Block block;
        own.ConnectedPart(rest.FirstPoint(), size, block.stones);
        rest -= block.stones;
        block.liberties = PointSet::InitBorder(block.stones, size) & empty;
        blocks.push_back(block);
    }
    std::vector<Region> regions;
    ConnectedPartIterator parts;
    for (parts.Init(PointSet::BoardMask(size) - own, size); parts.WordIndex() < PointSet::kWordCount;
         parts.Advance()) {
        Region region{parts.Current(), PointSet::InitBorder(parts.Current(), size)};
        if (!region.border.IsEmpty()) regions.push_back(region);
    }
    // Blocks without two eyes go, and with them the eyes they border, until none goes.
    for (bool changed = true; changed;) {
        changed = false;
        for (Block& block : blocks) {
            if (!block.alive) continue;
            int eyes = 0;
            for (const Region& region : regions) {
                if (region.eye && region.border.Overlaps(block.stones) &&
                    block.liberties.Includes(region.points & empty)) {
                    ++eyes;
                }
            }
            if (eyes >= 2) continue;
            block.alive = false;
            changed = true;
            for (Region& region : regions) region.eye = region.eye && !region.border.Overlaps(block.stones);
        }
    }
    PointSet alive;
    for (const Block& block : blocks) {
        if (block.alive) alive |= block.stones;
    }
    return alive;
}

namespace {

// Whether the side with `own` can take the liberties of `group` (stones among `other`)
// but those in `eyes`, each move safe from atari or capturing (TryMove). A capture that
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
            if (TryMove(own, other, p, size, after, &taken) == Move::refused) continue;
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
            const Move move = TryMove(own, other, p, size, after, &taken);
            if (move == Move::refused) continue;
            if (move == Move::captures && taken.Overlaps(group)) return true;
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
                const Move move = TryMove(other, own, q, size, after, &taken);
                if (move == Move::refused) continue;
                other = after;
                answered = true;
                if (move == Move::captures) {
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
    if (TryMove(own, other, liberties.FirstPoint(), size, after, &taken) != Move::captures) return false;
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

PointSet SekiStones(const GoBoard& board, const PointSet live[2]) {
    const int size = board.boardSize;
    const PointSet empty = PointSet::BoardMask(size) - live[0] - live[1];
    const PointSet open = (board.stones[0] | board.stones[1]) - live[0] - live[1];
    PointSet seki;
    ConnectedPartIterator parts;
    for (parts.Init(empty, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
        const PointSet& region = parts.Current();
        const PointSet border = PointSet::InitBorder(region, size);
        if (!border.Overlaps(live[0]) || !border.Overlaps(live[1])) continue;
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
