// The diagram commands: the menus' enable test of moving a diagram on a 300-move game
// (asked on every validation), splitting 10,000 games into diagrams every 50 moves, and
// checking the comments of those games against the standard comment texts.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/command/command_factory.h"
#include "core/command/diagram_commands.h"
#include "core/command/game_info_commands.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "bench_core.h"
#include "record/study_markup.h"

namespace {

constexpr int kSplitGames = 10000;

struct DiagramModel {
    DiagramModel(int games, int moves) {
        StartBenchCore();
        InstallCommandBuilders();
        tab = GameTabs::CreateTab(kTabGames);
        ListOf<Node> list;
        for (int i = 0; i < games; ++i) {
            Node* root = study_markup::RandomGame(moves, 7 + i);
            // A comment every 20 moves, every other one a standard text.
            int number = 0;
            for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
                if (++number % 20 == 0) {
                    node->SetText(kIdC, String8(number % 40 == 0 ? "^B to play." : "A fine move."));
                }
            }
            roots.push_back(root);
            list.Append(root);
        }
        tab->Record().LoadGames(list, false, false);
    }
    ~DiagramModel() {
        delete tab;
        for (Node* root : roots) root->DeleteGameTree();
    }
    KvGlobalData global;
    UserInterface ui{&global};
    GamesTab* tab = nullptr;
    std::vector<Node*> roots;
};

// The current diagram starts the 300-move line and no other follows: the test walks the
// whole line (the end moved later, 4234), or stops after two moves (start later, 4232).
void BM_AdjustDiagramIsEnabled(benchmark::State& state) {
    DiagramModel model(1, 300);
    Node* root = model.roots[0];
    NewDiagramCmd place(model.tab, 0, root->FirstSon(), kDiagramAtNode, 0, 0, false, String8());
    model.ui.Perform(&place);
    AdjustDiagramCmd cmd(model.tab, kAsksEnabled, state.range(0) != 0, 1);
    for (auto _ : state) benchmark::DoNotOptimize(cmd.IsEnabled());
}
BENCHMARK(BM_AdjustDiagramIsEnabled)->Arg(0)->Arg(1)->ArgName("start");

// Each iteration splits freshly made games; making them is not timed.
void BM_SplitEveryFiftyMoves(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<DiagramModel>(kSplitGames, 200);
        NewDiagramCmd split(model->tab, 0, model->roots[0], kDiagramEveryKMoves, 50, 0, true, String8());
        state.ResumeTiming();
        if (!model->ui.Perform(&split)) state.SkipWithError("the split did not run");
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["games"] = kSplitGames;
}
BENCHMARK(BM_SplitEveryFiftyMoves)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckTranslateText(benchmark::State& state) {
    Translator english(KV_SOURCE_RESOURCES "/language.tmx", kLanguageEnglish);
    SetGlobalTranslator(&english);
    DiagramModel model(kSplitGames, 200);
    for (auto _ : state) {
        CheckTranslateTextCmd cmd(model.tab, 0);
        if (!model.ui.Perform(&cmd)) state.SkipWithError("the check did not run");
    }
    SetGlobalTranslator(nullptr);
    state.counters["games"] = kSplitGames;
}
BENCHMARK(BM_CheckTranslateText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
