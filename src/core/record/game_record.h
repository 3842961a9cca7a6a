#pragma once
// GameRecord: plays a game tree through on a board. The path counters describe the way
// from the root to the current node; executing and undoing properties keep them.

#include "core/engine/kv_time_record.h"

class GoBoard;

class GameRecord {
public:
    explicit GameRecord(GoBoard* playBoard) : board(playBoard) {}
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    GoBoard* Board() const { return board; }

    int moveCount = 0;           // moves executed from the root to the current node
    int variationMoveCount = 0;  // of those, the moves at or below the first variation start
    int variationDepth = 0;      // nodes of the path that start a variation
    int moveNumberResets = 0;    // MN properties executed on the path
    GoBoard* board;              // not owned
    KvTimeRecord clock;
    int markupStyle = 0;         // bit 0 alternate, bit 1 no automatic markup, bit 2 upper case
};
