#pragma once
// GameSignature: a compact summary of a game's opening (its first 80 moves), kept in the
// game's root. The sets always refer to the 19 x 19 board.

#include "core/base/point_set.h"

struct GameSignature {
    PointSet neverBlack;     // no black stone stood here during the opening
    PointSet neverWhite;     // no white stone stood here
    PointSet neverCaptured;  // no stone was captured here
    int hash = 0;            // 30 bits; 0: no hash was formed
};
