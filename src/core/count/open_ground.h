#pragma once
// Open ground at the end of a game: the empty points a group reaches before the
// opponent's stones do. A large open area of its own makes a group live however the
// opponent plays there first; ground the opponent reaches first is none of the group's.

#include "core/base/point_set.h"

// The points of `space` nearer to `from` than to `against`, in steps through `space`;
// points as near to both are neither's.
PointSet NearerTo(const PointSet& from, const PointSet& against, const PointSet& space, int size);

// The largest part of the group's ground among the empty points `space` that touches the
// group: the points nearer the group than the opponent's stones `other`, beside none of
// those. Ground that the opponent's stones reach first is no room for the group, however
// loosely they stand.
int OpenGround(const PointSet& group, const PointSet& space, const PointSet& other, int size);
