// Reading the older record formats: the real corpus (scripts/fetch-sgf-corpus) written
// as UGF, NGF (one game a text), position texts and Ishi Press text by the test-side
// writers, repeated to several megabytes; and naming a pasted game among 100,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/base/record_stream.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/record/games_array.h"
#include "core/record/record_reader.h"
#include "core/record/unique_game_name.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/format_writers.h"
#include "record/record_core.h"

namespace {

// The floor for each repeated collection, 8 MiB (8,388,608 bytes). Whole copies are appended until
// it is reached, so a 3 MiB text ends as three copies, 9 MiB.
constexpr size_t kCollectionBytes = 8u << 20;

// The board masks, board constants and hash tables are set up before the RecordCore is made. The
// static initializer runs this once, however many benchmarks call it, and the core is never
// deleted.
RecordCore& Core() {
    static RecordCore* core = [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        InitHashCodeTables();
        return new RecordCore;
    }();
    return *core;
}

// Deletes the tree under each root, then empties the list so that it keeps no pointers to deleted
// nodes.
void FreeAll(ListOf<Node>& games) {
    for (Node* g : games) g->DeleteGameTree();
    games.Clear();
}

// UGF, position and Ishi Press games are run together in one string each, while NGF keeps one
// string a game. ngfBytes is the summed size of the ngf strings.
struct Collections {
    std::string ugf, positions, ishi;
    std::vector<std::string> ngf;
    size_t ngfBytes = 0;
};

// Each format's texts of every corpus game, repeated to about kCollectionBytes.
const Collections& Texts() {
    static const Collections collections = [] {
        Core();
        Collections once;
        const char* env = std::getenv("KV_SGF_CORPUS");
        std::string dir = env ? env : KV_SGF_CORPUS_DEFAULT;
        std::vector<std::string> files;
        // With the error code passed, a folder that can't be opened gives an empty range instead
        // of an exception, and the collections stay empty.
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
            std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".sgf" || ext == ".mgt")) files.push_back(entry.path().string());
        }
        // Directory order is unspecified; sorting gives the same texts on each run over the same
        // corpus.
        std::sort(files.begin(), files.end());
        for (const std::string& path : files) {
            RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
            ListOf<Node> list;
            ReadGames(stream, list, nullptr, false, nullptr);
            std::vector<Node*> roots;
            for (Node* root : list) {
                roots.push_back(root);
                once.ugf += format_writers::WriteUgf(root);
                once.ngf.push_back(format_writers::WriteNgf(root));
                once.positions += format_writers::WritePositionText(root, "p");
            }
            // Takes all roots of one file together, so it has to run before FreeAll deletes them.
            once.ishi += format_writers::WriteIshiPress(roots);
            FreeAll(list);
        }
        Collections all;
        // Appending an empty text would never reach the size and the loops below would not end.
        // The empty result makes the benchmarks skip with an error.
        if (once.ugf.empty()) return all;
        while (all.ugf.size() < kCollectionBytes) all.ugf += once.ugf;
        while (all.positions.size() < kCollectionBytes) all.positions += once.positions;
        while (all.ishi.size() < kCollectionBytes) all.ishi += once.ishi;
        // The size is tested only between rounds, so every game is repeated equally often.
        while (all.ngfBytes < kCollectionBytes) {
            for (const std::string& text : once.ngf) {
                all.ngf.push_back(text);
                all.ngfBytes += text.size();
            }
        }
        return all;
    }();
    return collections;
}

// Times building a stream over the text and reading all its games; an empty text is reported as an
// error before the loop starts.
void ReadText(benchmark::State& state, const std::string& text, bool ishiPress) {
    if (text.empty()) {
        state.SkipWithError("no SGF corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    int64_t games = 0;
    for (auto _ : state) {
        RecordStream stream(text.c_str());
        // Set before ReadGames, which is handed the stream; only the Ishi Press benchmark passes
        // true.
        stream.readIshiPress = ishiPress;
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, false, nullptr);
        // Counting and freeing the trees stay outside the measured time.
        state.PauseTiming();
        games = list.Count();
        FreeAll(list);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["games"] = double(games);
}

// Texts() is evaluated as an argument, before the timed loop, so building the collections is not
// measured here or in the next two benchmarks.
void BM_ReadUgf(benchmark::State& state) { ReadText(state, Texts().ugf, false); }
BENCHMARK(BM_ReadUgf)->Unit(benchmark::kMillisecond);

void BM_ReadPositionTexts(benchmark::State& state) { ReadText(state, Texts().positions, false); }
BENCHMARK(BM_ReadPositionTexts)->Unit(benchmark::kMillisecond);

void BM_ReadIshiPress(benchmark::State& state) { ReadText(state, Texts().ishi, true); }
BENCHMARK(BM_ReadIshiPress)->Unit(benchmark::kMillisecond);

// Many one-game texts, each its own stream, as NGF files come.
void BM_ReadNgfTexts(benchmark::State& state) {
    const Collections& texts = Texts();
    if (texts.ngf.empty()) {
        state.SkipWithError("no SGF corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    std::vector<Node*> read;
    // At most one root is stored per text, so the vector never grows inside the timed loop;
    // clear() keeps its capacity for the next pass.
    read.reserve(texts.ngf.size());
    for (auto _ : state) {
        for (const std::string& text : texts.ngf) {
            RecordStream stream(text.c_str());
            ListOf<Node> list;
            ReadGames(stream, list, nullptr, false, nullptr);
            // The root outlives its list and is deleted after the pass, with the timer paused.
            if (!list.IsEmpty()) read.push_back(list.Head());
        }
        state.PauseTiming();
        for (Node* root : read) root->DeleteGameTree();
        read.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(texts.ngfBytes));
    state.counters["games"] = double(texts.ngf.size());
}
BENCHMARK(BM_ReadNgfTexts)->Unit(benchmark::kMillisecond);

// A pasted game dated like 100,000 listed games whose names take the suffixes "a" to
// the 99,999th but one: the name left is found once the names in use are gathered.
void BM_UniqueGameNameAmong100000(benchmark::State& state) {
    Core();
    constexpr int kGames = 100000;
    GamesArray games(true);
    for (int i = 1; i <= kGames; ++i) {
        Node* root = GameInfoNode::New();
        // Indices below kMaxSuffix use up the date's names; from kMaxSuffix on the base is
        // "other", which leaves that suffix free under the date.
        String8 name(i < UniqueGameNamer::kMaxSuffix ? "2024-01-05" : "other");
        UniqueGameNamer::AppendSuffix(i, name);
        root->SetText(kIdGN, name);
        games.Append(root);
    }
    Node* pasted = GameInfoNode::New();
    pasted->SetText(kIdDT, String8("2024-01-05"));
    for (auto _ : state) {
        // Clears the name found by the previous pass so that each pass does the same search. The
        // pasted game is not added to the array, so the names in use don't change either.
        pasted->SetText(kIdGN, String8());
        MakeUniqueGameName(games, pasted);
    }
    String8 name;
    pasted->GetText(kIdGN, name);
    state.SetLabel(name.Text());
    pasted->DeleteGameTree();
}
BENCHMARK(BM_UniqueGameNameAmong100000)->Unit(benchmark::kMillisecond);

}  // namespace
