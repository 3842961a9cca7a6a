// The games list of a real document window (offscreen) over the made collection of
// 100,000 games, the pane 450 x 608 as the window lays it out: a reset with the first
// paint, a page of scrolling (and the same page on a plain table of constant texts in
// the same run), the cell texts asked per paint, one changed row repainted, a range
// change over every row, and a header click through to the repaint with the array's
// sort alone beside it.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "offscreen_document.h"
#include "app/mg_list_view.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/lists/kv_games_view.h"
#include "core/record/games_array.h"
#include "core/tree/property_ids.h"
#include "kit/list_table_model.h"

namespace {

// KV_BIG_COLLECTION_GAMES measures a collection of another size.
int CollectionGames() {
    const char* env = std::getenv("KV_BIG_COLLECTION_GAMES");
    const int games = env != nullptr ? std::atoi(env) : 0;
    return games > 0 ? games : 100000;
}
const int kGames = CollectionGames();

std::string CollectionFolder() {
    const char* env = std::getenv("KV_BIG_COLLECTION");
    return env != nullptr ? env : KV_BIG_COLLECTION_DEFAULT;
}

// A constant text in every cell: what a table costs without any list behind it.
class ConstantModel : public QAbstractTableModel {
public:
    ConstantModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
        return m_text;
    }

private:
    int m_rows;
    int m_columns;
    QString m_text = QStringLiteral("Honinbo Shusaku");
};

// One application, one document holding the collection's games and a plain table, for
// the whole run; never destroyed, as Qt's own globals go at exit after them.
struct Shared {
    Shared() {
        document = OpenOffscreenDocument("list_view_bench");
        if (document == nullptr) return;
        GamesTab* tab = document->tab();
        const std::string index = CollectionFolder() + "/big.index.kvd";
        if (!std::filesystem::exists(index)) return;
        bool found = false;
        store = std::make_unique<FileStore>();
        const int slot = store->OpenFile(String8(index.c_str()), nullptr, found);
        if (slot < 0) return;
        tab->Games().AppendList(store->At(slot)->games);
        tab->ShowPanes((1ULL << kPaneGames) | (1ULL << kPanePlayers), false);
        view = document->gamesWithBoard();
        document->documentWindow()->resize(1200, 800);
        document->documentWindow()->show();
        view->resize(1200, 800);
        view->layoutIfNeeded();
        QApplication::processEvents();
        // The games pane at 450 x 608, as in a 1200 x 800 main view.
        QWidget* pane = view->gamesList();
        QWidget* window = document->documentWindow();
        window->resize(window->width() + 450 - pane->width(), window->height() + 608 - pane->height());
        QApplication::processEvents();
        view->layoutIfNeeded();
        games = view->gamesList()->tableView();
        model = static_cast<ListTableModel*>(games->model());
        list = dynamic_cast<KvGamesView*>(view->gamesList()->coreListView());

        plain = new QTableView();
        plain->setModel(new ConstantModel(tab->Games().VisibleCount(), model->columnCount()));
        plain->verticalHeader()->hide();
        plain->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        plain->verticalHeader()->setDefaultSectionSize(games->verticalHeader()->defaultSectionSize());
        plain->setSelectionBehavior(QAbstractItemView::SelectRows);
        plain->setShowGrid(false);
        plain->setFrameShape(QFrame::NoFrame);
        for (int c = 0; c < model->columnCount(); ++c) plain->setColumnWidth(c, games->columnWidth(c));
        plain->resize(games->size());
        plain->show();
        QApplication::processEvents();
    }
    bool Ready() const { return list != nullptr && model != nullptr && model->rowCount() >= kGames; }

    KovaldiDocument* document = nullptr;
    std::unique_ptr<FileStore> store;
    GamesAndBoardView* view = nullptr;
    QTableView* games = nullptr;
    ListTableModel* model = nullptr;
    KvGamesView* list = nullptr;
    QTableView* plain = nullptr;
};

