// Services that worker threads call: the clock (engine deadlines) and text decoding
// (record reading during library preprocessing).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/system_hooks_linux.h"
#include "platform/text_hooks_linux.h"
#include "platform_test_support.h"

// Eight threads share one hooks object. Each compares a reading only with its own previous one, so
// no order between threads is assumed.
TEST(PlatformThreads, ClockFromManyThreads) {
    SystemHooksLinux hooks("");
    std::atomic<int> zeros{0};
    std::atomic<bool> backwards{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            uint64_t last = hooks.GetMilliseconds();
            if (last == 0) ++zeros;
            for (int i = 0; i < 2000; ++i) {
                uint64_t now = hooks.GetMilliseconds();
                if (now < last) backwards = true;
                last = now;
            }
        });
    }
    for (auto& t : threads) t.join();
    // Several threads may read within the first millisecond, so more than one zero is fine.
    EXPECT_GE(zeros.load(), 1);
    EXPECT_FALSE(backwards.load());
}

TEST(PlatformThreads, DecodingFromManyThreads) {
    TextHooksLinux hooks;
    std::string record = ReadFileBytes(TestDataPath("encodings/japanese.sgf"));
    // A missing file also reads as empty; stopping here avoids 1600 failed decodings.
    ASSERT_FALSE(record.empty());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            // Odd threads use one charset name and even ones the other; both must decode the
            // record to the same player name.
            TextEncoding encoding = hooks.EncodingOfCharsetName(String8(t % 2 ? "Shift_JIS" : "x-sjis"));
            for (int i = 0; i < 200; ++i) {
                String8 text;
                hooks.DecodeBytes(record.c_str(), encoding, text);
                if (std::string(text.Text()).find("井山 裕太") == std::string::npos) ++wrong;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}
