// Point-set operations on 19 x 19 sets as the playouts and the board use them. Each
// benchmark reports the heap allocations per iteration, which must stay 0.

#include <benchmark/benchmark.h>

#include "bench_allocations.h"

#include <cstring>
#include <random>

#include "core/base/bitset.h"
#include "core/base/connected_part_iterator.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/random.h"

namespace {

// Each board point is drawn independently, so percent sets the expected density, not an exact
// count: 0 gives the empty set, 100 the full board.
PointSet RandomBoardSet(int percent, unsigned seed) {
    std::mt19937 rng(seed);
    PointSet s;
    // The board test comes first, so indices off the board use up no random number.
    for (int p = 0; p < 380; ++p)
        if (IsOnBoard(p, 19) && int(rng() % 100) < percent) s.Add(p);
    return s;
}

}  // namespace


static void BM_GrowOnBoard(benchmark::State& state) {
    const PointSet start = RandomBoardSet(int(state.range(0)), 1);
    // Read after the start set is built, so that only allocations from here on are reported.
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        // Growing changes the set in place. Without a fresh copy the stones would soon cover the
        // board and later iterations would measure a full set.
        PointSet s = start;
        s.GrowOnBoard(19);
        benchmark::DoNotOptimize(s);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GrowOnBoard)->Arg(5)->Arg(50);

static void BM_GrowDiagonallyOnBoard(benchmark::State& state) {
    const PointSet start = RandomBoardSet(20, 2);
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        PointSet s = start;
        s.GrowDiagonallyOnBoard(19);
        benchmark::DoNotOptimize(s);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GrowDiagonallyOnBoard);

static void BM_Count(benchmark::State& state) {
    PointSet s = RandomBoardSet(50, 3);
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        // Makes the compiler assume the set may have changed, so the count cannot be computed once
        // and moved out of the loop.
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(s.Count());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Count);

static void BM_CountEquals(benchmark::State& state) {
    PointSet s = RandomBoardSet(50, 4);
    // The true size, so the comparison under test is the one that holds, not one a surplus or
    // shortfall could settle.
    const int n = s.Count();
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(s.CountEquals(n));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CountEquals);

static void BM_BitsetCount(benchmark::State& state) {
    const PointSet ps = RandomBoardSet(50, 5);
    Bitset s;
    // The copy below takes the raw bytes of one type into the other, which needs both to have the
    // same size.
    static_assert(sizeof s == sizeof ps);
    std::memcpy(static_cast<void*>(&s), &ps, sizeof s);
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(bitset_count(s));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BitsetCount);

// The playout case: a random member of the empty points.
static void BM_RandomPoint(benchmark::State& state) {
    const PointSet s = RandomBoardSet(int(state.range(0)), 6);
    // The library may call this function several times while it settles the iteration count;
    // resetting the state here starts each call from the same point of the random sequence.
    SetParkMillerState(12345);
    const long before = AllocationsSoFar();
    for (auto _ : state) benchmark::DoNotOptimize(s.RandomPoint());
    ReportAllocations(state, before);
}
// A sparse set and a crowded one, as the cost may depend on how many points there are to choose
// from.
BENCHMARK(BM_RandomPoint)->Arg(10)->Arg(90);

static void BM_ConnectedParts(benchmark::State& state) {
    const PointSet s = RandomBoardSet(45, 7);
    // Asked for before the count is read, so that any work of preparing the tables stays out of
    // both the timing and the allocations.
    GoBoardConst::TablesOfSize(19);
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        ConnectedPartIterator it;
        int parts = 0;
        // One step per connected part; the walk is over once the word index reaches 12.
        for (it.Init(s, 19); it.WordIndex() < 12; it.Advance()) ++parts;
        benchmark::DoNotOptimize(parts);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ConnectedParts);
