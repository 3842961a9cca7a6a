// The big collection (scripts/big-collection) of 100,000 games: opening its index pair
// (first, while the node pools are still empty, so that the heap it takes shows),
// building the pair from its SGF file, reading the first moves of every game, and
// opening a folder of 100,000 one-game files; deleting 64,000 selected games of the pair.
// The collection is made on first use next to the benchmark's build folder. Also a record
// file of over 200 MB (the corpus games again and again) opened and closed as a window does.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <memory>
#include <string>

#include "big_collection_setup.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/base/record_stream.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/collection/index_pair.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property_ids.h"
#include "platform/file_hooks_linux.h"
#include "record/record_core.h"
#include "support/recording_file_observer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGames = kBigCollectionGames;

const std::string& Collection() { return BigCollection(true); }

void BM_OpenIndexPair(benchmark::State& state) {
    const std::string& folder = Collection();
    if (folder.empty()) {
        state.SkipWithError("no big collection");
        return;
    }
    String8 index((folder + "/big.index.kvd").c_str());
    double bytesPerGame = 0;
    for (auto _ : state) {
        size_t before = HeapInUse();
        auto store = std::make_unique<FileStore>();
        bool found = false;
        int slot = store->OpenFile(index, nullptr, found);
        state.PauseTiming();
        if (slot < 0 || store->At(slot)->games.Count() != kGames) state.SkipWithError("the pair did not open");
        // The node pools keep their blocks for the next open: the first open shows it all.
        bytesPerGame = std::max(bytesPerGame, double(HeapInUse() - before) / kGames);
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kGames);
    state.counters["heap bytes/game"] = bytesPerGame;
}
BENCHMARK(BM_OpenIndexPair)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildIndexPair(benchmark::State& state) {
    const std::string& folder = Collection();
    if (folder.empty()) {
        state.SkipWithError("no big collection: is the SGF corpus there (scripts/fetch-sgf-corpus)?");
        return;
    }
    fs::path scratch = fs::path(folder) / "bench";
    fs::create_directories(scratch);
    String8 source((folder + "/big.sgf").c_str());
    String8 index((scratch / "built.index.kvd").string().c_str());
    for (auto _ : state) {
        if (!BuildIndexPair(source, index, nullptr)) state.SkipWithError("the pair could not be built");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kGames);
    state.counters["index bytes/game"] = double(fs::file_size(index.Text())) / kGames;
    state.counters["moves bytes/game"] = double(fs::file_size((scratch / "built.moves.kvd").string())) / kGames;
}
BENCHMARK(BM_BuildIndexPair)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first moves of every game of the pair through one stream, as a games list fills
// them in: the lists lie in file order, so the stream reads each block once.
void BM_FirstMovesOfAllGames(benchmark::State& state) {
    const std::string& folder = Collection();
    if (folder.empty()) {
        state.SkipWithError("no big collection");
        return;
    }
    FileStore store;
    bool found = false;
    int slot = store.OpenFile(String8((folder + "/big.index.kvd").c_str()), nullptr, found);
    if (slot < 0) {
        state.SkipWithError("the pair did not open");
        return;
    }
    FileInfo* file = store.At(slot);
    for (auto _ : state) {
        std::unique_ptr<RecordStream> stream = file->OpenMovesFile();
        int read = 0;
        for (Node* root : file->games) read += file->ReadGameAt(*stream, root->GetInt(kIdFO), root) != nullptr;
        if (read != kGames) state.SkipWithError("a move list was not read");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kGames);
}
BENCHMARK(BM_FirstMovesOfAllGames)->Unit(benchmark::kMillisecond)->Iterations(3);

// A folder of 100,000 one-game files opened into one group, as a folder-open does.
void BM_OpenFolderOfGames(benchmark::State& state) {
    const std::string& folder = Collection();
    if (folder.empty()) {
        state.SkipWithError("no big collection");
        return;
    }
    FileHooksLinux hooks(String8(folder.c_str()), String8((folder + "/resources").c_str()));
    for (auto _ : state) {
        FileStore store;
        FileGroup group(&store);
        RecordingFileObserver list(&group);
        group.SetObserver(&list);
        List added;
        group.AddPaths(String8((folder + "/folder").c_str()), false, String8(), nullptr, added);
        state.PauseTiming();
        if (group.FileCount() != kGames) state.SkipWithError("the folder did not open whole");
        group.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kGames);
}
BENCHMARK(BM_OpenFolderOfGames)->Unit(benchmark::kMillisecond)->Iterations(2);

