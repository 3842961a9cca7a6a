// The game-information popover for a game with 22 header properties (rows built, laid
// out and fitted), one refresh of the matching statistics in matching mode, and one new
// pair of counts for the games count readout; in a real untitled document, offscreen.

#include <benchmark/benchmark.h>

#include "app/game_info_view.h"
#include "app/game_info_view_controller.h"
#include "app/games_filter_readout.h"
#include "app/kovaldi_document.h"
#include "app/matching_stats_view.h"
#include "core/collection/library_matcher.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "offscreen_document.h"

namespace {

// If the document does not open, the constructor returns early and root stays null. The benchmarks
// test root for this and skip themselves with an error instead of running.
struct Shared {
    Shared() {
        document = OpenOffscreenDocument("game_info_view_bench");
        if (document == nullptr) return;
        root = document->tab()->Record().CurrentNode()->Root();
        struct Field {
            int id;
            const char* text;
        };
        const Field fields[] = {
            {kIdPW, "Ishida Yoshio"}, {kIdPB, "Rin Kaiho"}, {kIdEV, "14th Meijin"}, {kIdRO, "Game 5"},
            {kIdPC, "Tokyo"}, {kIdDT, "1975-10-02"}, {kIdGN, "Meijin 5"}, {kIdRE, "Void"}, {kIdKM, "5.5"},
            {kIdHA, "2"}, {kIdOH, "3"}, {kIdRU, "Japanese"}, {kIdAU, "Editor"}, {kIdGE, "Middle game"},
            {kIdDI, "5d"}, {kIdCO, "3"}, {kIdT, "Title match"}, {kIdSO, "Kido yearbook, with long commentary"},
            {kIdAN, "Ishida Yoshio"}, {kIdUS, "Entered by hand"},
            {kIdGC, "A decisive game of the title match, won after a long fight in the centre."},
            {kIdCP, "Copyright notice of the record"}};
        for (const Field& field : fields) root->SetPropFromText(field.id, 19, String8(field.text));
    }
    KovaldiDocument* document = nullptr;
    Node* root = nullptr;
};

// The object is built on the first call and shared by the benchmarks, so a failed opening is not
// tried again. It is held by a pointer that is never deleted, which keeps the document out of
// static destruction at program exit.
Shared& Get() {
    static Shared* shared = new Shared();
    return *shared;
}

void BM_GameInfoPopoverContent(benchmark::State& state) {
    Shared& s = Get();
    if (s.root == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    for (auto _ : state) {
        // A new controller for each pass puts building and tearing down the popover into the
        // measured time, not just a repeated size query on finished content.
        GameInfoViewController controller;
        controller.setRootNode(s.root, s.document->tab());
        controller.view();
        benchmark::DoNotOptimize(controller.computeContentSize());
    }
    // The loop's controllers are gone by now, so another one is set up outside the timing just to
    // report the row count.
    GameInfoViewController controller;
    controller.setRootNode(s.root, s.document->tab());
    state.counters["rows"] = double(controller.gameInfoView()->rows().size());
}
BENCHMARK(BM_GameInfoPopoverContent)->Unit(benchmark::kMillisecond);

void BM_RefreshStatsView(benchmark::State& state) {
    Shared& s = Get();
    if (s.root == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    GamesTab* tab = s.document->tab();
    // The tab belongs to the shared document, so the mode and match changed here would otherwise
    // carry over into whichever benchmark runs next. They are put back after the loop.
    tab->SetContestMode(6, true);
    const int oldMatch = tab->Match();
    tab->SetMatch(4);
    SetLibraryMatchStatistics(1234, 200, true);
    // Fixed statistics give every refresh the same input, with no library search behind them.
    const int counts[3] = {500, 300, 100};
    SetLibraryMoveStatistics(counts, 53, 47);
    MatchingStatsView view(QRect(0, 0, 300, 40));
    view.setGamesTab(tab);
    for (auto _ : state) view.refreshStatsView();
    tab->SetContestMode(0, true);
    tab->SetMatch(oldMatch);
}
BENCHMARK(BM_RefreshStatsView)->Unit(benchmark::kMicrosecond);

void BM_SetNumAccepted(benchmark::State& state) {
    // The readout itself uses nothing from the document; this call only makes sure that the shared
    // setup has succeeded.
    if (Get().root == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    GamesFilterReadout readout(QRect(0, 0, 60, 22));
    int accepted = 7;
    for (auto _ : state) {
        // Starting from 7, the first pass sends 120, the second 7, and so on. Each call thus
        // differs from the one before, so a shortcut for an unchanged count could not distort the
        // result. The total stays at 120.
        accepted = accepted == 7 ? 120 : 7;
        readout.setNumAccepted(accepted, 120);
    }
}
BENCHMARK(BM_SetNumAccepted)->Unit(benchmark::kMicrosecond);

}  // namespace
