/*
 * Floods outward from two sides at once to split a space by distance, then measures the largest
 * connected piece won by the group.
 */
#include "core/count/open_ground.h"

#include <algorithm>

#include "core/base/connected_part_iterator.h"

PointSet NearerTo(const PointSet& from, const PointSet& against, const PointSet& space, int size) {
    PointSet reached[2] = {from, against}, claimed = from | against, nearer;
    for (;;) {
        const PointSet next[2] = {(PointSet::InitBorder(reached[0], size) & space) - claimed,
                                  (PointSet::InitBorder(reached[1], size) & space) - claimed};
        if (next[0].IsEmpty() && next[1].IsEmpty()) return nearer;
        nearer |= next[0] - next[1];
        // Tied points enter neither front, yet are claimed below, so neither side spreads through
        // them: with stones at 0 and 4 on a line, 2 stops both.
        reached[0] |= next[0] - next[1];
        reached[1] |= next[1] - next[0];
        claimed |= next[0] | next[1];
    }
}

int OpenGround(const PointSet& group, const PointSet& space, const PointSet& other, int size) {
    int largest = 0;
    const PointSet ground = NearerTo(group, other, space, size) - PointSet::InitBorder(other, size);
    ConnectedPartIterator parts;
    for (parts.Init(ground, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
        // Removing the points beside `other` can cut ground off from the group; such parts don't
        // count.
        if (PointSet::InitBorder(parts.Current(), size).Overlaps(group))
            largest = std::max(largest, parts.Current().Count());
    }
    return largest;
}
