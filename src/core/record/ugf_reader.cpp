/*
 * Reads a game made of a header section with "key=value" lines and a "[Data]" section with one
 * move per line, and builds a tree with a single line of play. ReadUgfGame starts just after the
 * "[" of the header's name and leads through header and data. Header lines set the root's fields,
 * but also stream.encoding and stream.boardSize, on which later texts and moves depend, so the
 * lines must be applied in file order. The scratch text carries the line that ended the header on
 * to the search for the data.
 */
#include "core/record/ugf_reader.h"

#include "core/record/format_reading.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

namespace {

constexpr TextEncoding kMacJapanese = 1;
constexpr int kMaxFields = 4;

// Upper-case ASCII letters compared with the start of the text, ignoring its case.
bool StartsWithNoCase(const String8& text, const char* start) {
    // Only the text is raised to upper case, so `start` must be given in capitals.
    int i = 0;
    for (; start[i] != 0; ++i)
        if (i >= text.Length() || ToUpperChar(text[i]) != start[i]) return false;
    return true;
}

// The value split at commas into at most four fields; a fourth comma ends the splitting
// and what follows it is dropped.
int SplitFields(const String8& value, String8 (&fields)[kMaxFields]) {
    // The pass at i == Length() closes the last field, so an empty value gives one empty field.
    // "A,5d,,x,y" gives "A", "5d", "" and "x".
    int count = 0;
    int start = 0;
    for (int i = 0; i <= value.Length() && count < kMaxFields; ++i) {
        if (i == value.Length() || value[i] == ',') {
            fields[count++].AssignChars(value.Text() + start, i - start);
            start = i + 1;
        }
    }
    // Unused fields are emptied so that callers can read all four without looking at the count.
    for (int i = count; i < kMaxFields; ++i) fields[i].Clear();
    return count;
}

bool IsPointLetter(char c) { return c >= 'A' && c <= 'S'; }

// Appends the characters up to CR, LF or the end of the input; false at the end.
bool AppendRestOfLine(RecordStream& stream, String8& text) {
    for (;;) {
        int c = stream.GetChar();
        if (c < 0) return false;
        if (c == '\r' || c == '\n') return true;
        text.AppendChar(char(c));
    }
}

}  // namespace

bool ReadTextLine(RecordStream& stream, String8& text) {
    text.Clear();
    // A last line without a line break still counts; false means that the input ended with nothing
    // read.
    return AppendRestOfLine(stream, text) || !text.IsEmpty();
}

void ApplyUgfHeader(RecordStream& stream, const String8& key, const String8& value, GameInfoNode* root) {
    // Keys are compared in capitals, so the caller raises them first.
    String8 fields[kMaxFields];
    SplitFields(value, fields);
    auto is = [&key](const char* name) { return key.EqualsText(name); };
    if (is("LANG")) {
        // A text converted from UTF-16 before reading stays UTF-8 whatever the record says.
        if (!stream.unicodeText) stream.encoding = value.EqualsText("SJIS") ? kEncodingShiftJIS : kMacJapanese;
    } else if (is("TITLE")) {
        root->SetText(kIdGN, value);
    } else if (is("PLACE")) {
        root->SetText(kIdPC, value);
    } else if (is("DATE")) {
        root->SetText(kIdDT, value);
    } else if (is("RULE")) {
        root->SetText(kIdRU, value);
    } else if (is("SIZE")) {
        int size = ClampRecordBoardSize(fields[0].ToInt());
        root->SetInt(kIdSZ, size);
        // The clamped size goes to the stream too, where AddUgfMove takes it to turn rows and test
        // letters.
        stream.boardSize = size;
    } else if (is("HDCP")) {
        int handicap = fields[0].ToInt();
        if (handicap != 0) root->SetInt(kIdHA, handicap);
        // Komi is kept in sixteenths: 6.5 becomes 104. A zero komi or handicap sets nothing.
        int komi = ScaledToInt(fields[1].ToReal(), 16);
        if (komi != 0) root->SetInt(kIdKM, komi);
    } else if (is("WINNER")) {
        // "B,C" becomes "B+R" and "W,3.5" becomes "W+3.5"; any other first letter leaves the
        // result unset.
        String8 result;
        if (fields[0][0] == 'W') {
            result.AssignText("W+");
        } else if (fields[0][0] == 'B') {
            result.AssignText("B+");
        } else {
            return;
        }
        if (fields[1][0] == 'C') {
            result.AppendChar('R');
        } else {
            result.Append(fields[1]);
        }
        root->SetText(kIdRE, result);
    } else if (is("COMMENT")) {
        root->SetText(kIdGC, value);
    } else if (is("PLAYERB") || is("PLAYERW")) {
        bool black = is("PLAYERB");
        root->SetText(black ? kIdPB : kIdPW, fields[0]);
        root->SetText(black ? kIdBR : kIdWR, fields[1]);
        root->SetText(black ? kIdBT : kIdWT, fields[3]);
    } else if (is("WRITER")) {
        root->SetText(kIdAP, value);
    } else if (is("COPYRIGHT")) {
        root->SetText(kIdCP, value);
    }
}

