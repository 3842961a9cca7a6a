// GoBoard move records and their undo, and the move observers.
//
// A record starts with -1 in the change log and a marker on the undo trail. Stone
// changes go to the change log as (point, old state XOR new state); a flip of the
// colour to play adds -2 and a special pass (old count, -6). Every other word the
// record overwrites is saved on the trail, which Undo restores down to the marker.

#include <set>

#include "core/board/go_board.h"
#include "core/board/random.h"

CodedMove GoBoard::BeginMoveRecord(int codedPoint, bool isAddStone, bool isRemoveStone, bool isIllegalPoint) {
    EnsureRoomForRecord();
    LogMarker(kLogRecordStart);
    undoStack.PushMarker();
    undoStack.SaveHashCode(hashCode);
    ++moveCount;
    CodedMove& m = moves[size_t(moveCount)];
    m.m_packed = CodedMove::kEmptyPacked;
    m.point = uint32_t(codedPoint & 1023);
    m.player = uint32_t((codedPoint >> 10) & 3);
    m.isAddStone = isAddStone;
    m.isRemoveStone = isRemoveStone;
    m.isIllegalPoint = isIllegalPoint;
    if (notifyObservers) {
        changedPoints[size_t(moveCount)].Clear();
        changedBlocks[size_t(moveCount)].Clear();
    }
    return m;
}

// Takes the stone of colour col off p as the reverse of its placement; the trail
// restores everything else of the record.
void GoBoard::TakeStoneOff(Point p, int col) {
    --numStones[col - 1];
    emptyPoints.Add(p);
    stones[col - 1].Remove(p);
    pointState[p] ^= col | kStateEmpty;
    UpdateNeighborWords(p, col);
    NotifyStoneRemoved(p, col);
}

void GoBoard::Undo() {
    if (moveCount <= 0 || changeLogLength == 0) return;
    --moveCount;
    int i = changeLogLength - 1;
    for (;;) {
        const int entry = changeLog[size_t(i)];
        if (entry == kLogSpecialPass) {
            if (--koPassCount == 0) koPassColor = kNoColor;
            i -= 2;
        } else if (entry == kLogToPlayFlipped) {
            FlipToPlay();
            i -= 1;
        } else if (entry == kLogRecordStart) {
            undoStack.Restore();
            changeLogLength = i;
            if (notifyObservers && !undoingIllegalMove) {
                for (MoveObserver* o : moveObservers) o->OnUndo();
            }
            return;
        } else {
            const Point p = changeLog[size_t(i) - 1];
            const int change = entry;
            const int col = pointState[p] & 3;
            if (col != 0) {
                if (change & kStateNeverUsed) pointState[p] |= kStateNeverUsed;
                TakeStoneOff(p, col);
            } else {
                const int back = change & 3;
                ++numStones[back - 1];
                emptyPoints.Remove(p);
                stones[back - 1].Add(p);
                pointState[p] ^= back | kStateEmpty;
                UpdateNeighborWords(p, back);
                NotifyStoneAdded(p, back);
            }
            i -= 2;
        }
    }
}

bool GoBoard::LibertyListSelfCheck() {
    constexpr int kBlock = 115;
    UndoArray& list = blocks[kBlock].liberties;
    const int savedChangeLog = changeLogLength;
    undoStack.PushMarker();
    std::set<int> expected;
    for (int i = 0; i < list.count; ++i) expected.insert(list[i]);
    bool ok = true;
    auto check = [&]() {
        if (list.count != int(expected.size())) ok = false;
        for (int v : expected) {
            if (!list.Contains(v)) ok = false;
        }
    };
    // Fixed steps: growth past one region, duplicates, removal of the last and of a
    // middle element, and a restore of part of the work.
    for (int v = 200; v < 240; ++v) {
        list.Add(v);
        expected.insert(v);
    }
    list.Add(205);
    check();
    ok = list.Remove(239) && ok;
    expected.erase(239);
    ok = list.Remove(210) && ok;
    expected.erase(210);
    ok = !list.Remove(999) && ok;
    check();
    undoStack.PushMarker();
    for (int v = 300; v < 320; ++v) list.Append(v);
    list.Remove(215);
    undoStack.Restore();
    check();
    for (int round = 0; round < 3000; ++round) {
        const int v = RandomInt(100);
        if (RandomInt(2) == 0) {
            list.Add(v);
            expected.insert(v);
        } else {
            const bool removed = list.Remove(v);
            if (removed != (expected.erase(v) == 1)) ok = false;
        }
    }
    check();
    undoStack.Restore();
    changeLogLength = savedChangeLog;
    return ok;
}

MoveObserver::MoveObserver(GoBoard& board) : m_board(&board) { board.moveObservers.Add(this); }

MoveObserver::~MoveObserver() { m_board->moveObservers.Remove(this); }

void MoveObserver::Replay() {
    OnReset();
    if (m_board->moves[0].toPlayAfterMove == 2) OnToPlayChanged();
    for (int k = 1; k <= m_board->moveCount; ++k) OnMove(m_board->moves[size_t(k)]);
}
