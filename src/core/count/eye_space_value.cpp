#include "core/count/eye_space_value.h"

#include <algorithm>

#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/count/local_fight_builder.h"

namespace {

// The opponent's blocks beside a block of the group short of liberties that the group
// may take: the most stones and liberties of one; a larger block is a wall.
constexpr int kMostRacerStones = 12;
constexpr int kMostRacerLiberties = 3;
// The blocks of either colour in atari or with two liberties beside the points read
// beyond the space: the most stones of one read with them.
constexpr int kMostNearStones = 8;
// A block of the group's colour around a space that is not the target is read stone by
// stone when it has at most this many stones, else whole: taken, a block read whole opens
// a single point, where its stones leave room of their shape.
constexpr int kMostStonesReadOneByOne = 4;

PointSet BlocksOf(const PointSet& stones, const PointSet& seeds, int size) { return stones.PartsHolding(seeds, size); }

// The liberties an eye of so many empty points gives its group in a race: the moves the
// opponent needs to fill it from within.
int EyeLiberties(int emptyPoints) {
    constexpr int kByPoints[] = {1, 1, 2, 3, 5, 8, 12};
    return emptyPoints < int(std::size(kByPoints)) ? kByPoints[emptyPoints] : kMostOutsideLiberties;
}

}  // namespace

