/*
 * Writes a game tree as UGF, NGF, a position text or Ishi Press text, and describes in plain lines
 * what survives the trip. Each format has a writer, a Kept description with the format's losses
 * applied, and a Summary description that takes the tree nearly as it stands. Both descriptions
 * use one line layout, so they can be compared as text. Writer and Kept share the same cleaning
 * helpers, and a change to one of those reaches both. The first three formats follow the main line
 * only; Ishi Press walks the whole tree.
 */
#include "record/format_writers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/base/list.h"
#include "core/board/go_board.h"
#include "core/board/go_board_param.h"
#include "core/board/point_text.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_registry.h"
#include "core/tree/property_ids.h"

namespace format_writers {

namespace {

// ----- Reading the game -----

std::string Text(const Node* node, int id) {
    String8 text;
    // A missing property and an empty one both give an empty string, so the descriptions cannot
    // tell them apart.
    if (!node->GetText(id, text)) return std::string();
    return text.Text();
}

// Komi is counted in sixteenths of a point, so 5.5 points are 88.
int Komi(const Node* root) { return root->GetInt(kIdKM); }

std::vector<int64_t> Points(const Node* node, int id) {
    List list;
    node->GetPointList(id, list);
    std::vector<int64_t> points;
    for (int64_t p : list) points.push_back(p);
    return points;
}

std::string SgfPoint(Point p) {
    String8 text;
    AppendSgfPoint(p, 3, text);
    return text.Text();
}

std::string Coordinate(Point p, int size) {
    String8 text;
    AppendPointText(p, text, size);
    return text.Text();
}

// False for passes, resignations and other moves off the board, which the UGF functions therefore
// leave out.
bool IsBoardMove(const Node* node, int size) { return node->HasMove() && IsOnBoard(node->MovePoint(), size); }

// The nodes of the main line below the root.
std::vector<const Node*> MainLine(const Node* root) {
    // The root itself is not in the list, so callers that need its setup stones handle it
    // separately. A lone root gives an empty list.
    std::vector<const Node*> line;
    for (const Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) line.push_back(node);
    return line;
}

std::string MoveText(const Node* node) {
    std::string colour = node->Move().GetPlayer() == kWhite ? "W:" : "B:";
    Point p = node->MovePoint();
    // Both pass values give the same word, and all the special moves are sorted out before a point
    // is turned into letters.
    if (p == kPass || p == kSpecialPass) return colour + "pass";
    if (p == kResign) return colour + "resign";
    if (p == kTenuki) return colour + "tenuki";
    return colour + SgfPoint(p);
}

// ----- Texts as the formats can hold them -----

bool IsNgfWordChar(char c) { return IsWordChar(c) || uint8_t(c) >= 0x80; }

// Keeps a value from breaking a format made of lines. Characters are replaced one for one, so the
// length stays and CR LF becomes two blanks.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// Puts a blank in place of each listed character, for example a comma that would otherwise start a
// new field.
std::string Without(std::string text, const char* characters) {
    for (char& c : text)
        if (std::string(characters).find(c) != std::string::npos) c = ' ';
    return text;
}

// At most n bytes, never cutting a character.
std::string Cut(const std::string& text, size_t n) {
    if (text.size() <= n) return text;
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
    // The cut moves back past UTF-8 continuation bytes. A two-byte character cut at 1 therefore
    // gives an empty string, which callers that loop have to expect.
    return text.substr(0, n);
}

std::string TrimLeft(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && IsBlankChar(text[start])) ++start;
    return text.substr(start);
}

std::string TrimRight(std::string text) {
    while (!text.empty() && IsBlankChar(text.back())) text.pop_back();
    return text;
}

// Comments are broken into new lines when written, so they are compared with all white space taken
// out.
std::string NoWhiteSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!IsWhiteSpaceChar(c)) out += c;
    return out;
}

std::string Line(const char* key, const std::string& value) { return std::string(key) + "=" + value + "\n"; }

