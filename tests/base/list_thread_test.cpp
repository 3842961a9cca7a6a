#include <gtest/gtest.h>

#include <thread>

#include "core/base/list.h"
#include "core/base/list_node_pool.h"

namespace {

int FreeListLength() {
    int n = 0;
    for (ListRec* node = ListNodePool::FreeListHead(); node != nullptr; node = node->next) ++n;
    return n;
}

}  // namespace

// A list built on one thread and cleared on another feeds the second thread's pool and
// leaves the first one's free list as it was.
TEST(ListNodePoolThreads, NodesReturnToTheClearingThread) {
    List list;
    for (int i = 0; i < 10; ++i) list.Append(i);
    ListRec* tail = list.TailNode();
    int mainFree = FreeListLength();
    int workerFreeBefore = -1, workerFreeAfter = -1;
    bool workerTookClearedNode = false;
    std::thread worker([&] {
        workerFreeBefore = FreeListLength();
        list.Clear();
        workerFreeAfter = FreeListLength();
        workerTookClearedNode = !ListNodePool::IsOwnNode(ListNodePool::FreeListHead());
        ListNodePool::ReleaseThreadBlocks();
    });
    worker.join();
    EXPECT_EQ(workerFreeBefore, 0);
    EXPECT_EQ(workerFreeAfter, 10);
    EXPECT_TRUE(workerTookClearedNode);  // the nodes lie in the main thread's block
    EXPECT_EQ(FreeListLength(), mainFree);
    (void)tail;
}

// Threads that build and clear lists at the same time share nothing.
TEST(ListNodePoolThreads, ConcurrentListsNeedNoLock) {
    std::vector<std::thread> threads;
    std::vector<int64_t> sums(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                List list;
                for (int i = 0; i < 3000; ++i) list.Append(i + t);
                int64_t sum = 0;
                for (int64_t v : list) sum += v;
                sums[size_t(t)] = sum;
            }
            ListNodePool::ReleaseThreadBlocks();
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(sums[size_t(t)], 2999 * 3000 / 2 + 3000 * t);
}
