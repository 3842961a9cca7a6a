// The synchronizer between two threads: one plays, takes back and resets the source,
// the other replays onto the target as often as it can.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "board_sync_test_support.h"
#include "board_test_support.h"
#include "core/board/board_synchronizer.h"
#include "core/board/go_board.h"

namespace {

TEST(BoardSynchronizerThreads, TargetFollowsTheSource) {
    StartBoardModules();
    GoBoard source(ParamFor(9, Rules::japanese));
    GoBoard target(ParamFor(9, Rules::japanese));
    BoardSynchronizer sync(source);
    sync.target = &target;

    std::atomic<bool> done{false};
    std::atomic<int> replays{0};
    std::thread follower([&] {
        while (!done.load(std::memory_order_acquire)) {
            if (sync.Synchronize()) replays.fetch_add(1, std::memory_order_relaxed);
            std::this_thread::yield();
        }
    });

    std::mt19937 random(4);
    for (int step = 0; step < 4000; ++step) {
        const unsigned r = random() % 10;
        if (r < 7 || source.moveCount == 0) {
            for (int tries = 0; tries < 20; ++tries) {
                const Point p = MakePoint(int(random() % 9), int(random() % 9));
                if (source.IsEmpty(p) && source.Play(p, source.toPlay)) break;
            }
        } else if (r < 9) {
            source.Undo();
        } else {
            source.SetToPlay(Opponent(source.toPlay));
        }
        // Games stay well below the queue's 500 moves, whatever the follower's pace.
        if (source.moveCount > 200) source.Init(ParamFor(9 + 2 * int(random() % 3), Rules::japanese));
    }
    // A loaded machine may not run the follower at all during the steps above: one more
    // change is waited for until the follower has replayed it, however long that takes.
    const int before = replays.load(std::memory_order_relaxed);
    source.SetToPlay(Opponent(source.toPlay));
    while (replays.load(std::memory_order_relaxed) == before) std::this_thread::yield();
    done.store(true, std::memory_order_release);
    follower.join();
    sync.Synchronize();
    EXPECT_EQ(CompareGames(source, target), "");
    EXPECT_GT(replays.load(), 0);
}

}  // namespace
