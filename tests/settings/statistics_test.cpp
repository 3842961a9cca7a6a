/*
 * Walks the process-wide counter table from empty to full in a single test: lookups by name and by
 * position, then the registration that no longer fits. The table reads the counters through the
 * registered pointers, so later changes show up in later lookups.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/alert_queue.h"
#include "core/settings/statistics.h"

namespace {

// The table is process-wide and never shrinks, so one test walks it from empty to full.
TEST(Statistics, RegistersUpToThirtyCountersAndSeesTheirValues) {
    ClearAlerts();
    // Static because the table keeps these pointers after the test has returned. The 31st counter
    // is for the registrations that must be refused.
    static std::atomic<int64_t> counters[31];
    String8 name;
    int64_t value = -7;
    EXPECT_FALSE(Statistics::GetStatisticsAt(0, name, value));

    Statistics::RegisterStatistics("Monte Carlo Moves", &counters[0]);
    Statistics::RegisterStatistics("Monte Carlo Games", &counters[1]);
    Statistics::RegisterStatistics("Monte Carlo Moves", &counters[2]);  // a second entry of one name
    counters[0] = 1200;
    counters[1] = 10;
    counters[2] = 99;

    ASSERT_TRUE(Statistics::FindStatistics(String8("Monte Carlo Games"), value));
    EXPECT_EQ(value, 10);
    counters[1] += 5;
    ASSERT_TRUE(Statistics::FindStatistics(String8("Monte Carlo Games"), value));
    EXPECT_EQ(value, 15) << "a lookup must see the counter's current value";
    // With two entries of one name the first registered wins: 1200, not 99.
    ASSERT_TRUE(Statistics::FindStatistics(String8("Monte Carlo Moves"), value));
    EXPECT_EQ(value, 1200);
    // A failed lookup must leave the caller's value alone; -7 would show a write.
    value = -7;
    EXPECT_FALSE(Statistics::FindStatistics(String8("monte carlo moves"), value));
    EXPECT_EQ(value, -7);

    ASSERT_TRUE(Statistics::GetStatisticsAt(1, name, value));
    EXPECT_TRUE(name.EqualsText("Monte Carlo Games"));
    EXPECT_EQ(value, 15);

    for (int i = 3; i < 30; ++i) {
        // This string dies at the end of each pass, so finding "counter 29" later relies on the
        // table holding its own copy of the name.
        std::string n = "counter " + std::to_string(i);
        Statistics::RegisterStatistics(n.c_str(), &counters[i]);
    }
    PendingAlert alert;
    EXPECT_FALSE(TakeNextAlert(alert)) << "the 30th registration reported";
    ASSERT_TRUE(Statistics::GetStatisticsAt(29, name, value));
    EXPECT_TRUE(name.EqualsText("counter 29"));

    // Two refused registrations must give a single alert, hence the empty queue after one removal.
    Statistics::RegisterStatistics("one too many", &counters[30]);
    Statistics::RegisterStatistics("two too many", &counters[30]);
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_EQ(alert.kind, kAlertErrorReport);
    EXPECT_TRUE(alert.text.EndsWith(") Statistics::RegisterStatistics: MAX_NUM_STATS too small", true));
    RemoveFirstAlert();
    EXPECT_FALSE(TakeNextAlert(alert)) << "the report was not queued once";
    EXPECT_FALSE(Statistics::GetStatisticsAt(30, name, value));
    EXPECT_FALSE(Statistics::GetStatisticsAt(-1, name, value));
    EXPECT_FALSE(Statistics::FindStatistics(String8("one too many"), value));
}

}  // namespace
