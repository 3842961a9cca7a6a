#include "core/count/small_fights.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"
#include "core/count/life_and_death_reading.h"
#include "core/count/settled_stones.h"
#include "core/count/third_line_groups.h"

namespace {

enum class Status { alive, dead, candidate, unknown };

// A block of the fight: stones of one colour, read whole.
struct FightBlock {
    PointSet stones, liberties;
    int color = 0;
    uint64_t nodes = 0;  // a node for each stone; a settled block is one node
    bool settled = false;
    Status status = Status::unknown;
};

// A fight laid out as the nodes of the reading: its points one by one, and the settled
// blocks around it whole.
struct FightLayout {
    std::vector<FightBlock> blocks;
    int count = 0;
    uint64_t adjacent[kFightNodes] = {};
    uint64_t empty = 0;  // the nodes of empty points
    uint64_t open = 0;   // empty nodes beside the ground of a settled side beyond the fight
    int openOwner = -1;  // that side
    Point pointOf[kFightNodes] = {};  // the point of an empty node
};

bool LayOut(const GoBoard& board, const PointSet& fight, const PointSet& openPoints, const PointSet stones[2],
            const PointSet settled[2], FightLayout& layout) {
    const int size = board.boardSize;
    int nodeOf[kPointTableSize];
    std::fill(std::begin(nodeOf), std::end(nodeOf), -1);
    const PointSet empty = fight - stones[0] - stones[1];
    for (PointSet rest = empty; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        if (layout.count == kFightNodes) return false;
        layout.empty |= uint64_t(1) << layout.count;
        if (openPoints.Contains(p)) layout.open |= uint64_t(1) << layout.count;
        layout.pointOf[layout.count] = p;
        nodeOf[p] = layout.count++;
    }
    const PointSet around = PointSet::InitBorder(fight, size);
    for (int c = 0; c < 2; ++c) {
        for (PointSet rest = (fight & stones[c]) | (around & settled[c]); !rest.IsEmpty();) {
            FightBlock block;
            stones[c].ConnectedPart(rest.FirstPoint(), size, block.stones);
            rest -= block.stones;
            block.color = c;
            block.settled = block.stones.Overlaps(settled[c]);
            block.liberties = PointSet::InitBorder(block.stones, size) - stones[0] - stones[1];
            if (block.settled) {
                if (layout.count == kFightNodes) return false;
                block.nodes = uint64_t(1) << layout.count;
                for (PointSet points = block.stones; !points.IsEmpty();) {
                    const Point p = points.FirstPoint();
                    points.Remove(p);
                    nodeOf[p] = layout.count;
                }
                ++layout.count;
            } else {
                for (PointSet points = block.stones; !points.IsEmpty();) {
                    const Point p = points.FirstPoint();
                    points.Remove(p);
                    if (layout.count == kFightNodes) return false;
                    block.nodes |= uint64_t(1) << layout.count;
                    nodeOf[p] = layout.count++;
                }
            }
            layout.blocks.push_back(block);
        }
    }
    // Adjacency through the points of the fight; settled blocks meet only there.
    for (PointSet rest = fight; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        PointSet single;
        single.Add(p);
        for (PointSet beside = PointSet::InitBorder(single, size); !beside.IsEmpty();) {
            const Point q = beside.FirstPoint();
            beside.Remove(q);
            const int n = nodeOf[p], m = nodeOf[q];
            if (m < 0 || m == n) continue;
            layout.adjacent[n] |= uint64_t(1) << m;
            layout.adjacent[m] |= uint64_t(1) << n;
        }
    }
    return true;
}

// The liberties of `target` that are nothing but liberties: empty points beside it and
// beside settled stones of the opponent, whose other neighbours are such points too. The
// opponent fills them safely one by one; the target's side gains nothing there.
PointSet PlainLiberties(const GoBoard& board, const FightBlock& target, const PointSet& empty,
                        const PointSet& opponentSettled) {
    const int size = board.boardSize;
    PointSet plain = empty & PointSet::InitBorder(target.stones, size) & PointSet::InitBorder(opponentSettled, size);
    for (bool changed = true; changed;) {
        changed = false;
        for (PointSet rest = plain; !rest.IsEmpty();) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            PointSet single;
            single.Add(p);
            if ((target.stones | opponentSettled | plain).Includes(PointSet::InitBorder(single, size))) continue;
            plain.Remove(p);
            changed = true;
        }
    }
    return plain;
}

