#pragma once
// Allocation counting for benchmarks that must not touch the heap: the program that links
// bench_allocations.cpp counts every operator new of the process.

#include <benchmark/benchmark.h>

long AllocationsSoFar();

// Reports the allocations made since `before`, per iteration, as a benchmark counter.
inline void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(double(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}
