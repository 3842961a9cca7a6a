#include <benchmark/benchmark.h>

#include "core/base/string8.h"

static void BM_AppendShort(benchmark::State& state) {
    for (auto _ : state) {
        String8 s;
        for (int i = 0; i < 16; ++i) s.AppendChar('a' + char(i));
        benchmark::DoNotOptimize(s.Text());
    }
}
BENCHMARK(BM_AppendShort);

static void BM_AppendLong(benchmark::State& state) {
    for (auto _ : state) {
        String8 s;
        for (int i = 0; i < 1000; ++i) s.Append(String8("word "));
        benchmark::DoNotOptimize(s.Text());
    }
}
BENCHMARK(BM_AppendLong);

static void BM_CompareShort(benchmark::State& state) {
    String8 a("Honinbo Shusaku"), b("Honinbo Shuwa");
    for (auto _ : state) benchmark::DoNotOptimize(a.Compare(b));
}
BENCHMARK(BM_CompareShort);
