// Reading and writing SGF over the real corpus (scripts/fetch-sgf-corpus), concatenated
// and repeated to a collection of several megabytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/tree/node.h"
#include "record/record_core.h"

namespace {

constexpr size_t kCollectionBytes = 16u << 20;

// Every corpus file without zero bytes (the in-memory reader stops at one), joined and
// repeated; empty when the corpus is missing.
const std::string& Collection() {
    static const std::string text = [] {
        const char* env = std::getenv("KV_SGF_CORPUS");
        std::string dir = env ? env : KV_SGF_CORPUS_DEFAULT;
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().filename() != ".complete") files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        std::string once;
        for (const std::string& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            std::string s = bytes.str();
            if (s.find('\0') == std::string::npos) once += s + "\n";
        }
        std::string all;
        while (!once.empty() && all.size() < kCollectionBytes) all += once;
        return all;
    }();
    return text;
}

RecordCore& Core() {
    static RecordCore core;
    return core;
}

void FreeAll(ListOf<Node>& games) {
    for (Node* g : games) g->DeleteGameTree();
    games.Clear();
}

void BM_ReadSgfCollection(benchmark::State& state) {
    Core();
    const std::string& text = Collection();
    if (text.empty()) {
        state.SkipWithError("no SGF corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    int64_t games = 0;
    for (auto _ : state) {
        RecordStream stream(text.c_str());
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, false, nullptr);
        state.PauseTiming();
        games = list.Count();
        FreeAll(list);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["games"] = double(games);
}
BENCHMARK(BM_ReadSgfCollection)->Unit(benchmark::kMillisecond);

void BM_WriteSgfCollection(benchmark::State& state) {
    Core();
    const std::string& text = Collection();
    if (text.empty()) {
        state.SkipWithError("no SGF corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    RecordStream input(text.c_str());
    ListOf<Node> list;
    ReadGames(input, list, nullptr, false, nullptr);
    int64_t written = 0;
    for (auto _ : state) {
        RecordStream out(FileStream::kTextOutput);
        for (Node* root : list) WriteGame(out, root, 0, false, true, false);
        out.Close();
        written = out.outputText.Length();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * written);
    FreeAll(list);
}
BENCHMARK(BM_WriteSgfCollection)->Unit(benchmark::kMillisecond);

}  // namespace
