/*
 * Times the life of game trees: building, freeing, walking, transforming, copying, grafting and
 * merging. Local builders make trees of a fixed shape from index arithmetic, so each run works on
 * the same moves. Benchmarks that store moves or properties call EnsurePropertiesRegistered first.
 * Where an operation leaves new nodes behind, the loop removes them with the clock paused, so that
 * every iteration starts from the same state. Several benchmarks also report allocations, from the
 * difference between two AllocationsSoFar readings around the work.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_allocations.h"
#include "core/board/hash_code.h"
#include "core/tree/board_transform.h"
#include "core/tree/game_info_node.h"
#include "core/tree/merge_games.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace {

// A game tree of `count` nodes the way a reader builds one: lines of moves one small
// son at a time, a variation every 50 moves, a comment on every 100th node.
Node* BuildTree(int count) {
    // The root counts as the first node, so the loop starts at 1 and adds count - 1 more.
    Node* root = GameInfoNode::New();
    Node* node = root;
    Node* branch = nullptr;
    for (int i = 1; i < count; ++i) {
        // The branch point is remembered at i = 25, 75, 125 and so on, and used 25 nodes later:
        // node 50 becomes a brother of node 25 and the line goes on from there. A game of 120
        // nodes therefore gets variations at 50 and 100, and one comment, at 100.
        if (i % 50 == 0 && branch != nullptr) {
            node = branch->InsertBrotherAfter();
        } else {
            node = node->NewFirstSon(true);
        }
        if (i % 50 == 25) branch = node;
        // Points run from 1 to 360 and the second argument alternates between 2 and 1.
        node->StoreMove(GoMove(1 + (i * 7) % 360, 1 + i % 2));
        if (i % 100 == 0) node->AddProperty(Property::New(kIdC, 0));
    }
    return root;
}

void BM_BuildAndFreeTree(benchmark::State& state) {
    EnsurePropertiesRegistered();
    int count = int(state.range(0));
    for (auto _ : state) {
        Node* root = BuildTree(count);
        root->DeleteGameTree();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildAndFreeTree)->Arg(100000)->Unit(benchmark::kMillisecond);

// A plain line of moves: 8 bytes a node, no record at all.
void BM_BuildAndFreeLine(benchmark::State& state) {
    int count = int(state.range(0));
    for (auto _ : state) {
        Node* root = GameInfoNode::New();
        Node* node = root->NewFirstSon(true);
        // Starts at 1 because the first son exists already: count sons in all, plus the root,
        // which the item count leaves out.
        for (int i = 1; i < count; ++i) node = node->NewFirstSon(true);
        root->DeleteGameTree();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildAndFreeLine)->Arg(100000)->Unit(benchmark::kMillisecond);

// Freeing whole games of 120 nodes each (a variation and comments, as BuildTree makes
// them), built in turn as a reader builds a file: the time per game must not grow with
// the number of games.
void BM_FreeGameTrees(benchmark::State& state) {
    EnsurePropertiesRegistered();
    const int games = int(state.range(0));
    std::vector<Node*> roots(size_t(games), nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // All games exist before the first is freed, so each deletion happens among many live
        // trees.
        for (Node*& root : roots) root = BuildTree(120);
        state.ResumeTiming();
        for (Node* root : roots) root->DeleteGameTree();
    }
    state.SetItemsProcessed(state.iterations() * games);
}
// The iteration count is fixed because the library would choose it from the timed part alone,
// while every iteration also builds up to 100,000 games of 120 nodes, 12 million nodes, off the
// clock.
BENCHMARK(BM_FreeGameTrees)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkLine(benchmark::State& state) {
    Node* root = GameInfoNode::New();
    Node* node = root->NewFirstSon(true);
    for (int i = 1; i < 100000; ++i) node = node->NewFirstSon(true);
    for (auto _ : state) {
        int depth = 0;
        // Climbs from the last node to the root, which makes 100,001 steps with the root included.
        for (Node* n = node; n != nullptr; n = n->Father()) ++depth;
        benchmark::DoNotOptimize(depth);
    }
    root->DeleteGameTree();
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_WalkLine)->Unit(benchmark::kMicrosecond);


// A 300-move game as a record holds one: moves as small cells, set-up stones, a comment
// every 25 moves, a label every 40, and a variation of six moves every 30.
Node* BuildStudiedGame() {
    GameInfoNode* root = GameInfoNode::New();
    root->SetPropFromText(kIdAB, 19, String8("dd"));
    Node* node = root;
    for (int i = 0; i < 300; ++i) {
        node = node->NewFirstSon(true);
        // 379 is prime and larger than 300, so no point repeats along the main line.
        node->StoreMove(GoMove(1 + (i * 37) % 379, 1 + i % 2));
        if (i % 25 == 0) node->SetText(kIdC, String8("a comment on the move"));
        if (i % 40 == 0) node->SetPropFromText(kIdLB, 19, String8("cc:A"));
        if (i % 30 == 29) {
            // The variation is an alternative to move i, and its first move has the same color.
            // node itself stays on the main line, which continues from it in the next pass.
            Node* line = node->InsertBrotherAfter();
            for (int k = 0; k < 6; ++k) {
                line->StoreMove(GoMove(1 + (i * 11 + k * 7) % 379, 1 + (i + k) % 2));
                // No son after the sixth move, or the variation would end in an empty node.
                if (k < 5) line = line->NewFirstSon(true);
            }
        }
    }
    return root;
}

void BM_TransformTree(benchmark::State& state) {
    EnsurePropertiesRegistered();
    Node* game = BuildStudiedGame();
    BoardTransform turn = BoardTransform::Rotation(3, 19);
    BoardTransform back = BoardTransform::Rotation(5, 19);
    long before = AllocationsSoFar();
    bool turned = false;
    for (auto _ : state) {
        // Works in place on one game: each iteration starts from what the previous one left, with
        // the two transforms taking turns.
        game->TransformTree(turned ? back : turn);
        turned = !turned;
    }
    // Read before the game is deleted, and counted from after it was built, so neither end of its
    // life enters the figure.
    ReportAllocations(state, before);
    game->DeleteGameTree();
}
BENCHMARK(BM_TransformTree)->Unit(benchmark::kMicrosecond);

constexpr int kLineLength = 100000;

// A root without a move, followed by count moves in a single line, so count + 1 nodes.
Node* BuildLine(int count) {
    Node* root = GameInfoNode::New();
    Node* node = root;
    for (int i = 0; i < count; ++i) {
        node = node->NewFirstSon(true);
        node->StoreMove(GoMove(1 + (i * 7) % 360, 1 + i % 2));
    }
    return root;
}

void BM_SwapColorsInTree(benchmark::State& state) {
    EnsurePropertiesRegistered();
    Node* line = BuildLine(kLineLength);
    long before = AllocationsSoFar();
    for (auto _ : state) line->SwapColorsInTree();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kLineLength);
    line->DeleteGameTree();
}
BENCHMARK(BM_SwapColorsInTree)->Unit(benchmark::kMillisecond);

void BM_CopyTree(benchmark::State& state) {
    EnsurePropertiesRegistered();
    Node* line = BuildLine(kLineLength);
    long allocations = 0;
    for (auto _ : state) {
        long before = AllocationsSoFar();
        Node* copy = line->CopyTree();
        // Summed around the copy alone, so that the deletion below stays out; kAvgIterations then
        // divides the sum by the iterations.
        allocations += AllocationsSoFar() - before;
        state.PauseTiming();
        copy->DeleteGameTree();
        state.ResumeTiming();
    }
    state.counters["allocs/iter"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kLineLength);
    line->DeleteGameTree();
}
BENCHMARK(BM_CopyTree)->Unit(benchmark::kMillisecond);

void BM_GraftSons(benchmark::State& state) {
    EnsurePropertiesRegistered();
    Node* line = BuildLine(kLineLength);
    // A single move, equal to the first move of line, since i = 0 gives GoMove(1, 1) in both.
    Node* target = BuildLine(1);
    long allocations = 0;
    for (auto _ : state) {
        long before = AllocationsSoFar();
        Node::GraftSons(line, target, 1, false);
        allocations += AllocationsSoFar() - before;
        state.PauseTiming();
        // Removes what was grafted below the shared first move and keeps that move for the next
        // iteration. This relies on the graft landing under it and not beside it.
        target->FirstSon()->DeleteAllSons();
        state.ResumeTiming();
    }
    state.counters["allocs/iter"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kLineLength);
    target->DeleteGameTree();
    line->DeleteGameTree();
}
BENCHMARK(BM_GraftSons)->Unit(benchmark::kMillisecond);

// 1,000 overlay games of ten moves each merged into a collection of 100,000 games.
void BM_MergeGamesByName(benchmark::State& state) {
    EnsurePropertiesRegistered();
    InitHashCodeTables();  // the game-name hash draws on them, as after start-up
    constexpr int kGames = 100000;
    constexpr int kOverlays = 1000;
    ListOf<Node> collection;
    // Holds the same nodes as collection, indexed by game number, so that the cleanup can reach a
    // merged game directly.
    std::vector<Node*> roots;
    for (int g = 0; g < kGames; ++g) {
        Node* root = GameInfoNode::New();
        root->AsRoot()->GameName().AssignText(("Game " + std::to_string(g)).c_str());
        collection.Append(root);
        roots.push_back(root);
    }
    ListOf<Node> overlay;
    for (int o = 0; o < kOverlays; ++o) {
        Node* game = BuildLine(10);
        // Every overlay has a namesake in the collection: the last is Game 96903, as 999 * 97
        // stays below 100,000. Other sizes must keep to this, because the cleanup uses the same
        // product as an index into roots.
        game->AsRoot()->GameName().AssignText(("Game " + std::to_string(o * 97)).c_str());
        overlay.Append(game);
    }
    long allocations = 0;
    for (auto _ : state) {
        long before = AllocationsSoFar();
        MergeGamesByName(overlay, collection, 1, false);
        allocations += AllocationsSoFar() - before;
        state.PauseTiming();
        // Only the 1,000 games that had a matching overlay are stripped back to bare roots; the
        // others were built without sons.
        for (int o = 0; o < kOverlays; ++o) roots[size_t(o * 97)]->DeleteAllSons();
        state.ResumeTiming();
    }
    state.counters["allocs/iter"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    // Each game is in both roots and collection, so it is deleted through one of them only.
    for (Node* root : roots) root->DeleteGameTree();
    for (Node* game : overlay) game->DeleteGameTree();
}
BENCHMARK(BM_MergeGamesByName)->Unit(benchmark::kMillisecond);

}  // namespace
