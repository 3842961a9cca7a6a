#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "core/board/board_const.h"
#include "core/board/neighbors.h"

// Engine threads create boards of sizes nobody asked for yet: every thread must get the
// same complete record, built once.
TEST(GoBoardConstThreads, FirstUseFromSeveralThreads) {
    constexpr int kThreads = 8;
    std::vector<const GoBoardConstTables*> seen(kThreads * 20, nullptr);
    std::vector<uint32_t> checks(kThreads, 0);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < 18; ++i) {
                const int size = 2 + (t % 2 ? i : 17 - i);  // half of them from the other end
                const GoBoardConstTables& tables = GoBoardConst::TablesOfSize(size);
                seen[t * 20 + size] = &tables;
                checks[t] += tables.pointInfo[1] + tables.allPoints[size * size - 1];
                BaseBoard board;
                board.Init(size);
                checks[t] += board.NeighborWord(1);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int size = 2; size <= 19; ++size) {
        const GoBoardConstTables* first = seen[size];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->allPoints[size * size - 1], 21 * size - 20);
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t * 20 + size], first) << size;
    }
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(checks[t], checks[0]);
}

// A thread that finds a record already published reads it without the lock: the
// publication alone must make the whole record visible. The flag below carries no
// ordering of its own, so only the record's publication orders the reads.
TEST(GoBoardConstThreads, PublishedRecordIsCompleteForLockFreeReaders) {
    GoBoardConst::ModuleExit();
    constexpr int kReaders = 4;
    for (int size = 2; size <= 19; ++size) {
        std::atomic<bool> published{false};
        std::vector<int> lastPoints(kReaders, 0);
        std::vector<std::thread> readers;
        for (int r = 0; r < kReaders; ++r) {
            readers.emplace_back([&, r] {
                while (!published.load(std::memory_order_relaxed)) std::this_thread::yield();
                const GoBoardConstTables& t = GoBoardConst::TablesOfSize(size);
                lastPoints[r] = t.allPoints[size * size - 1] + t.distanceSets[1][4].Count();
            });
        }
        std::thread builder([&] {
            GoBoardConst::TablesOfSize(size);
            published.store(true, std::memory_order_relaxed);
        });
        builder.join();
        for (std::thread& th : readers) th.join();
        const int expected = 21 * size - 20 + GoBoardConst::TablesOfSize(size).distanceSets[1][4].Count();
        for (int r = 0; r < kReaders; ++r) EXPECT_EQ(lastPoints[r], expected) << size;
    }
}
