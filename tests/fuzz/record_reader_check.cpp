// The record reader, through a real file as the file store opens one, so that zero bytes,
// UTF-16 with a byte-order mark and the data header line are all reached: every game read
// is written and read again, twice; each written text must read back as one game, and
// once a tree has been through the writer its text is a fixed point. (A crafted tree can
// hold what its own header rules out, such as moves beyond a board size given later,
// which the first reading of its text drops.) Then single games are read at several byte
// offsets, as the move-list files do, from one stream, and written; the first of them
// must pass the same test. A first byte 0x01 is no part of the file: it allows the Ishi
// Press format, as the file loader does for game files.
#include <algorithm>
#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr char kAllowIshiPress = 0x01;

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

std::string CheckGame(Node* root, bool compress) {
    std::string text = Write(root, compress);
    std::string previous;
    for (int round = 0; round < 2; ++round) {
        RecordStream again(text.c_str());
        ListOf<Node> reread;
        ReadGames(again, reread, nullptr, false, nullptr);
        if (reread.Count() != 1) {
            std::string failure = Describe("a written game does not read back as one game", text);
            FreeAll(reread);
            return failure;
        }
        previous = text;
        text = Write(reread.Head(), compress);
        FreeAll(reread);
    }
    if (text != previous) return Describe("the written text changes when read and written again", previous);
    return {};
}

// Where single games are read: the start, the first few places where a game can begin,
// the middle, just past the first 32 KB block, the last byte and beyond the end.
std::vector<int> Offsets(std::string_view input) {
    std::vector<int> offsets = {0};
    int found = 0;
    for (size_t i = 0; i < input.size() && found < 3; ++i) {
        char c = input[i];
        if (c == '(' || c == '[' || c == '$' || c == 'F' || c == 'O' || c == 'R') {
            offsets.push_back(int(i));
            ++found;
        }
    }
    int size = int(input.size());
    offsets.push_back(size / 2);
    if (size > FileStream::kBufferSize) offsets.push_back(FileStream::kBufferSize + (size - FileStream::kBufferSize) / 2);
    offsets.push_back(size > 0 ? size - 1 : 0);
    offsets.push_back(size + 10);
    // Backwards once: a seek must also work towards the start of the file.
    offsets.push_back(1);
    return offsets;
}

}  // namespace

std::string CheckRecordReader(std::string_view input) {
    EnsureFuzzCore();
    bool compress = (input.size() & 1) != 0;
    bool ishiPress = !input.empty() && input[0] == kAllowIshiPress;
    if (ishiPress) input.remove_prefix(1);
    String8 path(FuzzFile("record.sgf", input).c_str());
    std::string failure;
    {
        RecordStream stream(path, FileStream::kModeRead, ishiPress);
        ListOf<Node> games;
        String8 prefix;
        ReadGames(stream, games, &prefix, true, nullptr);
        for (Node* root : games) {
            failure = CheckGame(root, compress);
            if (!failure.empty()) break;
        }
        FreeAll(games);
    }
    if (failure.empty()) {
        RecordStream stream(path, FileStream::kModeRead, ishiPress);
        // The games read whole above went through the writer already: these are only
        // written, and the first one checked as a whole.
        bool checked = false;
        for (int offset : Offsets(input)) {
            Node* root = ReadGameAt(stream, offset);
            if (root == nullptr) continue;
            if (!checked) {
                failure = CheckGame(root, compress);
                checked = true;
            } else {
                Write(root, compress);
            }
            root->DeleteGameTree();
            if (!failure.empty()) {
                failure += " (read at offset " + std::to_string(offset) + ")";
                break;
            }
        }
    }
    ClearAlerts();
    return failure;
}