// The fight read for some blocks of one colour, the defender's: the stones of each block
// are one node, whose capture ends the reading; its plain liberties are a number on that
// node. Where the attacker's stones must stand after the capture (keep), the reading goes
// on in the room the capture leaves, and the target's stones stay a node each.
LocalFight FightFor(const GoBoard& board, const FightLayout& layout, const std::vector<const FightBlock*>& targets,
                    const PointSet settled[2], const FightBlock* keep = nullptr,
                    const FightBlock* uncapturable = nullptr) {
    LocalFight fight;
    const int color = targets.front()->color;
    PointSet empty;
    for (uint64_t rest = layout.empty; rest != 0; rest &= rest - 1) empty.Add(layout.pointOf[std::countr_zero(rest)]);
    PointSet plain[kFightCounters];
    PointSet allPlain;
    uint64_t targetNodes = 0;
    for (size_t t = 0; t < targets.size(); ++t) {
        plain[t] = PlainLiberties(board, *targets[t], empty, settled[1 - color]);
        allPlain |= plain[t];
        targetNodes |= targets[t]->nodes;
    }
    // The layout's nodes, each target's folded into its first but where stones are kept,
    // the plain liberties left out.
    int renumbered[kFightNodes];
    int firstOf[kFightNodes];
    for (const FightBlock* target : targets) {
        for (uint64_t rest = target->nodes; rest != 0; rest &= rest - 1) {
            firstOf[std::countr_zero(rest)] = std::countr_zero(target->nodes);
        }
    }
    for (int n = 0; n < layout.count; ++n) {
        if ((targetNodes >> n & 1) != 0 && n != firstOf[n] && keep == nullptr) {
            renumbered[n] = renumbered[firstOf[n]];
        } else if ((layout.empty >> n & 1) != 0 && allPlain.Contains(layout.pointOf[n])) {
            renumbered[n] = -1;
        } else {
            renumbered[n] = fight.count++;
        }
    }
    const auto move = [&](uint64_t nodes) {
        uint64_t moved = 0;
        for (; nodes != 0; nodes &= nodes - 1) {
            const int m = renumbered[std::countr_zero(nodes)];
            if (m >= 0) moved |= uint64_t(1) << m;
        }
        return moved;
    };
    for (int n = 0; n < layout.count; ++n) {
        const int m = renumbered[n];
        if (m < 0) continue;
        fight.adjacent[m] |= move(layout.adjacent[n]) & ~(uint64_t(1) << m);
        fight.stonesAt[m] = uint8_t(std::min(255, fight.stonesAt[m] + 1));
    }
    for (const FightBlock& block : layout.blocks) {
        const int side = block.color == color ? 0 : 1;
        fight.stones[side] |= move(block.nodes);
        if (block.settled) fight.safe[side] |= move(block.nodes);
    }
    for (size_t t = 0; t < targets.size(); ++t) {
        fight.outside[renumbered[std::countr_zero(targets[t]->nodes)]] =
            uint8_t(std::min(plain[t].Count(), kMostOutsideLiberties));
    }
    fight.target = move(targetNodes);
    if (keep != nullptr) fight.keep = move(keep->nodes);
    if (uncapturable != nullptr) fight.safe[1] |= move(uncapturable->nodes);
    // Beyond the open points lies the ground of a settled side: the defender's region there
    // is no eye, and the attacker's stones there reach its ground and cannot be taken.
    fight.open = move(layout.open);
    if (color != layout.openOwner) fight.safe[1] |= fight.open;
    // The fight holds its spaces whole: only a space too large to be one is left unread.
    fight.closedTwoEyes = kSettledRegionPoints;
    // Its blocks join only on its points, or through the settled stones around.
    fight.joinsOnThePoints = true;
    return fight;
}

