/*
 * Values an empty space by shape alone: sizes at either extreme are answered at once, the rest by
 * a fight read with the opponent first. Each empty point becomes a node of a small graph and
 * everything around the space a single wall node, the target. Answers are remembered per thread,
 * so a repeated space skips the reading.
 */
#include "core/count/empty_space_value.h"

#include <algorithm>
#include <vector>

#include "core/board/point.h"
#include "core/count/life_and_death_reading.h"

namespace {

// Enough for every space of this size; the reading of such a space ends far sooner.
constexpr int kBudget = 100000;
constexpr int kOutsideLiberties = 4;

struct Known {
    PointSet points;
    int size;
    bool twoEyes;
};

}  // namespace

bool EmptySpaceMakesTwoEyes(const PointSet& points, int size) {
    if (points.CountAtLeast(kMostEmptySpaceRead + 1)) return true;
    if (points.CountAtMost(3)) return false;
    thread_local std::vector<Known> known;
    for (const Known& k : known) {
        // The board size is part of the key because the same points can have other neighbours on
        // another board.
        if (k.size == size && k.points == points) return k.twoEyes;
    }
    // The space's points, and the wall as one block beside every point with a neighbour
    // outside the space.
    LocalFight fight;
    int node[kPointTableSize];
    std::fill(std::begin(node), std::end(node), -1);
    for (PointSet rest = points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        node[p] = fight.count++;
    }
    // The wall takes the number after the last point: four points are nodes 0 to 3, the wall 4.
    const int wall = fight.count++;
    fight.stones[0] = uint64_t(1) << wall;
    fight.target = fight.stones[0];
    fight.outside[wall] = kOutsideLiberties;
    for (PointSet rest = points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        PointSet single;
        single.Add(p);
        for (PointSet beside = PointSet::InitBorder(single, size); !beside.IsEmpty();) {
            const Point q = beside.FirstPoint();
            beside.Remove(q);
            // Neighbours outside the space still hold -1 and all fold into the wall.
            const int m = node[q] >= 0 ? node[q] : wall;
            fight.adjacent[node[p]] |= uint64_t(1) << m;
            fight.adjacent[m] |= uint64_t(1) << node[p];
        }
    }
    // An unknown result counts as two eyes.
    const bool twoEyes = ReadFight(fight, true, kBudget) != ReadResult::dies;
    if (known.size() > 256) known.clear();
    known.push_back({points, size, twoEyes});
    return twoEyes;
}
