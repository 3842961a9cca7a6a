// libFuzzer target of the record reader: arbitrary bytes are read as records of every
// format (Ishi Press when the first byte asks for it); every game read is written and read
// again, twice. Nothing may crash or trip a sanitizer, each written text must read back as
// one game, and once a tree has been through the writer its text is a fixed point. (A crafted tree can hold what its own header rules out, such
// as moves beyond a board size given later, which the first reading of its text drops.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "record/record_core.h"

namespace {

constexpr uint8_t kAllowIshiPress = 0x01;

std::string Write(Node* root, bool compress) {
    RecordStream out(FileStream::kTextOutput);
    WriteGame(out, root, 0, compress, true, false);
    out.Close();
    return std::string(out.outputText.Text(), size_t(out.outputText.Length()));
}

void FreeAll(ListOf<Node>& games) {
    for (Node* g : games) g->DeleteGameTree();
    games.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static RecordCore core;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A first byte 0x01 is no part of the text: it allows the Ishi Press format, as the
    // file loader does for game files.
    bool ishiPress = size > 0 && data[0] == kAllowIshiPress;
    // The in-memory reader stops at a zero byte, as it does for a text.
    std::string input(reinterpret_cast<const char*>(data) + (ishiPress ? 1 : 0), size - (ishiPress ? 1 : 0));
    bool compress = (size & 1) != 0;
    RecordStream stream(input.c_str());
    stream.readIshiPress = ishiPress;
    ListOf<Node> games;
    String8 prefix;
    ReadGames(stream, games, &prefix, true, nullptr);
    for (Node* root : games) {
        std::string text = Write(root, compress);
        std::string previous;
        for (int round = 0; round < 2; ++round) {
            RecordStream again(text.c_str());
            ListOf<Node> reread;
            ReadGames(again, reread, nullptr, false, nullptr);
            if (reread.Count() != 1) __builtin_trap();
            previous = text;
            text = Write(reread.Head(), compress);
            FreeAll(reread);
        }
        if (text != previous) __builtin_trap();
    }
    FreeAll(games);
    ClearAlerts();
    return 0;
}