bool ReadUgfHeaderLine(RecordStream& stream, GameInfoNode* root, String8& scratch) {
    bool more = ReadTextLine(stream, scratch);
    if (!more) return false;
    // The section line stays in scratch, where ReadUgfGame tests it for "[DATA]".
    if (scratch[0] == '[') return false;
    int equals = scratch.FindChar('=');
    // A line without "=" or without a key is skipped and reading goes on; this also covers empty
    // lines.
    if (equals <= 0) return true;
    String8 key;
    key.AssignChars(scratch.Text(), equals);
    key.ToUpper();
    String8 raw;
    raw.AssignChars(scratch.Text() + equals + 1, scratch.Length() - equals - 1);
    String8 value;
    // Decoded with the encoding in force at this line, so LANG affects only the values below it.
    DecodeRecordText(stream, raw, value);
    ApplyUgfHeader(stream, key, value, root);
    return true;
}

Node* AddUgfMove(RecordStream& stream, const String8& line, Node* node) {
    String8 fields[kMaxFields];
    SplitFields(line, fields);
    const String8& where = fields[0];
    // Lines that hold no move answer the same node, so the next move is added below it.
    if (where.Length() < 2 || !IsPointLetter(where[0]) || !IsPointLetter(where[1])) return node;
    int size = stream.boardSize;
    // Columns count from the left and rows from the top, while MakePoint gets the row turned
    // round: "DC" on 19 lines is column 3, row 2 and gives MakePoint(16, 3). On 9 lines "KC" has
    // column 10 and is a pass.
    int column = where[0] - 'A';
    int row = where[1] - 'A';
    // Letters beyond a smaller board name no point of it: such a move is a pass.
    Point p = column < size && row < size ? MakePoint(size - 1 - row, column) : kPass;
    StoneColor color = fields[1][0] == 'W' ? kWhite : kBlack;
    Node* son = node->AddSon(true);
    son->StoreMove(GoMove(p, color));
    return son;
}

void ReadUgfData(RecordStream& stream, Node* node, String8& scratch) {
    for (;;) {
        // The section line that ends the data is left to the dispatch, which reads the
        // next game from a "[Header]" there.
        int c = stream.GetChar();
        if (c < 0) return;
        if (c == '[') {
            stream.UngetChar(c);
            return;
        }
        scratch.Clear();
        // The character read for the "[" test belongs to the line and is put in front of the rest.
        // A line break here means an empty line, which adds no move.
        if (c != '\r' && c != '\n') {
            scratch.AppendChar(char(c));
            AppendRestOfLine(stream, scratch);
        }
        node = AddUgfMove(stream, scratch, node);
    }
}

Node* ReadUgfGame(RecordStream& stream, String8& scratch) {
    String8 name;
    int c = stream.GetChar();
    while (c >= 0 && c != ']' && c != '\r' && c != '\n') {
        name.AppendChar(char(c));
        c = stream.GetChar();
    }
    // A name cut off by a line break or the end of the input is refused before a root is made.
    if (c != ']' || !StartsWithNoCase(name, "HEADER")) return nullptr;

    GameInfoNode* root = GameInfoNode::New();
    scratch.Clear();
    while (ReadUgfHeaderLine(stream, root, scratch)) {
    }
    // Passes over other sections. Without a data section the root is answered with its header
    // alone.
    while (!StartsWithNoCase(scratch, "[DATA]")) {
        if (!ReadTextLine(stream, scratch)) return root;
    }
    ReadUgfData(stream, root, scratch);
    return root;
}
