#include "core/record/position_text_reader.h"

#include <vector>

#include "core/base/list.h"
#include "core/record/format_reading.h"
#include "core/tree/game_info_node.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kPositionSize = 19;

bool IsLetter(int c) { return c >= 'A' && c <= 'S'; }

// Column A is the left edge and row A the bottom row.
Point ItemPoint(int column, int row) { return MakePoint(kPositionSize - 1 - (row - 'A'), column - 'A'); }

bool IsBreak(int c) { return c == '\r' || c == '\n'; }

// One line break; a CR LF pair counts as one.
void SkipOneLineBreak(RecordStream& stream) {
    int c = stream.GetChar();
    if (!IsBreak(c)) {
        if (c >= 0) stream.UngetChar(c);
        return;
    }
    int d = stream.GetChar();
    if (d >= 0 && !(IsBreak(d) && d != c)) stream.UngetChar(d);
}

// After a "\": the run of CR, LF and "\" characters that continues a line.
void SkipContinuation(RecordStream& stream) {
    for (int c = stream.GetChar(); c >= 0; c = stream.GetChar()) {
        if (!IsBreak(c) && c != '\\') {
            stream.UngetChar(c);
            return;
        }
    }
}

// Properties read from the text are the record's own, not the user's layer. The points
// go into the list in one piece: a position holds hundreds of them.
void AddPointList(Node* root, int id, const std::vector<int>& points) {
    if (points.empty()) return;
    auto* list = static_cast<ListProperty*>(Property::New(id, 0));
    if (list == nullptr) return;
    list->Points().SetFromIntArray(points.data(), int(points.size()));
    if (!root->AddProperty(list)) delete list;
}

bool SkipTo(RecordStream& stream, int wanted) {
    for (int c = stream.GetChar(); c >= 0; c = stream.GetChar())
        if (c == wanted) return true;
    return false;
}

// The moves of one solution line after its ":", up to the next ":" or the end; false
// at a malformed pair, whose offending character is left unread.
bool ReadSolutionMoves(RecordStream& stream, List& moves) {
    for (;;) {
        int a = stream.GetChar();
        while (IsBreak(a) || a == '\\') a = stream.GetChar();
        if (a < 0 || a == ':') return true;
        if (a != '@' && !IsLetter(a)) {
            stream.UngetChar(a);
            return false;
        }
        int b = stream.GetChar();
        if (a == '@' && b == '@') {
            moves.Append(kPass);
        } else if (IsLetter(a) && IsLetter(b)) {
            moves.Append(ItemPoint(a, b));
        } else {
            if (b >= 0) stream.UngetChar(b);
            return false;
        }
    }
}

void AddSolution(Node* root, const List& moves, StoneColor first, bool correct) {
    Node* node = root;
    Node* start = nullptr;
    StoneColor color = first;
    for (int64_t p : moves) {
        node = node->AddSon(true);
        node->StoreMove(GoMove(Point(p), color));
        if (start == nullptr) start = node;
        color = Opponent(color);
    }
    if (start != nullptr) start->SetInt(correct ? kIdTE : kIdBM, 1);
}

// Solution lines up to a double quote mark, a "$" or the end of the input.
void ReadTail(RecordStream& stream, Node* root) {
    for (;;) {
        int c = stream.GetChar();
        if (c < 0) return;
        if (c == '"' || c == '$') {
            stream.UngetChar(c);
            return;
        }
        if (c != '?' && c != 'A') continue;
        int sign = stream.GetChar();
        if (sign != '+' && sign != '-') {
            if (sign >= 0) stream.UngetChar(sign);
            return;
        }
        int kind = stream.GetChar();
        if (kind != 'd' && kind != 'l') {
            if (kind >= 0) stream.UngetChar(kind);
            return;
        }
        if (!SkipTo(stream, '#') || !SkipTo(stream, ':')) return;
        List moves;
        if (!ReadSolutionMoves(stream, moves)) return;
        AddSolution(root, moves, c == '?' ? kWhite : kBlack, sign == '+');
    }
}

}  // namespace

bool IsBadPositionItem(int kind, int column, int row) {
    return !(IsLetter(column) && IsLetter(row) && (kind == 'A' || kind == '?' || kind == 'K' || kind == '['));
}

Node* ReadPositionText(RecordStream& stream) {
    int c = stream.GetChar();
    if (c != ' ') {
        if (c >= 0) stream.UngetChar(c);
        return nullptr;
    }
    c = stream.GetChar();
    if (c != 'P') {
        if (c >= 0) stream.UngetChar(c);
        return nullptr;
    }
    String8 title;
    for (; c >= 0 && !IsBreak(c); c = stream.GetChar()) title.AppendChar(char(c));
    if (c >= 0) stream.UngetChar(c);
    SkipOneLineBreak(stream);

    std::vector<int> black, white, marks, triangles;
    for (;;) {
        int kind = stream.GetChar();
        if (kind < 0 || IsBreak(kind)) break;
        if (kind == '\\') {
            SkipContinuation(stream);
            continue;
        }
        // Each character is checked as soon as it is read, so that the one that ends
        // the reading is the one left unread.
        if (IsBadPositionItem(kind, 'A', 'A')) {
            stream.UngetChar(kind);
            return nullptr;
        }
        int column = stream.GetChar();
        if (!IsLetter(column)) {
            if (column >= 0) stream.UngetChar(column);
            return nullptr;
        }
        int row = stream.GetChar();
        if (!IsLetter(row)) {
            if (row >= 0) stream.UngetChar(row);
            return nullptr;
        }
        Point p = ItemPoint(column, row);
        switch (kind) {
            case 'A': black.push_back(p); break;
            case '?': white.push_back(p); break;
            case 'K': marks.push_back(p); break;
            default:
                triangles.push_back(p);
                stream.GetChar();  // the closing bracket
                break;
        }
    }
    if (black.empty() || white.empty()) return nullptr;

    GameInfoNode* root = GameInfoNode::New();
    root->SetInt(kIdSZ, kPositionSize);
    String8 name;
    DecodeRecordText(stream, title, name);
    root->SetText(kIdN, name);
    AddPointList(root, kIdAB, black);
    AddPointList(root, kIdAW, white);
    AddPointList(root, kIdIL, marks);
    AddPointList(root, kIdTR, triangles);
    ReadTail(stream, root);
    return root;
}
