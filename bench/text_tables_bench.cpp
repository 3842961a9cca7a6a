// The costs that grow with the data: the game-information dictionary while record readers
// add player names (most of them known already), XML reading of a translation memory the
// size of a full one, and XML writing of a settings tree.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/board/hash_code.h"
#include "core/settings/string_store.h"

namespace {

// The text hash reads the key tables that the core's start-up fills.
std::vector<String8> Names(int count) {
    static const bool keys = InitHashCodeTables();
    (void)keys;
    std::vector<String8> names;
    for (int i = 0; i < count; ++i) names.emplace_back(("Player Name " + std::to_string(i * 7919)).c_str());
    return names;
}

// A translation memory of n units with two languages each.
std::string TranslationMemory(int units) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><body>\n";
    for (int id = 1; id <= units; ++id) {
        std::string n = std::to_string(id);
        text += "<tu tuid=\"" + n + "\"><tuv xml:lang=\"en\"><seg>Text number " + n +
                " &amp; more</seg></tuv><tuv xml:lang=\"de\"><seg>Text Nummer " + n + "</seg></tuv></tu>\n";
    }
    return text + "</body></tmx>\n";
}

}  // namespace

static void BM_StringStoreAddKnown(benchmark::State& state) {
    StringStore store(65536);
    std::vector<String8> names = Names(int(state.range(0)));
    for (const String8& name : names) store.Add(name);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Add(names[i]));
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_StringStoreAddKnown)->Arg(1000)->Arg(50000);

static void BM_StringStoreFillFromEmpty(benchmark::State& state) {
    std::vector<String8> names = Names(int(state.range(0)));
    for (auto _ : state) {
        StringStore store(256);  // grows by doubling on the way
        for (const String8& name : names) store.Add(name);
        benchmark::DoNotOptimize(store.Count());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StringStoreFillFromEmpty)->Arg(50000);

static void BM_XMLReadTranslationMemory(benchmark::State& state) {
    std::string tmx = TranslationMemory(int(state.range(0)));
    for (auto _ : state) {
        auto reader = XMLReader::InitFromText(tmx.c_str());
        int segments = 0;
        while (reader->NextChild("")) {
            if (!reader->IsElement("seg")) continue;
            reader->NextChild("seg");
            segments += reader->GetText().Length() > 0;
        }
        benchmark::DoNotOptimize(segments);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(tmx.size()));
}
BENCHMARK(BM_XMLReadTranslationMemory)->Arg(4000);

static void BM_XMLWriteSettingsTree(benchmark::State& state) {
    for (auto _ : state) {
        XMLFileWriter writer(FileStream::kTextOutput);
        {
            XMLElement root("settings", writer);
            for (int tab = 0; tab < state.range(0); ++tab) {
                XMLElement element("tab", writer);
                writer.WriteAttributeInt(String8("type"), tab);
                writer.WriteAttribute(String8("name"), String8("Games & \"problems\""));
                XMLElement file("file", writer);
                writer.WriteText(String8("/home/user/Go/collection <2024>.sgf"));
            }
        }
        benchmark::DoNotOptimize(writer.GetOutputString().Length());
    }
}
BENCHMARK(BM_XMLWriteSettingsTree)->Arg(1000);
