#include "core/board/board_synchronizer.h"

#include "core/board/go_board.h"
#include "core/settings/alert_queue.h"

BoardSynchronizer::BoardSynchronizer(GoBoard& source)
    : MoveObserver(source), pendingParam(19, 0, Rules::simple, CouponStack(0, 0, 0), 0) {}

BoardSynchronizer::~BoardSynchronizer() = default;

void BoardSynchronizer::OnReset() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    resetPending = true;
    pendingParam = m_board->param;
    pendingUndos = 0;
    pendingMoveCount = 0;
    pendingToPlay = kNoToPlay;
    droppedMoves = 0;
    missingMoves = 0;
}

void BoardSynchronizer::OnMove(const CodedMove& move) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (pendingMoveCount < kMaxPendingMoves) {
        pendingMoves[pendingMoveCount++] = move;
    } else {
        ++droppedMoves;
        ReportError(0, "BoardSynchronizer: more than 500 moves wait; a move was not queued", __FILE__, __LINE__);
    }
    // The replay sets the colour only once, at its end, so it must be the source's colour
    // after the last event: replayed moves flip the target's colour only where it
    // matches the mover, which differs from the source after a change of the colour.
    pendingToPlay = move.toPlayAfterMove != uint32_t(kNoToPlay) ? int(move.toPlayAfterMove) : m_board->toPlay;
}

void BoardSynchronizer::OnUndo() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (droppedMoves > 0) {
        --droppedMoves;  // the move taken back was never queued
    } else if (pendingMoveCount > 0) {
        pendingMoves[--pendingMoveCount] = CodedMove();
    } else if (missingMoves > 0) {
        --missingMoves;  // the target never got it
    } else {
        ++pendingUndos;
    }
    // An undo flips the colour back only where its record flipped it; the target's
    // records need not agree, so the source's colour after the undo is what counts.
    pendingToPlay = m_board->toPlay;
}

void BoardSynchronizer::OnToPlayChanged() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    pendingToPlay = m_board->toPlay;
}

bool BoardSynchronizer::Synchronize(bool* reset) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (reset != nullptr) *reset = false;
    if (target == nullptr) return false;
    if (pendingMoveCount == 0 && pendingUndos == 0 && pendingToPlay == kNoToPlay && !resetPending) return false;
    if (resetPending) {
        target->Init(pendingParam);
        if (reset != nullptr) *reset = true;
        resetPending = false;
    }
    for (; pendingUndos > 0; --pendingUndos) target->Undo();
    for (int i = 0; i < pendingMoveCount; ++i) {
        const bool allowAnyMove = target->allowAnyMove;
        target->allowAnyMove = true;
        target->ExecuteCodedMove(pendingMoves[i]);
        target->allowAnyMove = allowAnyMove;
    }
    pendingMoveCount = 0;
    missingMoves += droppedMoves;
    droppedMoves = 0;
    if (pendingToPlay != kNoToPlay) {
        target->SetToPlay(pendingToPlay);
        pendingToPlay = kNoToPlay;
    }
    return true;
}

BoardSynchronizer::Pending BoardSynchronizer::GetPending() const {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Pending p;
    p.undos = pendingUndos;
    p.moveCount = pendingMoveCount;
    p.toPlay = pendingToPlay;
    p.reset = resetPending;
    p.droppedMoves = droppedMoves;
    p.missingMoves = missingMoves;
    p.param = pendingParam;
    return p;
}

CodedMove BoardSynchronizer::PendingMove(int index) const {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return index >= 0 && index < pendingMoveCount ? pendingMoves[index] : CodedMove();
}
