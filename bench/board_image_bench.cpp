// The board image drawing a real mid-game position (move 150 of a professional game from
// scripts/fetch-sgf-corpus, the last moves numbered, a few marks) at 400 by 400 points, a
// full pass beside the portable board view's DrawAll of the same position, and a repaint
// of a 60 by 60 part of the image.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "app/tg_board_image.h"
#include "core/base/record_stream.h"
#include "core/board/go_board.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/record_reader.h"
#include "core/settings/option_ids.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/offscreen_board_view.h"
#include "bench_core.h"
#include "record/record_core.h"

namespace {

constexpr int kSide = 400;

// Loads the game, goes to move 150, adds the marks and keeps a copy of the resulting view data in
// content. Each early return leaves ready false, whether the file gave no games or the game has no
// move 150, and the benchmarks then skip instead of drawing an empty board.
struct ImageMidGame {
    ImageMidGame() {
        // Set before QApplication is made, which reads it; the final 0 keeps a platform already
        // chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps references to argc and argv, so they are static and live as long as
        // it does.
        static int argc = 1;
        static char name[] = "board_image_bench";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own globals go at exit after it.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
        StartBenchCore().files.resourceFolder = String8(KV_SOURCE_RESOURCES);
        SetIntOption(kOptShowMoveNumber, 1);
        SetIntOption(kOptMoveNumbersToShow, 20);
        SetIntOption(kOptShowCoordSystem, 0);
        SetIntOption(kOptStoneQuality, 2);
        SetIntOption(kOptBoardQuality, 2);

        const char* env = std::getenv("KV_SGF_CORPUS");
        const std::string path = std::string(env ? env : KV_SGF_CORPUS_DEFAULT) + "/goban/M-70-6.sgf";
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> roots;
        ReadGames(stream, roots, nullptr, true, nullptr);
        if (roots.IsEmpty()) return;
        record.LoadGames(roots, false, false);
        Node* at150 = roots.Head()->NodeAtMove(150);
        if (at150 == nullptr) return;
        // The marks go on before Refresh and View, so the copied content holds them.
        at150->SetPropFromText(kIdTR, 19, String8("dd"));
        at150->SetPropFromText(kIdSQ, 19, String8("jj"));
        at150->SetPropFromText(kIdCR, 19, String8("pp"));
        at150->SetPropFromText(kIdLB, 19, String8("qc:A"));
        record.SelectNode(at150, true, -1);
        record.Refresh();
        content = record.View();
        ready = true;
    }
    GoBoard board{GoBoardParam()};
    GamesArray games{true};
    // Takes the addresses of board and games, so both stay declared above it: members are built in
    // that order and destroyed in reverse.
    GameRecord record{&board, &games};
    ViewData content{19};
    bool ready = false;
};

// Built by the first benchmark that runs and shared by the rest; never deleted, so its members are
// not destroyed at exit.
ImageMidGame& Game() {
    static ImageMidGame* game = new ImageMidGame;
    return *game;
}

void BM_BoardImageFullPass(benchmark::State& state) {
    ImageMidGame& game = Game();
    if (!game.ready) return state.SkipWithError("the SGF corpus is missing");
    TgBoardImage image(QRect(0, 0, kSide, kSide));
    image.setViewContent(&game.content);
    QImage out(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&out);
        image.drawRect(painter, image.rect());
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_BoardImageFullPass)->Unit(benchmark::kMillisecond);

// The same position through the cached board view, side by side.
void BM_GoBoardViewDrawAll(benchmark::State& state) {
    ImageMidGame& game = Game();
    if (!game.ready) return state.SkipWithError("the SGF corpus is missing");
    // A copy of its own, so that the refresh below works on it and not on the content the other
    // benchmarks share.
    ViewData content(game.content);
    OffscreenBoardView view(content, kSide, kSide);
    content.RefreshBoardView();
    // One pass before the timing keeps first-time work, such as scaling the board texture, out of
    // the figures.
    view.Paint();
    for (auto _ : state) {
        view.Paint();
        benchmark::DoNotOptimize(view.image.constBits());
    }
}
BENCHMARK(BM_GoBoardViewDrawAll)->Unit(benchmark::kMillisecond);

void BM_BoardImagePartialRepaint(benchmark::State& state) {
    ImageMidGame& game = Game();
    if (!game.ready) return state.SkipWithError("the SGF corpus is missing");
    TgBoardImage image(QRect(0, 0, kSide, kSide));
    image.setViewContent(&game.content);
    QImage out(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // Centred in the image: 170 + 30 = 200, half of kSide. At roughly 400 / 19 = 21 pixels a line,
    // it covers about three lines each way.
    const QRect part(170, 170, 60, 60);
    for (auto _ : state) {
        QPainter painter(&out);
        painter.setClipRect(part);
        image.drawRect(painter, part);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_BoardImagePartialRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
