#include "core/record/life_and_death.h"

#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"
#include "core/board/point.h"

namespace {

// What an eye part of colour c is worth: 2 for room for two eyes, 0 for a false eye.
int EyeValue(const GoBoard& board, const PointSet& part, int c, const PointSet& open) {
    const int count = part.Count();
    const Point first = part.FirstPoint();
    if (count == 1) {
        // A false eye: two diagonal points of the opponent, or one at the edge.
        const PointSet& mask = PointSet::BoardMask(board.boardSize);
        const PointSet enemy = board.stones[1 - c] - open;
        int onBoard = 0, taken = 0;
        for (int offset : {-kBoardGridWidth - 1, -kBoardGridWidth + 1, kBoardGridWidth - 1, kBoardGridWidth + 1}) {
            const Point q = Point(first + offset);
            if (q < 0 || q >= PointSet::kWordCount * 32 || !mask.Contains(q)) continue;
            ++onBoard;
            if (enemy.Contains(q)) ++taken;
        }
        if (taken >= 2 || (onBoard < 4 && taken >= 1)) return 0;
    }
    const bool square = count == 4 && part.Contains(Point(first + 1)) && part.Contains(Point(first + kBoardGridWidth)) &&
                        part.Contains(Point(first + kBoardGridWidth + 1));
    return count >= 4 && !square ? 2 : 1;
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
// holds `own` with the stones the move took: p, and those it ran out along.
Move TryMove(const PointSet& own, const PointSet& other, Point p, int size, PointSet& after) {
    after = own;
    after.Add(p);
    PointSet empty = PointSet::BoardMask(size) - after - other;
    PointSet taken;
    for (PointSet beside = Neighbours(p, size) & other; !beside.IsEmpty();) {
        PointSet block;
        other.ConnectedPart(beside.FirstPoint(), size, block);
        if ((PointSet::InitBorder(block, size) & empty).IsEmpty()) taken |= block;
        beside -= block;
    }
    // A capture that leaves a block of more than the new stone in atari is answered by
    // taking that block back; a ko is the capturer's, the other side having no threats
    // left in a finished game.
    if (!taken.IsEmpty()) {
        PointSet block;
        after.ConnectedPart(p, size, block);
        const PointSet liberties = PointSet::InitBorder(block, size) & (empty | taken);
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

// The blocks of `stones` that hold a point of `seeds`.
PointSet BlocksOf(const PointSet& stones, const PointSet& seeds, int size) {
    PointSet blocks;
    for (PointSet rest = seeds & stones; !rest.IsEmpty();) {
        PointSet block;
        stones.ConnectedPart(rest.FirstPoint(), size, block);
        blocks |= block;
        rest -= block;
    }
    return blocks;
}

// The race of the side with `own` to take the liberties of `group` (stones among
// `other`) but those in `eyes` against the blocks `racers` of its own that the group's
// side closes in. The other side answers every move: it fills a liberty of the weakest
// racer, from outside the group first, and takes it when it can. The attacker captures
// when it can, else fills the group's liberty that leaves its stones the most liberties.
// True when the liberties are taken (a capture, or only eyes left); false when the
// attacker has no move left or loses stones. The sides' stones, the group and its
// liberties come back as far as the race got.
bool WinsRace(PointSet& own, PointSet& other, PointSet& group, PointSet& left, const PointSet& eyes,
              const PointSet& racers, int size) {
    const PointSet& mask = PointSet::BoardMask(size);
    for (;;) {
        group = BlocksOf(other, group, size);
        left = PointSet::InitBorder(group, size) - own - other - eyes;
        if (left.IsEmpty()) return true;
        // The attacker's move: the capture, else the filling move that leaves its stones
        // the most liberties.
        PointSet best;
        int bestLiberties = -1;
        for (PointSet rest = left; !rest.IsEmpty();) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            PointSet after;
            const Move move = TryMove(own, other, p, size, after);
            if (move == Move::captures) return true;
            if (move != Move::played) continue;
            const int liberties = LibertiesAt(after, p, mask - after - other, size).Count();
            if (liberties > bestLiberties) {
                bestLiberties = liberties;
                best = after;
            }
        }
        if (bestLiberties < 0) return false;
        own = best;
        // The defender's answer.
        const PointSet empty = mask - own - other;
        PointSet target;
        int fewest = 0;
        for (PointSet rest = BlocksOf(own, racers, size); !rest.IsEmpty();) {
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
                PointSet after;
                const Move move = TryMove(other, own, q, size, after);
                if (move == Move::captures) return false;
                if (move == Move::played) {
                    other = after;
                    answered = true;
                }
            }
            if (answered) break;
        }
    }
}

// The attacker's blocks beside the group that the group's side closes in: nothing but
// the block's own stones in its part of the board without the other side's stones.
// Against those the group races; the blocks of a wall that reaches further do not fall.
PointSet ClosedInBlocks(const PointSet& own, const PointSet& other, const PointSet& group, int size) {
    PointSet closedIn;
    for (PointSet rest = BlocksOf(own, PointSet::InitBorder(group, size), size); !rest.IsEmpty();) {
        PointSet block, reach;
        own.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        (PointSet::BoardMask(size) - other).ConnectedPart(block.FirstPoint(), size, reach);
        if ((reach & own) == block) closedIn |= block;
    }
    return closedIn;
}

}  // namespace

bool CanTakeLiberties(PointSet own, const PointSet& defender, const PointSet& group, const PointSet& eyes, int size) {
    PointSet other = defender, stones = group;
    PointSet left = PointSet::InitBorder(group, size) - own - other - eyes;
    const PointSet racers = ClosedInBlocks(own, other, group, size);
    if (racers.IsEmpty() ? CanFill(own, other, left, size) : WinsRace(own, other, stones, left, eyes, racers, size)) {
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
