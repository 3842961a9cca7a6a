#pragma once
// GameScore: the score track of a game record: the V values along the main line by
// move number and the final score, for the score graph. Moves 0 to 499 are tracked.

#include "core/board/value.h"

struct GameScore {
    static constexpr int kTrackedMoves = 500;

    int moveCount = 0;  // moves on the main line at the last update
    bool hasValue[kTrackedMoves] = {};
    bool dirty[kTrackedMoves];
    Value values[kTrackedMoves] = {};
    Value finalScore = Value();

    GameScore() {
        for (bool& d : dirty) d = true;
    }
    bool HasValues() const {
        for (bool h : hasValue) {
            if (h) return true;
        }
        return false;
    }
};