bool BuildSpaceFight(const GoBoard& board, const SpaceFight& what, const PointSet sure[2], LocalFight& fight) {
    const int c = what.color;
    const EyeSpace& space = what.space;
    const PointSet& eyed = what.eyed;
    const PointSet& elsewhere = what.elsewhere;
    const PointSet& capturable = what.capturable;
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    // The group's other spaces are never points of the fight: with an eye given, they are
    // what it stands for, and no liberties; without one, liberties counted beyond it.
    const PointSet empty = mask - board.stones[0] - board.stones[1] - elsewhere;
    const PointSet& own = board.stones[c];
    const PointSet& opponent = board.stones[1 - c];
    // The blocks around the space. The group's main blocks, taken whole, are the target:
    // the largest, and those that reach another of its spaces. Another block is read stone
    // by stone with its liberties, and so is a block inside the space: taken, it opens the
    // space, and the fight goes on.
    PointSet targets, inner, largest;
    for (PointSet rest = space.blocks; !rest.IsEmpty();) {
        PointSet block;
        own.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        if (space.points.Includes(PointSet::InitBorder(block, size))) {
            inner |= block;
            continue;
        }
        if (block.CountAtLeast(largest.Count() + 1)) largest = block;
        if (PointSet::InitBorder(block, size).Overlaps(elsewhere)) {
            targets |= block;
        } else {
            inner |= block;
        }
    }
    targets |= largest;
    inner -= largest;
    // Of the others, a block of more than a few stones on the wall is read whole too.
    PointSet wholeBlocks;
    for (PointSet rest = inner; !rest.IsEmpty();) {
        PointSet block;
        own.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        if (block.CountAtLeast(kMostStonesReadOneByOne + 1) && !space.points.Includes(PointSet::InitBorder(block, size))) {
            wholeBlocks |= block;
        }
    }
    inner -= wholeBlocks;
    // The opponent's blocks that the group may capture for liberties, with their own:
    // beside a block of the group short of liberties beyond the space, those found dead
    // and those short of liberties that live on nothing else. The group's races with the
    // others are no part of what a space is worth.
    PointSet weak, weakLiberties, shortBlocks;
    for (PointSet rest = targets; !rest.IsEmpty();) {
        PointSet target;
        own.ConnectedPart(rest.FirstPoint(), size, target);
        rest -= target;
        const PointSet liberties = PointSet::InitBorder(target, size) - board.stones[0] - board.stones[1];
        if (!(liberties - space.points).CountAtLeast(3)) shortBlocks |= target;
    }
    for (PointSet rest = what.surroundings ? BlocksOf(opponent, PointSet::InitBorder(shortBlocks, size), size) - space.points
                                           : PointSet();
         !rest.IsEmpty();) {
        PointSet block;
        opponent.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        const PointSet liberties = PointSet::InitBorder(block, size) & empty;
        if (block.CountAtLeast(kMostRacerStones + 1) ||
            (!block.Overlaps(capturable) &&
             (block.Overlaps(sure[1 - c]) || liberties.CountAtLeast(kMostRacerLiberties + 1)))) {
            continue;
        }
        weak |= block;
        weakLiberties |= liberties - space.points;
    }
    // Liberties beyond the space shared by blocks read whole, or with a weak block, are
    // points of the fight; the others are counted.
    PointSet shared;
    const PointSet whole = targets | wholeBlocks;
    for (PointSet rest = PointSet::InitBorder(whole, size) & (empty - space.points); !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        PointSet single;
        single.Add(p);
        PointSet beside = BlocksOf(whole, PointSet::InitBorder(single, size), size);
        PointSet first;
        own.ConnectedPart(beside.FirstPoint(), size, first);
        if (!(beside - first).IsEmpty()) shared.Add(p);
    }
    // Blocks of either colour in atari or with two liberties beside the points read beyond
    // the space, with their liberties: taking them opens those points.
    const PointSet shortLiberties =
        what.surroundings ? (PointSet::InitBorder(shortBlocks, size) & empty) - space.points : PointSet();
    PointSet points = space.points | inner | ((PointSet::InitBorder(inner, size) & empty) - space.points) | weak |
                      weakLiberties | shared | shortLiberties;
    const PointSet nearShort = PointSet::InitBorder(what.surroundings ? points - space.points : PointSet(), size);
    for (PointSet rest = (BlocksOf(board.stones[0], nearShort, size) | BlocksOf(board.stones[1], nearShort, size)) -
                         points - targets;
         !rest.IsEmpty();) {
        const int color = board.stones[0].Contains(rest.FirstPoint()) ? 0 : 1;
        PointSet block;
        board.stones[color].ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        const PointSet liberties = PointSet::InitBorder(block, size) & empty;
        if (!block.Overlaps(sure[color]) && !liberties.CountAtLeast(3) && block.CountAtMost(kMostNearStones)) {
            points |= block | liberties;
        }
    }
    FightPlan plan;
    plan.color = c;
    plan.targets = targets;
    plan.wholeBlocks = wholeBlocks;
    plan.points = points;
    plan.eyed = eyed;
    plan.eyeLiberties = what.eyeLiberties;
    plan.noLiberties = eyed.IsEmpty() ? PointSet() : elsewhere;
    plan.groupSpaces = elsewhere;
    plan.group = what.group;
    plan.outsideLiberties = what.outsideLiberties;
    return BuildFight(board, plan, sure, fight);
}

EyeSpaceReader::EyeSpaceReader(const GoBoard& board, const PointSet sure[2], ReadingBudget& budget)
    : m_board(board), m_budget(budget), m_sure{sure[0], sure[1]} {}

ReadResult EyeSpaceReader::Read(const LocalFight& fight, bool attackerFirst) {
    const int granted = m_budget.Grant(kReadingBudget);
    const ReadResult result = granted == 0 ? ReadResult::unknown : ReadFight(fight, attackerFirst, granted);
    if (granted != 0) m_budget.Spend(LastFightPositions());
    switch (result) {
        case ReadResult::lives:
            ++m_tally.lives;
            break;
        case ReadResult::dies:
            ++m_tally.dies;
            break;
        case ReadResult::unknown:
            ++m_tally.unknown;
            break;
    }
    return result;
}

