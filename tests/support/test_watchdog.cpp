#include "support/test_watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Nothing here allocates once the watch runs: tests that count the heap's allocations
// would see the watching thread's.
struct Watch {
    std::mutex mutex;
    std::condition_variable wake;
    char running[512] = {};  // empty between tests
    unsigned long serial = 0;  // one more for each test started
    Clock::time_point started;
    bool stop = false;
    bool started_up = false;
    std::thread thread;
};

Watch* gWatch = nullptr;

class WatchListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        std::lock_guard lock(gWatch->mutex);
        std::snprintf(gWatch->running, sizeof gWatch->running, "%s.%s", info.test_suite_name(), info.name());
        ++gWatch->serial;
        gWatch->started = Clock::now();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::lock_guard lock(gWatch->mutex);
        gWatch->running[0] = 0;
    }
};

void WatchLoop(int seconds) {
    std::unique_lock lock(gWatch->mutex);
    gWatch->started_up = true;
    gWatch->wake.notify_all();
    unsigned long reported = 0;
    int times = 0;
    while (!gWatch->stop) {
        gWatch->wake.wait_for(lock, std::chrono::seconds(std::min(seconds, 5)));
        if (gWatch->running[0] == 0) continue;
        if (gWatch->serial != reported) {
            reported = gWatch->serial;
            times = 0;
        }
        auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - gWatch->started);
        if (elapsed.count() < long(seconds) * (times + 1)) continue;
        ++times;
        std::fprintf(stderr, "[ STILL RUNNING ] %s after %ld s\n", gWatch->running, long(elapsed.count()));
        std::fflush(stderr);
    }
}

}  // namespace

void WatchForHangingTests(int seconds) {
    if (gWatch != nullptr || seconds <= 0) return;
    gWatch = new Watch;
    testing::UnitTest::GetInstance()->listeners().Append(new WatchListener);
    gWatch->thread = std::thread(WatchLoop, seconds);
    // A thread's start allocates: it has to be over before the first test runs.
    std::unique_lock lock(gWatch->mutex);
    gWatch->wake.wait(lock, [] { return gWatch->started_up; });
}

void StopWatchingTests() {
    if (gWatch == nullptr) return;
    {
        std::lock_guard lock(gWatch->mutex);
        gWatch->stop = true;
    }
    gWatch->wake.notify_all();
    gWatch->thread.join();
    // The listener stays with GoogleTest, which may still call it: the watch stays too.
}
