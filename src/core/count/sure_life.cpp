#include "core/count/sure_life.h"

#include <algorithm>
#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"
#include "core/count/eye_shape.h"
#include "core/count/liberty_filling.h"

namespace {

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
        // The quick estimate: a space of four points or more counts as two.
        const int value = EyeValue(board, part, c, open | unfalse, false);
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

}  // namespace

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
                room += EyeValue(board, parts.Current(), k, hopeless | inside, false);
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
