// The library over the big collection (scripts/big-collection) of 100,000 games: the
// preparation of every game's signature (and of the whole-board position index) on the
// queue, and searches of the whole board
// after move 50 and of a 7x7 corner holding a lone 4-4 stone, on one thread and split
// over the processors. Cold: the first search after the pair was opened and prepared;
// warm: the same search again.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "big_collection_setup.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/library_matcher.h"
#include "core/collection/library_position_index.h"
#include "core/collection/stone_pattern.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/node.h"
#include "record/record_core.h"

namespace fs = std::filesystem;

namespace {

const int kGames = BigCollectionGames();

const std::string& Collection() { return BigCollection(false); }

// The pair opened into a store, its games in a library list.
struct Library {
    std::unique_ptr<FileStore> store = std::make_unique<FileStore>();
    GamesArray games{false};
    bool Open() {
        bool found = false;
        const int slot = store->OpenFile(String8((Collection() + "/big.index.kvd").c_str()), nullptr, found);
        if (slot < 0) return false;
        for (Node* root : store->At(slot)->games) games.Append(root);
        return games.Count() == kGames;
    }
};

void BM_PreProcessGames(benchmark::State& state) {
    if (Collection().empty()) {
        state.SkipWithError("no big collection");
        return;
    }
    const int processors = int(state.range(0));
    double bytesPerGame = 0;
    double indexBytesPerGame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<Library>();
        const size_t before = HeapInUse();
        if (!library->Open()) state.SkipWithError("the pair did not open");
        const size_t opened = HeapInUse();
        state.ResumeTiming();
        CgLibMatcher matcher(library->games, processors);
        matcher.PreProcessGames();
        matcher.WaitUntilAllGamesHaveBeenProcessed();
        state.PauseTiming();
        (void)opened;
        bytesPerGame = double(HeapInUse() - before) / kGames;
        indexBytesPerGame = double(LibraryPositionIndex::Shared().MemoryBytes()) / kGames;
        library.reset();
        LibraryPositionIndex::Shared().Clear();
        state.ResumeTiming();
    }
    const std::string folder = Collection();
    state.SetItemsProcessed(int64_t(state.iterations()) * kGames);
    state.counters["games/s"] = benchmark::Counter(double(state.iterations()) * kGames, benchmark::Counter::kIsRate);
    state.counters["heap bytes/game"] = bytesPerGame;
    state.counters["position index bytes/game"] = indexBytesPerGame;
    state.counters["pair bytes/game"] =
        double(fs::file_size(folder + "/big.index.kvd") + fs::file_size(folder + "/big.moves.kvd")) / kGames;
}
BENCHMARK(BM_PreProcessGames)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// One prepared library for the searches.
Library& Prepared() {
    static Library* library = [] {
        auto* made = new Library;
        if (made->Open()) {
            CgLibMatcher matcher(made->games, 8);
            matcher.PreProcessGames();
            matcher.WaitUntilAllGamesHaveBeenProcessed();
        }
        return made;
    }();
    return *library;
}

struct Search {
    StonePattern pattern;
    std::unique_ptr<GoBoard> board = std::make_unique<GoBoard>(GoBoardParam());
    int toPlay = 1;
};

// The whole board after move 50 of a game of the collection.
Search WholeBoardAfter50(const GamesArray& games) {
    Search s;
    Node* root = games.At(4321)->Root();
    root->LoadStoredMoves(false);
    const Node* node = root->FirstSon();
    for (int i = 0; i < 50 && node != nullptr; ++i, node = node->FirstSon())
        if (node->HasMove()) s.board->Play(node->MovePoint(), node->Move().GetPlayer());
    s.toPlay = node != nullptr && node->HasMove() ? node->Move().GetPlayer() : 1;
    s.pattern = StonePattern::FromBoard(*s.board);
    return s;
}

Search LoneCornerStone() {
    Search s;
    s.board->Play(MakePoint(3, 3), 1);
    PointSet corner;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) corner.Add(MakePoint(r, c));
    s.pattern = StonePattern::FromBoardInRegion(*s.board, corner);
    s.toPlay = 2;
    return s;
}

void RunSearch(benchmark::State& state, const Search& s) {
    Library& library = Prepared();
    if (library.games.Count() != kGames) {
        state.SkipWithError("no big collection");
        return;
    }
    SetLibraryScanThreads(int(state.range(0)));
    LibraryMatcher matcher;
    int matches = 0;
    for (auto _ : state) {
        matcher.Match(library.games, s.pattern, s.board->stones[0], s.board->stones[1], 19, s.toPlay, true, false,
                      false, true, 0, 0, nullptr);
        matches = matcher.matchCount;
    }
    SetLibraryScanThreads(0);
    state.counters["matches"] = matches;
}

void BM_WholeBoardAfter50(benchmark::State& state) { RunSearch(state, WholeBoardAfter50(Prepared().games)); }
void BM_Corner7x7Lone44(benchmark::State& state) { RunSearch(state, LoneCornerStone()); }
// Cold: the first search, once; warm: searched again and again. The CPU time is that of
// every thread, so that the work of a split search shows on a busy machine too.
BENCHMARK(BM_WholeBoardAfter50)->Name("Cold/WholeBoardAfter50")->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Corner7x7Lone44)->Name("Cold/Corner7x7Lone44")->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_WholeBoardAfter50)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Corner7x7Lone44)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