// Komi in points with no more digits than it needs (5.5, not 5.5000).
std::string KomiText(int sixteenths) {
    char buffer[32];
    // Four decimals hold any sixteenth exactly, since 1/16 is 0.0625. 88 prints as 5.5000 and is
    // cut to 5.5; 160 prints as 10.0000 and ends as 10, because the dot stops the loop before it
    // reaches the zeros of the whole part.
    std::snprintf(buffer, sizeof buffer, "%.4f", sixteenths / 16.0);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// ----- UGF -----

// The WINNER value for a result, empty when the format has none for it.
std::string UgfWinner(const std::string& result) {
    if (result.size() < 2 || (result[0] != 'B' && result[0] != 'W') || result[1] != '+') return std::string();
    std::string rest = Without(OneLine(result.substr(2)), ",");
    // A win by resignation is C in this format: B+R becomes B,C, while W+3.5 becomes W,3.5. Commas
    // in the rest have already become blanks, so the value keeps its two fields.
    if (rest == "R") rest = "C";
    return std::string(1, result[0]) + "," + rest;
}

std::string UgfField(const Node* root, int id) { return Without(OneLine(Text(root, id)), ","); }

// With asWritten the values pass through the same cleaning as in WriteUgf; without it they are
// taken from the tree. The order of the lines must be the same both ways, or equal games would
// compare as different.
Kept UgfLines(const Node* root, bool asWritten) {
    std::string out;
    out += "SZ=" + std::to_string(root->BoardSize()) + "\n";
    for (int id : {kIdGN, kIdPC, kIdDT, kIdRU}) out += Line("T", OneLine(Text(root, id)));
    for (int id : {kIdPB, kIdBR, kIdBT, kIdPW, kIdWR, kIdWT}) out += Line("P", asWritten ? UgfField(root, id) : Text(root, id));
    out += "HA=" + std::to_string(root->GetInt(kIdHA)) + " KM=" + std::to_string(Komi(root)) + "\n";
    std::string result = Text(root, kIdRE);
    if (asWritten) {
        std::string winner = UgfWinner(result);
        // Undoes UgfWinner: B,C turns back into B+R and W,3.5 into W+3.5. A result the format
        // cannot hold leaves the line empty.
        result = winner.empty() ? std::string() : winner.substr(0, 1) + "+" + (winner[2] == 'C' ? "R" : winner.substr(2));
    }
    out += Line("RE", result);
    out += "moves=";
    int size = root->BoardSize();
    for (const Node* node : MainLine(root))
        if (IsBoardMove(node, size)) out += MoveText(node) + " ";
    return Kept{out};
}

// ----- NGF -----

std::string NgfWord(const std::string& text) {
    std::string word;
    // A blank separates name and rank on the player line, so blanks inside a name have to go:
    // "black cat" becomes "black_cat". Bytes from 0x80 up stay, which keeps UTF-8 characters
    // whole.
    for (char c : text) word += IsNgfWordChar(c) ? c : '_';
    return word;
}

std::string NgfPlayerLine(const Node* root, int name, int rank) {
    std::string player = NgfWord(Text(root, name));
    // The dash holds the name's place; without it the rank would be the first word on the line.
    if (player.empty()) player = "-";
    std::string level = NgfWord(Text(root, rank));
    return level.empty() ? player : player + " " + level;
}

// YYYYMMDD of a date written YYYY-MM-DD, else a fixed date.
std::string NgfDate(const Node* root) {
    std::string date = Text(root, kIdDT);
    // True only if all n characters exist and are digits, so a short date fails the test and is
    // not read past its end.
    auto digits = [&](size_t from, size_t n) {
        for (size_t i = from; i < from + n; ++i)
            if (i >= date.size() || !IsDigitChar(date[i])) return false;
        return true;
    };
    // 1998-03-07 gives 19980307, and text after the day is ignored. A bare year such as 1998 falls
    // through to the fixed date.
    if (digits(0, 4) && date.size() > 9 && date[4] == '-' && digits(5, 2) && date[7] == '-' && digits(8, 2))
        return date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    return "20000101";
}

std::string NgfResult(const Node* root) {
    std::string result = OneLine(Text(root, kIdRE));
    return result.empty() ? "?" : result;
}

int NgfKomiLine(const Node* root) { return int(std::floor(Komi(root) / 16.0)); }

bool IsNgfMove(const Node* node, int size) {
    return node->HasMove() && (IsOnBoard(node->MovePoint(), size) || node->MovePoint() == kPass);
}

// ----- Position text -----

struct Position {
    // The stones on the board at the chosen moment, in ascending point order.
    std::vector<Point> black, white;
    // Up to eight moves that follow that moment, with alternating colours.
    std::vector<const Node*> next;
};

bool FindPosition(const Node* root, Position& position) {
    if (root->BoardSize() != 19) return false;
    std::vector<const Node*> line = MainLine(root);
    int moves = 0;
    for (const Node* node : line) moves += node->HasMove() ? 1 : 0;
    // The position is taken after two thirds of the moves: 90 moves give 60. The lower bound of 1
    // matters for a game of one move, where the division gives 0.
    int stop = std::max(1, moves * 2 / 3);
    GoBoardParam param;
    param.boardSize = 19;
    GoBoard board(param);
    board.allowAnyMove = true;
    // Stones are added before points are emptied, and only occupied points are emptied.
    auto setup = [&](const Node* node) {
        for (int64_t p : Points(node, kIdAB)) board.AddStone(Point(p), kBlack);
        for (int64_t p : Points(node, kIdAW)) board.AddStone(Point(p), kWhite);
        for (int64_t p : Points(node, kIdAE))
            if (board.GetColor(Point(p)) != 0) board.RemoveStone(Point(p));
    };
    // MainLine leaves the root out, so its setup stones go on the board here, before the first
    // move.
    setup(root);
    size_t index = 0;
    // The index is declared outside because the loop for the next moves carries on from where this
    // one stops. Nodes without a move are set up but do not count as played.
    for (int played = 0; index < line.size() && played < stop; ++index) {
        const Node* node = line[index];
        setup(node);
        if (!node->HasMove()) continue;
        int colour = node->Move().GetPlayer() == kWhite ? kWhite : kBlack;
        if (!board.Play(node->MovePoint(), colour)) return false;
        ++played;
    }
    for (Point p = 0; p < kPointTableSize; ++p) {
        // The table also has entries outside a 19-line board, and those must not be taken for
        // points.
        if (!IsOnBoard(p, 19)) continue;
        int colour = board.GetColor(p);
        if (colour == kBlack) position.black.push_back(p);
        if (colour == kWhite) position.white.push_back(p);
    }
    // The next moves, alternating, up to a setup node or a move that is no point.
    int colour = 0;
    for (; index < line.size() && position.next.size() < 8; ++index) {
        const Node* node = line[index];
        // A setup change in between would make the listed moves start from a different position
        // than the one written.
        if (!node->HasMove() || node->HasProperty(kIdSetupGroup)) break;
        Point p = node->MovePoint();
        if (p != kPass && !IsOnBoard(p, 19)) break;
        int mover = node->Move().GetPlayer() == kWhite ? kWhite : kBlack;
        // The text names only the colour of the first move, so the list has to end where one
        // colour plays twice running. A colour of 0 means no move has been taken yet.
        if (colour != 0 && mover == colour) break;
        colour = mover;
        position.next.push_back(node);
    }
    // A position without stones of both colours counts as not found, and both callers then return
    // an empty result.
    return !position.black.empty() && !position.white.empty();
}

char PositionLetter(int index) { return char('A' + index); }

std::string PositionItem(Point p) {
    std::string item;
    item += PositionLetter(PointColumn(p));
    // Rows are counted from the opposite edge: row 0 becomes S and row 18 becomes A.
    item += PositionLetter(18 - PointRow(p));
    return item;
}

// ----- Ishi Press -----

bool IsCommentKeyword(const std::string& word) {
    static const char* const kWords[] = {"ENDCOM", "Black", "Black:", "White", "White:", "Date:",
                                         "Komi:",  "Played", "Recorded", "Source:", "Time:"};
    // Compares the whole word without regard to case. A colon belongs to the word, which is why
    // Black and Black: are both listed.
    for (const char* keyword : kWords) {
        String8 a(word.c_str());
        if (a.EqualsNoCase(String8(keyword))) return true;
    }
    return false;
}

std::string FirstWord(const std::string& line) {
    std::string text = TrimLeft(line);
    size_t end = 0;
    while (end < text.size() && !IsBlankChar(text[end])) ++end;
    return text.substr(0, end);
}

void AppendCommentBlock(const std::string& comment, std::string& out) {
    std::string text = comment;
    for (char& c : text)
        if (IsWhiteSpaceChar(c)) c = ' ';
    // A blank comment writes no block at all, not even an empty one.
    if (NoWhiteSpace(text).empty()) return;
    out += "COM\n";
    size_t at = 0;
    while (at < text.size()) {
        std::string piece = Cut(text.substr(at), 70);
        // Cut can return nothing for a run of broken UTF-8. Taking one byte then keeps the loop
        // moving to its end.
        if (piece.empty()) piece = text.substr(at, 1);
        // A line whose first word is a keyword of the comment block would be read as one.
        if (IsCommentKeyword(FirstWord(piece))) piece = text.substr(at, 1 + (TrimLeft(piece).size() < piece.size() ? piece.size() - TrimLeft(piece).size() : 0));
        // Moves on by what was really taken. "White is ahead" is split after its first letter into
        // the lines "W" and "hite is ahead", so neither starts with a keyword; comparing without
        // white space hides the split.
        at += piece.size();
        if (!NoWhiteSpace(piece).empty()) out += piece + "\n";
    }
    out += "ENDCOM\n";
}

std::string IshiName(const std::string& text, size_t limit) {
    std::string name = OneLine(Without(text, ","));
    // A blank before a digit becomes an underscore, so "player 2" is written as "player_2". Commas
    // are already gone, because one separates name and rank on the line.
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if (IsBlankChar(name[i]) && IsDigitChar(name[i + 1])) name[i] = '_';
    // Cutting comes before trimming, so a blank left at the cut is removed too and the result
    // stays within the limit.
    return TrimRight(TrimLeft(Cut(name, limit)));
}

std::string IshiText(const std::string& text) { return TrimLeft(Cut(OneLine(text), 70)); }

void AppendPointLines(const char* keyword, const char* prefix, const std::vector<int64_t>& points, int size,
                      std::string& out) {
    // Puts ten points on a line and repeats the keyword on each: 25 points give lines of ten, ten
    // and five. An empty list writes nothing.
    for (size_t i = 0; i < points.size(); i += 10) {
        out += keyword;
        for (size_t j = i; j < points.size() && j < i + 10; ++j) {
            out += ' ';
            out += prefix;
            out += Coordinate(Point(points[j]), size);
        }
        out += "\n";
    }
}

const std::pair<int, const char*> kIshiMarks[] = {{kIdTR, "\\T@"}, {kIdSQ, "\\S@"}, {kIdMA, "\\C@"}, {kIdRG, "\\D@"}};

void AppendNodeData(const Node* node, int size, std::string& out) {
    for (int id : {kIdAB, kIdAW}) {
        std::vector<int64_t> points = Points(node, id);
        for (size_t i = 0; i < points.size(); i += 10) {
            // The colour stands once per line and not before each point, so AppendPointLines, with
            // its prefix for every point, does not fit here.
            out += id == kIdAB ? "SETUP B" : "SETUP W";
            for (size_t j = i; j < points.size() && j < i + 10; ++j) {
                out += ' ';
                out += Coordinate(Point(points[j]), size);
            }
            out += "\n";
        }
    }
    AppendPointLines("HIDE", "", Points(node, kIdAE), size, out);
    for (const auto& [id, prefix] : kIshiMarks) AppendPointLines("MARK", prefix, Points(node, id), size, out);
}

void AppendMoveLine(const Node* node, int size, std::string& out) {
    if (!node->HasMove()) {
        // A node without a move still needs a line of its own, since its setup, marks and comment
        // follow it.
        out += "DIAGRAM\n";
        return;
    }
    Point p = node->MovePoint();
    std::string where = p == kPass || p == kSpecialPass ? "pass"
                        : p == kResign                 ? "resign"
                        : p == kTenuki                 ? "tenuki"
                                                       : Coordinate(p, size);
    out += node->Move().GetPlayer() == kWhite ? "W 0 " : "B 0 ";
    out += where + "\n";
}

void AppendSortedPoints(const char* name, std::vector<int64_t> points, std::string& out) {
    if (points.empty()) return;
    // The points are sorted and repeated ones dropped, so two trees that list the same points in
    // another order give the same text. The list is a copy, and the caller's stays as it was.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    out += std::string(" ") + name + "=";
    for (int64_t p : points) out += SgfPoint(Point(p));
}

Kept IshiLines(const Node* root, bool asWritten) {
    std::string out;
    out += "SZ=" + std::to_string(root->BoardSize()) + "\n";
    auto player = [&](int id) { return asWritten ? IshiName(Text(root, id), 55) : Text(root, id); };
    auto rank = [&](int id) { return asWritten ? TrimLeft(IshiName(Text(root, id), 15)) : Text(root, id); };
    out += Line("PB", player(kIdPB)) + Line("BR", rank(kIdBR)) + Line("PW", player(kIdPW)) + Line("WR", rank(kIdWR));
    for (int id : {kIdDT, kIdPC, kIdRE}) out += Line("T", asWritten ? IshiText(Text(root, id)) : Text(root, id));
    // The writer leaves out a komi that is not positive, so a negative one is described as 0.
    out += "KM=" + std::to_string(std::max(0, Komi(root))) + "\n";
    std::string rootComment = NoWhiteSpace(Text(root, kIdGC));
    // WriteIshiPress puts the root's comment in a second block after the game comment, and the
    // description expects the two joined under GC.
    if (asWritten) rootComment += NoWhiteSpace(Text(root, kIdC));
    out += Line("GC", rootComment);
    const Node* node = root;
    int depth = 0;
    // Visits the tree in pre-order without a stack. The depth at the start of each line keeps the
    // shape: a son is one deeper, a brother has the same depth.
    while (node != nullptr) {
        out += std::to_string(depth) + " ";
        if (node->HasMove()) out += MoveText(node);
        for (int id : {kIdAB, kIdAW, kIdAE, kIdTR, kIdSQ, kIdMA, kIdRG}) {
            String8 code;
            // Asks for the version 4 codes, so the names do not depend on how the game was stored.
            AppendCodeText(Property::CodeForVersion(id, 4), code);
            AppendSortedPoints(code.Text(), Points(node, id), out);
        }
        if (node != root) out += " C=" + NoWhiteSpace(Text(node, kIdC));
        out += "\n";
        if (const Node* son = node->FirstSon()) {
            node = son;
            ++depth;
            continue;
        }
        // Climbs until a node has another brother. Stopping at the root keeps the walk inside this
        // game, even if the root has brothers of its own.
        while (node != root && node->NextBrother() == nullptr) {
            node = node->Father();
            --depth;
        }
        node = node == root ? nullptr : node->NextBrother();
    }
    return Kept{out};
}

}  // namespace

