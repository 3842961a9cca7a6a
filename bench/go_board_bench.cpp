// The full rules board on 19x19: its own speed test (moves per second of random play
// with undo), playing and taking back a game, and the legality test of every empty point.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"
#include "platform/system_hooks_linux.h"

namespace {

// Board modules and a clock for the speed test, once.
void StartModules() {
    static bool started = [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        SeedRandom(true);
        InitHashCodeTables();
        static SystemHooksLinux hooks(std::string(P_tmpdir) + "/kovaldi_bench_settings");
        return true;
    }();
    (void)started;
}

GoBoardParam Param19() { return GoBoardParam(19, 0, Rules::chinese, CouponStack(), 7.5); }

// A game of random legal moves from the empty board.
std::vector<Point> RandomGame(int length) {
    GoBoard board(Param19());
    board.SetNotifyObservers(false);
    std::vector<Point> moves;
    SeedRandom(true);
    while (int(moves.size()) < length) {
        const Point p = board.Tables().allPoints[Random32() % 361];
        if (board.IsEmpty(p) && board.Play(p, board.toPlay)) moves.push_back(p);
    }
    return moves;
}

void BM_SpeedTest(benchmark::State& state) {
    StartModules();
    GoBoard board(Param19());
    int movesPerSecond = 0;
    for (auto _ : state) movesPerSecond = board.SpeedTest();
    state.counters["moves_per_second"] = movesPerSecond;
}
BENCHMARK(BM_SpeedTest)->Iterations(3)->Unit(benchmark::kMillisecond);

// Plays a 250-move game and takes every move back.
void BM_PlayUndoGame(benchmark::State& state) {
    StartModules();
    const std::vector<Point> game = RandomGame(250);
    GoBoard board(Param19());
    board.SetNotifyObservers(false);
    for (auto _ : state) {
        for (Point p : game) board.Play(p, board.toPlay);
        for (size_t i = 0; i < game.size(); ++i) board.Undo();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(game.size()));
}
BENCHMARK(BM_PlayUndoGame)->Unit(benchmark::kMicrosecond);

// Every empty point of a position after 150 moves, for the colour to play.
void BM_IsLegalMidGame(benchmark::State& state) {
    StartModules();
    const std::vector<Point> game = RandomGame(150);
    GoBoard board(Param19());
    board.SetNotifyObservers(false);
    for (Point p : game) board.Play(p, board.toPlay);
    std::vector<Point> empty;
    for (const short* q = board.Tables().allPoints; *q; ++q) {
        if (board.IsEmpty(*q)) empty.push_back(*q);
    }
    int legal = 0;
    for (auto _ : state) {
        for (Point p : empty) legal += board.IsLegal(p, board.toPlay);
    }
    benchmark::DoNotOptimize(legal);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(empty.size()));
}
BENCHMARK(BM_IsLegalMidGame)->Unit(benchmark::kMicrosecond);

}  // namespace
