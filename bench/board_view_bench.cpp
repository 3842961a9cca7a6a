// The board view drawing a real mid-game position (move 150 of a professional game from
// scripts/fetch-sgf-corpus, the last move numbered, a few marks) through the kit's drawer
// into an offscreen image at 40-pixel cells; then one more move at the end of the line:
// the update that finds the changed cells, and the redrawing of only those.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/base/point_set.h"
#include "core/base/record_stream.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/record_reader.h"
#include "core/settings/option_ids.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/board_texture.h"
#include "kit/offscreen_board_view.h"
#include "bench_core.h"
#include "record/record_core.h"

namespace {

constexpr int kFrame = 19 * 40 + 2;

struct MidGame {
    MidGame() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "board_view_bench";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own globals go at exit after it.
        static QGuiApplication* app = new QGuiApplication(argc, argv);
        (void)app;
        StartBenchCore().files.resourceFolder = String8(KV_SOURCE_RESOURCES);
        SetIntOption(kOptShowMoveNumber, 1);
        SetIntOption(kOptMoveNumbersToShow, 1);
        SetIntOption(kOptShowCoordSystem, 0);
        SetIntOption(kOptStoneQuality, 2);

        const char* env = std::getenv("KV_SGF_CORPUS");
        const std::string path = std::string(env ? env : KV_SGF_CORPUS_DEFAULT) + "/goban/M-70-6.sgf";
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> roots;
        ReadGames(stream, roots, nullptr, true, nullptr);
        if (roots.IsEmpty()) return;
        record.LoadGames(roots, false, false);
        Node* root = roots.Head();
        Node* next = root->NodeAtMove(151);
        if (next == nullptr) return;
        const GoMove move = next->Move();
        // Nothing after move 150: the next move ends the line and shows no variation.
        Node* at150 = next->Father();
        record.SelectNode(at150, false, -1);
        record.ForgetNodesIn(next);
        at150->DeleteAllSons();
        at150->SetPropFromText(kIdTR, 19, String8("dd"));
        at150->SetPropFromText(kIdSQ, 19, String8("jj"));
        at150->SetPropFromText(kIdCR, 19, String8("pp"));
        at150->SetPropFromText(kIdLB, 19, String8("qc:A"));
        record.SelectNode(at150, true, -1);
        record.Refresh();
        before = record.View();
        Node* added = record.AddMove(CodedMove(move.GetPoint(), move.GetPlayer()), false, nullptr, nullptr, nullptr);
        record.SelectNode(added, true, -1);
        after = record.View();
        ready = true;
    }
    GoBoard board{GoBoardParam()};
    GamesArray games{true};
    GameRecord record{&board, &games};
    ViewData before{19};
    ViewData after{19};
    bool ready = false;
};

MidGame& Game() {
    static MidGame* game = new MidGame;
    return *game;
}

// The whole board, the texture already scaled for the grid: every later repaint.
void BM_DrawAll(benchmark::State& state) {
    MidGame& game = Game();
    if (!game.ready) return state.SkipWithError("the SGF corpus is missing");
    ViewData content(game.before);
    OffscreenBoardView view(content, kFrame, kFrame);
    content.RefreshBoardView();
    view.Paint();
    for (auto _ : state) {
        view.Paint();
        benchmark::DoNotOptimize(view.image.constBits());
    }
}
BENCHMARK(BM_DrawAll)->Unit(benchmark::kMillisecond);

// The first pass after a layout, which scales the board texture to the new grid.
void BM_DrawAllAfterLayout(benchmark::State& state) {
    MidGame& game = Game();
    if (!game.ready) return state.SkipWithError("the SGF corpus is missing");
    ViewData content(game.before);
    OffscreenBoardView view(content, kFrame, kFrame);
    content.RefreshBoardView();
    for (auto _ : state) {
        ForgetScaledBoardTextures();
        view.Paint();
        benchmark::DoNotOptimize(view.image.constBits());
    }
}
BENCHMARK(BM_DrawAllAfterLayout)->Unit(benchmark::kMillisecond);

// The content goes back and forth between the two positions; each Update finds the
// changed cells and invalidates them.
void BM_UpdateAfterMove(benchmark::State& state) {
    MidGame& game = Game();
    if (!game.ready) return state.SkipWithError("the SGF corpus is missing");
    ViewData content(game.before);
    OffscreenBoardView view(content, kFrame, kFrame);
    content.RefreshBoardView();
    bool forward = true;
    size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        content = forward ? game.after : game.before;
        forward = !forward;
        view.invalidated.clear();
        state.ResumeTiming();
        view.Update();
        cells = view.invalidated.size();
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_UpdateAfterMove)->Unit(benchmark::kMicrosecond);

// Drawing only the invalidated cells after the move.
void BM_RedrawChangedCells(benchmark::State& state) {
    MidGame& game = Game();
    if (!game.ready) return state.SkipWithError("the SGF corpus is missing");
    ViewData content(game.before);
    OffscreenBoardView view(content, kFrame, kFrame);
    content.RefreshBoardView();
    view.Paint();
    bool forward = true;
    size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        content = forward ? game.after : game.before;
        forward = !forward;
        view.invalidated.clear();
        view.Update();
        cells = view.invalidated.size();
        state.ResumeTiming();
        view.PaintInvalidated();
        benchmark::DoNotOptimize(view.image.constBits());
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_RedrawChangedCells)->Unit(benchmark::kMicrosecond);

}  // namespace
