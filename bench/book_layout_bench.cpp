// Laying out a book of 5,000 paragraphs and 500 diagrams in 3 columns at font 20 with
// the deterministic back end of the tests: the whole book, one section after a format
// change, page and position look-ups, and a jump that saves the reading position to the
// real settings file. A diagram element follows every tenth paragraph; every chapter
// opens with the game its diagrams show.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"
#include "core/book/lumbook_section.h"
#include "core/settings/language_ids.h"
#include "core/settings/options.h"
#include "platform/system_hooks_linux.h"
#include "support/fixed_metrics_book_layout.h"
#include "support/recording_hooks.h"

namespace {

using Book::LumbookFormat;

constexpr int kParagraphs = 5000;

// Fifty chapters of 100 paragraphs, each opened by a heading on a new page and a game
// of 20 moves. Long paragraphs have 40 to 400 code points, short ones (game comments) 20
// to 50. After every tenth paragraph a diagram of half the game: every second one half
// wide, every fourth of those beside the text on the left.
std::string BenchBookSource(bool shortParagraphs) {
    std::string source = "::book(#bench) title=\"Bench\"\n\n";
    for (int i = 0; i < kParagraphs; ++i) {
        if (i % 100 == 0)
            source += "::chapter(#c" + std::to_string(i / 100) + ")\n\n::h1\nChapter " + std::to_string(i / 100) +
                      "\n\n::go mv=pd,dp,qp,dd,fq,cn,jp,qj,nc,pf,kc,ec,fc,df,qm,cc,oq,pn,nq,cj\n\n";
        std::string text = "Paragraph " + std::to_string(i);
        int words = shortParagraphs ? 2 + i % 6 : 8 + (i * 37) % 72;
        for (int w = 0; w < words; ++w) text += w % 5 == 0 ? " stones" : " play";
        source += text + "\n\n";
        const int paragraphs = i + 1;
        if (paragraphs % 10 != 0) continue;
        source += paragraphs % 20 == 0 ? "::dia at=11 to=20 width=half" : "::dia at=1 to=10";
        if (paragraphs % 40 == 0) source += " align=left";
        source += "\n\n";
    }
    return source;
}

LanguageSet English() {
    LanguageSet languages;
    languages.Add(kLanguageEnglish);
    return languages;
}

LumbookFormat BenchFormat(int fontSize) {
    LumbookFormat f;
    f.pageWidth = 1024;
    f.pageHeight = 768;
    f.SetColumns(3);
    f.fontSize = fontSize;
    f.fontName.SetText("Georgia");
    f.margin = 20;
    f.verticalMargin = 30;
    f.headerHeight = 20;
    f.footerHeight = 36;
    f.figureSpacing = 10;
    return f;
}

struct BenchBook {
    explicit BenchBook(bool shortParagraphs = false)
        : book(Book::FlowBook::ReadText(BenchBookSource(shortParagraphs).c_str())) {
        layout = std::make_unique<FixedMetricsBookLayout>(book.get(), false, true, false, English());
        layout->SetRecording(false);
    }
    void SetFormat(const LumbookFormat& f) {
        List serials;
        layout->SetFormat(f, serials);
    }
    std::unique_ptr<Book::FlowBook> book;
    std::unique_ptr<FixedMetricsBookLayout> layout;
};

// Arg 0: long paragraphs; 1: short ones.
void BM_WholeBookLayout(benchmark::State& state) {
    BenchBook b(state.range(0) == 1);
    int round = 0;
    for (auto _ : state) {
        // Alternate two formats so that every round lays every section out.
        b.SetFormat(BenchFormat(++round % 2 ? 20 : 19));
        b.layout->ForgetCalls();
        b.layout->RelayoutAll();
    }
    b.SetFormat(BenchFormat(21));
    b.layout->ForgetCalls();
    b.layout->RelayoutAll();
    int diagrams = 0, moves = 0;
    for (int64_t value : b.layout->blocks) {
        auto* diagram = dynamic_cast<Book::BookBlockDiagram*>(reinterpret_cast<Book::BookBlock*>(value));
        if (!diagram || !diagram->GetFlowDiagram()) continue;
        ++diagrams;
        moves += diagram->GetFlowDiagram()->goDiagram.moves.Count();
        if (!diagram->GetFlowDiagram()->element.messages.IsEmpty()) state.SkipWithError("a diagram element has messages");
    }
    state.counters["diagrams"] = diagrams;
    state.counters["moves_per_diagram"] = diagrams ? double(moves) / diagrams : 0.0;
    state.counters["pages"] = b.layout->PageCount();
    state.counters["sections"] = b.layout->SectionCount();
    const int paragraphs = kParagraphs + 50;  // and the headings
    state.counters["LayoutText_per_paragraph"] = double(b.layout->Count(FixedMetricsBookLayout::kLayoutText)) / paragraphs;
    // Each paragraph set in more than one frame costs two calls more than the one made
    // while measuring: the part that fits, then the rest.
    int split = 0;
    for (int s = 0; s < b.layout->SectionCount(); ++s) {
        Book::LumbookSection* section = b.layout->SectionAt(s);
        std::map<const Book::BookBlock*, int> frames;
        for (const auto& page : section->pages)
            for (const auto& frame : page->frames)
                if (dynamic_cast<Book::BookFrameText*>(frame.get())) ++frames[frame->block];
        for (const auto& entry : frames) split += entry.second > 1;
    }
    state.counters["split_paragraphs"] = split;
}
BENCHMARK(BM_WholeBookLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OneSectionAfterFormatChange(benchmark::State& state) {
    BenchBook b;
    b.SetFormat(BenchFormat(20));
    b.layout->RelayoutAll();
    int round = 0;
    for (auto _ : state) {
        b.SetFormat(BenchFormat(++round % 2 ? 21 : 20));
        b.layout->EnsureLaidOut(Book::BookPosition(2000, 0), false, false);
    }
}
BENCHMARK(BM_OneSectionAfterFormatChange)->Unit(benchmark::kMicrosecond);

void BM_PageOfAndPositionOfPage(benchmark::State& state) {
    BenchBook b;
    b.SetFormat(BenchFormat(20));
    b.layout->RelayoutAll();
    const int pages = b.layout->PageCount();
    int page = 1;
    for (auto _ : state) {
        page = page * 7 % pages + 1;
        Book::BookPosition p = b.layout->PositionOfPage(page);
        benchmark::DoNotOptimize(b.layout->PageOf(p));
    }
}
BENCHMARK(BM_PageOfAndPositionOfPage)->Unit(benchmark::kMicrosecond);

// A jump saves option 26 every time; the settings file is written at most once a second.
void BM_GoToWithSavePosition(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        SystemHooksLinux hooks(folder + "/settings");
        RecordingFileHooks files{"/resources"};
        RecordingUIHooks ui;
        Options options;
        options.Register();
        BenchBook b;
        b.SetFormat(BenchFormat(20));
        b.layout->RelayoutAll();
        int index = 0;
        for (auto _ : state) {
            index = (index + 97) % 5000;
            b.layout->GoTo(Book::BookPosition(index, 0), true);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GoToWithSavePosition)->Unit(benchmark::kMicrosecond);

}  // namespace
