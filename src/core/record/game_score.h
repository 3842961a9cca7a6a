#pragma once
// GameScore: the score track of a game record for the score graph. Entry i holds the V
// value of main-line move i (0 the root, moves 0 to 499 tracked), with a switch telling
// whether it has one and another telling whether it must be redrawn; plus the final score.

#include "core/board/value.h"

class Node;

class GameScore {
public:
    static constexpr int kTrackedMoves = 500;

    GameScore();

    // Whether any move entry has a value.
    bool HasValues() const;
    // Every value goes (its entry and the one before it marked for redraw); the move
    // count and the final score become 0.
    void ClearTrack();
    // Takes the V values along the main line of the node's game (none without a node):
    // changed entries and their predecessors are marked for redraw, entries beyond the
    // line's end lose their values, and entries up to the former end are redrawn.
    void TrackMainLine(const Node* current);

    int moveCount = 0;                // moves on the main line at the last update
    bool hasValue[kTrackedMoves];
    bool dirty[kTrackedMoves];
    Value values[kTrackedMoves];
    Value finalScore;

private:
    void SetValue(int i, Value value);
    void DropValue(int i);
    void MarkDirty(int i);
};
