/*
 * Keeps pairs of a name and a counter's address in a fixed array that fills from the front and
 * never shrinks. One mutex guards the array and its count, while the counter values are loaded
 * through the stored addresses.
 */
#include "core/settings/statistics.h"

#include <mutex>

#include "core/settings/alert_queue.h"

namespace {

struct StatisticsEntry {
    String8 name;
    // Not owned: both lookups load through it, so the counter must outlive them.
    std::atomic<int64_t>* counter = nullptr;
};

std::mutex gStatisticsMutex;
StatisticsEntry gEntries[Statistics::kMaxStatistics];
int gEntryCount = 0;

}  // namespace

void Statistics::RegisterStatistics(const char* name, std::atomic<int64_t>* counter) {
    {
        std::lock_guard<std::mutex> lock(gStatisticsMutex);
        if (gEntryCount < kMaxStatistics) {
            gEntries[gEntryCount].name.AssignText(name);
            gEntries[gEntryCount].counter = counter;
            ++gEntryCount;
            return;
        }
    }
    // Reached only when the table is full, and after the lock's scope has ended, so reporting does
    // not hold up other threads.
    ReportError(0, "Statistics::RegisterStatistics: MAX_NUM_STATS too small", __FILE__, __LINE__);
}

bool Statistics::GetStatisticsAt(int position, String8& name, int64_t& value) {
    std::lock_guard<std::mutex> lock(gStatisticsMutex);
    if (position < 0 || position >= gEntryCount) return false;
    name = gEntries[position].name;
    value = gEntries[position].counter->load(std::memory_order_relaxed);
    return true;
}

bool Statistics::FindStatistics(const String8& name, int64_t& value) {
    std::lock_guard<std::mutex> lock(gStatisticsMutex);
    for (int i = 0; i < gEntryCount; ++i) {
        if (gEntries[i].name == name) {
            value = gEntries[i].counter->load(std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}
