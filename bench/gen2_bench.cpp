// The second engine: searches (playouts with the all-moves-as-first update) and bare
// playouts (one board copy, prepare, playout) on the empty 9x9 and 19x19 boards and on a
// real middle game, and whole requests of 50,000 playouts. Playouts must not touch the
// heap: allocs/playout must stay 0. Rates are per CPU second, as the first engine's are,
// so that both can be compared on a busy machine.

#include <benchmark/benchmark.h>

#include "bench_allocations.h"

#include <cstring>
#include <memory>

#include "gen2/mc_search.h"
#include "gen2/pelmara_monte_carlo.h"
#include "gen2/pmc_random.h"

namespace {

using namespace Gen2;

// The first 120 moves of a professional game from the test corpus (1941, 19x19), Black
// first; Black is to play.
constexpr const char* kMiddleGame =
    "pddcppfpdeeeefeddgcocccdddcedfbceccbdbccfdpoopqpqqqoferqprqrpqrrlqndldpgoelekemekdngqeocpclgrgjqnneq"
    "khkgjglhkidklifkkfnhjpipjokqlpqhrhqjcnbofmendlclckeldmemdjekblcjbkbjbndiandncmlrmrgiiqhqirhriohphhobqb"
    "mbkbghhgaopmokolnkrnrorimiqipiqkpkrjql";

GoParamAndMoves Position(int64_t size) {
    GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomiRawRules(size == 0 ? 19 : size, 0, 6.5, int64_t(GoRules::chinese));
    if (size == 0) {
        const size_t n = std::strlen(kMiddleGame) / 2;
        for (size_t i = 0; i < n; ++i) {
            const int64_t column = kMiddleGame[2 * i] - 'a' + 1;
            const int64_t row = kMiddleGame[2 * i + 1] - 'a' + 1;
            position.addMoveWithPoint((row - 1) * 20 + column, i % 2 == 0 ? 1 : 2);
        }
    }
    return position;
}

// Argument: board size, 0 for the middle game.
void BM_Gen2Search(benchmark::State& state) {
    const BitBoard board = Position(state.range(0)).makeBitBoard();
    auto search = std::make_unique<MCSearch>(board.boardSize);
    constexpr int64_t kPlayouts = 2000;
    search->numPlayouts = kPlayouts;
    search->statisticsOut = nullptr;
    PMC_RandomGenerator::seed(4711);
    long allocations = 0;
    for (auto _ : state) {
        search->data.resize(1);  // a fresh position node each time, as one request has
        search->nextNode = 1;
        const long before = AllocationsSoFar();
        search->search(board);
        allocations += AllocationsSoFar() - before;
    }
    const double playouts = double(state.iterations()) * double(kPlayouts);
    state.counters["playouts/s"] = benchmark::Counter(playouts, benchmark::Counter::kIsRate);
    // Allocations of the set-up (children, answer) spread over the playouts.
    state.counters["allocs/playout"] = benchmark::Counter(double(allocations) / playouts);
}
BENCHMARK(BM_Gen2Search)->Arg(9)->Arg(19)->Arg(0)->Unit(benchmark::kMillisecond);

// One copy, prepare and playout per iteration.
void BM_Gen2BarePlayout(benchmark::State& state) {
    const BitBoard root = Position(state.range(0)).makeBitBoard();
    auto search = std::make_unique<MCSearch>(root.boardSize);
    MCSimulator& simulator = search->simulator;
    BitBoard& working = search->workingBoard;
    AMAFData amaf;
    PlayoutOwnership ownership;
    PMC_RandomGenerator::seed(4711);
    long moves = 0;
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        working.copy(root);
        simulator.prepare(working, ownership);
        benchmark::DoNotOptimize(simulator.playout(amaf, ownership));
        moves += simulator.depthInPlayout;
    }
    ReportAllocations(state, before);
    state.counters["playouts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves/playout"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Gen2BarePlayout)->Arg(9)->Arg(19)->Arg(0);

// A whole request as the engine operation sends it: 50,000 playouts, nothing cancels it.
void BM_Gen2Request(benchmark::State& state) {
    const GoParamAndMoves position = Position(state.range(0));
    PelmaraMonteCarlo engine;
    engine.statisticsOut = nullptr;
    PMC_RandomGenerator::seed(4711);
    for (auto _ : state) benchmark::DoNotOptimize(engine.computeMoveUsingPelmaraWithParamAndMoves(position));
}
BENCHMARK(BM_Gen2Request)->Arg(9)->Arg(19)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
