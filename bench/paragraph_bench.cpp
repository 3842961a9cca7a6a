// Book paragraphs: inline markup plus typography of a 10 KB paragraph, 5,000 runs added
// one by one, the Markdown of a 10 KB paragraph with 500 runs, and all paragraphs of a
// 5,000-paragraph book rebuilt (as when the book is opened).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/book/paragraph.h"
#include "core/settings/language.h"

namespace {

using Book::Paragraph;

// Comment-like text with bold, italic, icons, quotes, dashes and an element now and then.
std::string MarkedText(size_t bytes, unsigned seed) {
    // Each piece carries complete markup or punctuation and ends in a space, so pieces can follow
    // one another in any order without a marker being split or left open.
    const char* const pieces[] = {
        "Black **tenuki** here ", "is \"honte\" ", "__sente__ ", "after ^Tw the ", "3-5 point -- ",
        "don't cut... ", "see <a href=r12>the diagram</a> ", "==ko== ", "white  answers ", "\u25B3b ",
    };
    // A fixed seed gives the same text on every run, so timings can be compared between builds.
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < bytes) text += pieces[random() % std::size(pieces)];
    // Whole pieces are appended until the size is reached, so the text may run past the requested
    // bytes by less than one piece.
    return text;
}

void BM_ParseAndTypography10K(benchmark::State& state) {
    const String8 source(MarkedText(10000, 1).c_str());
    for (auto _ : state) {
        // A new paragraph each time, so parsing starts from the source and not from the runs of
        // the pass before. Its construction and destruction are therefore timed too.
        Paragraph paragraph(source);
        paragraph.ParseMarkup(nullptr, nullptr);
        paragraph.SetTypographicPunctuation(kLanguageEnglish);
        benchmark::DoNotOptimize(paragraph.Runs().size());
    }
}
BENCHMARK(BM_ParseAndTypography10K)->Unit(benchmark::kMicrosecond);

void BM_AddRun5000(benchmark::State& state) {
    std::mt19937 random(2);
    // Drawn before the timed loop, so the random generator costs nothing there and every iteration
    // adds the same runs in the same order.
    std::vector<std::tuple<int, int, int>> runs;
    for (int k = 0; k < 5000; ++k) {
        const int start = int(random() % 10000);
        // Lengths are 1 to 8 and styles 1 to 3. Starts come unsorted from 0 to 9999, so runs may
        // overlap or repeat, and AddRun meets them in no helpful order.
        runs.emplace_back(start, start + 1 + int(random() % 8), 1 + int(random() % 3));
    }
    for (auto _ : state) {
        Paragraph paragraph;
        for (const auto& [start, end, style] : runs) paragraph.AddRun(new Book::TextRunWithStyle(start, end, style, 1.0));
        benchmark::DoNotOptimize(paragraph.Runs().size());
    }
}
BENCHMARK(BM_AddRun5000)->Unit(benchmark::kMicrosecond);

void BM_Markdown10KWith500Runs(benchmark::State& state) {
    std::string text;
    while (text.size() < 10000) text += "plain words and a few more ";
    Paragraph paragraph(String8(text.c_str()), {});
    for (int k = 0; k < 500; ++k) {
        // Starts lie 19 apart and the longest run is 6, so runs never overlap. The last one, k =
        // 499, covers 9481 to 9485, inside the 10,017 characters of text (371 pieces of 27).
        const int start = k * 19;
        // Every fifth run is a link, 100 of the 500. The last argument alternates between them:
        // true for k = 4, false for k = 9.
        if (k % 5 == 4) {
            paragraph.AddRun(new Book::TextRunWithLink(start, start + 4, String8("r12"), k % 10 == 4));
        } else {
            paragraph.AddRun(new Book::TextRunWithStyle(start, start + 6, 1 + k % 3, 1.0));
        }
    }
    String8 out;
    for (auto _ : state) {
        Book::GetTextAsMarkdown(paragraph, out, true);
        benchmark::DoNotOptimize(out.Length());
    }
}
BENCHMARK(BM_Markdown10KWith500Runs)->Unit(benchmark::kMicrosecond);

void BM_RebuildBook5000Paragraphs(benchmark::State& state) {
    std::vector<String8> sources;
    // The index is the seed, so the paragraphs differ in text, about 1 MB together.
    for (unsigned k = 0; k < 5000; ++k) sources.emplace_back(MarkedText(200, k).c_str());
    for (auto _ : state) {
        size_t runs = 0;
        for (const String8& source : sources) {
            Paragraph paragraph(source);
            String8 errors;
            paragraph.ParseMarkup(nullptr, &errors);
            paragraph.SetTypographicPunctuation(kLanguageEnglish);
            runs += paragraph.Runs().size();
        }
        benchmark::DoNotOptimize(runs);
    }
}
BENCHMARK(BM_RebuildBook5000Paragraphs)->Unit(benchmark::kMillisecond);

}  // namespace
