// What a click on the board costs in the marking modes, and turning a whole game: a tab
// at move 150 of a 300-move game with a side line at every tenth move. A click is built,
// performed through the user interface (enable test, perform, the record's refresh and
// the views' update) and deleted; each pair of iterations adds and removes the mark. A
// rotation turns the game a quarter clockwise and the next one back.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/command/board_commands.h"
#include "core/command/command_factory.h"
#include "core/command/game_transform_commands.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "bench_core.h"
#include "record/record_core.h"
#include "record/study_markup.h"

namespace {

// A side line of three passes at every tenth node of the main line.
void AddVariations(Node* root) {
    int count = 0;
    for (Node* node = root->FirstSon(); node != nullptr && node->FirstSon() != nullptr; node = node->FirstSon()) {
        if (++count % 10 != 0) continue;
        Node* line = node;
        int color = node->FirstSon()->Move().GetPlayer();
        for (int step = 0; step < 3; ++step, color ^= 3) {
            line = line->AddSon(false);
            line->StoreMove(GoMove(kPass, color));
        }
    }
}

struct Model {
    Model() {
        StartBenchCore();
        InstallCommandBuilders();
        tab = GameTabs::CreateTab(kTabGames);
        game = study_markup::RandomGame(300, 22);
        AddVariations(game);
        ListOf<Node> roots;
        roots.Append(game);
        tab->Record().LoadGames(roots, false, false);
        tab->Record().SelectNode(game->NodeAtMove(150), true, 0);
    }
    ~Model() {
        delete tab;
        game->DeleteGameTree();
    }
    // An empty point of the current position.
    Point EmptyPoint() {
        for (int row = 0; row < 19; ++row) {
            for (int column = 0; column < 19; ++column) {
                if (tab->Board().IsEmpty(MakePoint(row, column))) return MakePoint(row, column);
            }
        }
        return kNullPoint;
    }
    KvGlobalData global;
    UserInterface ui{&global};
    GamesTab* tab = nullptr;
    Node* game = nullptr;
};

void ClickWith(benchmark::State& state, int property) {
    Model model;
    const Point p = model.EmptyPoint();
    for (auto _ : state) {
        MarkPointCmd click(model.tab, 0, p, p, true, false, false, false, false, property);
        click.ApplyToggleRule();
        benchmark::DoNotOptimize(model.ui.Perform(&click));
    }
}

void BM_LabelClick(benchmark::State& state) { ClickWith(state, kIdLB); }
BENCHMARK(BM_LabelClick)->Unit(benchmark::kMicrosecond);

void BM_TriangleClick(benchmark::State& state) { ClickWith(state, kIdTR); }
BENCHMARK(BM_TriangleClick)->Unit(benchmark::kMicrosecond);

void BM_RotateGame(benchmark::State& state) {
    Model model;
    bool clockwise = true;
    for (auto _ : state) {
        RotateGameCmd rotate(model.tab, 0, clockwise ? 3 : 5);
        benchmark::DoNotOptimize(model.ui.Perform(&rotate));
        clockwise = !clockwise;
    }
}
BENCHMARK(BM_RotateGame)->Unit(benchmark::kMicrosecond);

}  // namespace
