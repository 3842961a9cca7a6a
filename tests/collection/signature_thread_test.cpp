// Signatures are computed on worker threads as well (library preparation): threads
// that compute the signatures of their own games get what one thread gets.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "collection/signature_test_support.h"
#include "core/base/list_node_pool.h"
#include "core/board/hash_code.h"
#include "core/collection/game_signature.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_registry.h"

namespace {

using signature_test::GameOf;
using signature_test::RandomMoves;

// Each game is built twice from the same seed, length and symmetry. One copy goes through a
// worker, the other through the main thread after the workers have ended, and the two signatures
// are compared. A worker touches only the trees of its own list, so a difference points to state
// shared between computations.
TEST(GameSignatureThreads, WorkersShareNoScratch) {
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
    // Filled on the main thread before a worker exists, so that no two threads could fill the
    // tables at once.
    if (!HashCodeTablesFilled()) InitHashCodeTables();
    constexpr int kThreads = 4;
    constexpr int kGames = 60;
    std::vector<std::vector<Node*>> games(kThreads);
    std::vector<Node*> alone;
    for (int t = 0; t < kThreads; ++t) {
        for (int g = 0; g < kGames; ++g) {
            // Seeds differ between all games, as g stays below 1000: thread 2, game 5 gets seed
            // 2005, 45 moves and symmetry 5.
            unsigned seed = unsigned(t * 1000 + g);
            games[t].push_back(GameOf(RandomMoves(seed, 40 + g), 19, g % 8));
            alone.push_back(GameOf(RandomMoves(seed, 40 + g), 19, g % 8));
        }
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&games, t] {
            for (Node* root : games[t]) ComputeGameSignature(root);
            // A thread's list blocks outlive it unless it frees them.
            ListNodePool::ReleaseThreadBlocks();
        });
    }
    // The signatures of the workers' games may be read only after the join.
    for (std::thread& worker : workers) worker.join();
    for (Node* root : alone) ComputeGameSignature(root);
    for (int t = 0; t < kThreads; ++t) {
        for (int g = 0; g < kGames; ++g) {
            const GameSignature& a = games[t][g]->AsRoot()->Signature();
            // The single-thread games form one flat list in build order: thread 2, game 5 is at 2
            // * 60 + 5 = 125.
            const GameSignature& b = alone[t * kGames + g]->AsRoot()->Signature();
            EXPECT_EQ(a.hash, b.hash);
            EXPECT_TRUE(a.neverBlack == b.neverBlack && a.neverWhite == b.neverWhite &&
                        a.neverCaptured == b.neverCaptured);
        }
    }
    for (auto& list : games) {
        for (Node* root : list) root->DeleteGameTree();
    }
    for (Node* root : alone) root->DeleteGameTree();
}

}  // namespace
