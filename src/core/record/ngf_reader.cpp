#include "core/record/ngf_reader.h"

#include <initializer_list>

#include "core/record/format_reading.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

namespace {

constexpr int kMoveLineLength = 9;

bool StartsWithText(const String8& text, const char* start) {
    for (int i = 0; start[i] != 0; ++i)
        if (i >= text.Length() || text[i] != start[i]) return false;
    return true;
}

void SkipLineBreaks(RecordStream& stream) {
    while (SkipLineBreak(stream)) {
    }
}

// Line breaks, one line, the line breaks after it; false when the input ended before
// any character of a line.
bool NextLine(RecordStream& stream, String8& scratch) {
    SkipLineBreaks(stream);
    ReadNgfLine(stream, scratch);
    SkipLineBreaks(stream);
    return !scratch.IsEmpty();
}

// A word: letters, digits, "*", "+", "-" and "_", and the bytes of characters beyond
// ASCII, which would otherwise cut a name such as "José" in two.
bool ReadWord(const String8& line, int& pos, String8& word) {
    auto inWord = [](char c) { return IsWordChar(c) || uint8_t(c) >= 0x80; };
    while (pos < line.Length() && !inWord(line[pos])) ++pos;
    int start = pos;
    while (pos < line.Length() && inWord(line[pos])) ++pos;
    word.AssignChars(line.Text() + start, pos - start);
    return !word.IsEmpty();
}

// Line 3 or 4: the first word the player and the second the rank, when there are two.
void StorePlayer(Node* root, int playerId, const String8& line) {
    int pos = 0;
    String8 name, rank;
    if (ReadWord(line, pos, name) && ReadWord(line, pos, rank)) {
        root->SetText(playerId, name);
        root->SetText(Property::IdForColor(kIdBR, playerId == kIdPB ? kBlack : kWhite), rank);
        return;
    }
    root->SetText(playerId, line);
}

// YYYYMMDD at the start of the line as YYYY-MM-DD; a shorter line gives what it holds.
void StoreDate(Node* root, const String8& line) {
    String8 date;
    for (int i = 0; i < 8 && i < line.Length() && uint8_t(line[i]) < 0x80; ++i) {
        if (i == 4 || i == 6) date.AppendChar('-');
        date.AppendChar(line[i]);
    }
    root->SetText(kIdDT, date);
}

void StoreResult(Node* root, const String8& line) {
    struct Rewrite {
        const char* start;
        const char* result;
    };
    static const Rewrite kRewrites[] = {{"Black loses on time", "W+T"},
                                        {"Black wins by resignation", "B+R"},
                                        {"White loses on time", "B+T"},
                                        {"White wins by resignation", "W+R"}};
    String8 result = line;
    for (const Rewrite& rewrite : kRewrites)
        if (StartsWithText(result, rewrite.start)) result.AssignText(rewrite.result);
    root->SetText(kIdRE, result);
}

}  // namespace

bool SkipLineBreak(RecordStream& stream) {
    int c = stream.GetChar();
    if (c == '\r' || c == '\n') return true;
    if (c >= 0) stream.UngetChar(c);
    return false;
}

void ReadNgfLine(RecordStream& stream, String8& text) {
    text.Clear();
    for (;;) {
        int c = stream.GetChar();
        if (c < 0) return;
        if (c == '\r' || c == '\n') {
            stream.UngetChar(c);
            return;
        }
        text.AppendChar(char(c));
    }
}

bool IsNgfFirstLine(RecordStream& stream, String8& scratch, int firstChar) {
    ReadNgfLine(stream, scratch);
    scratch.Insert(0, String8(char(firstChar)).Text());
    for (const char* type : {"Oro2000", "Rating game", "Rated game", "Free game"})
        if (StartsWithText(scratch, type)) return true;
    return false;
}

bool ReadNgfHeaderLine(RecordStream& stream, int id, Node* root, String8& scratch) {
    if (!NextLine(stream, scratch) || id == 0) return false;
    String8 text;
    DecodeRecordText(stream, scratch, text);
    root->SetText(id, text);
    return true;
}

Node* AddNgfMove(RecordStream& stream, const String8& line, Node* node) {
    int size = stream.boardSize;
    int column = line[5] - 'B';
    int row = line[6] - 'B';
    // A letter outside B to T, or beyond the board in force, makes the move a pass.
    Point p = column >= 0 && column < size && row >= 0 && row < size ? MakePoint(row, column) : kPass;
    Node* son = node->AddSon(true);
    son->StoreMove(GoMove(p, line[4] == 'B' ? kBlack : kWhite));
    return son;
}

void ReadNgfMoves(RecordStream& stream, Node* root, String8& scratch) {
    Node* node = root;
    while (NextLine(stream, scratch) && StartsWithText(scratch, "PM")) {
        if (scratch.Length() == kMoveLineLength) node = AddNgfMove(stream, scratch, node);
    }
}

Node* ReadNgfGame(RecordStream& stream, String8& scratch, int firstChar) {
    if (!IsNgfFirstLine(stream, scratch, firstChar)) return nullptr;
    GameInfoNode* root = GameInfoNode::New();
    String8 text;

    if (NextLine(stream, scratch)) {
        int size = ClampRecordBoardSize(scratch.ToInt());
        root->SetInt(kIdSZ, size);
        stream.boardSize = size;
    }
    for (int id : {kIdPW, kIdPB}) {
        if (!NextLine(stream, scratch)) break;
        DecodeRecordText(stream, scratch, text);
        StorePlayer(root, id, text);
    }
    ReadNgfHeaderLine(stream, kIdSO, root, scratch);
    if (NextLine(stream, scratch)) {
        int handicap = scratch.ToInt();
        if (handicap != 0) {
            root->SetInt(kIdHA, handicap);
            root->SetHandicapStones(stream.boardSize, handicap);
        }
    }
    ReadNgfHeaderLine(stream, 0, root, scratch);
    if (NextLine(stream, scratch)) {
        int komi = scratch.ToInt();
        if (komi != 0) root->SetInt(kIdKM, ScaledToInt(komi + 0.5, 16));
    }
    if (NextLine(stream, scratch)) {
        DecodeRecordText(stream, scratch, text);
        StoreDate(root, text);
    }
    ReadNgfHeaderLine(stream, 0, root, scratch);
    if (NextLine(stream, scratch)) {
        DecodeRecordText(stream, scratch, text);
        StoreResult(root, text);
    }
    ReadNgfHeaderLine(stream, 0, root, scratch);

    ReadNgfMoves(stream, root, scratch);
    while (stream.GetChar() >= 0) {
    }
    return root;
}