Shared& Get() {
    static Shared* shared = new Shared();
    return *shared;
}

bool Skip(benchmark::State& state) {
    if (Get().Ready()) return false;
    state.SkipWithError("no collection of 100,000 games (set KV_BIG_COLLECTION)");
    return true;
}

void Report(benchmark::State& state, QTableView* table) {
    state.counters["pane w"] = table->parentWidget()->width();
    state.counters["pane h"] = table->parentWidget()->height();
}

void BM_ResetAndFirstPaint(benchmark::State& state) {
    if (Skip(state)) return;
    Shared& s = Get();
    for (auto _ : state) {
        s.list->KvListView::Reload();
        s.games->viewport()->repaint();
    }
    s.model->resetCellRequests();
    s.games->viewport()->repaint();
    state.counters["cells/paint"] = double(s.model->cellRequests());
    state.counters["columns"] = s.model->columnCount();
    Report(state, s.games);
}
BENCHMARK(BM_ResetAndFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void PageScroll(benchmark::State& state, QTableView* table) {
    QScrollBar* bar = table->verticalScrollBar();
    bar->setValue(0);
    table->viewport()->repaint();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        if (next >= bar->maximum()) next = 0;
        bar->setValue(next);
        table->viewport()->repaint();
    }
}

void BM_PageScroll(benchmark::State& state) {
    if (Skip(state)) return;
    Shared& s = Get();
    s.model->resetCellRequests();
    PageScroll(state, s.games);
    state.counters["cells/page"] = double(s.model->cellRequests()) / double(state.iterations());
    Report(state, s.games);
}
BENCHMARK(BM_PageScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PageScrollPlainTable(benchmark::State& state) {
    if (Skip(state)) return;
    PageScroll(state, Get().plain);
}
BENCHMARK(BM_PageScrollPlainTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReloadRowRepaint(benchmark::State& state) {
    if (Skip(state)) return;
    Shared& s = Get();
    s.games->verticalScrollBar()->setValue(0);
    s.games->viewport()->repaint();
    QApplication::processEvents();
    s.model->resetCellRequests();
    for (auto _ : state) {
        s.list->ReloadRow(3);
        QApplication::processEvents();
    }
    state.counters["cells/reload"] = double(s.model->cellRequests()) / double(state.iterations());
    state.counters["columns"] = s.model->columnCount();
}
BENCHMARK(BM_ReloadRowRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RangeChangedAllRows(benchmark::State& state) {
    if (Skip(state)) return;
    Shared& s = Get();
    for (auto _ : state) {
        s.list->RangeChanged(0, kGames - 1);
        s.games->viewport()->repaint();
    }
}
BENCHMARK(BM_RangeChangedAllRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every sort below starts from the list sorted by name, and sorts by White alternately
// ascending and descending, as two clicks on one header do.
void SortByNameUntimed(benchmark::State& state) {
    state.PauseTiming();
    GamesArray& games = Get().document->tab()->Games();
    List keys;
    keys.Append(kIdGN);
    games.SetSortKeys(keys);
    games.SortIfNeeded();
    state.ResumeTiming();
}

// The array's own sort.
void BM_ArraySortAlone(benchmark::State& state) {
    if (Skip(state)) return;
    GamesArray& games = Get().document->tab()->Games();
    int sign = 1;
    for (auto _ : state) {
        SortByNameUntimed(state);
        List keys;
        keys.Append(sign * kIdPW);
        sign = -sign;
        games.SetSortKeys(keys);
        games.SortIfNeeded();
    }
}
BENCHMARK(BM_ArraySortAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// A click on a header through the sort, the list's notices and the repaint.
void BM_HeaderClickToRepaint(benchmark::State& state) {
    if (Skip(state)) return;
    Shared& s = Get();
    for (auto _ : state) {
        SortByNameUntimed(state);
        s.list->HeaderClicked(kIdPW);
        s.games->viewport()->repaint();
    }
}
BENCHMARK(BM_HeaderClickToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
