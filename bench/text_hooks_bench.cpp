#include <benchmark/benchmark.h>

#include "platform/text_hooks_linux.h"

namespace {

// A player name as Shift_JIS bytes: the size of most decoded properties.
const char kShiftJISName[] = "\x88\xE4\x8E\x52 \x97\x54\x91\xBE";

// A comment of some 2 KB in GB2312.
std::string LongGB2312Comment() {
    std::string s;
    while (s.size() < 2048) s += "\xCE\xA7\xC6\xE5 is fun. ";
    return s;
}

void BM_DecodeShortShiftJIS(benchmark::State& state) {
    TextHooksLinux hooks;
    String8 out;
    for (auto _ : state) {
        hooks.DecodeBytes(kShiftJISName, kEncodingShiftJIS, out);
        benchmark::DoNotOptimize(out.Text());
    }
}
BENCHMARK(BM_DecodeShortShiftJIS);

void BM_DecodeLongGB2312(benchmark::State& state) {
    TextHooksLinux hooks;
    std::string comment = LongGB2312Comment();
    String8 out;
    for (auto _ : state) {
        hooks.DecodeBytes(comment.c_str(), 0x0930, out);
        benchmark::DoNotOptimize(out.Text());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(comment.size()));
}
BENCHMARK(BM_DecodeLongGB2312);

// A CA value found in the table, and one that only ICU's alias list knows.
void BM_CharsetName(benchmark::State& state) {
    TextHooksLinux hooks;
    String8 name(state.range(0) ? "x-sjis" : "Shift_JIS");
    for (auto _ : state) benchmark::DoNotOptimize(hooks.EncodingOfCharsetName(name));
}
BENCHMARK(BM_CharsetName)->Arg(0)->Arg(1);

}  // namespace