// The part of the board `block` reaches without crossing the stones of `color`.
PointSet ReachOf(const GoBoard& board, const FightBlock& block, int color) {
    PointSet reach;
    (PointSet::BoardMask(board.boardSize) - board.stones[color])
        .ConnectedPart(block.stones.FirstPoint(), board.boardSize, reach);
    return reach;
}

// Whether two blocks meet: side by side, or sharing a liberty.
bool Meet(const GoBoard& board, const FightBlock& a, const FightBlock& b) {
    return PointSet::InitBorder(a.stones, board.boardSize).Overlaps(b.stones) || a.liberties.Overlaps(b.liberties);
}

// Whether `block` stands in the space of the opponent's weak blocks (colour `color`): the
// part of the board it reaches without crossing them holds no settled stone of its own
// and borders none of theirs. Its captors are the blocks around that part.
bool Enclosed(const GoBoard& board, const FightBlock& block, int color, const PointSet settled[2]) {
    const PointSet reach = ReachOf(board, block, color);
    return !PointSet::InitBorder(reach, board.boardSize).Overlaps(settled[color]) &&
           !reach.Overlaps(settled[block.color]);
}

// Applies the convention to the reading's answers (candidate: captured with the opponent
// moving first). Two candidates of the two colours that meet, neither enclosed by the
// other's weak blocks, race when each side, moving first, takes the other's and keeps its
// own standing (raceWon(winner, loser)): the side to move after the passes wins every
// race. A block that stands in the space of the other's weak blocks never races them: it
// lives or dies with them. Nor do two blocks of which one joins its settled stones moving
// first, the other standing for good (savedAlone(block, other)), and the other cannot: the
// one that cannot lives or dies with its opponent moving first, and the other is a stone of
// its opponent's in its space.
template <class RaceWon, class SavedAlone>
void Decide(const GoBoard& board, std::vector<FightBlock>& blocks, const PointSet settled[2], int toMove,
            RaceWon raceWon, SavedAlone savedAlone) {
    const int size = board.boardSize;
    const size_t n = blocks.size();
    std::vector<bool> enclosed(n, false), racing(n, false);
    for (size_t a = 0; a < n; ++a) {
        const FightBlock& x = blocks[a];
        enclosed[a] = x.status == Status::candidate && Enclosed(board, x, 1 - x.color, settled);
    }
    for (size_t a = 0; a < n; ++a) {
        if (blocks[a].status != Status::candidate || blocks[a].color != 0 || enclosed[a]) continue;
        for (size_t b = 0; b < n; ++b) {
            if (blocks[b].status != Status::candidate || blocks[b].color != 1 || enclosed[b]) continue;
            // A block beside its settled stones across a liberty that its side, moving first,
            // saves with the other standing for good joins them.
            const auto joins = [&](const FightBlock& x, const FightBlock& y) {
                return PointSet::InitBorder(x.liberties, size).Overlaps(settled[x.color]) && savedAlone(x, y);
            };
            if (!Meet(board, blocks[a], blocks[b]) || !raceWon(blocks[a], blocks[b]) || !raceWon(blocks[b], blocks[a]) ||
                joins(blocks[a], blocks[b]) != joins(blocks[b], blocks[a])) {
                continue;
            }
            racing[a] = racing[b] = true;
        }
    }
    for (size_t a = 0; a < n; ++a) {
        if (racing[a]) blocks[a].status = blocks[a].color == toMove ? Status::alive : Status::dead;
    }
    // A candidate beside a settled or living captor is dead; one whose captors are all
    // dead lives. Its captors: the opponent's blocks beside it or beside its liberties; for
    // a block that none touches, those around the part of the board it reaches without
    // crossing the opponent's stones (a stone the fight leaves unknown counts as living).
    for (bool changed = true; changed;) {
        changed = false;
        for (FightBlock& block : blocks) {
            if (block.status != Status::candidate) continue;
            bool captorLives = false, pending = false, anyCaptor = false;
            const auto judgeCaptors = [&](const PointSet& beside) {
                PointSet known;
                for (const FightBlock& other : blocks) {
                    if (other.color == block.color || !other.stones.Overlaps(beside)) continue;
                    anyCaptor = true;
                    known |= other.stones;
                    if (other.settled || other.status == Status::alive) {
                        captorLives = true;
                    } else if (other.status != Status::dead) {
                        pending = true;
                    }
                }
                if (!((beside & board.stones[1 - block.color]) - known).IsEmpty()) captorLives = anyCaptor = true;
            };
            judgeCaptors(PointSet::InitBorder(block.stones | block.liberties, size));
            if (!anyCaptor) {
                judgeCaptors(PointSet::InitBorder(ReachOf(board, block, 1 - block.color), size));
            }
            if (captorLives || !anyCaptor) {
                block.status = Status::dead;
            } else if (!pending) {
                block.status = Status::alive;
            } else {
                continue;
            }
            changed = true;
        }
    }
}

