#pragma once
// What an empty space is worth by its shape alone, read out: the space closed in by one
// living block with liberties outside it, the opponent moving first. For the rules of the
// count that value a space without its surroundings (the room a capture leaves, a space
// too large to read with its surroundings).

#include "core/base/point_set.h"

// The most points such a space is read with; a larger one makes two eyes.
constexpr int kMostEmptySpaceRead = 8;

// Whether the empty space `points` (connected, on a board of `size`) makes two eyes with
// the opponent moving first: true for more than kMostEmptySpaceRead points, and for a
// space that the reading cannot settle.
bool EmptySpaceMakesTwoEyes(const PointSet& points, int size);
