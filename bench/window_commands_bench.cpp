// The toolbar's titles as the window asks for them after every command, on a list of
// 100,000 games of which a filter shows a few; and the playout benchmark of the Help menu,
// whose speed and ratio are reported so that runs can be compared.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_core.h"
#include "core/collection/game_filter.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/performance_check_command.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// Passes one game in a hundred.
class EveryHundredth : public GameFilter {
public:
    GameFilter* Clone() const override { return new EveryHundredth; }
    bool Accepts(const Node* root) const override { return root->GetInt(kIdHA) == 1; }
    bool IsNarrowingOf(const GameFilter&) const override { return false; }
};

struct LargeList {
    LargeList() {
        StartBenchCore();
        InstallCommandBuilders();
        tab = GameTabs::CreateTab(kTabGames);
        ListOf<Node> roots;
        for (int i = 0; i < 100000; ++i) {
            Node* root = GameInfoNode::New();
            root->SetInt(kIdSZ, 19);
            if (i % 100 == 0) root->SetInt(kIdHA, 1);
            root->AddSon(false)->StoreMove(GoMove(MakePoint(3, 3), 1));
            roots.Append(root);
            trees.push_back(root);
        }
        tab->Record().LoadGames(roots, false, false);
        tab->Games().SetFilter(&filter);
        tab->UpdateGamesList();
    }
    ~LargeList() {
        tab->Games().SetFilter(nullptr);
        delete tab;
        for (Node* root : trees) root->DeleteGameTree();
    }
    KvGlobalData global;
    UserInterface ui{&global};
    EveryHundredth filter;
    GamesTab* tab = nullptr;
    std::vector<Node*> trees;
};

// The games, players and files titles, each as the menu title and as the view's label.
void BM_ToolbarTitles(benchmark::State& state) {
    LargeList list;
    const int ids[] = {4933, 4946, 4934, 4947, 4935, 4948, 4962};
    String8 text;
    for (auto _ : state) {
        for (int id : ids) {
            std::unique_ptr<Command> command = CreateCommand(id, list.tab, false);
            command->GetText(true, text);
            benchmark::DoNotOptimize(text.Text());
            command->GetText(false, text);
            benchmark::DoNotOptimize(text.Text());
        }
    }
    state.counters["visible"] = double(list.tab->Games().VisibleCount());
}
BENCHMARK(BM_ToolbarTitles)->Unit(benchmark::kMicrosecond);

// The Help menu's playout check on 200 games (the menu plays 100,000): the time per run,
// the games per second and the check's ratio are the trend to watch.
void BM_PerformanceCheck(benchmark::State& state) {
    StartBenchCore();
    constexpr int kGames = 200;
    PlayoutCheckResult result;
    for (auto _ : state) result = RunPlayoutCheck(kGames, PerformanceCheckCmd::kMovesPerGame);
    state.counters["ratio"] = double(result.Ratio());
    state.counters["games_per_second"] =
        benchmark::Counter(double(kGames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerformanceCheck)->Unit(benchmark::kMillisecond);

}  // namespace
