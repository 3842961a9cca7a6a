/*
 * Measures the throughput of reading a file character by character, reading it line by line, and
 * writing one character by character. Both readers share a sample file in the temporary folder,
 * made by whichever asks first, while the save benchmark writes its own file and removes it at the
 * end. Streams and readers are constructed inside the timed loops, so opening the file is part of
 * each result.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/base/file_stream.h"
#include "core/base/text_line_reader.h"

namespace {

// An 8 MB file of SGF-like lines, made once per run.
const std::string& SampleFile() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "kv_stream_bench.sgf").string();
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::string line = ";B[pd]C[A comment line of moderate length for the reader]\n";
        // Whole lines are written until 8 MB is reached, so the file ends slightly above that
        // size.
        for (size_t written = 0; written < 8u << 20; written += line.size()) std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_StreamGetChar(benchmark::State& state) {
    String8 path(SampleFile().c_str());
    int64_t bytes = 0;
    for (auto _ : state) {
        FileStream s(path, FileStream::kModeRead);
        unsigned sum = 0;
        for (int c = s.GetChar(); c != -1; c = s.GetChar()) {
            sum += unsigned(c);
            // Counted over all iterations, so the total goes to SetBytesProcessed without the
            // multiplication the other two benchmarks need.
            ++bytes;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_StreamGetChar)->Unit(benchmark::kMillisecond);

void BM_TextLineReader(benchmark::State& state) {
    String8 path(SampleFile().c_str());
    int64_t bytes = int64_t(std::filesystem::file_size(SampleFile()));
    for (auto _ : state) {
        TextLineReader reader(path);
        int lines = 0;
        while (!reader.atEnd) {
            ++lines;
            reader.NextLine(reader.line);
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(bytes * int64_t(state.iterations()));
}
BENCHMARK(BM_TextLineReader)->Unit(benchmark::kMillisecond);

void BM_StreamSave(benchmark::State& state) {
    std::string target = (std::filesystem::temp_directory_path() / "kv_stream_bench_out.sgf").string();
    String8 path(target.c_str());
    const int kBytes = 8 << 20;
    for (auto _ : state) {
        FileStream s(path, FileStream::kModeWrite);
        for (int i = 0; i < kBytes; ++i) s.PutChar('a' + i % 26);
        // Closing inside the loop makes its cost part of the save, and its result is kept from
        // being optimized away.
        benchmark::DoNotOptimize(s.Close());
    }
    state.SetBytesProcessed(int64_t(kBytes) * int64_t(state.iterations()));
    std::filesystem::remove(target);
}
BENCHMARK(BM_StreamSave)->Unit(benchmark::kMillisecond);

}  // namespace