// ----- UGF -----

std::string WriteUgf(const Node* root) {
    int size = root->BoardSize();
    std::string out = "[Header]\n";
    out += Line("TITLE", OneLine(Text(root, kIdGN)));
    out += Line("PLACE", OneLine(Text(root, kIdPC)));
    out += Line("DATE", OneLine(Text(root, kIdDT)));
    out += Line("RULE", OneLine(Text(root, kIdRU)));
    out += Line("SIZE", std::to_string(size));
    out += Line("HDCP", std::to_string(root->GetInt(kIdHA)) + "," + KomiText(Komi(root)));
    std::string winner = UgfWinner(Text(root, kIdRE));
    // A result without a UGF value gets no line, which matches the empty RE in UgfKept.
    if (!winner.empty()) out += Line("WINNER", winner);
    out += Line("PLAYERB", UgfField(root, kIdPB) + "," + UgfField(root, kIdBR) + ",x," + UgfField(root, kIdBT));
    out += Line("PLAYERW", UgfField(root, kIdPW) + "," + UgfField(root, kIdWR) + ",x," + UgfField(root, kIdWT));
    out += "[Data]\n";
    int number = 0;
    for (const Node* node : MainLine(root)) {
        if (!IsBoardMove(node, size)) continue;
        Point p = node->MovePoint();
        out += char('A' + PointColumn(p));
        // Rows are counted from the opposite edge, so column 0, row 0 on 19 lines is written AS.
        out += char('A' + size - 1 - PointRow(p));
        out += node->Move().GetPlayer() == kWhite ? ",W" : ",B";
        // Counts only the moves written, so the numbers have no gaps where a pass was skipped.
        ++number;
        out += std::to_string(number) + "," + std::to_string(number) + ",0\n";
    }
    return out;
}

