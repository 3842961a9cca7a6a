#include <gtest/gtest.h>

#include "platform/system_hooks_linux.h"

// The first reading of the process is 0, whichever hooks object takes it; later readings
// grow and never go back.
TEST(MillisecondClock, StartsAtZeroAndGrows) {
    uint64_t first;
    {
        SystemHooksLinux hooks("");
        first = hooks.GetMilliseconds();
    }
    EXPECT_EQ(first, 0u);
    SystemHooksLinux hooks("");
    uint64_t last = hooks.GetMilliseconds();
    hooks.SleepMilliseconds(5);
    for (int i = 0; i < 1000; ++i) {
        uint64_t now = hooks.GetMilliseconds();
        ASSERT_GE(now, last);
        last = now;
    }
    EXPECT_GE(last, 5u);
}
