// The core's small shared pieces on their hot paths: list nodes from the per-thread
// pool, the two random generators, and a text lookup that finds a stored text.

#include <benchmark/benchmark.h>

#include "core/base/list.h"
#include "core/board/random.h"
#include "core/settings/text_lookup.h"

namespace {

void BM_ListAppendAndClear(benchmark::State& state) {
    List list;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) list.Append(i);
        list.Clear();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_ListAppendAndClear);

void BM_ListContains(benchmark::State& state) {
    List list;
    for (int i = 0; i < 361; ++i) list.Append(i);
    for (auto _ : state) benchmark::DoNotOptimize(list.Contains(360));
}
BENCHMARK(BM_ListContains);

void BM_Random32(benchmark::State& state) {
    SeedRandom(true);
    for (auto _ : state) benchmark::DoNotOptimize(Random32());
}
BENCHMARK(BM_Random32);

void BM_ParkMillerRandomInt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParkMillerRandomInt(361));
}
BENCHMARK(BM_ParkMillerRandomInt);

void BM_GetLangTextStored(benchmark::State& state) {
    Translator translator("", kLanguageEnglish);
    SetGlobalTranslator(&translator);
    translator.SetText(3064, String8("Pass"), kLanguageEnglish);
    for (auto _ : state) benchmark::DoNotOptimize(GetLangText(3064));
    SetGlobalTranslator(nullptr);
}
BENCHMARK(BM_GetLangTextStored);

}  // namespace