// 64,000 of the pair's games selected and deleted from the list and their file.
void BM_DeleteSelectedGames(benchmark::State& state) {
    const std::string& folder = Collection();
    if (folder.empty()) {
        state.SkipWithError("no big collection");
        return;
    }
    constexpr int kDeleted = 64000;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<FileStore>();
        auto files = std::make_unique<FileGroup>(store.get());
        auto group = std::make_unique<GameGroup>(files.get());
        files->AddFile(String8((folder + "/big.index.kvd").c_str()), nullptr, true);
        List entries;
        for (int i = 0; i < kDeleted; ++i) entries.Append(i);
        state.ResumeTiming();
        group->DeleteGames(entries);
        state.PauseTiming();
        if (group->games.Count() != kGames - kDeleted) state.SkipWithError("the games did not go");
        group.reset();
        files.reset();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDeleted);
}
BENCHMARK(BM_DeleteSelectedGames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every SGF file of the corpus in name order, again and again, until the file passes
// 210 MB; made once beside the big collection.
const std::string& LargeRecordFile() {
    static const std::string path = []() -> std::string {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        InitHashCodeTables();
        static RecordCore core;
        EnsureGameInfoStore();
        // KV_LARGE_RECORD_FILE measures another file.
        if (const char* given = std::getenv("KV_LARGE_RECORD_FILE")) return std::string(given);
        const std::string folder = BigCollectionFolder();
        fs::create_directories(folder);
        const char* corpus = std::getenv("KV_SGF_CORPUS");
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(corpus ? corpus : KV_SGF_CORPUS_DEFAULT)) {
            if (entry.is_regular_file() && entry.path().extension() == ".sgf") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        if (files.empty()) return {};
        const std::string out = folder + "/large-records.sgf";
        constexpr uintmax_t kBytes = 210u << 20;
        if (fs::exists(out) && fs::file_size(out) >= kBytes) return out;
        std::ofstream stream(out, std::ios::binary | std::ios::trunc);
        uintmax_t written = 0;
        while (written < kBytes) {
            for (const fs::path& file : files) {
                std::ifstream in(file, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                stream << text << "\n";
                written += text.size() + 1;
            }
        }
        return stream ? out : std::string();
    }();
    return path;
}

struct OpenedCollection {
    std::unique_ptr<FileStore> store = std::make_unique<FileStore>();
    std::unique_ptr<FileGroup> files = std::make_unique<FileGroup>(store.get());
    std::unique_ptr<GameGroup> group = std::make_unique<GameGroup>(files.get());
    // In the order a games tab lets go of them.
    void Close() {
        group.reset();
        files.reset();
        store.reset();
    }
};

// Opening the large record file into a window's game group.
void BM_OpenLargeRecordFile(benchmark::State& state) {
    const std::string& path = LargeRecordFile();
    if (path.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    int games = 0;
    for (auto _ : state) {
        OpenedCollection opened;
        opened.files->AddFile(String8(path.c_str()), nullptr, true);
        state.PauseTiming();
        games = opened.group->games.Count();
        opened.Close();
        state.ResumeTiming();
    }
    state.counters["games"] = games;
    state.counters["MB/s"] = benchmark::Counter(double(fs::file_size(path)) * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenLargeRecordFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// Closing it: every game tree of the file goes back to the node pools.
void BM_CloseLargeRecordFile(benchmark::State& state) {
    const std::string& path = LargeRecordFile();
    if (path.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        OpenedCollection opened;
        opened.files->AddFile(String8(path.c_str()), nullptr, true);
        if (opened.group->games.Count() == 0) state.SkipWithError("the file did not open");
        state.ResumeTiming();
        opened.Close();
    }
}
BENCHMARK(BM_CloseLargeRecordFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// Giving the emptied blocks back after the close, as a games tab does when it has saved
// and closed its files.
void BM_CompactAfterClosingLargeRecordFile(benchmark::State& state) {
    const std::string& path = LargeRecordFile();
    if (path.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        OpenedCollection opened;
        opened.files->AddFile(String8(path.c_str()), nullptr, true);
        opened.Close();
        state.ResumeTiming();
        NodePools::Compact();
    }
}
BENCHMARK(BM_CompactAfterClosingLargeRecordFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