Kept UgfKept(const Node* root) { return UgfLines(root, true); }
Kept UgfSummary(const Node* root) { return UgfLines(root, false); }

// ----- NGF -----

std::string WriteNgf(const Node* root) {
    int size = root->BoardSize();
    std::string out = "Rated game\n";
    out += std::to_string(size) + "\n";
    out += NgfPlayerLine(root, kIdPW, kIdWR) + "\n";
    out += NgfPlayerLine(root, kIdPB, kIdBR) + "\n";
    out += "kovaldi.example\n";
    out += std::to_string(root->GetInt(kIdHA)) + "\n0\n";
    out += std::to_string(NgfKomiLine(root)) + "\n";
    out += NgfDate(root) + " [00:00]\n0\n";
    out += NgfResult(root) + "\n0\n";
    int number = 0;
    for (const Node* node : MainLine(root)) {
        if (!IsNgfMove(node, size)) continue;
        ++number;
        std::string line = "PM";
        // Two letters count the moves in base 26: move 1 is AB, move 25 AZ and move 26 BA. After
        // 675 they start again at AA.
        line += char('A' + (number / 26) % 26);
        line += char('A' + number % 26);
        line += node->Move().GetPlayer() == kWhite ? 'W' : 'B';
        Point p = node->MovePoint();
        // Board points start at the letter B, so AA is free to mean a pass. Column 0, row 0 is BB;
        // unlike in UGF, the rows are not turned round.
        std::string where = p == kPass ? "AA" : std::string{char('B' + PointColumn(p)), char('B' + PointRow(p))};
        out += line + where + where + "\n";
    }
    return out;
}

