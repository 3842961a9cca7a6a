// The game-information commands as the views use them: writing one record into 1,000
// selected games, and the toolbar's player name (built by id and asked for its text on
// every refresh).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/command/command.h"
#include "core/command/command_factory.h"
#include "core/command/game_info_commands.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array_observer.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "bench_core.h"
#include "record/study_markup.h"
#include "support/selected_games.h"

namespace {

constexpr int kSelectedGames = 1000;

// Both benchmarks build their games here. Members are initialised before the constructor body
// runs, so ui already holds the address of global, which is why global must stay declared above
// it. The count must be at least 1, because the constructor reads roots[0].
struct InfoModel {
    explicit InfoModel(int games) {
        StartBenchCore();
        InstallCommandBuilders();
        tab = GameTabs::CreateTab(kTabGames);
        ListOf<Node> list;
        for (int i = 0; i < games; ++i) {
            // The second argument differs for each game: it runs from 100 to 1099 when 1,000 games
            // are built.
            Node* root = study_markup::RandomGame(120, 100 + i);
            root->SetText(kIdPB, String8("Black player"));
            root->SetText(kIdPW, String8("White player"));
            root->SetText(kIdEV, String8("Event"));
            roots.push_back(root);
            list.Append(root);
        }
        tab->Record().LoadGames(list, false, false);
        tab->Record().SelectNode(roots[0]->NodeAtMove(60), true, 0);
    }
    ~InfoModel() {
        // The tab was loaded with these roots, so it goes before the trees it refers to.
        delete tab;
        for (Node* root : roots) root->DeleteGameTree();
    }
    KvGlobalData global;
    UserInterface ui{&global};
    GamesTab* tab = nullptr;
    std::vector<Node*> roots;
};

// The record of all selected games with a new event and round; each iteration writes
// another event so that every game changes.
void BM_GameInfoCmdIntoSelectedGames(benchmark::State& state) {
    InfoModel model(kSelectedGames);
    SelectedGames selection(&model.tab->Games(), true);
    GameInfoRecord record;
    record.Clear();
    for (Node* root : model.roots) record.Load(root);
    // Set after the loads, so that no game's own round can replace it.
    record.round.AssignText("3");
    int turn = 0;
    for (auto _ : state) {
        // The increment comes first: turn 1 is odd and writes "Autumn Cup", turn 2 writes "Spring
        // Cup". Neither equals the "Event" the games start with.
        record.event.AssignText(++turn % 2 == 0 ? "Spring Cup" : "Autumn Cup");
        GameInfoCmd cmd(model.tab, kAsksEnabled, record);
        if (!model.ui.Perform(&cmd)) state.SkipWithError("GameInfoCmd did not run");
    }
    String8 event;
    model.roots.back()->GetText(kIdEV, event);
    // Since turn has not moved since the last pass, the same parity test yields the text written
    // last: after 3 passes, "Autumn Cup". Only the last game is checked, outside the timed loop.
    if (!event.EqualsText(turn % 2 == 0 ? "Spring Cup" : "Autumn Cup")) state.SkipWithError("the games were not written");
    state.counters["games"] = kSelectedGames;
}
BENCHMARK(BM_GameInfoCmdIntoSelectedGames)->Unit(benchmark::kMillisecond);

void BM_PlayerNameText(benchmark::State& state) {
    InfoModel model(1);
    String8 text;
    for (auto _ : state) {
        // Creating and destroying the command is part of the measured time, while text is reused
        // between passes.
        std::unique_ptr<Command> cmd = CreateCommand(4940, model.tab, false);
        cmd->GetText(false, text);
        benchmark::DoNotOptimize(text.Text());
    }
}
BENCHMARK(BM_PlayerNameText);

}  // namespace
