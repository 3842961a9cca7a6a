#pragma once
// What an eye space is worth by its shape alone, without reading the fight around it: the
// count's estimate for a space too large to read, and its first estimates of the stones
// that live on their own.

#include "core/base/point_set.h"

class GoBoard;

// What an eye part of colour c (0 Black, 1 White) is worth by its shape: 1 for an eye, 2
// for room for two; 0 for a false eye, or for a part of up to six points that holds the
// last liberty of a block beside it. Opponent stones in it are taken first, and c's stones
// take their liberties there to take them: a group whose room holds the opponent's stones
// has the room they leave; stones of `open` count as empty. A part of four points or more
// is worth two where the opponent, moving first at its vital point, cannot leave it one,
// read out on the empty shape (empty_space_value.h); `readShapes` false counts every such
// part as two, the quick estimate of stones that live on their own.
int EyeValue(const GoBoard& board, const PointSet& part, int c, const PointSet& open, bool readShapes = true);

// What an empty part is worth by its shape among the opponent's stones `enemy`: a single
// point made false by them counts for nothing; see EyeValue for the rest.
int ShapeValue(const PointSet& part, const PointSet& enemy, int size, bool readShapes = true);

// The eyes of colour c in the region: its parts of empty points, with the stones of
// `open` counted as empty, bordered by c's stones alone, each worth its EyeValue.
// Counting stops at two; eyePoints, when given, gathers the parts counted.
int EyesIn(const GoBoard& board, const PointSet& region, int c, const PointSet& open, PointSet* eyePoints = nullptr);