Kept NgfKept(const Node* root) {
    std::string out = "SZ=" + std::to_string(root->BoardSize()) + "\n";
    for (auto [name, rank] : {std::pair{kIdPW, kIdWR}, std::pair{kIdPB, kIdBR}}) {
        std::string player = NgfWord(Text(root, name));
        out += Line("P", player.empty() ? "-" : player) + Line("R", NgfWord(Text(root, rank)));
    }
    int k = NgfKomiLine(root);
    // The written whole points stand for half a point more: 5 gives (2 * 5 + 1) * 8 = 88, which is
    // 5.5. A komi of 6 thus comes back as 6.5, and a written 0 stays 0.
    out += "HA=" + std::to_string(root->GetInt(kIdHA)) + " KM=" + std::to_string(k == 0 ? 0 : (2 * k + 1) * 8) + "\n";
    std::string date = NgfDate(root);
    // Puts the dashes back, so a game without a full date is described with 2000-01-01.
    out += Line("DT", date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2));
    // The format's own result phrases read as results.
    std::string result = NgfResult(root);
    const std::pair<const char*, const char*> kPhrases[] = {{"Black loses on time", "W+T"},
                                                           {"Black wins by resignation", "B+R"},
                                                           {"White loses on time", "B+T"},
                                                           {"White wins by resignation", "W+R"}};
    // Only the start of the result has to match, so text after the phrase does not matter.
    for (const auto& [phrase, short_] : kPhrases)
        if (result.compare(0, std::string(phrase).size(), phrase) == 0) result = short_;
    out += Line("RE", result);
    out += "moves=";
    int size = root->BoardSize();
    for (const Node* node : MainLine(root))
        if (IsNgfMove(node, size)) out += MoveText(node) + " ";
    return Kept{out};
}

