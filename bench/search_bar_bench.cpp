// The games search bar of a real document window (offscreen) over the made collection of
// 100,000 games: a key typed into the field through to the repainted games list and
// readout (a letter added narrows, a letter taken back widens), the quick-filter command
// alone for both, its parts (the array's filter pass with its re-sort, the players list
// rebuilt), and one readout update.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/games_and_board_view.h"
#include "app/games_filter_readout.h"
#include "app/games_search_bar.h"
#include "app/kovaldi_document.h"
#include "app/mg_list_view.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/collection/kv_game_filter.h"
#include "core/command/filter_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/base/list.h"
#include "core/record/games_array.h"
#include "offscreen_document.h"

namespace {

constexpr int kGames = 100000;
// A player's name part common in the collection, and the text one key shorter.
const char* const kLong = "Cho";
const char* const kShort = "Ch";

std::string SearchCollectionFolder() {
    const char* env = std::getenv("KV_BIG_COLLECTION");
    return env != nullptr ? env : KV_BIG_COLLECTION_DEFAULT;
}

struct SearchShared {
    SearchShared() {
        document = OpenOffscreenDocument("search_bar_bench");
        if (document == nullptr) return;
        tab = document->tab();
        const std::string index = SearchCollectionFolder() + "/big.index.kvd";
        if (!std::filesystem::exists(index)) return;
        bool found = false;
        store = std::make_unique<FileStore>();
        const int slot = store->OpenFile(String8(index.c_str()), nullptr, found);
        if (slot < 0) return;
        tab->Games().AppendList(store->At(slot)->games);
        view = document->gamesWithBoard();
        document->documentWindow()->resize(1200, 800);
        document->documentWindow()->show();
        QApplication::setActiveWindow(document->documentWindow());
        view->layoutIfNeeded();
        QApplication::processEvents();
        bar = view->searchBar();
        games = view->gamesList()->tableView();
        bar->searchField()->setFocus();
        QApplication::processEvents();
    }
    bool Ready() const { return bar != nullptr && tab->Games().Count() >= kGames; }
    void Repaint() const {
        games->viewport()->repaint();
        bar->textField()->repaint();
    }
    // The field holds the text and the list is filtered by it, as after typing it.
    void TypeAnew(const char* text) const {
        bar->searchField()->setText(QString::fromLatin1(text));
        bar->controlTextDidChange(QString::fromLatin1(text));
        Repaint();
    }
    void PerformQuick(const char* text) const {
        QuickFilterCmd command(tab, kWorksWithoutGame | kUpdatesGamesList, String8(text));
        tab->Interface()->Perform(&command);
    }

    KovaldiDocument* document = nullptr;
    GamesTab* tab = nullptr;
    std::unique_ptr<FileStore> store;
    GamesAndBoardView* view = nullptr;
    GamesSearchBar* bar = nullptr;
    QTableView* games = nullptr;
};

SearchShared& Shared() {
    static SearchShared* shared = new SearchShared();
    return *shared;
}

bool SkipSearch(benchmark::State& state) {
    if (Shared().Ready()) return false;
    state.SkipWithError("no collection of 100,000 games (set KV_BIG_COLLECTION)");
    return true;
}

void Counts(benchmark::State& state) {
    state.counters["games"] = Shared().tab->Games().Count();
    state.counters["shown"] = Shared().tab->Games().VisibleCount();
}

// "Ch" to "Cho": the key, the filter, the repaint of the list and the readout.
void BM_KeyNarrowsToRepaint(benchmark::State& state) {
    if (SkipSearch(state)) return;
    SearchShared& s = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        s.TypeAnew(kShort);
        state.ResumeTiming();
        QTest::keyClick(s.bar->searchField(), Qt::Key_O);
        s.Repaint();
    }
    Counts(state);
}
BENCHMARK(BM_KeyNarrowsToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Cho" back to "Ch": the filter runs over every game again.
void BM_KeyWidensToRepaint(benchmark::State& state) {
    if (SkipSearch(state)) return;
    SearchShared& s = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        s.TypeAnew(kLong);
        state.ResumeTiming();
        QTest::keyClick(s.bar->searchField(), Qt::Key_Backspace);
        s.Repaint();
    }
    Counts(state);
}
BENCHMARK(BM_KeyWidensToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuickFilterCommandNarrows(benchmark::State& state) {
    if (SkipSearch(state)) return;
    SearchShared& s = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        s.PerformQuick(kShort);
        state.ResumeTiming();
        s.PerformQuick(kLong);
    }
    Counts(state);
}
BENCHMARK(BM_QuickFilterCommandNarrows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuickFilterCommandWidens(benchmark::State& state) {
    if (SkipSearch(state)) return;
    SearchShared& s = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        s.PerformQuick(kLong);
        state.ResumeTiming();
        s.PerformQuick(kShort);
    }
    Counts(state);
}
BENCHMARK(BM_QuickFilterCommandWidens)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadoutUpdate(benchmark::State& state) {
    if (SkipSearch(state)) return;
    SearchShared& s = Shared();
    s.TypeAnew(kLong);
    for (auto _ : state) s.bar->updateFilterReadout();
    Counts(state);
}
BENCHMARK(BM_ReadoutUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

namespace {

// The parts of the command, for where its time goes: the array re-filtered (and, when
// widening, sorted again), and the players list rebuilt from the games shown.
void FilterArrayOnly(benchmark::State& state, const char* from, const char* to) {
    if (SkipSearch(state)) return;
    SearchShared& s = Shared();
    KvGameFilter& filter = s.tab->ActiveFilter();
    for (auto _ : state) {
        state.PauseTiming();
        filter.SetQuickText(String8(from));
        s.tab->Games().ApplyFilter();
        filter.SetQuickText(String8(to));
        state.ResumeTiming();
        s.tab->Games().ApplyFilter();
    }
    Counts(state);
}

void BM_ArrayFilterNarrows(benchmark::State& state) { FilterArrayOnly(state, kShort, kLong); }
BENCHMARK(BM_ArrayFilterNarrows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArrayFilterWidens(benchmark::State& state) { FilterArrayOnly(state, kLong, kShort); }
BENCHMARK(BM_ArrayFilterWidens)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same widening pass with the list unsorted: the filter alone, without the re-sort.
void BM_ArrayFilterWidensUnsorted(benchmark::State& state) {
    if (SkipSearch(state)) return;
    GamesArray& games = Shared().tab->Games();
    const List keys = games.SortKeys();
    state.counters["sort keys"] = keys.Count();
    games.SetSortKeys(List());
    FilterArrayOnly(state, kLong, kShort);
    games.SetSortKeys(keys);
}
BENCHMARK(BM_ArrayFilterWidensUnsorted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayersRebuild(benchmark::State& state) {
    if (SkipSearch(state)) return;
    SearchShared& s = Shared();
    s.PerformQuick(kShort);
    for (auto _ : state) s.tab->Group().RebuildPlayers(true, true);
    Counts(state);
}
BENCHMARK(BM_PlayersRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
