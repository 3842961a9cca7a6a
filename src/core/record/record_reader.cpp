#include "core/record/record_reader.h"

#include <atomic>
#include <string>
#include <vector>

#include "core/base/progress_dialog.h"
#include "core/base/utf_convert.h"
#include "core/record/ishi_press_reader.h"
#include "core/record/ngf_reader.h"
#include "core/record/position_text_reader.h"
#include "core/record/root_fields.h"
#include "core/record/sgf_reader.h"
#include "core/record/ugf_reader.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace {

constexpr int kScratchReserve = 5000;
constexpr int kBlockSize = FileStream::kBufferSize;

// The once-only warning about boards above 19, armed when the program starts.
std::atomic<bool> gLargeBoardWarningArmed{true};
// Armed only while a ReadGames call that arms warnings runs: records read by other work
// (a library being prepared) never warn, with or without a progress object.
std::atomic<bool> gMisplacedGameInfoWarningArmed{false};

bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Game-information properties that a record put into the first move's node belong to
// the root, when the root has none of its own and that node is its only son.
bool RootHoldsGameInfo(GameInfoNode* root) {
    for (int id : {kIdGN, kIdPW, kIdWR, kIdPB, kIdBR, kIdEV, kIdRO, kIdDT, kIdPC, kIdHA, kIdKM, kIdRE, kIdCP,
                   kIdUS, kIdRU}) {
        if (id == kIdHA || id == kIdKM) {
            if (root->GetIntField(id) != 0) return true;
            continue;
        }
        String8 text;
        if (GetRootFieldText(root, id, text) && !text.IsEmpty()) return true;
    }
    if (root->HasProperties()) {
        for (Property* p : root->Record()->m_properties)
            if (PropertyFlags(p->Id()) & kPropGameInfo) return true;
    }
    return false;
}

void MoveGameInfoToRoot(GameInfoNode* root) {
    Node* son = root->FirstSon();
    if (son == nullptr || son->NextBrother() != nullptr || !son->HasProperties()) return;
    if (RootHoldsGameInfo(root)) return;
    ListOf<Property> moved;
    for (Property* p : son->Record()->m_properties) {
        if (!(PropertyFlags(p->Id()) & kPropGameInfo)) continue;
        Property* copy = p->Clone();
        if (!root->AddProperty(copy)) delete copy;
        moved.Append(p);
    }
    if (!moved.IsEmpty()) son->RemoveProperties(moved);
}

// The tidying every game gets before it joins the list; false when it was dropped.
bool FinishGame(RecordStream& stream, Node* top) {
    GameInfoNode* root = top->AsRoot();
    if (root->GetIntField(kIdGM) != 1) {
        top->DeleteGameTree();
        return false;
    }
    if (root->GetIntField(kIdSZ) == 0) root->SetIntField(kIdSZ, 19);
    MoveGameInfoToRoot(root);
    TextEncoding defaultEncoding = TextEncoding(GetIntOption(kOptDefaultEncoding));
    String8 charset;
    GetRootFieldText(root, kIdCA, charset);
    if (charset.IsEmpty() && (defaultEncoding != kEncodingLatin1 || stream.unicodeText)) {
        CharsetForEncoding(stream.unicodeText ? kEncodingUTF8 : defaultEncoding, charset);
        SetRootFieldFromText(root, charset, kIdCA);
    }
    return true;
}

