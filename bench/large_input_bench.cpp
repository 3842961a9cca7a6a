// Large and hostile inputs: reading time must grow linearly with the file. One comment of
// S bytes against S/100 comments of 100 bytes (S = 1, 8, 32 and 64 MB); a node that repeats
// AB[aa:ss]AW[aa:ss] 100,000 times (memory held against the file's size); a node with
// 100,000 variations; a node repeating its comment 100,000 times; game-information
// texts sharing a long prefix; and looking up an unknown name in a full player dictionary.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/board/hash_code.h"
#include "core/collection/player_dictionary.h"
#include "core/record/record_reader.h"
#include "core/settings/string_store.h"
#include "core/tree/node.h"
#include "record/record_core.h"

namespace {

RecordCore& Core() {
    static RecordCore core;
    // Freed memory stays in the process, for large blocks as for small ones: otherwise a
    // 64 MB text gets fresh pages from the kernel in every iteration while many small
    // texts reuse theirs, and the comparison measures page clearing, not reading.
    static bool kept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, -1);
    (void)kept;
    return core;
}

// A file in the temporary folder, written once per content and name.
std::string BenchFile(const std::string& name, const std::string& content) {
    std::string path = (std::filesystem::temp_directory_path() / ("kvbench-" + name)).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void FreeAll(ListOf<Node>& games) {
    for (Node* g : games) g->DeleteGameTree();
    games.Clear();
}

// Reads the file's games and frees them; the number of games read.
int ReadFile(const std::string& path) {
    RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
    ListOf<Node> games;
    ReadGames(stream, games, nullptr, false, nullptr);
    int count = games.Count();
    FreeAll(games);
    return count;
}

std::string OneComment(size_t bytes) {
    std::string text = "(;GM[1]FF[4]SZ[19]C[";
    text.append(bytes, 'x');
    text += "])\n";
    return text;
}

std::string ManyComments(size_t bytes) {
    std::string text = "(;GM[1]FF[4]SZ[19]";
    std::string comment = ";C[" + std::string(100, 'x') + "]";
    for (size_t i = 0; i < bytes / 100; ++i) text += comment;
    text += ")\n";
    return text;
}

void ReadBench(benchmark::State& state, const std::string& name, const std::string& content) {
    Core();
    std::string path = BenchFile(name, content);
    for (auto _ : state) benchmark::DoNotOptimize(ReadFile(path));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content.size()));
    std::remove(path.c_str());
}

void BM_ReadOneComment(benchmark::State& state) {
    size_t megabytes = size_t(state.range(0));
    ReadBench(state, "one-comment.sgf", OneComment(megabytes << 20));
}
BENCHMARK(BM_ReadOneComment)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReadManyComments(benchmark::State& state) {
    size_t megabytes = size_t(state.range(0));
    ReadBench(state, "many-comments.sgf", ManyComments(megabytes << 20));
}
BENCHMARK(BM_ReadManyComments)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

// One node repeating a full-board rectangle of each colour: every point is held once.
void BM_ReadRepeatedSetupRectangles(benchmark::State& state) {
    Core();
    std::string content = "(;GM[1]FF[4]SZ[19]";
    for (int i = 0; i < 100000; ++i) content += "AB[aa:ss]AW[aa:ss]";
    content += ")\n";
    std::string path = BenchFile("setup.sgf", content);
    double held = 0;
    for (auto _ : state) {
        size_t before = HeapInUse();
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> games;
        ReadGames(stream, games, nullptr, false, nullptr);
        held = double(HeapInUse() - before);
        state.PauseTiming();
        FreeAll(games);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = double(content.size());
    state.counters["held_bytes"] = held;
    state.counters["held_per_file_byte"] = held / double(content.size());
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadRepeatedSetupRectangles)->Unit(benchmark::kMillisecond);

void BM_ReadNodeWithManyVariations(benchmark::State& state) {
    std::string content = "(;GM[1]FF[4]SZ[19]";
    for (int i = 0; i < 100000; ++i) content += i % 2 ? "(;B[dd])" : "(;W[pp];B[dp])";
    content += ")\n";
    ReadBench(state, "variations.sgf", content);
}
BENCHMARK(BM_ReadNodeWithManyVariations)->Unit(benchmark::kMillisecond);

// One node that gives its comment 100,000 times: the pieces are joined into one text.
void BM_ReadNodeRepeatingItsComment(benchmark::State& state) {
    std::string content = "(;GM[1]FF[4]SZ[19]";
    for (int i = 0; i < 100000; ++i) content += "C[a piece of the comment]";
    content += ")\n";
    ReadBench(state, "repeated-comment.sgf", content);
}
BENCHMARK(BM_ReadNodeRepeatingItsComment)->Unit(benchmark::kMillisecond);

// Game-information texts that differ only after their first 16 bytes, as the numbered
// games of one event do: each is added once.
void BM_GameInfoTextsSharingALongPrefix(benchmark::State& state) {
    Core();
    if (!HashCodeTablesFilled()) InitHashCodeTables();
    std::vector<String8> texts;
    for (int i = 0; i < state.range(0); ++i) texts.emplace_back(("The 45th Honinbo League, game " + std::to_string(i)).c_str());
    for (auto _ : state) {
        StringStore store(65536);
        for (const String8& text : texts) benchmark::DoNotOptimize(store.Add(text));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_GameInfoTextsSharingALongPrefix)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 4,999 players (the dictionary's every slot) with name forms and spellings.
void BM_PlayerDictionaryUnknownName(benchmark::State& state) {
    Core();
    if (!HashCodeTablesFilled()) InitHashCodeTables();
    std::string text;
    for (int slot = 1; slot < PlayerDictionary::kSlotCount; ++slot) {
        std::string n = std::to_string(slot);
        text += n + "|Player " + n + "|棋士" + n + "|棋手" + n + "|棋手" + n + "|기사" + n + "|A note\n";
    }
    StringStore store(65536);
    PlayerDictionary dictionary(&store);
    dictionary.ImportText(String8(text.c_str()));
    for (int slot = 1; slot < PlayerDictionary::kSlotCount; ++slot) {
        std::string n = std::to_string(slot);
        dictionary.EntryAt(slot)->SetAlternatives(String8(("Spelling " + n + ",Other " + n).c_str()));
    }
    String8 unknown("Nobody in the dictionary");
    benchmark::DoNotOptimize(dictionary.FindIndex(unknown, true));  // builds the index
    for (auto _ : state) benchmark::DoNotOptimize(dictionary.FindIndex(unknown, true));
}
BENCHMARK(BM_PlayerDictionaryUnknownName);

}  // namespace
