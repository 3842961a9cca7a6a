/*
 * Finds the settled blocks of each colour by repeated elimination. All blocks start as settled and
 * all regions as sound; a block short of two eyes is dropped, which spoils the regions beside it
 * and may cost other blocks their eyes. Stones and regions are handed out only after a pass that
 * drops nothing, when the blocks left support one another.
 */
#include "core/count/settled_stones.h"

#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"

namespace {

struct Block {
    PointSet stones, liberties;
    bool settled = true;
};

struct Region {
    PointSet points, empty;
    std::vector<int> beside;  // the blocks around it
    bool large = false;       // holds two eyes for the blocks with room in it
    bool sound = true;        // every block around it is still settled
};

// The settled stones of colour c, with the regions that give them their eyes.
void SettleColor(const GoBoard& board, int c, const PointSet& deadInside, const PointSet& taken, PointSet& stones,
                 PointSet& regions) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet own = board.stones[c] - taken;
    const PointSet other = board.stones[1 - c] - taken;
    const PointSet empty = mask - own - other;
    std::vector<Block> blocks;
    for (PointSet rest = own; !rest.IsEmpty();) {
        Block block;
        own.ConnectedPart(rest.FirstPoint(), size, block.stones);
        rest -= block.stones;
        block.liberties = PointSet::InitBorder(block.stones, size) & empty;
        blocks.push_back(block);
    }
    std::vector<Region> found;
    ConnectedPartIterator parts;
    for (parts.Init(mask - own, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
        Region region;
        region.points = parts.Current();
        region.empty = region.points & empty;
        const PointSet border = PointSet::InitBorder(region.points, size);
        // Only a region filling the whole board has no border; with no block beside it, it can be
        // nobody's eye.
        if (border.IsEmpty()) continue;
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (blocks[b].stones.Overlaps(border)) region.beside.push_back(int(b));
        }
        // A single opponent stone outside deadInside keeps even a wide region from being large; it
        // can then give a block one eye at most.
        region.large = region.empty.CountAtLeast(kSettledRegionPoints) && deadInside.Includes(region.points & other);
        found.push_back(region);
    }
    // Blocks without two eyes go, and with them the regions they border, until none goes.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t b = 0; b < blocks.size(); ++b) {
            Block& block = blocks[b];
            if (!block.settled) continue;
            int eyes = 0;
            for (const Region& region : found) {
                if (!region.sound || !region.points.Overlaps(PointSet::InitBorder(block.stones, size))) continue;
                // In a large region of 12 empty points, a block with 3 liberties there gets two
                // eyes at once; with 1 liberty it gets none, as the test below would need all 12
                // to be its liberties.
                if (region.large && (block.liberties & region.empty).CountAtLeast(2)) {
                    eyes += 2;
                } else if (block.liberties.Includes(region.empty)) {
                    ++eyes;
                }
            }
            if (eyes >= 2) continue;
            block.settled = false;
            changed = true;
            // Blocks checked earlier in this pass may have counted these regions as eyes, so the
            // change forces another full pass.
            for (Region& region : found) {
                for (int beside : region.beside) {
                    if (beside == int(b)) region.sound = false;
                }
            }
        }
    }
    for (const Block& block : blocks) {
        if (block.settled) stones |= block.stones;
    }
    for (const Region& region : found) {
        if (!region.sound) continue;
        // A sound region has only settled blocks around it, so it is enough that one of them has
        // all its empty points as liberties.
        bool eye = region.large;
        for (int b : region.beside) eye = eye || blocks[size_t(b)].liberties.Includes(region.empty);
        if (eye) regions |= region.points;
    }
}

}  // namespace

SettledStones FindSettledStones(const GoBoard& board, const PointSet& deadInside, const PointSet& taken) {
    SettledStones settled;
    for (int c = 0; c < 2; ++c) SettleColor(board, c, deadInside, taken, settled.stones[c], settled.regions[c]);
    return settled;
}
