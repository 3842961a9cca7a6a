// The replay bar in a real untitled document, offscreen, over a game of 300 moves: a new
// node handed to the bar (enable checks, images, layout), the same from the slider (no
// images), and one slider step through the user interface to the repainted board.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSlider>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/mg_board_view.h"
#include "app/replay_bar.h"
#include "core/board/point.h"
#include "core/command/command.h"
#include "core/command/games_tab.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "offscreen_document.h"

namespace {

constexpr int kMoves = 300;

struct Document {
    Document() {
        document = OpenOffscreenDocument("replay_bar_bench");
        if (document == nullptr) return;
        view = document->gamesWithBoard();
        document->documentWindow()->resize(1200, 860);
        GamesTab* tab = document->tab();
        tab->Interface()->PerformCommandId(4432, tab, false);
        // Black fills the left columns and White the right ones; the middle column stays
        // empty, so no stone is ever taken.
        for (int i = 0; i < kMoves; ++i) {
            const int color = i % 2 == 0 ? 1 : 2;
            const int k = i / 2;
            const Point p = MakePoint(k % 19, color == 1 ? k / 19 : 18 - k / 19);
            PlayMoveCmd move(tab, kAsksEnabled, p, color, false, false, false, true);
            tab->Interface()->Perform(&move);
        }
        root = tab->Record().CurrentNode()->Root();
        tab->Interface()->PerformCommandId(4432, tab, false);
        document->setNode(tab->Record().CurrentNode());
        document->documentWindow()->grab();
        QApplication::processEvents();
    }
    KovaldiDocument* document = nullptr;
    GamesAndBoardView* view = nullptr;
    Node* root = nullptr;
};

Document& Shared() {
    static Document* document = new Document();
    return *document;
}

void SetNode(benchmark::State& state, bool fromSlider) {
    Document& d = Shared();
    if (d.view == nullptr || d.root->LineMoveCount() != kMoves) {
        state.SkipWithError("no document with its game");
        return;
    }
    ReplayBar* bar = d.view->replayBar();
    GamesTab* tab = d.document->tab();
    int move = 0;
    for (auto _ : state) {
        move = move % kMoves + 1;
        bar->setNode(d.root->NodeAtMove(move), tab, fromSlider);
        bar->layoutIfNeeded();
    }
}

void BM_SetNode(benchmark::State& state) { SetNode(state, false); }
BENCHMARK(BM_SetNode)->Unit(benchmark::kMicrosecond);

void BM_SetNodeFromSlider(benchmark::State& state) { SetNode(state, true); }
BENCHMARK(BM_SetNodeFromSlider)->Unit(benchmark::kMicrosecond);

// A drag step: the slider's new value goes to the node through the user interface, the
// views follow, and the board is drawn again.
void BM_SliderStepToRepaintedBoard(benchmark::State& state) {
    Document& d = Shared();
    if (d.view == nullptr || d.root->LineMoveCount() != kMoves) {
        state.SkipWithError("no document with its game");
        return;
    }
    ReplayBar* bar = d.view->replayBar();
    GamesTab* tab = d.document->tab();
    tab->GoToNode(d.root->NodeAtMove(kMoves / 2), true, 0);
    d.view->setNode(tab->Record().CurrentNode());
    QSlider* slider = bar->slider();
    MgBoardView* board = d.view->boardView();
    QImage canvas(board->size(), QImage::Format_ARGB32_Premultiplied);
    int move = 0;
    for (auto _ : state) {
        move = move % kMoves + 1;
        slider->setValue(int(float(move) / float(kMoves) * float(ReplayBar::kSliderSteps) + 0.5f));
        board->render(&canvas);
    }
    if (tab->Record().CurrentNode() != d.root->NodeAtMove(move)) state.SkipWithError("the slider missed its move");
}
BENCHMARK(BM_SliderStepToRepaintedBoard)->Unit(benchmark::kMillisecond);

}  // namespace
