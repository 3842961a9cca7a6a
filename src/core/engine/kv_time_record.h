#pragma once
// KvTimeRecord: the clock of a game record. The properties OM, OP and LT set it when
// their node is executed.
//
// So far only the clock's states are kept (stopped, running, interrupted) with the rule
// that moving anywhere but one step forward interrupts a running clock; measuring and
// writing the times left comes with the game clock itself.

class Node;

struct KvTimeRecord {
    int overtimeMoves = 0;   // moves per overtime period (OM); 0: no overtime
    int overtimePeriod = 0;  // milliseconds (OP)
    bool loseOnTime = false; // LT
    int colorToMove = 1;
    bool running = false;
    bool interrupted = false;
    const Node* currentNode = nullptr;  // compared only, never followed

    KvTimeRecord() = default;
    KvTimeRecord(int overtimeMovesPerPeriod, int overtimePeriodLength, bool loseOnTimeFlag)
        : overtimeMoves(overtimeMovesPerPeriod), overtimePeriod(overtimePeriodLength), loseOnTime(loseOnTimeFlag) {}

    // 0 stopped, 1 running, 2 interrupted.
    int GetClockState() const { return running ? 1 : (interrupted ? 2 : 0); }
    void Reset() { *this = KvTimeRecord(); }
    void SetRunning(bool run) {
        running = run;
        interrupted = false;
    }
    void Interrupt() {
        if (running) {
            running = false;
            interrupted = true;
        }
    }
    // A running clock goes on at the same node or one step forward; any other node
    // interrupts it.
    void SetCurrentNode(const Node* node, int color);
    // Books a move at the node: an interrupted clock resumes.
    void AfterMove(const Node* node, int color) {
        (void)color;
        currentNode = node;
        if (interrupted) SetRunning(true);
    }
};
