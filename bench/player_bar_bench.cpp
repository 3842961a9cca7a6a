// The player bar and a divider in a real untitled document, offscreen: the idle refresh
// (names, clocks, layout, the bar repainted), one frame of the pulse (the ring's repaint
// only), and one step of a divider drag with the main view laid out again.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVariantAnimation>
#include <cstdlib>

#include "app/cg_divider_view.h"
#include "app/cg_player_view.h"
#include "app/kovaldi_document.h"
#include "offscreen_document.h"
#include "app/main_view.h"
#include "app/to_play_indicator.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// One application and one document for the whole run; never destroyed, as Qt's own
// globals go at exit after them.
struct Document {
    Document() {
        document = OpenOffscreenDocument("player_bar_bench");
        if (document == nullptr) return;
        view = document->gamesWithBoard();
        document->documentWindow()->resize(1200, 860);
        Node* root = document->tab()->Record().CurrentNode()->Root();
        root->SetText(kIdPB, String8("Rin Kaiho"));
        root->SetText(kIdPW, String8("Ishida Yoshio"));
        document->tab()->Record().clock.timeLeft[0] = 305000;
        document->tab()->Record().clock.timeLeft[1] = 3907000;
        document->setNode(document->tab()->Record().CurrentNode());
        document->documentWindow()->grab();
        QApplication::processEvents();
    }
    KovaldiDocument* document = nullptr;
    MainView* view = nullptr;
};

Document& Shared() {
    static Document* document = new Document();
    return *document;
}

// Names and clocks read again, the bar laid out and painted.
void BM_OnIdle(benchmark::State& state) {
    Document& d = Shared();
    if (d.view == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    CgPlayerView* bar = d.view->playerView();
    QImage canvas(bar->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        d.view->onIdle();
        bar->layoutIfNeeded();
        bar->render(&canvas);
    }
}
BENCHMARK(BM_OnIdle)->Unit(benchmark::kMicrosecond);

// One animation frame: the ring's new scale and the repaint of the rectangle it asks for.
void BM_PulseFrame(benchmark::State& state) {
    Document& d = Shared();
    if (d.view == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    CgPlayerView* bar = d.view->playerView();
    bar->setToPlay(1);
    ToPlayIndicator* ring = bar->blackToPlayIndicator();
    bar->startActivityIndicatorFor(1);
    QVariantAnimation* pulse = ring->circleView()->animationForKey("computing");
    pulse->pause();
    QImage canvas(ring->size(), QImage::Format_ARGB32_Premultiplied);
    const QRect dirty = ring->circleView()->extentRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    int time = 0;
    for (auto _ : state) {
        time = (time + 16) % 1000;
        pulse->setCurrentTime(time);
        ring->render(&canvas, dirty.topLeft(), QRegion(dirty));
    }
    bar->stopActivityIndicator();
}
BENCHMARK(BM_PulseFrame)->Unit(benchmark::kMicrosecond);

// One step of dragging the games divider: the snapped value and the main view's layout.
void BM_DividerDragStep(benchmark::State& state) {
    Document& d = Shared();
    if (d.view == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    CgDividerView* divider = d.view->divider(kSlotGamesDivider);
    d.view->startDraggingDivider(divider);
    double value = 400;
    for (auto _ : state) {
        value = value == 400 ? 410 : 400;
        d.view->setValueOfDivider(divider, SnappedDividerValue(value, d.view->minWidthOfDivider(divider)));
    }
}
BENCHMARK(BM_DividerDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
