#pragma once
// The core that record and command benchmarks run on: the record core and the board
// tables, made once per program and never torn down.

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "record/record_core.h"

inline RecordCore& StartBenchCore() {
    static RecordCore core;
    static const bool tables = [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        InitHashCodeTables();
        return true;
    }();
    (void)tables;
    return core;
}