// A fight to read: its points, and those of its points that open onto the ground of a
// settled side beyond it.
struct FightArea {
    PointSet points, open;
    int openOwner = -1;
};

// The fights of the count: every part of the board between settled stones and their
// eyes, and around the stones inside a large eye of the opponent's, the points of that eye
// near them: such stones live there when they make eyes of their own that the owner of the
// eye cannot take away, however large its ground beyond.
std::vector<FightArea> FightAreas(const GoBoard& board, const SettledStones& settled, const PointSet stones[2]) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    std::vector<FightArea> areas;
    const PointSet between = mask - settled.stones[0] - settled.stones[1] - settled.regions[0] - settled.regions[1];
    ConnectedPartIterator parts;
    for (parts.Init(between, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
        areas.push_back({parts.Current(), PointSet(), -1});
    }
    for (int c = 0; c < 2; ++c) {
        for (parts.Init(settled.regions[c], size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
            const PointSet& region = parts.Current();
            const PointSet inside = region & stones[1 - c];
            if (inside.IsEmpty()) continue;
            PointSet near = inside;
            for (int step = 0; step < kInsideFightReach; ++step) near |= PointSet::InitBorder(near, size) & region;
            ConnectedPartIterator clusters;
            for (clusters.Init(near, size); clusters.WordIndex() < PointSet::kWordCount; clusters.Advance()) {
                const PointSet& cluster = clusters.Current();
                const PointSet beyond = region - cluster;
                areas.push_back({cluster, cluster & PointSet::InitBorder(beyond, size), c});
            }
        }
    }
    return areas;
}

// The strings short of liberties that join their friends only through empty points and
// that no fight read, each read with its group as the strings of a fight are, the opponent
// moving first: a string the opponent captures so while its friends live is given up
// alone, and dead. Its group: its friends, the small spaces they close in (the opponent's
// stones in them too), and in turn the blocks of its colour that have no liberty beyond
// those spaces or are short of liberties themselves; the stones around stand for good.
// Where a space is large, nothing is read.
void JudgeShortStrings(const GoBoard& board, const SettledStones& settled, const PointSet stones[2],
                       const PointSet living[2], const PointSet& readAreas, ReadingBudget& budget, int& fightsLeft,
                       FightJudgement& judgement) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet empty = mask - stones[0] - stones[1];
    for (int c = 0; c < 2; ++c) {
        const PointSet beyond = mask - stones[c];  // empty points and the opponent's stones
        for (PointSet rest = stones[c] - settled.stones[c] - readAreas - judgement.dead - judgement.alive;
             !rest.IsEmpty();) {
            PointSet string;
            stones[c].ConnectedPart(rest.FirstPoint(), size, string);
            rest -= string;
            const PointSet liberties = PointSet::InitBorder(string, size) & empty;
            if (liberties.CountAtLeast(kShortLiberties + 1)) continue;
            const PointSet friends = stones[c].PartsHolding(PointSet::InitBorder(liberties, size), size) - string;
            // Its attackers must live: stones that may die themselves take nothing at the end.
            const PointSet attackers = PointSet::InitBorder(string | liberties, size) & stones[1 - c];
            if (friends.IsEmpty() || !living[1 - c].Includes(attackers)) continue;
            PointSet group = string | friends, spaces;
            bool small = true;
            for (bool grown = true; grown && small;) {
                grown = false;
                for (PointSet open = (PointSet::InitBorder(group, size) & empty) - spaces; small && !open.IsEmpty();) {
                    PointSet space;
                    beyond.ConnectedPart(open.FirstPoint(), size, space);
                    open -= space;
                    spaces |= space;
                    small = !space.CountAtLeast(kShortStringSpace + 1);
                }
                for (PointSet blocks = stones[c].PartsHolding(PointSet::InitBorder(spaces, size), size) - group;
                     small && !blocks.IsEmpty();) {
                    PointSet block;
                    stones[c].ConnectedPart(blocks.FirstPoint(), size, block);
                    blocks -= block;
                    const PointSet blockLiberties = PointSet::InitBorder(block, size) & empty;
                    if (block.Overlaps(settled.stones[c]) ||
                        ((blockLiberties - spaces).CountAtLeast(1) && blockLiberties.CountAtLeast(kShortLiberties + 1))) {
                        continue;
                    }
                    group |= block;
                    grown = true;
                }
            }
            const PointSet points = group | spaces;
            if (!small || (points & empty).CountAtLeast(kMostFightEmptyPoints + 1)) continue;
            PointSet around[2];
            for (int side = 0; side < 2; ++side) {
                around[side] = stones[side].PartsHolding(PointSet::InitBorder(points, size), size) - points;
            }
            FightLayout layout;
            if (!LayOut(board, points, PointSet(), stones, around, layout)) continue;
            const auto read = [&](const FightBlock& block) {
                const int granted = budget.Grant(std::min(kShortStringBudget, fightsLeft));
                if (granted == 0) return ReadResult::unknown;
                const ReadResult result = ReadFight(FightFor(board, layout, {&block}, around), true, granted);
                budget.Spend(LastFightPositions());
                fightsLeft -= LastFightPositions();
                return result;
            };
            bool givenUp = false;
            for (const FightBlock& block : layout.blocks) {
                if (block.stones == string) givenUp = read(block) == ReadResult::dies;
            }
            for (const FightBlock& block : layout.blocks) {
                if (givenUp && !block.settled && block.color == c && block.stones != string) {
                    givenUp = read(block) == ReadResult::lives;
                }
            }
            if (!givenUp) continue;
            ++judgement.tally.dies;
            ++judgement.blocks;
            judgement.dead |= string;
            // The opponent's stones inside the spaces of its group are read as well: the
            // string's death opens those spaces to nobody but the readers.
            for (const FightBlock& block : layout.blocks) {
                if (block.color == c || block.settled || !spaces.Includes(block.stones)) continue;
                if (read(block) != ReadResult::dies) continue;
                ++judgement.tally.dies;
                ++judgement.blocks;
                judgement.dead |= block.stones;
            }
        }
    }
}

}  // namespace

