// The steady clock read from several threads at once; its own executable, so that the first
// reading of the process happens here.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/base/clock.h"

namespace {

TEST(ClockThreads, FirstReadingIsZeroAndEveryThreadSeesItRise) {
    EXPECT_EQ(MonotonicMilliseconds(), 0u);
    std::atomic<bool> wentBack{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            uint64_t last = 0;
            for (int i = 0; i < 20000; ++i) {
                uint64_t now = MonotonicMilliseconds();
                if (now < last) wentBack = true;
                last = now;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(wentBack);
}

}  // namespace
