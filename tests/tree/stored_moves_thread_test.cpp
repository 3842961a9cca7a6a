// Library preparation loads the moves of indexed games on worker threads while the user
// may open one of them: every game is read and grafted exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/base/list_node_pool.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/node_walker.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "tree/stored_game_loader_double.h"

namespace {

constexpr int kGames = 40;
constexpr int kThreads = 6;

// Each game is a line of 30 moves ending in a fork of two. The column letter shifts with the game
// number, so neighbouring games differ: move 20 of game 1 is B[cb], from (1 + 20) % 19 = 2 and 20
// % 19 = 1.
std::string MovesFile() {
    std::string text = "moves of the games\n";  // no game at offset 0, which means none
    for (int g = 0; g < kGames; ++g) {
        text += "(;GN[g" + std::to_string(g) + "]";
        for (int m = 0; m < 30; ++m) {
            text += m % 2 ? ";W[" : ";B[";
            text += char('a' + (g + m) % 19);
            text += char('a' + m % 19);
            text += "]";
        }
        text += "(;B[ss])(;B[sr]))\n";
    }
    return text;
}

int CountNodes(Node* root) {
    int count = 0;
    NodeWalker walker;
    walker.Start(root, false);
    for (Node* node; walker.Next(node);) ++count;
    return count;
}

using StoredMovesThreads = RecordTest;

TEST_F(StoredMovesThreads, EveryGameIsLoadedOnceWhateverThreadAsksFirst) {
    SgfTextGameLoader loader(MovesFile());
    std::vector<GameInfoNode*> roots;
    for (int g = 0; g < kGames; ++g) {
        GameInfoNode* root = GameInfoNode::New();
        // The closing bracket belongs to the search text: without it, a search for g1 could also
        // match g10.
        std::string start = "(;GN[g" + std::to_string(g) + "]";
        root->SetIntField(kIdFO, loader.OffsetOf(start.c_str()));
        roots.push_back(root);
    }
    std::atomic<int> loaded{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<GameInfoNode*> order = roots;
            // Seeding with the thread number gives each thread its own order, the same one in
            // every run.
            std::shuffle(order.begin(), order.end(), std::mt19937(t));
            while (!go.load()) std::this_thread::yield();
            for (GameInfoNode* root : order) {
                // Even threads ask for a temporary load and odd ones for a full load. Both count,
                // because the loader returns the whole game either way.
                if (root->LoadStoredMoves(t % 2 == 0)) ++loaded;
            }
            ListNodePool::ReleaseFreeBlocks();  // the list nodes this thread's reading took
        });
    }
    // The threads spin until this is set, so that they start on the roots together and not one
    // after the other.
    go = true;
    for (std::thread& thread : threads) thread.join();
    // There are 6 * 40 = 240 requests, but just one for each game may answer true.
    EXPECT_EQ(loaded, kGames);
    EXPECT_EQ(loader.calls, kGames);
    for (GameInfoNode* root : roots) {
        // The root, 30 moves and two variations make 33 nodes; a second graft would make it more.
        EXPECT_EQ(CountNodes(root), 1 + 30 + 2);
        EXPECT_LT(root->GetIntField(kIdFO), 0);
        root->DeleteGameTree();
    }
}

}  // namespace