SpaceValue EyeSpaceReader::ValueOf(const EyeSpace& space, int c, const std::vector<EyeSpace>& groupSpaces,
                                 const PointSet& capturable, bool defenderFirst) {
    const int size = m_board.boardSize;
    const PointSet empty = space.points - m_board.stones[0] - m_board.stones[1];
    if (empty.CountAtLeast(kMostEmptyPointsRead + 1) || space.points.CountAtLeast(kMostSpacePointsRead + 1)) {
        return SpaceValue();
    }
    // The blocks that reach another space of the group; all of them when it has no other.
    // The eye they are given is the largest of those spaces, with its liberties in a race.
    PointSet eyed, elsewhere, group;
    int eyeLiberties = 1;
    for (const EyeSpace& other : groupSpaces) {
        group |= other.blocks;
        if (other.points == space.points) continue;
        eyed |= other.blocks & space.blocks;
        elsewhere |= other.points;
        if (other.blocks.Overlaps(space.blocks)) {
            const int empty = (other.points - m_board.stones[0] - m_board.stones[1]).Count();
            eyeLiberties = std::max(eyeLiberties, EyeLiberties(empty));
        }
    }
    // With no other space, the eye that the question gives goes to the largest block:
    // blocks that meet only through the space have no eye in common beyond it.
    if (groupSpaces.size() <= 1) {
        int most = 0;
        for (PointSet rest = space.blocks; !rest.IsEmpty();) {
            PointSet block;
            m_board.stones[c].ConnectedPart(rest.FirstPoint(), size, block);
            rest -= block;
            if (block.CountAtLeast(most + 1) && !space.points.Includes(PointSet::InitBorder(block, size))) {
                most = block.Count();
                eyed = block;
            }
        }
        if (eyed.IsEmpty()) eyed = space.blocks;
    }
    // The opponent's stones that matter: those in the space, and those beside the group.
    const PointSet relevant = capturable & PointSet::InitBorder(space.blocks, size);
    Known* known = nullptr;
    for (Known& k : m_known) {
        if (k.c == c && k.points == space.points && k.eyed == eyed && k.capturable == relevant) known = &k;
    }
    if (known == nullptr) {
        m_known.push_back({space.points, eyed, relevant, c, SpaceValue(), false, false, {}});
        known = &m_known.back();
        SpaceFight what{c, space, group, PointSet(), elsewhere, relevant, kOutsideLibertiesRead};
        what.eyeLiberties = eyeLiberties;
        known->built = true;
        for (int bare = 0; bare < 2; ++bare) {
            what.surroundings = bare == 0;
            what.eyed = PointSet();
            known->built = known->built && BuildSpaceFight(m_board, what, m_sure, known->fights[bare][0]);
            what.eyed = eyed;
            known->built = known->built && BuildSpaceFight(m_board, what, m_sure, known->fights[bare][1]);
        }
        known->value.read = known->built && Eyes(*known, true, known->value.attackerFirst);
        // Two eyes moving second are two moving first: the group's side may pass.
        if (known->value.read && known->value.attackerFirst == 2) {
            known->value.defenderFirst = 2;
            known->defenderFirstRead = true;
        }
    }
    if (defenderFirst && known->value.read && !known->defenderFirstRead) {
        known->defenderFirstRead = true;
        known->value.read = Eyes(*known, false, known->value.defenderFirst);
    }
    SpaceValue value = known->value;
    if (!known->defenderFirstRead) value.defenderFirst = value.attackerFirst;
    return value;
}

bool EyeSpaceReader::Eyes(const Known& known, bool attackerFirst, int& eyes) {
    // The full fight; where it is too large to tell, the space's own.
    for (const auto& fights : known.fights) {
        const ReadResult two = Read(fights[0], attackerFirst);
        if (two == ReadResult::lives) {
            eyes = 2;
            return true;
        }
        const ReadResult one = Read(fights[1], attackerFirst);
        if (two == ReadResult::unknown || one == ReadResult::unknown) continue;
        eyes = one == ReadResult::lives ? 1 : 0;
        return true;
    }
    return false;
}
