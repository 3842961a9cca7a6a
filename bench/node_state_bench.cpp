// The view data a game record rebuilds on every change of node (every click, every
// auto-replay step): a 19-line game of 250 random moves carrying a study's markup on
// every node (labels, shapes, a comment naming points; territory or a diagram on every
// 25th node).

#include <benchmark/benchmark.h>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"
#include "bench_core.h"
#include "record/record_core.h"
#include "record/study_markup.h"

namespace {

struct StudiedGame {
    StudiedGame() {
        StartBenchCore();
        root = study_markup::RandomGame(250, 15);
        study_markup::AddStudyMarkup(root, 19);
        ListOf<Node> roots;
        roots.Append(root);
        record.LoadGames(roots, false, false);
    }
    GoBoard board{GoBoardParam()};
    GamesArray games{true};
    GameRecord record{&board, &games};
    Node* root = nullptr;
};

// Forward through the main line and back, one node change at a time.
void Walk(GameRecord& record, Node* root, Node* end, bool refresh, int64_t& changes) {
    for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon(), ++changes) {
        record.SelectNode(node, refresh, -1);
    }
    for (Node* node = end->Father(); node != nullptr; node = node->IsRoot() ? nullptr : node->Father(), ++changes) {
        record.SelectNode(node, refresh, -1);
    }
}

// Argument 1: with the view data rebuilt on every change; 0: without it, so that what
// the rebuild adds is the difference.
void BM_NodeChange(benchmark::State& state) {
    StudiedGame game;
    Node* end = game.root->Step(kStepEndOfMainLine);
    const bool refresh = state.range(0) != 0;
    int64_t changes = 0;
    for (auto _ : state) Walk(game.record, game.root, end, refresh, changes);
    state.SetItemsProcessed(changes);
}
BENCHMARK(BM_NodeChange)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One rebuild at a node late in the game; the argument picks the node: 0 labels and
// shapes, 1 territory as well, 2 a diagram.
void BM_RebuildNodeState(benchmark::State& state) {
    StudiedGame game;
    const int move[] = {201, 175, 150};
    game.record.SelectNode(game.root->NodeAtMove(move[state.range(0)]), false, -1);
    for (auto _ : state) {
        game.record.RebuildNodeState();
        benchmark::DoNotOptimize(game.record.View().m_flags[1]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RebuildNodeState)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
