// What a running game clock adds to every move: KvTimeRecord::AfterMove with its writes
// (BL and OB on the move's node), and GameContest::AddMove (which also selects the new
// node) along a 120-move 19-line game with the clock stopped and running.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"
#include "core/engine/game_contest.h"
#include "core/record/games_array.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "bench_core.h"
#include "record/record_core.h"

namespace {

// Legal moves of a random game, alternating colours.
std::vector<CodedMove> RandomMoves(int count) {
    GoBoard board{GoBoardParam()};
    std::vector<CodedMove> moves;
    while (int(moves.size()) < count) {
        Point p = MakePoint(RandomInt(19), RandomInt(19));
        int color = board.toPlay;
        if (!board.IsEmpty(p) || !board.IsLegal(p, color)) continue;
        board.Play(p, color);
        moves.emplace_back(p, color);
    }
    return moves;
}

void BM_AfterMove(benchmark::State& state) {
    StartBenchCore();
    Node* root = GameInfoNode::New();
    Node* node = root->AddSon(false);
    KvTimeRecord clock(5, 30000, {0, 0}, false);
    clock.timeLeft = {600000, 600000};
    clock.overtimeMovesLeft = {3, 3};
    clock.SetRunning(true);
    for (auto _ : state) {
        clock.AfterMove(node, 1);
        benchmark::DoNotOptimize(clock.timeLeft[0]);
    }
    root->DeleteGameTree();
}
BENCHMARK(BM_AfterMove);

// Argument 1: the clock runs (every move charges and writes BL or WL); 0: stopped.
void BM_ContestAddMove(benchmark::State& state) {
    StartBenchCore();
    static const std::vector<CodedMove> moves = RandomMoves(120);
    GoBoard board{GoBoardParam()};
    GamesArray games{true};
    GameContest contest(&board, &games);
    Node* root = GameInfoNode::New();
    root->SetInt(kIdBL, 600000);
    root->SetInt(kIdWL, 600000);
    ListOf<Node> roots;
    roots.Append(root);
    contest.LoadGames(roots, false, false);
    const bool running = state.range(0) != 0;
    int64_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        contest.SelectNode(root, true, -1);
        contest.SetClockRunning(running);
        state.ResumeTiming();
        for (const CodedMove& move : moves) {
            benchmark::DoNotOptimize(contest.AddMove(move, false, nullptr, nullptr, nullptr));
        }
        count += int64_t(moves.size());
    }
    state.SetItemsProcessed(count);
    contest.StopClock();
}
BENCHMARK(BM_ContestAddMove)->Arg(0)->Arg(1);

}  // namespace
