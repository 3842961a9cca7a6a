#pragma once
// KvTimeRecord: the game clock of a game record. It measures the thinking time of the
// side to move against main time and overtime periods (a number of moves in a period;
// the last move of a period starts a fresh one), may interrupt itself when time runs
// out, and charges a fixed overhead per move. Times live on the game tree: BL and WL
// (time left, milliseconds), OB and OW (overtime moves left), and on the root OM, OP and
// TM, so that moving through a game shows the times that were left.
//
// Time is read through CurrentMSec. Times are milliseconds, the main time seconds; a
// time left of -1 means the colour has no limit and is never charged nor written.
//
// A plain value: copying copies every field. Main thread only, except that engine work
// may read a copy.

#include <cstdint>

#include "core/base/bw_array.h"

class Node;

class KvTimeRecord {
public:
    // No overtime, no overhead, no loss on time.
    KvTimeRecord() = default;
    // Main time 0, Black to move, stopped, no node, nothing left, stamp 0.
    KvTimeRecord(int overtimeMovesPerPeriod, int overtimePeriodLength, BWArray<int> overheadPerColor,
                 bool loseOnTimeFlag);
    // A clock for one move in t milliseconds: one move per period of t, t and one move
    // left for both colours.
    explicit KvTimeRecord(int milliseconds);

    // 0 stopped, 1 running, 2 interrupted.
    int GetClockState() const { return running ? 1 : (interrupted ? 2 : 0); }
    // Every field zero, Black to move, stopped, no node.
    void Reset();
    // Reads the times in force at the node; the colour to move, the overhead, loss on
    // time, the running state and the stamp stay.
    void LoadFromNode(const Node* node);
    // Starting charges nothing; stopping a running clock charges the mover first. An
    // interrupted clock always takes the new state.
    void SetRunning(bool run);
    // Charges the side to move up to now.
    void UpdateClock();
    // The side to move when its time ran out at a charge since the clock last started,
    // stopped or was interrupted (whoever charged it: the time shown, a save, the
    // contest); 0 when none. Taking it forgets it, so that it is told once; a colour no
    // longer to move is not told.
    int TakeRanOut();
    // A running clock stops and remembers that it was interrupted.
    void Interrupt();
    // Writes BL or WL on the node and keeps the time; measuring the colour to move
    // starts again.
    void SetTimeLeft(Node* node, int color, int milliseconds);
    // After every change of the current node: one step forward (or the same node) keeps
    // a running clock going; any other node interrupts it and loads that node's times,
    // as every change does while the clock is not running.
    void SetCurrentNode(const Node* node, int color);
    // Whether a running clock goes on when the node becomes current: it is the clock's
    // node or a son of it.
    bool GoesOnAt(const Node* node) const;
    // Books a move of the colour on its new node: an interrupted clock resumes without
    // charging the pause; a running one charges the mover, counts the overtime period
    // down (a fresh period after its last move) and writes OB/OW and BL/WL on the node.
    // A time that ran out is written, and kept on the clock, at least a tenth below 0, so
    // that a file, which keeps tenths, still reads it as run out.
    void AfterMove(Node* node, int color);
    // Writes the colour's time left on the node, and its overtime moves left while it is in
    // a period, where they differ from what the node gives: loading the node (or one below
    // it) then gives what the colour has left now, not what it had when its times were
    // last written. A time that ran out is written at least a tenth below 0, as AfterMove
    // writes it, and so is a time within a tenth of 0 on the game root, where 0 means no
    // limit. A colour without limit writes nothing. Answers whether it wrote.
    bool KeepTimeOnNode(Node* node, int color) const;

    int TimeLeftOf(int color) const { return timeLeft[color - 1]; }
    // Milliseconds from now until the time left of the side to move drops below 0 (where a
    // period starts or the clock interrupts); -1 when the clock is not running or the
    // side to move has no limit.
    int MSecUntilNextEvent() const;

    // ----- Fields, in order -----
    int overtimeMoves = 0;          // moves per overtime period (OM); 0: no overtime
    int overtimePeriod = 0;         // milliseconds (OP)
    BWArray<int> overhead;          // milliseconds subtracted from the mover at every move
    bool loseOnTime = false;        // running out interrupts the clock (LT)
    int mainTime = 0;               // seconds (TM)
    int colorToMove = 1;
    bool running = false;
    bool interrupted = false;
    const Node* currentNode = nullptr;  // compared with, never followed
    BWArray<int> timeLeft;          // milliseconds (BL, WL); -1: no limit
    BWArray<int> overtimeMovesLeft; // OB, OW; 0 or less: not in an overtime period
    uint64_t stamp = 0;             // the side to move is charged up to here
    int ranOut = 0;                 // the colour whose time ran out at a charge, until taken

private:
    void Charge(uint64_t now);
};

// The time left of Black and White in force at the node: the nearest BL and WL from the
// node up; a 0 that comes from the root (or no BL at all) means no limit (-1).
BWArray<int> GetTimeLeftAtNode(const Node* node);
// The overtime moves left of Black and White in force at the node (OB, OW; 0 when none).
BWArray<int> GetOvertimeMovesLeftAtNode(const Node* node);
// Writes BL and WL on the node, leaving out a colour without limit.
void WriteTimeLeftToNode(Node* node, const BWArray<int>& times);
