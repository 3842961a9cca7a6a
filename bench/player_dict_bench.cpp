// The player-dictionary popover's text and view for the largest entry of the shipped
// dictionary, and the italic markup step over a long text with many pairs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "app/player_dict_lookup.h"
#include "app/player_dict_view.h"
#include "core/collection/player_dictionary.h"
#include "core/settings/string_store.h"

namespace {

QApplication& DictBenchApp() {
    static int argc = 1;
    static char name[] = "player_dict_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The entry with the most text, as the popover fills it.
PlayerDictInfo LargestShippedEntry() {
    static StringStore store(256);
    static PlayerDictionary dictionary(&store);
    dictionary.Load(String8(KV_SOURCE_RESOURCES "/onomasticon.xml"));
    PlayerDictInfo largest;
    int largestSize = -1;
    for (int slot = 1; slot < dictionary.Count(); ++slot) {
        const PlayerDictEntry* entry = dictionary.EntryAt(slot);
        if (entry == nullptr) continue;
        String8 name;
        if (!entry->EnglishName(name)) continue;
        PlayerDictInfo info = PlayerDictInfoForName(name, &dictionary, nullptr);
        info.setGames(QStringLiteral("1234 (700+ 534-: 57%)"));
        const int size = int(PlayerDictView::styledStringOfInfo(info).plainText().size());
        if (size > largestSize) {
            largestSize = size;
            largest = info;
        }
    }
    return largest;
}

void BM_PlayerDictTextAndView(benchmark::State& state) {
    DictBenchApp();
    const PlayerDictInfo info = LargestShippedEntry();
    for (auto _ : state) {
        PlayerDictView view(QRect(0, 0, 320, 500), info);
        benchmark::DoNotOptimize(view.height());
    }
}
BENCHMARK(BM_PlayerDictTextAndView)->Unit(benchmark::kMicrosecond);

// 20 KB of text with 500 "__" pairs.
void BM_ItalicizeBetween(benchmark::State& state) {
    DictBenchApp();
    // 500 pieces of 40 characters, each with one pair.
    const QString piece = QStringLiteral("__italic__ and some plain words after it");
    QString text;
    for (int i = 0; i < 500; ++i) text += piece;
    const int pairs = int(text.count(QStringLiteral("__"))) / 2;
    for (auto _ : state) {
        state.PauseTiming();
        StyledString styled = StyledString::initWithText(text);
        state.ResumeTiming();
        styled.italicizeBetween(QStringLiteral("__"), QStringLiteral("__"));
        benchmark::DoNotOptimize(styled.attrString());
    }
    state.counters["pairs"] = pairs;
}
BENCHMARK(BM_ItalicizeBetween)->Unit(benchmark::kMicrosecond);

}  // namespace
