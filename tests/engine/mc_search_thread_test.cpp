// Three searches at once on three threads, each on its own board, while the main
// thread reads the shared playout counters.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/base/list_node_pool.h"
#include "core/engine/mc_search.h"
#include "core/engine/monte_carlo_counters.h"
#include "core/settings/statistics.h"
#include "engine_test_support.h"

TEST(MCSearchThreads, ThreeSearchesAtOnce) {
    // The main thread looks the counter up by name below, which works only once the statistics are
    // registered.
    RegisterMonteCarloStatistics();
    std::vector<std::unique_ptr<GoBoard>> boards;
    std::mt19937 rng(17);
    for (int size : {9, 13, 9}) {
        RandomPositionSpec spec;
        spec.size = size;
        spec.moves = 15;
        // All boards are in place before the first thread starts. The vector does not change after
        // that, and each thread uses only its own index.
        boards.push_back(RandomPosition(rng, spec));
    }
    const int64_t before = GetMonteCarloCounters().games.load();
    // Set to three before any thread exists, so the reading loop cannot end before all of them
    // have reported.
    std::atomic<int> running{3};
    std::vector<int> answers(3, 0);
    std::vector<int> playouts(3, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            MonteCarloMoveInfo info;
            answers[size_t(t)] = MonteCarloMove(*boards[size_t(t)], 400, 60000, nullptr, nullptr, &info);
            playouts[size_t(t)] = info.playouts;
            // A worker's list blocks outlive it unless it gives them back.
            ListNodePool::ReleaseThreadBlocks();
            --running;
        });
    }
    int64_t last = before;
    int reads = 0;
    while (running.load() > 0) {
        int64_t games = 0;
        ASSERT_TRUE(Statistics::FindStatistics(String8("Monte Carlo Games"), games));
        EXPECT_GE(games, last) << "the count never goes back";
        last = games;
        ++reads;
        std::this_thread::yield();
    }
    // Joining makes the answers and playout counts of the threads visible here; they are plain
    // ints and must not be read earlier.
    for (std::thread& t : threads) t.join();
    int total = 0;
    for (int t = 0; t < 3; ++t) {
        const Point p = answers[size_t(t)] & 0x3FF;
        EXPECT_TRUE(p == kPass || boards[size_t(t)]->IsLegal(p, boards[size_t(t)]->toPlay));
        total += playouts[size_t(t)];
    }
    // The expected total is summed from what each search reports, so the check holds wherever the
    // searches stop. An update lost between threads would leave the counter short.
    EXPECT_EQ(GetMonteCarloCounters().games.load() - before, total) << "every playout counted once";
    EXPECT_GT(reads, 0);
}
