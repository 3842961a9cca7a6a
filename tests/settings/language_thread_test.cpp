#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/settings/language.h"

// The short-code table is built by whichever thread asks first; threads that ask at the
// same moment must all see it complete.
TEST(LanguageThreads, FirstShortCodeLookupsFromSeveralThreads) {
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            if (!LanguageShortCode(kLanguageGerman).EqualsText("de")) ++wrong;
            if (LanguageFromShortCode(String8("tw")) != kLanguageTraditionalChinese) ++wrong;
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