// A file that starts with a UTF-16 byte-order mark: its text as UTF-8, the mark left out.
std::string ReadUTF16AsUTF8(RecordStream& stream, bool bigEndian) {
    std::vector<UTF16> units;
    for (;;) {
        int a = stream.GetChar();
        if (a < 0) break;
        int b = stream.GetChar();
        if (b < 0) break;
        units.push_back(UTF16(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    std::string out(units.size() * 3 + 1, '\0');
    const UTF16* source = units.data();
    auto* target = reinterpret_cast<UTF8*>(out.data());
    ConvertUTF16toUTF8(&source, source + units.size(), &target, target + out.size() - 1, kLenientConversion);
    out.resize(size_t(reinterpret_cast<char*>(target) - out.data()));
    // The in-memory reader stops at a zero byte.
    for (char& c : out)
        if (c == 0) c = ' ';
    return out;
}

// The byte-order mark of a UTF-16 file: 1 little-endian, 2 big-endian, 0 none. Without
// a mark the bytes read are given back, but for a lone 0xFF or 0xFE, which no format
// reads.
int TakeUTF16Mark(RecordStream& stream) {
    if (stream.textSource != nullptr) return 0;  // a zero-terminated text holds no UTF-16
    int first = stream.GetChar();
    if (first != 0xFF && first != 0xFE) {
        if (first >= 0) stream.UngetChar(first);
        return 0;
    }
    int second = stream.GetChar();
    if (first == 0xFF && second == 0xFE) return 1;
    if (first == 0xFE && second == 0xFF) return 2;
    if (second >= 0) stream.UngetChar(second);
    return 0;
}

void ReadAllGames(RecordStream& stream, ListOf<Node>& games, String8* prefix, ProgressDialog* progress) {
    String8 scratch;
    scratch.Reserve(kScratchReserve, 0);
    String8* firstPrefix = prefix;
    for (;;) {
        bool more = ReadNextGame(stream, games, firstPrefix, scratch);
        firstPrefix = nullptr;
        if (progress != nullptr) {
            if (more) {
                ++progress->gamesDone;
                progress->StepIfDue();
            }
        }
        if (!more) break;
    }
}

}  // namespace

bool TakeLargeBoardWarning() { return gLargeBoardWarningArmed.exchange(false); }

bool TakeMisplacedGameInfoWarning() { return gMisplacedGameInfoWarningArmed.exchange(false); }

void DisarmReaderWarnings() {
    gLargeBoardWarningArmed = false;
    gMisplacedGameInfoWarningArmed = false;
}

bool ReadNextGame(RecordStream& stream, ListOf<Node>& games, String8* prefix, String8& scratch) {
    for (;;) {
        stream.formatVersion = 4;
        stream.boardSize = 19;
        stream.charset.Clear();
        stream.encoding = stream.unicodeText ? kEncodingUTF8 : TextEncoding(GetIntOption(kOptDefaultEncoding));
        scratch.Clear();

        Node* top = nullptr;
        for (;;) {
            int c = stream.GetChar();
            if (c < 0) return false;
            if (c == '(') {
                if (prefix != nullptr) *prefix = scratch;
                top = ReadSgfTree(stream, nullptr, scratch);
                if (top != nullptr) top = top->Root();
            } else if (c == '[') {
                top = ReadUgfGame(stream, scratch);
            } else if (c == '$') {
                top = ReadPositionText(stream);
            } else if (c == 'F' || c == 'O' || c == 'R') {
                top = ReadNgfGame(stream, scratch, c);
            } else if (IsAsciiLetter(c) && stream.readIshiPress) {
                stream.UngetChar(c);
                if (ProbeIshiPress(stream)) {
                    if (ReadIshiPressGames(stream, games)) return false;
                    continue;
                }
                stream.readIshiPress = false;
                c = stream.GetChar();
                if (prefix != nullptr) scratch.AppendChar(char(c));
                continue;
            } else {
                if (prefix != nullptr) scratch.AppendChar(char(c));
                continue;
            }
            if (top != nullptr) break;
        }
        if (stream.progress != nullptr && stream.progress->IsCancelled()) stream.cancelled = true;
        if (!FinishGame(stream, top)) {
            // Records of other games are dropped without a word; the next one is read.
            if (stream.cancelled) return false;
            continue;
        }
        games.Append(top);
        return !stream.cancelled;
    }
}

void ReadGames(RecordStream& stream, ListOf<Node>& games, String8* prefix, bool rearmWarnings,
               ProgressDialog* progress) {
    games.Clear();
    if (prefix != nullptr) prefix->Clear();
    if (!stream.IsOpen()) return;
    if (rearmWarnings) {
        gLargeBoardWarningArmed = true;
        gMisplacedGameInfoWarningArmed = true;
    }
    struct DisarmAtEnd {
        bool armed;
        ~DisarmAtEnd() {
            if (armed) gMisplacedGameInfoWarningArmed = false;
        }
    } disarm{rearmWarnings};
    if (progress != nullptr) {
        stream.SetProgress(progress);
    }
    int mark = TakeUTF16Mark(stream);
    if (mark == 0) {
        ReadAllGames(stream, games, prefix, progress);
        return;
    }
    std::string text = ReadUTF16AsUTF8(stream, mark == 2);
    RecordStream converted(text.c_str());
    converted.unicodeText = true;
    converted.readIshiPress = stream.readIshiPress;
    converted.progress = stream.progress;
    ReadAllGames(converted, games, prefix, progress);
    stream.cancelled = converted.cancelled;
}

Node* ReadGameAt(RecordStream& stream, int offset) {
    if (offset < 0) offset = 0;
    int skip = offset;
    if (stream.file != nullptr) {
        stream.Seek(offset - offset % kBlockSize);
        skip = offset % kBlockSize;
    }
    for (int i = 0; i < skip; ++i)
        if (stream.GetChar() < 0) break;
    ListOf<Node> games;
    String8 scratch;
    scratch.Reserve(kScratchReserve, 0);
    ReadNextGame(stream, games, nullptr, scratch);
    Node* root = games.IsEmpty() ? nullptr : games.Head();
    // An Ishi Press file gives all its games at once: only the first one is asked for.
    for (int i = 1; i < games.Count(); ++i) games.GetAt(i)->DeleteGameTree();
    if (root != nullptr && stream.cancelled) {
        root->DeleteGameTree();
        return nullptr;
    }
    return root;
}
