// A whole book: reading a source of 5,000 paragraphs and 500 diagrams, emitting its
// layout blocks with every paragraph rebuilt, saving it, and finding a location in a
// chapter of 1,000 elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/base/list.h"
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/settings/language_ids.h"

namespace {

using Book::FlowBook;

// A game of forty moves that the diagrams of a chapter continue.
const char* const kGameMoves = "::go pb=Black pw=White mv=pd,dp,qp,dd,fq,cn,jp,qj,nc,pf,kc,ec,fc,df,qm,cc,"
                               "oq,pn,nq,cj,ic,db,fd,cg,lq,rn,rm,qn,pm,on,hq,iq,ip,hp,gq,ir,jr,hr,gr,js\n\n";

// Ten chapters, each of a game and 500 paragraphs with a diagram of the game after every
// tenth paragraph.
std::string BigBookSource() {
    std::string source = "::book(#big) title=\"Big\"\n\n";
    for (int i = 0; i < 5000; ++i) {
        if (i % 500 == 0) source += "::chapter(#c" + std::to_string(i / 500) + ")\n\n" + kGameMoves;
        // The paragraph after a diagram names the players and the point labelled in it.
        if (i % 10 == 0) source += "::p style=text\nThe game of #pb# and #pw#, from Q16. ";
        source += "Black plays **here** and White answers at once, " + std::to_string(i) +
                  " -- see <a href=c1>the first part</a> for \"more\".\n\n";
        if (i % 10 == 9) source += "::dia at=" + std::to_string(i % 20 + 1) + " to=" + std::to_string(i % 20 + 20) +
                                   " A=Q16 ca=\"Diagram\"\n\n";
    }
    return source;
}

LanguageSet English() {
    LanguageSet languages;
    languages.Add(kLanguageEnglish);
    return languages;
}

void BM_ReadBigBook(benchmark::State& state) {
    std::string source = BigBookSource();
    for (auto _ : state) {
        std::unique_ptr<FlowBook> book(FlowBook::ReadText(source.c_str()));
        benchmark::DoNotOptimize(book.get());
    }
}
BENCHMARK(BM_ReadBigBook)->Unit(benchmark::kMillisecond);

void BM_EmitBigBookBlocks(benchmark::State& state) {
    std::string source = BigBookSource();
    std::unique_ptr<FlowBook> book(FlowBook::ReadText(source.c_str()));
    List blocks;
    for (auto _ : state) book->EmitBookBlocks(blocks, true, true, false, English());
    Book::DeleteBlocks(blocks);
}
BENCHMARK(BM_EmitBigBookBlocks)->Unit(benchmark::kMillisecond);

void BM_SaveBigBook(benchmark::State& state) {
    std::string source = BigBookSource();
    std::unique_ptr<FlowBook> book(FlowBook::ReadText(source.c_str()));
    for (auto _ : state) {
        String8 text;
        FlowBook::SourceTextOf(book.get(), text);
        benchmark::DoNotOptimize(text.Length());
    }
}
BENCHMARK(BM_SaveBigBook)->Unit(benchmark::kMillisecond);

void BM_FindInChapter(benchmark::State& state) {
    std::string source = "::book(#b)\n\n::chapter(#c)\n\n";
    for (int i = 0; i < 1000; ++i) source += (i % 2 ? "::de\nAbsatz " : "::en\nParagraph ") + std::to_string(i) + "\n\n";
    std::unique_ptr<FlowBook> book(FlowBook::ReadText(source.c_str()));
    auto* chapter = dynamic_cast<Book::FlowChapter*>(book->ChildAt(0));
    String8 key("c");
    for (auto _ : state) benchmark::DoNotOptimize(FlowBook::FindInChapter(chapter, key, 400, English()));
}
BENCHMARK(BM_FindInChapter)->Unit(benchmark::kMicrosecond);

}  // namespace
