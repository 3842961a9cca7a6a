// What typing into the games search field and the find commands cost: a keystroke that
// filters 100,000 games through the user interface (the list re-filtered and the players
// list rebuilt, as after every filter command), find again to a match 200 nodes on, and
// find all over 10,000 games into the matching tab.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench_core.h"
#include "core/command/filter_commands.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/find_settings.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

const char* const kSurnames[] = {"Honinbo", "Yasui", "Inoue", "Hayashi", "Go", "Kitani", "Sakata", "Fujisawa",
                                 "Cho",     "Lee",   "Nie",   "Ma",      "Kobayashi", "Otake", "Kato", "Rin"};

String8 PlayerName(std::mt19937& random) {
    String8 name(kSurnames[random() % 16]);
    name.AppendChar(' ');
    name.AppendInt(int(random() % 300));
    return name;
}

// Games with players and a date; each main line has the moves given, every commentEvery-th
// of them commented "here" (0: none).
std::vector<Node*> MakeGames(int count, int moves, int commentEvery) {
    std::mt19937 random{uint32_t(count)};
    std::vector<Node*> games;
    for (int i = 0; i < count; ++i) {
        Node* root = GameInfoNode::New();
        root->SetInt(kIdSZ, 19);
        root->SetText(kIdPB, PlayerName(random));
        root->SetText(kIdPW, PlayerName(random));
        String8 date;
        date.AppendInt(1700 + int(random() % 320));
        root->SetText(kIdDT, date);
        Node* node = root;
        for (int m = 1; m <= moves; ++m) {
            node = node->NewFirstSon(true);
            node->StoreMove(GoMove(MakePoint((m - 1) / 19 % 19, (m - 1) % 19), m % 2 ? kBlack : kWhite));
            if (commentEvery != 0 && m % commentEvery == 0) node->SetText(kIdC, String8("here"));
        }
        games.push_back(root);
    }
    return games;
}

struct SearchModel {
    SearchModel(int games, int moves, int commentEvery) {
        StartBenchCore();
        tab = GameTabs::CreateTab(kTabGames);
        trees = MakeGames(games, moves, commentEvery);
        ListOf<Node> roots;
        for (Node* root : trees) roots.Append(root);
        tab->Record().LoadGames(roots, false, false);
        tab->Record().SelectNode(trees.front(), true, 0);
    }
    ~SearchModel() {
        delete tab;
        for (Node* root : trees) root->DeleteGameTree();
    }
    void SearchFor(const char* text) {
        FindSpec spec;
        spec.propertyId = FindSpec::kTextSearchId;
        spec.text = String8(text);
        FindScope scope;
        tab->SetSearchCriteria(spec, nullptr, scope);
    }
    KvGlobalData global;
    UserInterface ui{&global};
    GamesTab* tab = nullptr;
    std::vector<Node*> trees;
};

// One keystroke through UserInterface::Perform: "Kitani 17" typed into an empty field
// (0), which tests every game, or the "7" typed after "Kitani 1" (1), which narrows the
// filter and tests only the games still shown.
void BM_QuickFilterKeystroke(benchmark::State& state) {
    SearchModel model(100000, 1, 0);
    QuickFilterCmd empty(model.tab, kWorksWithoutGame | kUpdatesGamesList,
                         String8(state.range(0) == 0 ? "" : "Kitani 1"));
    QuickFilterCmd typed(model.tab, kWorksWithoutGame | kUpdatesGamesList, String8("Kitani 17"));
    for (auto _ : state) {
        state.PauseTiming();
        model.ui.Perform(&empty);
        state.ResumeTiming();
        model.ui.Perform(&typed);
    }
    state.counters["shown"] = model.tab->Games().VisibleCount();
}
BENCHMARK(BM_QuickFilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Find again (the forward id) in a 400-move game whose every 200th move is a match: each
// step walks 200 nodes.
void BM_FindAgain200Nodes(benchmark::State& state) {
    SearchModel model(1, 400, 200);
    model.SearchFor("here");
    SetIntOption(kOptFindInRange, 0);
    SetIntOption(kOptFindAllGames, 0);
    for (auto _ : state) benchmark::DoNotOptimize(model.ui.PerformCommandId(4097, model.tab, false));
}
BENCHMARK(BM_FindAgain200Nodes)->Unit(benchmark::kMicrosecond);

// Find all over 10,000 games of 100 moves, every 50th move a match, into the matching tab.
void BM_FindAll10000Games(benchmark::State& state) {
    SearchModel model(10000, 100, 50);
    GamesTab* matching = GameTabs::CreateTab(kTabMatching);
    model.global.Tabs().Add(matching);
    model.SearchFor("here");
    SetIntOption(kOptFindInRange, 0);
    SetIntOption(kOptFindAllGames, 1);
    for (auto _ : state) {
        state.PauseTiming();
        matching->Games().Clear();
        state.ResumeTiming();
        model.ui.PerformCommandId(4195, model.tab, false);
    }
    state.counters["matches"] = matching->Games().Count();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FindAll10000Games)->Unit(benchmark::kMillisecond);

}  // namespace
