#include <benchmark/benchmark.h>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace {

// A game tree of `count` nodes the way a reader builds one: lines of moves one small
// son at a time, a variation every 50 moves, a comment on every 100th node.
Node* BuildTree(int count) {
    Node* root = GameInfoNode::New();
    Node* node = root;
    Node* branch = nullptr;
    for (int i = 1; i < count; ++i) {
        if (i % 50 == 0 && branch != nullptr) {
            node = branch->InsertBrotherAfter();
        } else {
            node = node->NewFirstSon(true);
        }
        if (i % 50 == 25) branch = node;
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
        for (int i = 1; i < count; ++i) node = node->NewFirstSon(true);
        root->DeleteGameTree();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildAndFreeLine)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WalkLine(benchmark::State& state) {
    Node* root = GameInfoNode::New();
    Node* node = root->NewFirstSon(true);
    for (int i = 1; i < 100000; ++i) node = node->NewFirstSon(true);
    for (auto _ : state) {
        int depth = 0;
        for (Node* n = node; n != nullptr; n = n->Father()) ++depth;
        benchmark::DoNotOptimize(depth);
    }
    root->DeleteGameTree();
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_WalkLine)->Unit(benchmark::kMicrosecond);

}  // namespace
