// Book pages with the Qt back end: a page turn (the section holding page 2 of kigo's
// Honinbo-51-5.sgf as a book, three columns at font 20, laid out again and the page
// drawn, as after a change of format) and the whole book laid out.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench_core.h"
#include "core/base/record_stream.h"
#include "core/book/flow_book.h"
#include "core/book/lumbook_format.h"
#include "core/record/record_reader.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "core/tree/node.h"
#include "kit/qt_book_layout.h"

namespace {

using Book::FlowBook;

LanguageSet EnglishOnly() {
    LanguageSet set;
    set.Add(kLanguageEnglish);
    return set;
}

Book::LumbookFormat ThreeColumns() {
    Book::LumbookFormat f;
    f.pageWidth = 800;
    f.pageHeight = 1100;
    f.SetColumns(3);
    f.fontSize = 20;
    f.fontName.SetText("Georgia");
    f.margin = 20;
    f.verticalMargin = 30;
    f.figureSpacing = 10;
    f.headerHeight = 20;
    f.footerHeight = 36;
    return f;
}

// The Honinbo game as a book, once per program; null without the corpus.
FlowBook* HoninboBook() {
    static FlowBook* book = [] () -> FlowBook* {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "qt_book_layout_bench";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        RecordCore& core = StartBenchCore();
        core.files.resourceFolder = String8(KV_SOURCE_RESOURCES);
        static Translator texts((std::string(KV_SOURCE_RESOURCES) + "/language.tmx").c_str(), kLanguageEnglish);
        SetGlobalTranslator(&texts);
        const char* env = std::getenv("KV_SGF_CORPUS");
        const std::string path = std::string(env ? env : KV_SGF_CORPUS_DEFAULT) + "/kigo/Honinbo-51-5.sgf";
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> read;
        ReadGames(stream, read, nullptr, true, nullptr);
        return read.IsEmpty() ? nullptr : FlowBook::FromGames(read, kLanguageEnglish);
    }();
    return book;
}

void BM_QtBookPageTurn(benchmark::State& state) {
    FlowBook* book = HoninboBook();
    if (!book) {
        state.SkipWithError("the corpus is missing (scripts/fetch-sgf-corpus)");
        return;
    }
    QtBookLayout layout(book, EnglishOnly());
    List serials;
    layout.SetFormat(ThreeColumns(), serials);
    layout.RelayoutAll();
    QImage image(layout.format.pageWidth, layout.format.pageHeight, QImage::Format_ARGB32_Premultiplied);
    Book::LumbookFormat other = ThreeColumns();
    other.pageHeight += 1;
    bool flip = false;
    for (auto _ : state) {
        // A format one pixel taller every other turn: the section is laid out each time.
        flip = !flip;
        layout.SetFormat(flip ? other : ThreeColumns(), serials);
        layout.RelayoutSection(layout.SectionOfPage(2));
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.DrawBookPage(painter, 2);
    }
    state.counters["pages"] = layout.PageCount();
}
BENCHMARK(BM_QtBookPageTurn)->Unit(benchmark::kMillisecond);

void BM_QtBookWholeBook(benchmark::State& state) {
    FlowBook* book = HoninboBook();
    if (!book) {
        state.SkipWithError("the corpus is missing (scripts/fetch-sgf-corpus)");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        QtBookLayout layout(book, EnglishOnly());
        List serials;
        layout.SetFormat(ThreeColumns(), serials);
        layout.RelayoutAll();
        pages = layout.PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_QtBookWholeBook)->Unit(benchmark::kMillisecond);

}  // namespace
