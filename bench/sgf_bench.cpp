// Reading and writing SGF over the real corpus (scripts/fetch-sgf-corpus), concatenated
// and repeated to a collection of several megabytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/tree/node.h"
#include "record/record_core.h"

namespace {

// Lower limit for both texts, 16,777,216 bytes. Each builder appends whole units until it is
// reached, so the result overshoots by less than one unit.
constexpr size_t kCollectionBytes = 16u << 20;

// Every corpus file without zero bytes (the in-memory reader stops at one), joined and
// repeated; empty when the corpus is missing.
const std::string& Collection() {
    // Built on the first call and shared afterwards. The benchmark library may call a benchmark
    // function several times while it settles the iteration count, and only the first call reads
    // the files.
    static const std::string text = [] {
        const char* env = std::getenv("KV_SGF_CORPUS");
        std::string dir = env ? env : KV_SGF_CORPUS_DEFAULT;
        std::vector<std::string> files;
        std::error_code ec;
        // With ec passed, a directory that cannot be opened gives an empty range instead of an
        // exception, so the text ends up empty and the callers can report it.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().filename() != ".complete") files.push_back(entry.path().string());
        // Directory order is unspecified; sorting makes the text the same on every run over the
        // same corpus.
        std::sort(files.begin(), files.end());
        std::string once;
        for (const std::string& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            std::string s = bytes.str();
            if (s.find('\0') == std::string::npos) once += s + "\n";
        }
        // Only whole copies are added, so no file is cut: 3 MiB of files are taken six times,
        // giving 18 MiB. Without the test for an empty text the loop would never end when there is
        // no corpus.
        std::string all;
        while (!once.empty() && all.size() < kCollectionBytes) all += once;
        return all;
    }();
    return text;
}

// A generated collection of annotated games, of the kind teaching files are: every move
// carries a comment of a few hundred bytes to a few kilobytes (several lines, escaped
// brackets and backslashes, some UTF-8), with labels and a variation every dozen moves.
// The same bytes on every run.
const std::string& CommentedCollection() {
    static const std::string text = [] {
        // Xorshift state, which must not be zero, since shifts and xors would keep it there. Every
        // draw advances it, so one call to next() more or less changes all the text after it.
        uint64_t seed = 0x2545F4914F6CDD1DULL;
        auto next = [&seed](uint32_t n) {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            return uint32_t(seed % n);
        };
        // Words as SGF holds them: an escaped bracket, an escaped backslash, UTF-8.
        static const char* const kWords[] = {
            "the",       "stone",    "group",     "shape",  "aji",   "ko",    "tesuji", "moyo",    "sente",   "gote",
            "thickness", "invasion", "reduction", "ladder", "net",   "eye",   "life",   "death",   "endgame", "joseki",
            "black",     "white",    "should",    "instead", "because", "[sic\\]", "a\\\\b",
            "\xE6\xAD\xBB\xE6\xB4\xBB", "\xE5\xAE\x9A\xE7\x9F\xB3", "(see)"};
        auto point = [&next] {
            std::string p(2, 'a');
            // 'a' plus 0 to 18 gives a to s, one letter for each of 19 lines.
            p[0] = char('a' + next(19));
            p[1] = char('a' + next(19));
            return p;
        };
        auto comment = [&] {
            std::string c;
            int lines = 1 + int(next(6));
            for (int l = 0; l < lines; ++l) {
                int words = 10 + int(next(60));
                for (int w = 0; w < words; ++w) {
                    // 30 is the length of kWords and has to change with it.
                    c += kWords[next(30)];
                    c += w + 1 < words ? " " : ".";
                }
                c += "\n";
            }
            return c;
        };
        std::string all;
        while (all.size() < kCollectionBytes) {
            all += "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Black]PW[White]KM[6.5]RE[B+R]C[" + comment() + "]";
            int moves = 150 + int(next(150));
            int open = 0;
            for (int m = 0; m < moves; ++m) {
                all += m % 2 == 0 ? ";B[" : ";W[";
                all += point() + "]C[" + comment() + "]";
                if (next(8) == 0) all += "LB[" + point() + ":A][" + point() + ":B]";
                if (m % 12 == 11 && open < 3) {
                    // Closes a two-move variation and opens another bracket in which the main line
                    // goes on. It follows an odd m, a White move, so both continuations start with
                    // Black. The brackets left open are counted for closing after the last move;
                    // the cap of three is reached at m = 35.
                    all += "(;B[" + point() + "]C[" + comment() + "];W[" + point() + "]C[" + comment() + "])(";
                    ++open;
                }
            }
            while (open-- > 0) all += ")";
            all += ")\n";
        }
        return all;
    }();
    return text;
}

RecordCore& Core() {
    // Constructed on the first call and kept until exit. The benchmarks call this before they read
    // any record and ignore the result.
    static RecordCore core;
    return core;
}

void FreeAll(ListOf<Node>& games) {
    // The pointers dangle once the trees are gone, so the list is emptied right after.
    for (Node* g : games) g->DeleteGameTree();
    games.Clear();
}

void BM_ReadSgfCollection(benchmark::State& state) {
    Core();
    const std::string& text = Collection();
    if (text.empty()) {
        state.SkipWithError("no SGF corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    int64_t games = 0;
    for (auto _ : state) {
        RecordStream stream(text.c_str());
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, false, nullptr);
        // Freeing is kept off the clock. The count has to be taken first, as FreeAll empties the
        // list.
        state.PauseTiming();
        games = list.Count();
        FreeAll(list);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["games"] = double(games);
}
BENCHMARK(BM_ReadSgfCollection)->Unit(benchmark::kMillisecond);

void BM_ReadSgfCommented(benchmark::State& state) {
    Core();
    // Needs no test for an empty text, unlike the corpus, because this one is generated.
    const std::string& text = CommentedCollection();
    int64_t games = 0;
    for (auto _ : state) {
        RecordStream stream(text.c_str());
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, false, nullptr);
        state.PauseTiming();
        games = list.Count();
        FreeAll(list);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["games"] = double(games);
}
BENCHMARK(BM_ReadSgfCommented)->Unit(benchmark::kMillisecond);

void BM_WriteSgfCollection(benchmark::State& state) {
    Core();
    const std::string& text = Collection();
    if (text.empty()) {
        state.SkipWithError("no SGF corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    // The games are read once, off the clock, and the same trees are written in every iteration,
    // so they are freed only after the loop.
    RecordStream input(text.c_str());
    ListOf<Node> list;
    ReadGames(input, list, nullptr, false, nullptr);
    int64_t written = 0;
    for (auto _ : state) {
        RecordStream out(FileStream::kTextOutput);
        for (Node* root : list) WriteGame(out, root, 0, false, true, false);
        // The stream is closed before its text is measured, and closing counts as part of the
        // writing time.
        out.Close();
        written = out.outputText.Length();
        benchmark::DoNotOptimize(written);
    }
    // Throughput is based on the bytes written, not on the size of the text that was read.
    state.SetBytesProcessed(int64_t(state.iterations()) * written);
    FreeAll(list);
}
BENCHMARK(BM_WriteSgfCollection)->Unit(benchmark::kMillisecond);

}  // namespace
