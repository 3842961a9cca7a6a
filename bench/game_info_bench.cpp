/*
 * Measures work on game nodes: sorting a games list, reading the header texts and numbers of a
 * row, finding the common ancestor of two nodes, and walking a whole tree. Each benchmark builds
 * its nodes before the timed loop and deletes the trees after it, so neither is timed. The data
 * follows from the index alone, which makes every run work on the same games.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/base/list.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/game_ordering.h"
#include "core/tree/node.h"
#include "core/tree/node_walker.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace {

// A games list of roots with the header a game index gives: 200 players, dates,
// results and names.
std::vector<Node*> BuildGames(int count) {
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
    static const char* const kResults[] = {"B+R", "W+R", "B+0.5", "W+3.5", "B+12", "Jigo", "W+T", ""};
    std::vector<Node*> games;
    for (int i = 0; i < count; ++i) {
        GameInfoNode* root = GameInfoNode::New();
        String8 text("Player ");
        text.AppendInt(i % 200);
        root->SetText(kIdPB, text);
        text.AssignText("Player ");
        // Game 0 pairs player 0 with player 3. The two numbers differ by 6i + 3 modulo 200, which
        // is odd, so nobody plays himself.
        text.AppendInt((i * 7 + 3) % 200);
        root->SetText(kIdPW, text);
        text.Clear();
        text.AppendInt(1900 + i % 120);
        text.Append("-05-03");
        root->SetText(kIdDT, text);
        root->SetText(kIdRE, String8(kResults[i % 8]));
        text.AssignText("Game ");
        text.AppendInt(i);
        root->SetText(kIdGN, text);
        root->SetInt(kIdKM, (i % 3) * 52);
        games.push_back(root);
    }
    return games;
}

void FreeGames(std::vector<Node*>& games) {
    for (Node* game : games) game->DeleteGameTree();
    games.clear();
}

// Sorting a games list by result (descending), then by Black's name and the game name.
void BM_SortGamesBySortKeys(benchmark::State& state) {
    std::vector<Node*> games = BuildGames(int(state.range(0)));
    List keys;
    // The minus sign asks for descending order. Of 10,000 games, 1,250 share each result, and the
    // 50 games of one Black player all have the same result, so comparisons do reach the game
    // name, which is unique.
    keys.Append(-kIdRE);
    keys.Append(kIdPB);
    keys.Append(kIdGN);
    for (auto _ : state) {
        // Sorting a fresh copy of the pointers starts each iteration from the unsorted order;
        // games still holds the trees for FreeGames.
        std::vector<Node*> order = games;
        std::sort(order.begin(), order.end(),
                  [&keys](const Node* a, const Node* b) { return CompareGamesBySortKeys(a, b, keys) < 0; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FreeGames(games);
}
BENCHMARK(BM_SortGamesBySortKeys)->Arg(10000)->Unit(benchmark::kMillisecond);

// What drawing a row reads: five texts and two numbers.
void BM_ReadHeaderRow(benchmark::State& state) {
    std::vector<Node*> games = BuildGames(10000);
    String8 text;
    size_t i = 0;
    for (auto _ : state) {
        // Steps through all the games in turn and starts again after the last, rather than reading
        // one row over and over.
        Node* game = games[i++ % games.size()];
        int length = 0;
        for (int id : {kIdPB, kIdPW, kIdDT, kIdRE, kIdGN}) {
            game->GetText(id, text);
            length += text.Length();
        }
        benchmark::DoNotOptimize(length + game->GetInt(kIdKM) + game->GetInt(kIdSZ));
    }
    FreeGames(games);
}
BENCHMARK(BM_ReadHeaderRow);

// Two nodes near the end of a long line: the search climbs only to their branch point.
void BM_CommonAncestorInALongLine(benchmark::State& state) {
    EnsurePropertiesRegistered();
    Node* root = GameInfoNode::New();
    Node* node = root;
    for (int i = 0; i < int(state.range(0)); ++i) node = node->NewFirstSon(true);
    Node* a = node->AddSon(true);
    Node* b = node->AddSon(true);
    // This puts a six nodes below the branch point and b one below, so the search has to deal with
    // unequal depths.
    for (int i = 0; i < 5; ++i) a = a->NewFirstSon(true);
    for (auto _ : state) benchmark::DoNotOptimize(Node::CommonAncestor(a, b));
    root->DeleteGameTree();
}
// The branch lies at the end of the line in both cases, so the two lengths show whether the cost
// grows with the distance to the root.
BENCHMARK(BM_CommonAncestorInALongLine)->Arg(300)->Arg(3000);

void BM_PreOrderWalk(benchmark::State& state) {
    EnsurePropertiesRegistered();
    Node* root = GameInfoNode::New();
    Node* node = root;
    for (int i = 1; i < 10000; ++i) {
        // Every 40th node becomes a brother of the one before it, and the line goes on from there.
        // That gives 249 branchings. At i = 1 the root gets a son, so Father() is never asked of
        // the root.
        node = i % 40 == 0 ? node->Father()->AddSon(true) : node->NewFirstSon(true);
    }
    for (auto _ : state) {
        NodeWalker walker;
        walker.Start(root, false);
        int count = 0;
        for (Node* n = nullptr; walker.Next(n);) ++count;
        benchmark::DoNotOptimize(count);
    }
    // The root and the 9,999 nodes added by the loop.
    state.SetItemsProcessed(state.iterations() * 10000);
    root->DeleteGameTree();
}
BENCHMARK(BM_PreOrderWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
