#pragma once
// A process-wide table of named counters that modules register once at start-up, so that
// they can be listed by position or found by name. The table only remembers where each
// counter is; its owner updates it (atomically, from any thread).

#include <atomic>
#include <cstdint>

#include "core/base/string8.h"

class Statistics {
public:
    static constexpr int kMaxStatistics = 30;

    // Beyond 30 entries the registration is reported and dropped.
    static void RegisterStatistics(const char* name, std::atomic<int64_t>* counter);
    // False, outputs untouched, for a position outside the table.
    static bool GetStatisticsAt(int position, String8& name, int64_t& value);
    // The first entry of exactly that name.
    static bool FindStatistics(const String8& name, int64_t& value);
};
