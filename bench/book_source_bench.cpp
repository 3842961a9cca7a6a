// Reading and writing book sources: a source of 10,000 paragraph blocks made from the
// comments of the real SGF corpus (scripts/fetch-sgf-corpus), the same text at 100 KB
// and 10 MB for the time per byte, and the one-block worst cases (a 1 MB quoted value,
// 100,000 attributes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/file_stream.h"
#include "core/book/book_element.h"
#include "core/book/book_source_reader.h"

namespace {

namespace fs = std::filesystem;
using Book::BookElement;
using Book::BookSourceReader;
using Elements = std::vector<std::unique_ptr<BookElement>>;

// The C and GC values of an SGF text, unescaped, with their line breaks made single so
// that each stays one block.
void CollectComments(const std::string& sgf, std::vector<std::string>& out) {
    // Goes from one '[' to the next. Values of other properties are walked through too, so a
    // bracket inside their text is not taken for the start of a value.
    for (size_t pos = 0; (pos = sgf.find('[', pos)) != std::string::npos;) {
        // The bracket must follow a C that stands alone or after a G: "C[" and "GC[" pass, "PC["
        // does not.
        bool comment = pos >= 1 && sgf[pos - 1] == 'C' && (pos < 2 || !isupper((unsigned char)sgf[pos - 2]) || sgf[pos - 2] == 'G');
        std::string value;
        size_t i = pos + 1;
        for (; i < sgf.size() && sgf[i] != ']'; ++i) {
            // Steps onto the escaped character and keeps it as text, so "\]" does not end the
            // value.
            if (sgf[i] == '\\' && i + 1 < sgf.size()) ++i;
            if (sgf[i] == '\r') continue;
            // A blank line would end the block, so "a\r\n\r\nb" becomes "a\nb"; the carriage
            // returns are already dropped above.
            if (sgf[i] == '\n' && !value.empty() && value.back() == '\n') continue;
            value += sgf[i];
        }
        pos = i;
        // A comment that begins with "::" would be read as an element and not as a paragraph, so
        // it is left out.
        if (comment && !value.empty() && value.compare(0, 2, "::") != 0) out.push_back(value);
    }
}

std::vector<std::string> CorpusComments() {
    const char* env = std::getenv("KV_SGF_CORPUS");
    std::string dir = env ? env : KV_SGF_CORPUS_DEFAULT;
    std::vector<std::string> comments;
    std::error_code ec;
    // With the error code, a folder that is missing gives an empty walk instead of an exception;
    // the list stays empty and the benchmarks skip.
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".sgf") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        CollectComments(text.str(), comments);
    }
    return comments;
}

// Paragraph blocks of about 100 bytes, cut from the comments in turn at a blank after
// the first 80 bytes, until the size.
std::string SourceOfSize(size_t bytes) {
    // The corpus is read on the first call only, for all sizes.
    static const std::vector<std::string> comments = CorpusComments();
    if (comments.empty()) return {};
    std::string source;
    for (size_t i = 0; source.size() < bytes; ++i) {
        // Starts again at the first comment when the corpus is smaller than the size asked for.
        const std::string& c = comments[i % comments.size()];
        for (size_t start = 0; start < c.size() && source.size() < bytes;) {
            // The search begins 120 bytes into the rest: with a blank at 124, the block is bytes 0
            // to 123 and the next starts at 125. When no blank is left, the rest of the comment is
            // the block.
            size_t cut = c.find_first_of(" \n", start + 120);
            if (cut == std::string::npos) cut = c.size();
            std::string block = c.substr(start, cut - start);
            start = cut + 1;
            // A piece of blanks alone would add no block to the source.
            if (block.find_first_not_of(" \t\n") == std::string::npos) continue;
            source += block + "\n\n";
        }
    }
    return source;
}

Elements Read(const std::string& source) {
    Elements elements;
    // The constructor already reads the first block, so the loop tests before it calls ReadBlock;
    // an empty block means the end.
    for (BookSourceReader reader(source.c_str()); !reader.block.IsEmpty(); reader.ReadBlock())
        elements.push_back(std::make_unique<BookElement>(reader.block));
    return elements;
}

void ReadBench(benchmark::State& state, const std::string& source) {
    if (source.empty()) {
        state.SkipWithError("no SGF corpus (scripts/fetch-sgf-corpus)");
        return;
    }
    size_t blocks = 0;
    for (auto _ : state) {
        // The elements are destroyed at the end of each pass, so freeing them is timed along with
        // reading.
        Elements elements = Read(source);
        blocks = elements.size();
        benchmark::DoNotOptimize(elements.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
    state.counters["blocks"] = double(blocks);
    // Size times iterations over seconds, inverted, is seconds per byte: 1,000,000 bytes in 0.01 s
    // give 1e-8, that is 10 ns.
    state.counters["ns_per_byte"] = benchmark::Counter(double(source.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadCorpusSource(benchmark::State& state) { ReadBench(state, SourceOfSize(size_t(state.range(0)))); }
BENCHMARK(BM_ReadCorpusSource)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_WriteCorpusSource(benchmark::State& state) {
    std::string source = SourceOfSize(size_t(state.range(0)));
    if (source.empty()) {
        state.SkipWithError("no SGF corpus (scripts/fetch-sgf-corpus)");
        return;
    }
    // Read once before the loop, so that only the writing is timed.
    Elements elements = Read(source);
    for (auto _ : state) {
        // A new stream for each pass, so the text does not grow from one pass to the next.
        FileStream out(FileStream::kTextOutput);
        for (const auto& e : elements) e->WriteSource(out);
        out.Flush();
        benchmark::DoNotOptimize(out.outputText.Text());
    }
    // The rate counts the bytes of the source that was read, not of the text written.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
    state.counters["ns_per_byte"] = benchmark::Counter(double(source.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteCorpusSource)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadQuotedValue(benchmark::State& state) {
    ReadBench(state, "::img url=\"" + std::string(size_t(state.range(0)), 'v') + "\" rest\n");
}
BENCHMARK(BM_ReadQuotedValue)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadManyAttributes(benchmark::State& state) {
    std::string block = "::dia";
    // Each step adds two attributes, a repeated x and a y name of its own: step 8 adds " x=1
    // y8=1". An argument of 1000 thus makes 2000 attributes.
    for (int i = 0; i < state.range(0); ++i) block += " x=" + std::to_string(i % 7) + " y" + std::to_string(i) + "=1";
    ReadBench(state, block);
}
BENCHMARK(BM_ReadManyAttributes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same attribute again and again: one message, however many repeats.
void BM_ReadRepeatedAttributes(benchmark::State& state) {
    std::string block = "::dia";
    for (int i = 0; i < state.range(0); ++i) block += " x=" + std::to_string(i % 7);
    ReadBench(state, block);
}
BENCHMARK(BM_ReadRepeatedAttributes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
