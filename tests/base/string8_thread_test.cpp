#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/base/string8.h"

namespace {

// Engine and library threads read texts as code points while the main thread does too:
// each thread's buffer must hold its own text.
TEST(String8Threads, CodePointBufferIsPerThread) {
    constexpr int kThreads = 4;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &mismatches] {
            String8 text;
            for (int i = 0; i <= t * 7; ++i) text.Append("\xC3\xA9");  // a length of its own
            text.AppendChar(char('a' + t));
            for (int round = 0; round < 2000; ++round) {
                const uint64_t* p = text.ToUTF32Buffer();
                int n = t * 7 + 1;
                bool ok = p[n] == uint64_t('a' + t) && p[n + 1] == 0;
                for (int i = 0; i < n && ok; ++i) ok = p[i] == 0xE9;
                if (!ok) ++mismatches;
            }
            String8::FreeUTF32Buffer();
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
