// The node pools used from several threads: workers build and free trees while the main
// thread edits its own, trees built on one thread are freed on another, and compaction
// runs in between.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/base/list_node_pool.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/tree_self_test.h"

namespace {

// A game of `moves` small cells with a variation every tenth move and a comment on some.
Node* BuildGame(int moves, int seed) {
    Node* root = GameInfoNode::New();
    Node* node = root;
    for (int i = 0; i < moves; ++i) {
        node = node->NewFirstSon(true);
        node->StoreMove(GoMove(1 + (i * 7 + seed) % 360, 1 + i % 2));
        if (i % 10 == 9) node->InsertBrotherAfter()->StoreMove(GoMove(1 + i % 300, 2));
        if (i % 25 == 0) node->AddProperty(Property::New(kIdC, 0));
    }
    return root;
}

TEST(NodePoolThreads, WorkersBuildAndFreeTreesWhileTheMainThreadEdits) {
    EnsurePropertiesRegistered();
    constexpr int kWorkers = 4;
    std::atomic<bool> failed{false};
    std::vector<std::vector<Node*>> handed(kWorkers);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([w, &failed, &handed] {
            for (int round = 0; round < 40; ++round) {
                Node* game = BuildGame(300, w * 1000 + round);
                String8 problem;
                if (!CheckTree(game, problem)) failed = true;
                if (round % 4 == 0) {
                    handed[size_t(w)].push_back(game);  // freed later by the main thread
                } else {
                    game->DeleteGameTree();
                }
            }
            NodePools::HandBackThreadCaches();
            ListNodePool::ReleaseFreeBlocks();  // the property lists' nodes of this thread
        });
    }
    // Meanwhile the main thread edits a tree of its own and compacts now and then.
    Node* mine = GameInfoNode::New();
    String8 problem;
    for (int round = 0; round < 20; ++round) {
        EXPECT_TRUE(TestTreeEditing(mine, 100, uint32_t(round + 1), false, problem)) << problem.Text();
        NodePools::Compact();
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_FALSE(failed.load());
    EXPECT_TRUE(CheckTree(mine, problem)) << problem.Text();
    mine->DeleteGameTree();
    for (std::vector<Node*>& games : handed) {
        for (Node* game : games) {
            EXPECT_TRUE(CheckTree(game, problem)) << problem.Text();
            game->DeleteGameTree();
        }
    }
    NodePools::Compact();
}

TEST(NodePoolThreads, ThreadsEndingWithCachedEntriesHandThemBack) {
    EnsurePropertiesRegistered();
    NodePools::Release();
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([t] {
            BuildGame(100, t)->DeleteGameTree();
            ListNodePool::ReleaseFreeBlocks();
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Every entry is free again and on the shared lists, so compaction empties the pools.
    NodePools::Compact();
    EXPECT_EQ(NodePools::Small().BlockCount(), 0);
    EXPECT_EQ(NodePools::Full().BlockCount(), 0);
    EXPECT_EQ(NodePools::Roots().BlockCount(), 0);
}

TEST(NodePoolThreads, DynamicIdsFromSeveralThreadsAgree) {
    EnsurePropertiesRegistered();
    constexpr int kThreads = 4;
    constexpr int kTags = 200;
    std::vector<std::vector<int>> ids(kThreads, std::vector<int>(kTags));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ids] {
            for (int i = 0; i < kTags; ++i) {
                int k = (i + t * 37) % kTags;  // every thread meets every tag, in its own order
                String8 tag("Thread tag ");
                tag.AppendInt(k);
                tag.AppendChar(':');
                ids[size_t(t)][size_t(k)] = Property::DynamicId(tag);
                String8 name = Property::DynamicName(ids[size_t(t)][size_t(k)]);
                if (!(name == tag)) ids[size_t(t)][size_t(k)] = -1;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(ids[size_t(t)], ids[0]);
}

}  // namespace
