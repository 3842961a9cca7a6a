// Games into books: a real annotated game of 268 moves and ten figures (kigo's
// Honinbo-51-5.sgf) into a book, and the 596 games of the goban folder into one book.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_core.h"
#include "core/base/record_stream.h"
#include "core/book/flow_book.h"
#include "core/record/record_reader.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "core/tree/node.h"

namespace {

using Book::FlowBook;

// The environment variable wins whenever it is set, even to an empty text; otherwise the path
// compiled into the program is used.
std::string CorpusFolder() {
    const char* env = std::getenv("KV_SGF_CORPUS");
    return env ? env : KV_SGF_CORPUS_DEFAULT;
}

void StartWithTexts() {
    StartBenchCore();
    // Static, because the global translator is set to its address and is still needed after this
    // function returns. The language file is therefore loaded on the first call only, although
    // each benchmark calls this function.
    static Translator texts((std::string(KV_SOURCE_RESOURCES) + "/language.tmx").c_str(), kLanguageEnglish);
    SetGlobalTranslator(&texts);
}

// Adds to games without clearing it, so that several files can be gathered into one list by
// repeated calls.
void ReadFileGames(const std::string& path, ListOf<Node>& games) {
    RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
    ListOf<Node> read;
    ReadGames(stream, read, nullptr, true, nullptr);
    for (Node* root : read) games.Append(root);
}

void BM_HoninboGameToBook(benchmark::State& state) {
    StartWithTexts();
    ListOf<Node> games;
    ReadFileGames(CorpusFolder() + "/kigo/Honinbo-51-5.sgf", games);
    if (games.IsEmpty()) {
        state.SkipWithError("the corpus is missing (scripts/fetch-sgf-corpus)");
        return;
    }
    int elements = 0;
    for (auto _ : state) {
        // The book is freed at the end of each pass, so its destruction is timed along with its
        // construction. The games are read once, before the loop.
        std::unique_ptr<FlowBook> book(FlowBook::FromGames(games, kLanguageEnglish));
        elements = book->ChildAt(0)->ChildCount();
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_HoninboGameToBook)->Unit(benchmark::kMillisecond);

void BM_GobanGamesToOneBook(benchmark::State& state) {
    StartWithTexts();
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and the empty list is then reported below. Subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder() + "/goban", ec))
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    // Directory order is unspecified. Sorting gives the book the same sequence of games on every
    // run; the order is by character, so "10.sgf" comes before "2.sgf".
    std::sort(paths.begin(), paths.end());
    ListOf<Node> games;
    for (const std::string& path : paths) ReadFileGames(path, games);
    if (games.IsEmpty()) {
        state.SkipWithError("the corpus is missing (scripts/fetch-sgf-corpus)");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<FlowBook> book(FlowBook::FromGames(games, kLanguageEnglish));
        benchmark::DoNotOptimize(book.get());
    }
    // Counts games rather than files, as one file can hold several.
    state.counters["games"] = games.Count();
}
BENCHMARK(BM_GobanGamesToOneBook)->Unit(benchmark::kMillisecond);

}  // namespace
