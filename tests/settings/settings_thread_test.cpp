// Record readers post alerts and report errors from the library's worker threads, engines
// read options and bump statistics counters, while the main thread shows alerts and
// changes options.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/alert_queue.h"
#include "core/settings/options.h"
#include "core/settings/statistics.h"
#include "support/recording_hooks.h"

namespace {

// Also the number the duplicate test waits for and a factor of the counter total, so both follow a
// change here.
constexpr int kThreads = 6;

TEST(SettingsThreads, AlertsPostedFromManyThreadsWhileTheMainThreadTakesThem) {
    // The alert queue is shared by the whole process, and leftovers of an earlier test would be
    // counted here.
    ClearAlerts();
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < 400; ++i) {
                // Seven ids per thread and five error lines repeat over 400 rounds, so the
                // duplicate check is busy while alerts are being taken.
                PostAlertWithText(100 + i % 7, String8(std::to_string(t).c_str()), kAlertWarning, true);
                ReportError(0, "ReadGame", "/src/core/record/sgf_reader.cpp", unsigned(i % 5));
            }
        });
    }
    go = true;
    int taken = 0;
    std::vector<PendingAlert> seen;
    // The rounds may be over before the workers are, so what remains is drained after the join.
    for (int round = 0; round < 2000; ++round) {
        PendingAlert alert;
        if (TakeNextAlert(alert)) {
            ++taken;
            // Taking an alert shows it but leaves it in the queue. Until RemoveFirstAlert, posts
            // from other threads must not change which alert counts as shown.
            PendingAlert same;
            ASSERT_TRUE(GetShownAlert(same));
            EXPECT_TRUE(same == alert);
            RemoveFirstAlert();
        }
    }
    for (std::thread& w : workers) w.join();
    PendingAlert alert;
    int left = 0;
    while (TakeNextAlert(alert)) {
        ++left;
        RemoveFirstAlert();
    }
    // Repeats and a full queue make the exact total depend on timing, so only the limits are
    // checked.
    EXPECT_LE(left, kMaxPendingAlerts);
    EXPECT_GT(taken + left, 0);
}

TEST(SettingsThreads, ADuplicatePostedEverywhereAtOnceIsQueuedOnce) {
    // The threads collide only by chance, so the race is tried twenty times.
    for (int attempt = 0; attempt < 20; ++attempt) {
        ClearAlerts();
        std::atomic<int> ready{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&] {
                // Each worker counts itself in and waits for the others, so that the reports start
                // as close together as possible.
                ++ready;
                while (ready < kThreads) std::this_thread::yield();
                ReportError(0, "ExecuteProp", "node.cpp", 12);
            });
        }
        for (std::thread& w : workers) w.join();
        PendingAlert alert;
        ASSERT_TRUE(TakeNextAlert(alert));
        RemoveFirstAlert();
        ASSERT_FALSE(TakeNextAlert(alert)) << "attempt " << attempt;
    }
}

TEST(SettingsThreads, WorkersReadOptionsWhileTheMainThreadChangesThem) {
    RecordingSystemHooks system;
    RecordingFileHooks files;
    Options options;
    options.Register();
    const std::string longValue(200, 'k');  // on the heap, so a torn copy would show
    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            String8 copy;
            while (!stop) {
                CopyStringOption(kOptGTPEngine0, copy);
                // Built from pointer and length together, so a mismatch between the two would show
                // as a wrong text.
                std::string text(copy.Text(), size_t(copy.Length()));
                // Empty is accepted because a worker may read before the first write; for the two
                // options below the defaults 6.5 and 19 are among the accepted values.
                if (!text.empty() && text != "short" && text != longValue) ++badReads;
                double komi = GetRealOption(kOptKomi);
                if (komi != 6.5 && komi != 0.5) ++badReads;
                int size = GetIntOption(kOptBoardSize);
                if (size != 19 && size != 9) ++badReads;
            }
        });
    }
    for (int i = 0; i < 3000; ++i) {
        // Switches between a long and a short text, so the stored text keeps changing size under
        // the readers.
        SetStringOption(kOptGTPEngine0, String8(i % 2 ? "short" : longValue.c_str()));
        SetStringOption(kOptKomi, String8(i % 2 ? "0.5" : "6.5"));
        SetIntOption(kOptBoardSize, i % 2 ? 9 : 19);
    }
    stop = true;
    // The workers must end before the store and its hooks are destroyed at the end of the test.
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(badReads, 0);
}

TEST(SettingsThreads, CountersUpdatedOnWorkersReadOnTheMainThread) {
    // Registered by address and never taken out again here, so the counter has to outlive the
    // test.
    static std::atomic<int64_t> playouts{0};
    Statistics::RegisterStatistics("Monte Carlo Games", &playouts);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 10000; ++i) playouts.fetch_add(1, std::memory_order_relaxed);
        });
    }
    int64_t value = 0;
    int64_t last = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(Statistics::FindStatistics(String8("Monte Carlo Games"), value));
        // Even with relaxed increments, one thread never sees a single atomic go backwards.
        EXPECT_GE(value, last);
        last = value;
    }
    for (std::thread& w : workers) w.join();
    ASSERT_TRUE(Statistics::FindStatistics(String8("Monte Carlo Games"), value));
    // Exact only after the join: 6 threads with 10000 steps each make 60000.
    EXPECT_EQ(value, int64_t(kThreads) * 10000);
}

}  // namespace
