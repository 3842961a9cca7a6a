#pragma once
// KvTimeRecord: the clock of a game record. The properties OM, OP and LT set it when
// their node is executed.

struct KvTimeRecord {
    int overtimeMoves = 0;   // moves per overtime period (OM); 0: no overtime
    int overtimePeriod = 0;  // milliseconds (OP)
    bool loseOnTime = false; // LT

    KvTimeRecord() = default;
    KvTimeRecord(int overtimeMovesPerPeriod, int overtimePeriodLength, bool loseOnTimeFlag)
        : overtimeMoves(overtimeMovesPerPeriod), overtimePeriod(overtimePeriodLength), loseOnTime(loseOnTimeFlag) {}
};
