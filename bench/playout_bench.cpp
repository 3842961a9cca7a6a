// Random games on the playout board from the empty board to the end (two passes in a
// row), as the engine's playouts run them: a candidate is drawn from the empty points,
// skipped when it is an eye of the mover, moved by the two corrections of the playout
// policy (the "tactics" runs) and played; a refused move draws the next candidate.
// Also the 3x3 pattern look-ups. Each benchmark reports heap allocations per iteration,
// which must stay 0.

#include <benchmark/benchmark.h>

#include "bench_allocations.h"

#include <memory>

#include "core/base/point_set.h"
#include "core/board/playout_board.h"
#include "core/board/playout_patterns.h"
#include "core/board/random.h"

namespace {

// Plays one game to its end; answers the number of moves played.
template <bool kTactics>
int PlayOut(PlayoutBoard& board) {
    const int size = board.BoardSize();
    const PointSet& onBoard = PointSet::BoardMask(size);
    int moves = 0;
    int passes = 0;
    while (passes < 2 && moves < 3 * size * size) {
        const StoneColor color = board.toPlay;
        board.emptyPoints = onBoard - board.stones[0] - board.stones[1];
        PointSet candidates = board.emptyPoints;
        bool played = false;
        while (!candidates.IsEmpty()) {
            const Point p = candidates.RandomPoint();
            candidates.Remove(p);
            if (board.IsEye(p, color)) continue;
            Point move = p;
            if (kTactics) {
                board.CorrectMoveAtLiberty(move, color, &move);
                board.CorrectMoveNearLiberty(move, color, &move);
            }
            if (board.Play(PlayoutMove(move, color))) {
                played = true;
                break;
            }
        }
        if (!played) board.Play(PlayoutMove(kPass, color));
        passes = played ? 0 : passes + 1;
        ++moves;
    }
    return moves;
}

template <bool kTactics>
void BM_Playout(benchmark::State& state) {
    const int size = int(state.range(0));
    PlayoutBoard board(size);
    SetParkMillerState(12345);
    long moves = 0;
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        board.Clear(size);
        board.toPlay = kBlack;
        board.koPoint = 0;
        moves += PlayOut<kTactics>(board);
    }
    ReportAllocations(state, before);
    state.counters["playouts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves/playout"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
}

// A middle-game position: half the board's points played at random.
PlayoutBoard MiddleGame(int size) {
    PlayoutBoard board(size);
    SetParkMillerState(777);
    for (int i = 0; i < size * size / 2; ++i) {
        const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
        const Point p = empty.RandomPoint();
        if (!board.IsEye(p, board.toPlay)) board.Play(PlayoutMove(p, board.toPlay));
    }
    return board;
}

void BM_PatternLookup(benchmark::State& state) {
    auto tables = std::make_unique<PlayoutPatternTables>();
    BuildPlayoutPatterns(*tables);
    const PlayoutBoard board = MiddleGame(19);
    int16_t empties[400];
    int n = 0;
    for (const int16_t* p = board.boardConst->allPoints; *p != 0; ++p)
        if (board.pointColor[*p] == kEmpty) empties[n++] = *p;
    long matches = 0;
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) matches += MatchPlayoutPattern(*tables, board, empties[i], kBlack);
        benchmark::DoNotOptimize(matches);
    }
    ReportAllocations(state, before);
    state.counters["lookups/s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}

void BM_BuildPatterns(benchmark::State& state) {
    auto tables = std::make_unique<PlayoutPatternTables>();
    for (auto _ : state) {
        *tables = PlayoutPatternTables();
        BuildPlayoutPatterns(*tables);
        benchmark::DoNotOptimize(tables->interior[0]);
    }
}

}  // namespace


BENCHMARK_TEMPLATE(BM_Playout, false)->Name("BM_PlayoutLight")->Arg(9)->Arg(19);
BENCHMARK_TEMPLATE(BM_Playout, true)->Name("BM_PlayoutWithTactics")->Arg(9)->Arg(19);
BENCHMARK(BM_PatternLookup);
BENCHMARK(BM_BuildPatterns);