FightJudgement JudgeSmallFights(const GoBoard& board, const SettledStones& settled, const PointSet& taken,
                                const PointSet living[2], int toMove, ReadingBudget& budget) {
    FightJudgement judgement;
    const PointSet stones[2] = {board.stones[0] - taken, board.stones[1] - taken};
    const int size = board.boardSize;
    int fightsLeft = kFightsBudget;
    // The smaller fights first: they cost least, and a large one may spend what is left.
    std::vector<FightArea> areas = FightAreas(board, settled, stones);
    std::stable_sort(areas.begin(), areas.end(),
                     [](const FightArea& a, const FightArea& b) { return a.points.Count() < b.points.Count(); });
    // Side groups on the third line live by room along the side that no fight holds.
    PointSet onTheThirdLine;
    for (int c = 0; c < 2; ++c) {
        for (PointSet rest = stones[c] - settled.stones[c]; !rest.IsEmpty();) {
            PointSet block;
            stones[c].ConnectedPart(rest.FirstPoint(), size, block);
            rest -= block;
            if (LivesOnTheThirdLine(board, block, c)) onTheThirdLine |= block;
        }
    }
    PointSet readAreas;
    for (const FightArea& area : areas) {
        const PointSet& fight = area.points;
        const PointSet unsettled = fight & (stones[0] | stones[1]);
        if (unsettled.IsEmpty() || (fight - unsettled).CountAtLeast(kMostFightEmptyPoints + 1)) continue;
        FightLayout layout;
        if (!LayOut(board, fight, area.open, stones, settled.stones, layout)) continue;
        layout.openOwner = area.openOwner;
        readAreas |= fight;
        int toJudge = 0;
        for (const FightBlock& block : layout.blocks) toJudge += block.settled ? 0 : 1;
        if (toJudge > kMostFightBlocks ||
            (toJudge > kFewFightBlocks && (fight - unsettled).CountAtLeast(kMostLooseFightEmptyPoints + 1))) {
            continue;
        }
        // A loose fight of many blocks seldom settles within reach: it gets less.
        int fightLeft = toJudge <= kFewFightBlocks ? kFightBudget : kLooseFightBudget;
        const int fightBudget = fightLeft;
        // Each block's share of the fight.
        const int share = fightBudget / std::max(1, toJudge);
        // Every question spends the positions of the fight, of the fights and of the count.
        const auto readFight = [&](const LocalFight& fight, bool attackerFirst, int most = kFightBudget) {
            const int granted = budget.Grant(std::min({most, fightLeft, fightsLeft}));
            if (granted == 0) return ReadResult::unknown;
            const ReadResult result = ReadFight(fight, attackerFirst, granted);
            budget.Spend(LastFightPositions());
            fightLeft -= LastFightPositions();
            fightsLeft -= LastFightPositions();
            return result;
        };
        const auto readBlocks = [&](const std::vector<const FightBlock*>& blocks, bool attackerFirst) {
            return readFight(FightFor(board, layout, blocks, settled.stones), attackerFirst);
        };
        const auto read = [&](const FightBlock& block, bool attackerFirst) { return readBlocks({&block}, attackerFirst); };
        // The larger blocks first: the stones in the eye space of a group found dead need
        // no reading of their own (they live with their captors' death, and die with
        // their life).
        std::vector<FightBlock*> order;
        for (FightBlock& block : layout.blocks) {
            if (!block.settled) order.push_back(&block);
        }
        std::stable_sort(order.begin(), order.end(), [](const FightBlock* a, const FightBlock* b) {
            return a->stones.Count() > b->stones.Count();
        });
        // The blocks of a colour in a loose fight are read together first: where the
        // opponent, moving first, takes none of them, each lives, and a group of many blocks
        // (joined through its eye spaces, say) is read once rather than block by block.
        for (int c = 0; c < 2; ++c) {
            std::vector<const FightBlock*> together;
            for (const FightBlock* block : order) {
                if (block->color == c) together.push_back(block);
            }
            if (together.size() <= size_t(kFewFightBlocks) || readBlocks(together, true) != ReadResult::lives) continue;
            for (FightBlock* block : order) {
                if (block->color != c) continue;
                ++judgement.tally.lives;
                block->status = Status::alive;
            }
        }
        // A capture by stones that fall in turn takes nothing: the block stands. Asked where
        // the fight holds weak stones of the attacker's, which may fall once they have taken
        // it; the stones the attacker plays among its settled ones seldom do, and the
        // question would cost more than it finds.
        const auto readForGood = [&](const FightBlock& block) {
            ReadResult result = read(block, true);
            const bool weakAttacker = std::any_of(order.begin(), order.end(), [&](const FightBlock* other) {
                return other->color != block.color;
            });
            if (result == ReadResult::dies && weakAttacker) {
                LocalFight lasting = FightFor(board, layout, {&block}, settled.stones);
                lasting.lastingCaptures = true;
                if (readFight(lasting, true, kLastingCaptureBudget) == ReadResult::lives) result = ReadResult::lives;
            }
            return result;
        };
        const auto judge = [&](FightBlock& block, ReadResult result) {
            switch (result) {
                case ReadResult::lives:
                    ++judgement.tally.lives;
                    block.status = Status::alive;
                    break;
                case ReadResult::dies:
                    ++judgement.tally.dies;
                    block.status = Status::candidate;
                    break;
                case ReadResult::unknown:
                    ++judgement.tally.unknown;
                    block.status = Status::unknown;
                    break;
            }
        };
        // A block that the blocks read before it left too little of the fight is read again
        // once the others are read, beyond what the fight has left: first with its share of
        // the fight, then, where that does not settle it and it had less than half the fight,
        // with the whole fight. One hard block leaves no easier one unread.
        struct CutShort {
            FightBlock* block;
            int granted;
        };
        std::vector<CutShort> cutShort;
        for (FightBlock* judged : order) {
            FightBlock& block = *judged;
            if (block.stones.Overlaps(onTheThirdLine)) block.status = Status::alive;
            if (block.status == Status::alive) continue;
            // The part of the board the block reaches without crossing the opponent's
            // stones, closed in by opponent's blocks found capturable alone.
            const PointSet reach = ReachOf(board, block, 1 - block.color);
            PointSet around = PointSet::InitBorder(reach, size) & board.stones[1 - block.color];
            for (const FightBlock* other : order) {
                if (other->color != block.color && other->status == Status::candidate) around -= other->stones;
            }
            const bool inDeadSpace = around.IsEmpty() && !reach.Overlaps(settled.stones[block.color]) &&
                                     !PointSet::InitBorder(reach, size).IsEmpty();
            if (inDeadSpace) {
                block.status = Status::candidate;
                continue;
            }
            const int granted = budget.Grant(std::min(fightLeft, fightsLeft));
            const ReadResult result = readForGood(block);
            if (result == ReadResult::unknown && granted < fightBudget) {
                cutShort.push_back({&block, granted});
                continue;
            }
            judge(block, result);
        }
        // Whether a reading with `allowance` would get more than the block had.
        const auto more = [&](const CutShort& cut, int allowance) {
            return budget.Grant(std::min(allowance, fightsLeft)) > cut.granted;
        };
        for (CutShort& cut : cutShort) {
            if (cut.granted >= share || !more(cut, share)) continue;
            fightLeft = share;
            const ReadResult result = readForGood(*cut.block);
            if (result != ReadResult::unknown) judge(*cut.block, result);
            cut.granted = result == ReadResult::unknown ? share : fightBudget;
        }
        for (const CutShort& cut : cutShort) {
            if (cut.granted >= fightBudget) continue;
            ReadResult result = ReadResult::unknown;
            if (cut.granted < fightBudget / 2 && more(cut, fightBudget)) {
                fightLeft = fightBudget;
                result = readForGood(*cut.block);
            }
            judge(*cut.block, result);
        }
        // The races get the fight's positions anew: what the blocks' readings left them
        // would make a race read out in one fight unread in a longer one. The fights' and
        // the count's bounds still hold.
        fightLeft = fightBudget;
        Decide(board, layout.blocks, settled.stones, toMove, [&](const FightBlock& winner, const FightBlock& loser) {
            return readFight(FightFor(board, layout, {&loser}, settled.stones, &winner), true) == ReadResult::dies;
        }, [&](const FightBlock& block, const FightBlock& other) {
            return readFight(FightFor(board, layout, {&block}, settled.stones, nullptr, &other), false) ==
                   ReadResult::lives;
        });
        for (const FightBlock& block : layout.blocks) {
            if (block.settled) continue;
            if (block.status == Status::dead) judgement.dead |= block.stones;
            if (block.status == Status::alive) judgement.alive |= block.stones;
            if (block.status == Status::dead || block.status == Status::alive) ++judgement.blocks;
        }
    }
    for (PointSet rest = onTheThirdLine - judgement.alive; !rest.IsEmpty();) {
        PointSet block;
        onTheThirdLine.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        judgement.alive |= block;
        ++judgement.blocks;
    }
    JudgeShortStrings(board, settled, stones, living, readAreas, budget, fightsLeft, judgement);
    return judgement;
}
