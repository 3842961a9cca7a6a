#pragma once
// Keeps a second board in step with a first one across threads. As a move observer of
// the source board it queues every reset, move, undo and change of the colour to play;
// the thread that owns the target board later replays the queue onto it in one call.
//
// Threads: the source board's thread calls the observer operations, the target's thread
// calls Synchronize; each holds the (recursive) mutex for its whole run, so a replay
// never sees half a notification. The synchronizer must be destroyed before the source.
//
// At most 500 moves wait. A further move is not queued: it is reported with ReportError
// and counted, so that taking it back on the source does not take back a move the target
// has or will get; the target misses it until the source is reset.

#include <mutex>

#include "core/board/board_observers.h"
#include "core/board/go_board_param.h"
#include "core/board/go_move.h"

class GoBoard;

class BoardSynchronizer : public MoveObserver {
public:
    static constexpr int kMaxPendingMoves = 500;
    static constexpr int kNoToPlay = 4;

    explicit BoardSynchronizer(GoBoard& source);
    ~BoardSynchronizer() override;

    void OnReset() override;
    void OnMove(const CodedMove& move) override;
    void OnUndo() override;
    void OnToPlayChanged() override;

    // Brings the target up to date; false when nothing was pending (or no target is set).
    // *reset (when given) tells whether the target was initialised afresh.
    bool Synchronize(bool* reset = nullptr);

    // The board to bring up to date; set by the owner before the first replay.
    GoBoard* target = nullptr;

    // A consistent copy of the queue, for inspection.
    struct Pending {
        int undos = 0;
        int moveCount = 0;
        int toPlay = kNoToPlay;
        bool reset = false;
        int droppedMoves = 0;
        int missingMoves = 0;
        GoBoardParam param;
    };
    Pending GetPending() const;
    CodedMove PendingMove(int index) const;

private:
    mutable std::recursive_mutex mutex;
    int pendingUndos = 0;
    int pendingMoveCount = 0;
    CodedMove pendingMoves[kMaxPendingMoves];
    int pendingToPlay = kNoToPlay;
    bool resetPending = false;
    GoBoardParam pendingParam;
    // Moves the full queue could not take: they follow the queued ones. After a replay
    // they become missing moves, which precede anything queued later.
    int droppedMoves = 0;
    int missingMoves = 0;
};