Kept NgfSummary(const Node* root) {
    std::string out = "SZ=" + std::to_string(root->BoardSize()) + "\n";
    for (auto [name, rank] : {std::pair{kIdPW, kIdWR}, std::pair{kIdPB, kIdBR}})
        out += Line("P", Text(root, name)) + Line("R", Text(root, rank));
    out += "HA=" + std::to_string(root->GetInt(kIdHA)) + " KM=" + std::to_string(Komi(root)) + "\n";
    out += Line("DT", Text(root, kIdDT));
    out += Line("RE", Text(root, kIdRE));
    out += "moves=";
    // Takes in moves NgfKept would leave out, so a resignation or tenuki in this tree shows as a
    // difference.
    for (const Node* node : MainLine(root))
        if (node->HasMove()) out += MoveText(node) + " ";
    return Kept{out};
}

// ----- Position text -----

std::string WritePositionText(const Node* root, const std::string& title) {
    Position position;
    if (!FindPosition(root, position)) return std::string();
    // The title may not hold quotes or dollar signs, and it has to stay on its line.
    std::string out = "$ P" + Without(OneLine(title), "\"$") + "\n";
    // Twenty items to a line, each line continued by a backslash.
    std::vector<std::string> items;
    for (Point p : position.black) items.push_back("A" + PositionItem(p));
    for (Point p : position.white) items.push_back("?" + PositionItem(p));
    for (size_t i = 0; i < items.size(); ++i) {
        // The backslash goes in front of items 20, 40 and so on, never after the last one: 45
        // stones give lines of 20, 20 and 5.
        if (i > 0 && i % 20 == 0) out += "\\\n";
        out += items[i];
    }
    out += "\n";
    if (!position.next.empty()) {
        // Only the first mover is named; FindPosition has made sure that the colours alternate
        // after it.
        out += position.next[0]->Move().GetPlayer() == kWhite ? "?" : "A";
        out += "+d #1:";
        for (const Node* node : position.next)
            out += node->MovePoint() == kPass ? std::string("@@") : PositionItem(node->MovePoint());
        out += ":\n";
    }
    return out;
}

