// The document window's main view in a real untitled document, offscreen: a resize that
// lays the fourteen views out again (the layout function alone, and with the views
// moved), the board's first paint at a new size, and a click on an empty point through
// to the repainted board.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/kovaldi_document.h"
#include "offscreen_document.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "core/board/go_board_param.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"

namespace {

// One application and one document for the whole run; never destroyed, as
// Qt's own globals go at exit after them.
struct Document {
    Document() {
        document = OpenOffscreenDocument("main_view_bench");
        if (document == nullptr) return;
        view = document->gamesWithBoard();
        document->documentWindow()->resize(1200, 860);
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

void BM_LayoutFunction(benchmark::State& state) {
    const MainViewSizes sizes;
    const unsigned long long mask = 0xb0 | 0x8000;
    double width = 1200;
    for (auto _ : state) {
        width = width == 1200 ? 1210 : 1200;
        benchmark::DoNotOptimize(LayOutMainView(MainLayoutKind::Regular, width, 800, mask, sizes));
    }
}
BENCHMARK(BM_LayoutFunction);

// Resize and lay out: the clamping, the layout function and fourteen views moved. The
// board only learns its size here; it paints later.
void BM_RelayoutOnResize(benchmark::State& state) {
    Document& d = Shared();
    if (d.view == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    int width = 1200;
    for (auto _ : state) {
        width = width == 1200 ? 1210 : 1200;
        d.view->resize(width, 800);
        d.view->layoutIfNeeded();
    }
    QApplication::processEvents();
}
BENCHMARK(BM_RelayoutOnResize)->Unit(benchmark::kMicrosecond);

// The board's first paint at a new size: every cell drawn again.
void BM_BoardFirstPaintAtNewSize(benchmark::State& state) {
    Document& d = Shared();
    if (d.view == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    int width = 1200;
    for (auto _ : state) {
        state.PauseTiming();
        // Sizes far enough apart that every cell changes size.
        width = width == 1200 ? 1000 : 1200;
        d.view->resize(width, width * 2 / 3);
        d.view->layoutIfNeeded();
        state.ResumeTiming();
        d.view->boardView()->repaint();
    }
}
BENCHMARK(BM_BoardFirstPaintAtNewSize)->Unit(benchmark::kMillisecond);

// A click on an empty point: press and release through the tracker, the move played,
// the refresh, and the event loop run until the changed cells are painted.
void BM_ClickToRepaintedBoard(benchmark::State& state) {
    Document& d = Shared();
    if (d.view == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    d.view->resize(1200, 800);
    d.view->layoutIfNeeded();
    MgBoardView* board = d.view->boardView();
    board->repaint();
    GamesTab* tab = d.document->tab();
    std::vector<Point> points;
    std::vector<QPoint> empties;
    for (int row = 0; row < 19; ++row) {
        for (int column = 0; column < 19; ++column) {
            KvRect cell;
            if (board->getTheBoardView()->CellRectOfPoint(MakePoint(row, column), cell)) {
                empties.push_back(QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
                points.push_back(MakePoint(row, column));
            }
        }
    }
    // Every other point in a spread order, so that no group is ever captured.
    std::vector<QPoint> order;
    std::vector<Point> orderPoints;
    for (size_t i = 0; i < empties.size(); i += 2) {
        order.push_back(empties[i]);
        orderPoints.push_back(points[i]);
    }
    tab->Record().NewGame(GoBoardParam(), false);
    d.document->refresh();
    QApplication::processEvents();
    size_t next = 0;
    for (auto _ : state) {
        if (next == order.size()) {
            state.PauseTiming();
            tab->Record().NewGame(GoBoardParam(), false);
            d.document->refresh();
            QApplication::processEvents();
            next = 0;
            state.ResumeTiming();
        }
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, order[next++]);
        QApplication::processEvents();
    }
    // The clicks must have played: the last point clicked holds a stone.
    if (next > 0 && tab->Board().GetColor(orderPoints[next - 1]) == 0) state.SkipWithError("the click played no move");
}
BENCHMARK(BM_ClickToRepaintedBoard)->Unit(benchmark::kMillisecond);

}  // namespace
