#include "core/count/local_fight_builder.h"

#include <algorithm>

#include "core/board/go_board.h"
#include "core/board/point.h"

namespace {

// The nodes of a fight as it is laid out: points of the board, or blocks taken whole.
class NodeTable {
public:
    NodeTable() { std::fill(std::begin(m_node), std::end(m_node), -1); }

    int NodeOf(Point p) const { return m_node[p]; }
    const PointSet& PointsOf(int n) const { return m_points[n]; }
    void Set(int n, const PointSet& points) {
        for (PointSet rest = points; !rest.IsEmpty();) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            m_node[p] = n;
        }
        m_points[n] = points;
    }

private:
    int m_node[kPointTableSize];
    PointSet m_points[kFightNodes];
};

}  // namespace

bool BuildFight(const GoBoard& board, const FightPlan& plan, const PointSet sure[2], LocalFight& fight) {
    const int c = plan.color;
    const int size = board.boardSize;
    const PointSet& own = board.stones[c];
    const PointSet& opponent = board.stones[1 - c];
    const PointSet empty = PointSet::BoardMask(size) - own - opponent - plan.noLiberties;
    const PointSet whole = plan.targets | plan.wholeBlocks;
    const PointSet points = plan.points - whole;
    fight = LocalFight();
    NodeTable table;
    int blocks = 0;
    for (PointSet rest = whole; !rest.IsEmpty(); ++blocks) {
        PointSet block;
        own.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
    }
    if (points.CountAtLeast(kFightNodes - blocks + 1)) return false;
    for (PointSet rest = points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        PointSet single;
        single.Add(p);
        const int n = fight.count++;
        table.Set(n, single);
        if (own.Contains(p)) fight.stones[0] |= uint64_t(1) << n;
        if (opponent.Contains(p)) fight.stones[1] |= uint64_t(1) << n;
    }
    for (PointSet rest = whole; !rest.IsEmpty();) {
        PointSet block;
        own.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        const int n = fight.count++;
        const uint64_t bit = uint64_t(1) << n;
        table.Set(n, block);
        fight.stones[0] |= bit;
        if (block.Overlaps(plan.targets)) fight.target |= bit;
        if (block.Overlaps(sure[c])) fight.safe[0] |= bit;
        int beyond = std::min(((PointSet::InitBorder(block, size) & empty) - points).Count(), plan.outsideLiberties);
        if (block.Overlaps(plan.eyed)) {
            fight.eye |= bit;
            // The eye is one liberty, the last the attacker fills; a larger eye gives more.
            beyond += plan.eyeLiberties - 1;
        }
        fight.outside[n] = uint8_t(std::min(beyond, kMostOutsideLiberties));
    }
    // Adjacency, and what lies beyond the points.
    for (int n = 0; n < fight.count; ++n) {
        const uint64_t bit = uint64_t(1) << n;
        const bool isWhole = whole.Overlaps(table.PointsOf(n));
        for (PointSet rest = PointSet::InitBorder(table.PointsOf(n), size); !rest.IsEmpty();) {
            const Point q = rest.FirstPoint();
            rest.Remove(q);
            const int m = table.NodeOf(q);
            if (m >= 0) {
                fight.adjacent[n] |= uint64_t(1) << m;
                fight.adjacent[m] |= bit;
                continue;
            }
            // Beyond a block read whole lie only its counted liberties and the wall.
            if (isWhole) continue;
            fight.open |= bit;
            if (plan.noLiberties.Contains(q) || plan.groupSpaces.Contains(q)) continue;
            if (own.Contains(q)) {
                // Stones of the group's colour beyond the fight: a block that joins them
                // lives where they live whatever.
                if (sure[c].Contains(q)) fight.safe[0] |= bit;
                continue;
            }
            // The attacker's stones and ground.
            fight.safe[1] |= bit;
        }
    }
    return true;
}
