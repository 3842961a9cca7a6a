// Clearing guess mode over the big collection (scripts/big-collection) of 100,000 games:
// the statistics zeroed and every node of every listed game stripped of its guess marks.
// Once over the games as the index opens them (only their roots in memory), once with
// every game's moves read in. Before each run a thousand games get marks again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "big_collection_setup.h"
#include "core/base/point_set.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/guess_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"

namespace {

struct GuessModel {
    GuessModel() {
        tab = std::unique_ptr<GamesTab>(GameTabs::CreateTab(kTabGames));
        const std::string path = BigCollection(false) + "/big.index.kvd";
        opened = tab->Files().AddFile(String8(path.c_str()), nullptr, true) >= 0;
        if (opened && tab->Games().Count() > 0) tab->GoToNode(tab->Games().At(0), true, 0);
    }
    void MarkSomeGames() {
        const int count = tab->Games().Count();
        const int step = count / 1000 > 0 ? count / 1000 : 1;
        PointSet marks;
        marks.Add(MakePoint(3, 3));
        for (int i = 0; i < count; i += step) {
            Node* root = tab->Games().At(i)->Root();
            Node* node = root->FirstSon() != nullptr ? root->FirstSon() : root;
            node->SetPointSet(kIdWrongGuesses, marks);
            node->SetPointSet(kIdHintRegion, marks);
        }
    }
    KvGlobalData global;
    UserInterface ui{&global};
    std::unique_ptr<GamesTab> tab;
    bool opened = false;
};

void RunReset(benchmark::State& state, bool loadMoves) {
    if (BigCollection(false).empty()) {
        state.SkipWithError("no big collection");
        return;
    }
    GuessModel model;
    if (!model.opened || model.tab->Games().Count() != kBigCollectionGames) {
        state.SkipWithError("the collection did not open");
        return;
    }
    if (loadMoves) model.tab->LoadStoredMoves(false);
    for (auto _ : state) {
        state.PauseTiming();
        model.MarkSomeGames();
        state.ResumeTiming();
        ResetGuessCmd reset(model.tab.get(), kWorksWithoutGame);
        benchmark::DoNotOptimize(reset.Perform());
    }
    state.counters["games"] = double(model.tab->Games().Count());
}

void BM_ResetGuessIndexedGames(benchmark::State& state) { RunReset(state, false); }
BENCHMARK(BM_ResetGuessIndexedGames)->Unit(benchmark::kMillisecond);

void BM_ResetGuessLoadedGames(benchmark::State& state) { RunReset(state, true); }
BENCHMARK(BM_ResetGuessLoadedGames)->Unit(benchmark::kMillisecond);

}  // namespace
