/*
 * Times single String8 operations: appending, comparing, searching and counting code points. The
 * short cases use names or a few characters, while most long ones share the generated game text,
 * whose only comment sits at the very end so that searches have to cross all the moves. Strings to
 * be compared or searched are built before the timed loop, whereas the append cases create a fresh
 * string in each iteration. DoNotOptimize keeps the otherwise unused results from being dropped.
 */
#include <benchmark/benchmark.h>

#include "core/base/string8.h"

namespace {

// A long text of the kind the record readers search: an SGF game of some 6 KB.
String8 LongGameText() {
    String8 s("(;GM[1]FF[4]SZ[19]PB[Honinbo Shusaku]PW[Gennan Inseki]KM[0]RE[B+2]");
    const char* cols = "abcdefghijklmnopqrs";
    // Each pass adds six bytes, starting with ;B[aa] and ;W[hl], so the moves take 3,600 bytes.
    for (int i = 0; i < 600; ++i) {
        s.Append(i % 2 ? ";W[" : ";B[");
        s.AppendChar(cols[(i * 7) % 19]);
        s.AppendChar(cols[(i * 11) % 19]);
        s.AppendChar(']');
    }
    s.Append("C[ear-reddening move])");
    return s;
}

void BM_AppendShort(benchmark::State& state) {
    for (auto _ : state) {
        String8 s;
        for (int i = 0; i < 16; ++i) s.AppendChar(char('a' + i));
        benchmark::DoNotOptimize(s.Text());
    }
}
BENCHMARK(BM_AppendShort);

void BM_AppendLong(benchmark::State& state) {
    String8 word("word ");
    for (auto _ : state) {
        String8 s;
        for (int i = 0; i < 1000; ++i) s.Append(word);
        benchmark::DoNotOptimize(s.Text());
    }
    // 1,000 appends of the five bytes in "word ".
    state.SetBytesProcessed(int64_t(state.iterations()) * 5000);
}
BENCHMARK(BM_AppendLong);

void BM_AppendNumbers(benchmark::State& state) {
    for (auto _ : state) {
        String8 s;
        s.AppendInt(-1234567);
        s.AppendReal(6.5, 1);
        benchmark::DoNotOptimize(s.Text());
    }
}
BENCHMARK(BM_AppendNumbers);

void BM_CompareShort(benchmark::State& state) {
    // The names share their first 11 characters and part at 's' against 'w'.
    String8 a("Honinbo Shusaku"), b("Honinbo Shuwa");
    for (auto _ : state) benchmark::DoNotOptimize(a.Compare(b));
}
BENCHMARK(BM_CompareShort);

void BM_CompareNoCaseShort(benchmark::State& state) {
    String8 a("Honinbo Shusaku"), b("HONINBO SHUWA");
    for (auto _ : state) benchmark::DoNotOptimize(a.CompareNoCase(b));
}
BENCHMARK(BM_CompareNoCaseShort);

void BM_CompareLong(benchmark::State& state) {
    String8 a = LongGameText();
    String8 b = a;
    // Replaces the 'e' of "move", so everything before the last three characters is equal.
    b.SetCharAt(b.Length() - 3, 'X');  // differ near the end
    for (auto _ : state) benchmark::DoNotOptimize(a.Compare(b));
    state.SetBytesProcessed(int64_t(state.iterations()) * a.Length());
}
BENCHMARK(BM_CompareLong);

void BM_FindShort(benchmark::State& state) {
    String8 a("Honinbo Shusaku");
    for (auto _ : state) benchmark::DoNotOptimize(a.Find("saku"));
}
BENCHMARK(BM_FindShort);

void BM_FindLong(benchmark::State& state) {
    String8 a = LongGameText();
    // No capital C occurs earlier in the text, so the match lies behind all 600 moves.
    for (auto _ : state) benchmark::DoNotOptimize(a.Find("C[ear"));
    state.SetBytesProcessed(int64_t(state.iterations()) * a.Length());
}
BENCHMARK(BM_FindLong);

void BM_ContainsNoCaseLong(benchmark::State& state) {
    String8 a = LongGameText();
    // The text has this phrase in lower case, so only a search that ignores case finds it.
    for (auto _ : state) benchmark::DoNotOptimize(a.ContainsNoCase("EAR-REDDENING"));
    state.SetBytesProcessed(int64_t(state.iterations()) * a.Length());
}
BENCHMARK(BM_ContainsNoCaseLong);

void BM_ContainsWordLong(benchmark::State& state) {
    String8 a = LongGameText();
    for (auto _ : state) benchmark::DoNotOptimize(a.ContainsWord("move", true));
    state.SetBytesProcessed(int64_t(state.iterations()) * a.Length());
}
BENCHMARK(BM_ContainsWordLong);

void BM_CodePointCountLong(benchmark::State& state) {
    String8 a = LongGameText();
    // The text is pure ASCII, so the count equals its length in bytes.
    for (auto _ : state) benchmark::DoNotOptimize(a.CodePointCount());
    state.SetBytesProcessed(int64_t(state.iterations()) * a.Length());
}
BENCHMARK(BM_CodePointCountLong);

}  // namespace