Kept PositionKept(const Node* root) {
    Position position;
    if (!FindPosition(root, position)) return Kept{};
    std::string out = "AB=";
    for (Point p : position.black) out += SgfPoint(p);
    out += "\nAW=";
    for (Point p : position.white) out += SgfPoint(p);
    out += "\nmoves=";
    for (const Node* node : position.next) out += MoveText(node) + " ";
    // Stands for the TE property that PositionSummary looks for, with the value 1, on the first
    // node below the root.
    if (!position.next.empty()) out += "TE";
    return Kept{out};
}

Kept PositionSummary(const Node* root) {
    std::string out = "AB=";
    // Takes the points in the property's own order, while PositionKept lists them by ascending
    // point. The texts match only if the two orders agree.
    for (int64_t p : Points(root, kIdAB)) out += SgfPoint(Point(p));
    out += "\nAW=";
    for (int64_t p : Points(root, kIdAW)) out += SgfPoint(Point(p));
    out += "\nmoves=";
    for (const Node* node : MainLine(root)) out += MoveText(node) + " ";
    if (root->FirstSon() != nullptr && root->FirstSon()->GetInt(kIdTE) == 1) out += "TE";
    return Kept{out};
}

// ----- Ishi Press -----

bool IshiCanWrite(const Node* root) { return !root->HasMove(); }

