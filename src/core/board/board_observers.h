#pragma once
// Observers of a GoBoard. A MoveObserver hears of every move record, every undo and
// every change of the colour to play; it registers itself with its board when
// constructed and leaves when destroyed, so it must be destroyed before its board.
// The other three kinds are told of resets, of the blocks changed by each record and
// of every stone put down or taken away; a board tells them only while notifying.

#include "core/board/go_move.h"

class GoBoard;
class List;

class MoveObserver {
public:
    explicit MoveObserver(GoBoard& board);
    virtual ~MoveObserver();
    MoveObserver(const MoveObserver&) = delete;
    MoveObserver& operator=(const MoveObserver&) = delete;

    virtual void OnReset() = 0;
    virtual void OnMove(const CodedMove& move) = 0;
    virtual void OnUndo() = 0;
    virtual void OnToPlayChanged() = 0;

    // Tells this observer the whole record of its board: a reset, the colour to play
    // when White was set to play before the first record, then every record in order.
    void Replay();

    GoBoard& Board() const { return *m_board; }

protected:
    GoBoard* m_board;
};

class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    virtual void OnReset() = 0;
};

class BlockObserver {
public:
    virtual ~BlockObserver() = default;
    virtual void OnReset() = 0;
    // The points whose stone changed and the anchors of the blocks that changed in
    // move record moveNumber.
    virtual void OnBlocksChanged(const List& changedPoints, const List& changedBlocks, int moveNumber) = 0;
};

class StoneObserver {
public:
    virtual ~StoneObserver() = default;
    virtual void OnReset() = 0;
    virtual void OnStoneAdded(int point, int color) = 0;
    virtual void OnStoneRemoved(int point, int color) = 0;
};
