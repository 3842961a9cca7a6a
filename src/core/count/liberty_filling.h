#pragma once
// Moves that fill liberties, for the count's rules of races and seki: a stone of one side
// played against the other's on a board made of two point sets, the way a side fills the
// liberties of a group it wants to take.

#include "core/base/point_set.h"

enum class FillingMove { refused, played, captures };

// A stone of the side with `own` at the empty point p, against `other`. Played, `after`
// holds `own` with the stones the move took: p, and those it ran out along; a capture
// puts the stones taken into `taken`, when given. Refused: a move that leaves its block
// in atari with nowhere to run, or captures only to be taken back.
FillingMove TryFillingMove(const PointSet& own, const PointSet& other, Point p, int size, PointSet& after,
                           PointSet* taken = nullptr);

// Whether the side with `own` can play on every point of `points`, in any order, each
// move capturing (which ends the filling) or safe from atari (TryFillingMove). `own` and
// `points` come back as far as the filling got.
bool CanFill(PointSet& own, const PointSet& other, PointSet& points, int size);

// The liberties of the block of `stones` at p among the points of `empty`.
PointSet LibertiesAt(const PointSet& stones, Point p, const PointSet& empty, int size);

// The blocks of `own` joined to `block` by the liberties they share, in turn, on a board
// of `own` and `other`.
PointSet JoinedByLiberties(const PointSet& own, const PointSet& other, const PointSet& block, int size);