std::string WriteIshiPress(const std::vector<Node*>& roots) {
    std::string out;
    for (const Node* root : roots) {
        // The root is written as a header with setup and marks but no move line, so a move on it
        // would be lost.
        if (!IshiCanWrite(root)) continue;
        int size = root->BoardSize();
        out += "EVENT " + IshiText(Text(root, kIdGN)) + "\n";
        out += "BOARDSIZE " + std::to_string(size) + "\n";
        out += "Black " + IshiName(Text(root, kIdPB), 55) + ", " + IshiName(Text(root, kIdBR), 15) + "\n";
        out += "White " + IshiName(Text(root, kIdPW), 55) + ", " + IshiName(Text(root, kIdWR), 15) + "\n";
        const std::pair<const char*, int> texts[] = {{"Date ", kIdDT}, {"Place ", kIdPC}, {"Result ", kIdRE}};
        for (const auto& [keyword, id] : texts) {
            std::string value = IshiText(Text(root, id));
            if (!value.empty()) out += keyword + value + "\n";
        }
        if (Komi(root) > 0) out += "Komi " + KomiText(Komi(root)) + "\n";
        AppendCommentBlock(Text(root, kIdGC), out);
        AppendCommentBlock(Text(root, kIdC), out);
        AppendNodeData(root, size, out);

        // The tree in pre-order: after the first son, each other son in a VAR block, then
        // the first son's own sons.
        struct Step {
            // kNode writes one node without its sons, kSons spreads out the sons of a node that is
            // already written, and kText writes a fixed keyword line.
            enum Kind { kSons, kNode, kText } kind;
            const Node* node;
            const char* text;
        };
        // An explicit stack takes the place of recursion, so a long game does not deepen the call
        // stack.
        std::vector<Step> steps{{Step::kSons, root, nullptr}};
        while (!steps.empty()) {
            Step step = steps.back();
            steps.pop_back();
            if (step.kind == Step::kText) {
                out += step.text;
                continue;
            }
            if (step.kind == Step::kNode) {
                AppendMoveLine(step.node, size, out);
                AppendNodeData(step.node, size, out);
                AppendCommentBlock(Text(step.node, kIdC), out);
                continue;
            }
            const Node* first = step.node->FirstSon();
            if (first == nullptr) continue;
            std::vector<Step> later;
            later.push_back({Step::kNode, first, nullptr});
            for (const Node* son = first->NextBrother(); son != nullptr; son = son->NextBrother()) {
                later.push_back({Step::kText, nullptr, "VAR\n"});
                later.push_back({Step::kNode, son, nullptr});
                later.push_back({Step::kSons, son, nullptr});
                later.push_back({Step::kText, nullptr, "ENDVAR\n"});
            }
            // If the root has sons a and b, and c follows a, the output is a, VAR, b with all
            // below it, ENDVAR, then c. The variations thus stand right after the move they
            // replace.
            later.push_back({Step::kSons, first, nullptr});
            // The steps were gathered in reading order and are pushed in reverse, because the last
            // one pushed is the first one taken.
            for (auto it = later.rbegin(); it != later.rend(); ++it) steps.push_back(*it);
        }
    }
    return out;
}

Kept IshiKept(const Node* root) { return IshiLines(root, true); }
Kept IshiSummary(const Node* root) { return IshiLines(root, false); }

}  // namespace format_writers
