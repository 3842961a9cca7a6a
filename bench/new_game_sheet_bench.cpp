// The new-game sheet in a real untitled document, offscreen: the sheet built, filled with
// ten GTP engines in each player pop-up and shown, and OK on the sheet over the window
// through to the new game's painted board.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/mg_board_view.h"
#include "app/mg_new_game_sheet.h"
#include "app/mg_pop_up_command.h"
#include "core/command/games_tab.h"
#include "core/record/games_array.h"
#include "core/settings/option_entries.h"
#include "offscreen_document.h"

namespace {

struct SheetDocument {
    SheetDocument() {
        document = OpenOffscreenDocument("new_game_sheet_bench");
        if (document == nullptr) return;
        for (int slot = 0; slot < 10; ++slot) {
            const std::string name = "Engine " + std::to_string(slot);
            SetGTPEngine(slot, String8(name.c_str()), String8("/usr/games/gnugo"), String8("--mode gtp"));
        }
        document->documentWindow()->resize(1200, 860);
        document->documentWindow()->show();
        QApplication::setActiveWindow(document->documentWindow());
        QApplication::processEvents();
    }
    KovaldiDocument* document = nullptr;
};

SheetDocument& SheetShared() {
    static SheetDocument* shared = new SheetDocument();
    return *shared;
}

MgNewGameSheet* OpenSheet() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* sheet = dynamic_cast<MgNewGameSheet*>(widget); sheet != nullptr && sheet->isVisible()) return sheet;
    }
    return nullptr;
}

void BM_SheetBuiltFilledShown(benchmark::State& state) {
    SheetDocument& d = SheetShared();
    if (d.document == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    int items = 0;
    for (auto _ : state) {
        MgNewGameSheet sheet(QRect(0, 0, 400, 300), d.document->documentWindow());
        sheet.setWindowModality(Qt::WindowModal);
        sheet.show();
        sheet.repaint();
        items = sheet.whitePlayer()->count();
        state.PauseTiming();
        sheet.hide();
        state.ResumeTiming();
    }
    state.counters["player items"] = items;
}
BENCHMARK(BM_SheetBuiltFilledShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// OK pressed on the sheet over the window: the options stored, the game started and
// gone to, the board painted.
void BM_OkToPaintedBoard(benchmark::State& state) {
    SheetDocument& d = SheetShared();
    if (d.document == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    MgBoardView* board = d.document->gamesWithBoard()->boardView();
    for (auto _ : state) {
        state.PauseTiming();
        d.document->startNewGameInCollection(nullptr);
        QApplication::processEvents();
        MgNewGameSheet* sheet = OpenSheet();
        if (sheet == nullptr) {
            state.SkipWithError("no sheet");
            return;
        }
        state.ResumeTiming();
        sheet->okButton()->click();
        board->repaint();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["games"] = d.document->tab()->Games().Count();
}
BENCHMARK(BM_OkToPaintedBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
