// The built-in engine's playout rate: whole searches from the empty board (and a real
// middle game, argument 0) on one thread
// (tree, tree filter and playouts), the same with the tree filter switched off (the
// filter's share is the difference), bare playouts, and N searches on N threads at once
// against N times one. Every benchmark reports heap allocations: a bare playout must
// make none.

#include <benchmark/benchmark.h>

#include "bench_allocations.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/base/list.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"
#include "core/engine/mc_playout.h"
#include "core/engine/mc_search.h"

namespace {

void StartModules() {
    static const bool started = [] {
        PointSet::InitBoardMasks();
        SeedRandom(true);
        InitHashCodeTables();
        return true;
    }();
    (void)started;
}

GoBoardParam EmptyBoardParam(int size) {
    GoBoardParam param;
    param.boardSize = size;
    param.SetRules(Rules::chinese);
    param.komi = 7.5;
    return param;
}

// Playouts per search: enough for a real tree, small enough for several iterations.
int Budget(int size) { return size <= 9 ? 20000 : 6000; }

// The first 120 moves of a professional game from the test corpus (1941, 19x19), Black
// first; the second engine's bench searches the same position.
constexpr const char* kMiddleGame =
    "pddcppfpdeeeefeddgcocccdddcedfbceccbdbccfdpoopqpqqqoferqprqrpqrrlqndldpgoelekemekdngqeocpclgrgjqnneq"
    "khkgjglhkidklifkkfnhjpipjokqlpqhrhqjcnbofmendlclckeldmemdjekblcjbkbjbndiandncmlrmrgiiqhqirhriohphhobqb"
    "mbkbghhgaopmokolnkrnrorimiqipiqkpkrjql";

// One search as the engine makes it for a move; answers the playouts it ran and, when
// asked, the nodes it filed. Size 0 is the middle game on 19x19.
int OneSearch(int size, int filterDepth, int* nodes = nullptr) {
    const bool middleGame = size == 0;
    if (middleGame) size = 19;
    GoBoard board(EmptyBoardParam(size));
    if (middleGame) {
        const size_t n = std::strlen(kMiddleGame) / 2;
        for (size_t i = 0; i < n; ++i) {
            const int column = kMiddleGame[2 * i] - 'a';
            const int row = kMiddleGame[2 * i + 1] - 'a';
            if (!board.Play(MakePoint(row, column), i % 2 == 0 ? kBlack : kWhite)) std::abort();  // another position
        }
    }
    MCSearch search(MakeSearchParam(size), 100000, 16384);
    search.filterDepth = filterDepth;
    List pv;
    search.Search(board, Budget(size), nullptr, pv, nullptr);
    if (nodes != nullptr) *nodes = search.count;
    return search.numPlayouts;
}

void SearchBenchmark(benchmark::State& state, int filterDepth) {
    StartModules();
    const int size = int(state.range(0));
    SetParkMillerState(4242);
    double playouts = 0;
    double nodes = 0;
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        int filed = 0;
        playouts += OneSearch(size, filterDepth, &filed);
        nodes += filed;
    }
    ReportAllocations(state, before);
    state.counters["nodes/search"] = benchmark::Counter(nodes, benchmark::Counter::kAvgIterations);
    state.counters["playouts/s"] = benchmark::Counter(playouts, benchmark::Counter::kIsRate);
    state.counters["playouts/search"] = benchmark::Counter(playouts, benchmark::Counter::kAvgIterations);
}

void BM_Search(benchmark::State& state) { SearchBenchmark(state, 100); }
void BM_SearchWithoutTreeFilter(benchmark::State& state) { SearchBenchmark(state, 0); }

void BM_BarePlayout(benchmark::State& state) {
    StartModules();
    const int size = int(state.range(0));
    GoBoard board(EmptyBoardParam(size));
    ParkMillerStream random(99);
    MCPlayout playout(size, MakePlayoutParam(size), &random);
    ScoreHistogram result;
    BWSet amaf;
    int firstMove = 0;
    playout.Playout(firstMove, board, result, &amaf, nullptr);  // warm the list pools
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        playout.Playout(firstMove, board, result, &amaf, nullptr);
        benchmark::DoNotOptimize(result);
    }
    ReportAllocations(state, before);
    state.counters["playouts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// N searches on N threads at once; the rate counts all of them.
void BM_ParallelSearches(benchmark::State& state) {
    StartModules();
    const int size = int(state.range(0));
    const int threads = int(state.range(1));
    SetParkMillerState(4242);
    double playouts = 0;
    for (auto _ : state) {
        std::vector<int> done(size_t(threads), 0);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] { done[size_t(t)] = OneSearch(size, 100); });
        for (std::thread& w : workers) w.join();
        for (int d : done) playouts += d;
    }
    state.counters["playouts/s"] = benchmark::Counter(playouts, benchmark::Counter::kIsRate);
}

}  // namespace

// One thread: rates per CPU second, so that a busy machine disturbs them less.
BENCHMARK(BM_Search)->Arg(9)->Arg(19)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWithoutTreeFilter)->Arg(9)->Arg(19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePlayout)->Arg(9)->Arg(19)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParallelSearches)
    ->Args({9, 1})
    ->Args({9, 2})
    ->Args({9, 4})
    ->Args({9, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
