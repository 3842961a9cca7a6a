/*
 * Reads line-based game records, in which the first word of a line is a keyword, into game trees.
 * DoRead fetches one line at a time, HandleLine looks the keyword up in a table, and Run calls the
 * handler of that table entry, which reads the remaining words from the shared line position. The
 * handlers work on a current node, which moves, diagrams, variations and new events replace. Open
 * comment and user blocks change how the following lines are taken. The first error status stops
 * the reading, but games built up to then stay in the caller's list.
 */
#include "core/record/ishi_press_reader.h"

#include <exception>

#include "core/base/list.h"
#include "core/base/progress_dialog.h"
#include "core/board/point_text.h"
#include "core/record/format_reading.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/property_values.h"
#include "core/tree/text_list_property.h"

namespace {

constexpr int kReadErrorText = 512;
// Entries of the keyword table that the line handling looks for by name.
constexpr int kEndCommentEntry = 1;
// These constants are row positions in kKeywords, so ENDCOM and ENDUSER must keep rows 1 and 2
// when the table changes.
constexpr int kEndUserEntry = 2;

using R = IshiPressReader;

bool IsBlank(char c) { return IsBlankChar(c); }

// The whole word has to match, in any case: "com" equals "COM", but "COMB" does not.
bool EqualsNoCase(const String8& word, const char* text) {
    int i = 0;
    for (; text[i] != 0; ++i)
        if (i >= word.Length() || ToUpperChar(word[i]) != ToUpperChar(text[i])) return false;
    return i == word.Length();
}

// The point list property of the node for the id, created when missing.
ListProperty* HeldList(Node* node, int id) {
    if (auto* held = dynamic_cast<ListProperty*>(node->FindPropertyIfFull(id))) return held;
    auto* list = dynamic_cast<ListProperty*>(Property::New(id, 0));
    if (list == nullptr) return nullptr;
    // The node may refuse the property; it is then deleted here and the caller gets null, so the
    // point is dropped.
    if (!node->AddProperty(list)) {
        delete list;
        return nullptr;
    }
    return list;
}

void AddPointOnce(Node* node, int id, Point p) {
    if (ListProperty* list = HeldList(node, id)) {
        if (!list->Points().Contains(p)) list->Points().Append(p);
    }
}

}  // namespace

// Each row holds the word, the mode, whether the value is an integer, the property id and the
// handler. Mode 0 words count on ordinary lines and mode 1 words inside a comment block, so the
// same word can have two meanings: "Black" is a player's name outside a comment and a result
// inside one. Row 0 is a placeholder, because FindKeyword answers 0 for no match.
const IshiPressReader::Keyword IshiPressReader::kKeywords[kKeywordCount] = {
    {"", 0, false, 0, R::kNoHandler},
    {"ENDCOM", 1, false, kIdC, R::kEndComment},
    {"ENDUSER", 0, false, 0, R::kEndUser},
    {"Analysis", 0, false, kIdAN, R::kText},
    {"B", 0, false, kIdB, R::kMove},
    {"Black", 0, false, kIdPB, R::kText},
    {"Black", 1, false, kIdRE, R::kText},
    {"Black:", 1, false, kIdPB, R::kText},
    {"BOARDSIZE", 0, true, kIdSZ, R::kBoardSize},
    {"COM", 0, false, kIdC, R::kComment},
    {"Date", 0, false, kIdDT, R::kText},
    {"Date:", 1, false, kIdDT, R::kText},
    {"DIAGRAM", 0, false, 0, R::kDiagram},
    {"ENDVAR", 0, false, 0, R::kEndVariation},
    {"EVENT", 0, false, 0, R::kEvent},
    {"Handicap", 0, true, kIdHA, R::kText},
    {"HIDE", 0, false, kIdAE, R::kHide},
    {"Komi", 0, false, kIdKM, R::kText},
    {"Komi:", 1, false, kIdKM, R::kText},
    {"MARK", 0, false, kIdTR, R::kMark},
    {"Place", 0, false, kIdPC, R::kText},
    {"Played", 1, false, kIdDT, R::kText},
    {"Remark", 0, false, 0, R::kRemark},
    {"Recorded", 1, false, kIdUS, R::kText},
    {"Recorder", 0, false, kIdUS, R::kText},
    {"Result", 0, false, kIdRE, R::kText},
    {"Rules", 0, false, kIdRU, R::kText},
    {"SETUP", 0, false, 0, R::kSetup},
    {"Source", 0, false, kIdSO, R::kText},
    {"Source:", 1, false, kIdSO, R::kText},
    {"Timelimit", 0, false, kIdOT, R::kText},
    {"Time:", 1, false, kIdOT, R::kText},
    {"USER", 0, false, 0, R::kUser},
    {"VAR", 0, false, 0, R::kVariation},
    {"W", 0, false, kIdW, R::kMove},
    {"White", 0, false, kIdPW, R::kText},
    {"White", 1, false, kIdRE, R::kText},
    {"White:", 1, false, kIdPW, R::kText},
};

IshiPressReader::IshiPressReader(ProgressDialog* progress) : m_progress(progress) {}

IshiPressReader::~IshiPressReader() = default;

// ----- Lines and words -----

bool IshiPressReader::ReadLine() {
    m_position = 0;
    int c = m_stream->GetChar();
    while (c >= 0 && IsBlank(char(c))) c = m_stream->GetChar();
    // Only the end of the stream gives false. An empty line is still a line, which HandleLine
    // needs to see paragraph breaks in comments.
    if (c < 0) {
        m_line.Clear();
        return false;
    }
    char line[kLineLength];
    int length = 0;
    while (c >= 0 && c != '\r' && c != '\n') {
        // Characters beyond the buffer are read but dropped, so an overlong line is cut and its
        // tail is not taken for a line of its own.
        if (length < kLineLength) line[length++] = char(c);
        c = m_stream->GetChar();
    }
    m_line.AssignChars(line, length);
    // A CR LF pair ends one line: taken as two, every line of a comment block would be
    // followed by an empty line, which starts a new paragraph.
    if (c == '\r') {
        int d = m_stream->GetChar();
        // After a lone CR the character belongs to the next line and goes back to the stream.
        if (d >= 0 && d != '\n') m_stream->UngetChar(d);
    }
    return true;
}

void IshiPressReader::SkipBlanks() {
    while (m_position < m_line.Length() && IsBlank(m_line[m_position])) ++m_position;
}

bool IshiPressReader::ReadWord(String8& word) {
    SkipBlanks();
    int start = m_position;
    while (m_position < m_line.Length() && !IsBlank(m_line[m_position])) ++m_position;
    word.AssignChars(m_line.Text() + start, m_position - start);
    return !word.IsEmpty();
}

Point IshiPressReader::ReadCoordinate(const String8& word) const {
    if (word.IsEmpty()) return kNullPoint;
    String8 text = word;
    // Only the first character, the column letter, is raised to upper case, on a copy that leaves
    // the caller's word as it was.
    text.SetCharAt(0, ToUpperChar(text[0]));
    int pos = 0;
    return ParsePoint(text, m_boardSize, &pos, true, false);
}

int IshiPressReader::FindKeyword(const String8& word, int mode) const {
    if (word.IsEmpty()) return 0;
    char first = ToUpperChar(word[0]);
    for (int entry = kKeywordCount - 1; entry > 0; --entry) {
        const Keyword& keyword = kKeywords[entry];
        if (keyword.mode != mode || ToUpperChar(keyword.text[0]) != first) continue;
        if (EqualsNoCase(word, keyword.text)) return entry;
    }
    return 0;
}

// ----- Nodes and properties -----

Node* IshiPressReader::CurrentOrNewRoot() {
    // A root is made only when something needs one, so a record without an EVENT line still gets
    // its game. The new root takes over the board size known so far.
    if (m_current != nullptr) return m_current;
    GameInfoNode* root = GameInfoNode::New();
    root->SetInt(kIdSZ, m_boardSize);
    m_games->Append(root);
    ++m_created;
    m_current = root;
    return root;
}

Node* IshiPressReader::TargetFor(int id) {
    Node* node = CurrentOrNewRoot();
    // Game information met after the first move belongs to the game all the same; a
    // move's node refuses it.
    if (GameInfoNode::IsHeaderIdOfRoot(id) || (PropertyFlags(id) & (kPropGameInfo | kPropRootOnly)) != 0)
        return node->Root();
    return node;
}

void IshiPressReader::StoreText(Node* node, int id, const String8& raw, bool replace) {
    if (raw.IsEmpty()) return;
    // Without replace the first value stays, so a later line cannot overwrite game information
    // already set. An empty text never clears a value.
    if (!replace && node->HasProperty(id)) return;
    String8 text;
    DecodeRecordText(*m_stream, raw, text);
    node->SetText(id, text);
}

void IshiPressReader::SetStatus(Status status) {
    // The first error is kept; later ones do not hide it.
    if (m_status == kOk) m_status = status;
}

// ----- Reading -----

bool IshiPressReader::IsIshiPressText(RecordStream& stream) {
    // The probe reads from the stream itself, so the position is marked here and restored whether
    // or not a keyword is found. Only the first line is judged, by the keywords of ordinary lines.
    FileStream::ReadMark mark = stream.Mark();
    m_stream = &stream;
    bool found = false;
    if (ReadLine()) {
        String8 word;
        ReadWord(word);
        found = FindKeyword(word, 0) != 0;
    }
    stream.Restore(mark);
    return found;
}

bool IshiPressReader::ReadGames(RecordStream& stream, ListOf<Node>& games) {
    m_stream = &stream;
    m_games = &games;
    // All reading state is reset here, so that an earlier call, or a probe with the same reader,
    // leaves nothing behind.
    m_commentMode = false;
    m_userMode = false;
    m_boardSize = 19;
    m_variations.Clear();
    m_current = nullptr;
    m_status = kOk;
    m_created = 0;
    m_comment.Clear();
    DoRead();
    if (m_status != kOk && m_progress != nullptr) {
        String8 message = stream.path;
        message.Append("\n\n");
        message.Append(GetLangText(kReadErrorText));
        PostAlertText(message, 1, true);
    }
    // The answer depends on the games created and not on the status: a record that breaks off with
    // an error still counts as read when it gave at least one game.
    return m_created > 0;
}

int IshiPressReader::DoRead() {
    int lines = 0;
    try {
        while (ReadLine()) {
            ++lines;
            HandleLine();
            if (m_status != kOk) break;
        }
    } catch (...) {
        ReportError(0, "IshiPressReader::DoRead", __FILE__, __LINE__);
        m_status = kException;
    }
    // Blocks left open show only at the end of the input. They are checked only when nothing
    // failed before, since a reading that was cut short may leave blocks open for that reason
    // alone.
    if (m_status == kOk) {
        if (m_commentMode) {
            m_status = kCommentNotClosed;
        } else if (m_userMode) {
            m_status = kUserNotClosed;
        } else if (!m_variations.IsEmpty()) {
            m_status = kVariationNotClosed;
        }
    }
    return lines;
}

void IshiPressReader::HandleLine() {
    String8 word;
    ReadWord(word);
    if (m_commentMode) {
        int entry = FindKeyword(word, 1);
        bool atRoot = m_current == nullptr || m_current->IsRoot();
        // Inside a comment, words such as "Black" or "Date:" are taken as game information only
        // while the current node is a root or there is none yet. After that they are ordinary
        // prose, and only ENDCOM still acts.
        if (entry != 0 && (atRoot || entry == kEndCommentEntry)) {
            Run(entry);
            return;
        }
        if (m_line.IsEmpty()) {
            // Text lines are joined by blanks and an empty line becomes one line break, however
            // many follow each other: the lines "a", "b", "", "" build "a b" and a single break.
            if (!m_comment.IsEmpty() && m_comment.LastChar() != '\n') m_comment.AppendChar('\n');
            return;
        }
        if (!m_comment.IsEmpty()) m_comment.AppendChar(' ');
        m_comment.Append(m_line);
        return;
    }
    int entry = FindKeyword(word, 0);
    if (entry == 0) return;
    // A user block is skipped as a whole, including any COM or move lines in it, until ENDUSER.
    if (m_userMode && entry != kEndUserEntry) return;
    Run(entry);
}

// ----- Handlers -----

void IshiPressReader::Run(int entry) {
    // The handler gets the table row, not just the call, because one handler serves several
    // keywords and takes the property id from the row.
    switch (kKeywords[entry].handler) {
        case kNoHandler: break;
        case kEndComment: OnEndComment(entry); break;
        case kEndUser: OnEndUser(entry); break;
        case kText: OnText(entry); break;
        case kMove: OnMove(entry); break;
        case kBoardSize: OnBoardSize(entry); break;
        case kComment: OnComment(entry); break;
        case kDiagram: OnDiagram(entry); break;
        case kEndVariation: OnEndVariation(entry); break;
        case kEvent: OnEvent(entry); break;
        case kHide: OnHide(entry); break;
        case kMark: OnMark(entry); break;
        case kRemark: OnRemark(entry); break;
        case kSetup: OnSetup(entry); break;
        case kUser: OnUser(entry); break;
        case kVariation: OnVariation(entry); break;
    }
}

void IshiPressReader::OnEndComment(int) {
    if (!m_commentMode) {
        SetStatus(kEndCommentOutside);
        return;
    }
    m_commentMode = false;
    if (m_comment.IsEmpty()) return;
    Node* node = CurrentOrNewRoot();
    // A comment at the root is stored as the game's comment, not under the id in the table row.
    int id = node->IsRoot() ? kIdGC : kIdC;
    String8 text;
    DecodeRecordText(*m_stream, m_comment, text);
    // A second block on the same node adds to the first instead of replacing it.
    String8 held;
    if (node->GetText(id, held) && !held.IsEmpty()) {
        held.AppendChar('\n');
        held.Append(text);
        text = held;
    }
    node->SetText(id, text);
    m_comment.Clear();
}

void IshiPressReader::OnEndUser(int) {
    if (!m_userMode) {
        SetStatus(kEndUserOutside);
        return;
    }
    m_userMode = false;
}

void IshiPressReader::OnText(int entry) {
    const Keyword& keyword = kKeywords[entry];
    int id = keyword.id;
    Node* node = TargetFor(id);
    String8 word;
    if (keyword.intValue) {
        int value = 0;
        int pos = 0;
        // A value that does not begin with a digit is ignored and the property stays as it was.
        if (ReadWord(word) && IsDigitChar(word[0]) && word.ReadInt(pos, value)) node->SetInt(id, value);
        return;
    }
    if (id == kIdKM) {
        double komi = 0;
        int pos = 0;
        if (!ReadWord(word) || !IsDigitChar(word[0]) || !word.ReadReal(pos, komi)) return;
        // A fraction may follow as a word of its own: "5 1/2" gives 5.5, which is kept in
        // sixteenths as 88. A komi of 0 is not stored.
        if (ReadWord(word) && EqualsNoCase(word, "1/2")) komi += 0.5;
        int sixteenths = ScaledToInt(komi, 16);
        if (sixteenths != 0) node->SetInt(kIdKM, sixteenths);
        return;
    }
    String8 rest;
    if (m_commentMode && id == kIdUS) {
        // The word after "Recorded" is dropped: "Recorded by the club" stores "the club".
        ReadWord(word);
        SkipBlanks();
        rest.AssignChars(m_line.Text() + m_position, m_line.Length() - m_position);
        StoreText(node, id, rest, false);
        return;
    }
    if (m_commentMode && id == kIdRE) {
        // The keyword is part of the result here, so the whole line is stored: "White wins by 3"
        // and not "wins by 3".
        StoreText(node, id, m_line, false);
        return;
    }
    SkipBlanks();
    if (id == kIdPB || id == kIdPW) {
        // The name runs up to a comma, or up to a blank followed by a digit.
        int start = m_position;
        // What follows the name is the rank: "Name 4d" and "Name, 4d" both give the name "Name"
        // and the rank "4d". Unlike the other texts, both replace a value set before.
        int end = start;
        while (end < m_line.Length() && m_line[end] != ',' &&
               !(IsBlank(m_line[end]) && end + 1 < m_line.Length() && IsDigitChar(m_line[end + 1])))
            ++end;
        String8 name;
        name.AssignChars(m_line.Text() + start, end - start);
        name.TrimRight();
        StoreText(node, id, name, true);
        m_position = end;
        if (m_position < m_line.Length() && m_line[m_position] == ',') ++m_position;
        SkipBlanks();
        rest.AssignChars(m_line.Text() + m_position, m_line.Length() - m_position);
        StoreText(node, Property::IdForColor(kIdBR, id == kIdPB ? kBlack : kWhite), rest, true);
        return;
    }
    rest.AssignChars(m_line.Text() + m_position, m_line.Length() - m_position);
    StoreText(node, id, rest, false);
}

void IshiPressReader::OnMove(int entry) {
    String8 number, where;
    // The move number is read only to get past it; moves follow each other in the order of their
    // lines.
    ReadWord(number);
    ReadWord(where);
    Point p = ReadCoordinate(where);
    if (p == kNullPoint) {
        SetStatus(kBadMove);
        return;
    }
    Node* son = CurrentOrNewRoot()->AddSon(true);
    son->StoreMove(GoMove(p, kKeywords[entry].id == kIdB ? kBlack : kWhite));
    m_current = son;
}

void IshiPressReader::OnBoardSize(int) {
    String8 word;
    int value = 0;
    int pos = 0;
    if (!ReadWord(word) || !IsDigitChar(word[0]) || !word.ReadInt(pos, value)) return;
    // Points are kept in tables of the largest board: a larger size would overrun them.
    m_boardSize = ClampRecordBoardSize(value);
    // The size belongs to the root even when the current node is deeper in the tree, and
    // m_boardSize is used for the coordinates read from here on.
    CurrentOrNewRoot()->Root()->SetInt(kIdSZ, m_boardSize);
}

void IshiPressReader::OnComment(int) {
    if (m_commentMode) {
        SetStatus(kCommentNotClosed);
        return;
    }
    m_commentMode = true;
    m_comment.Clear();
}

// A diagram opens a node without a move, and what follows is attached to it.
void IshiPressReader::OnDiagram(int) { m_current = CurrentOrNewRoot()->AddSon(true); }

void IshiPressReader::OnEndVariation(int) {
    if (m_variations.IsEmpty()) {
        SetStatus(kEndVariationOutside);
        return;
    }
    // The node that was current at the matching VAR becomes current again, so the next move
    // continues the line the variation left.
    m_current = m_variations.PopFront();
}

void IshiPressReader::OnEvent(int) {
    m_boardSize = 19;
    // Without a current node the next call is forced to append a new game, which starts with the
    // size reset above.
    m_current = nullptr;
    CurrentOrNewRoot();
}

void IshiPressReader::OnHide(int) {
    Node* node = CurrentOrNewRoot();
    String8 word;
    while (ReadWord(word)) {
        Point p = ReadCoordinate(word);
        if (IsOnBoard(p, m_boardSize)) AddPointOnce(node, kIdAE, p);
    }
}

void IshiPressReader::OnMark(int) {
    Node* node = CurrentOrNewRoot();
    TextListProperty* labels = nullptr;
    String8 word;
    while (ReadWord(word)) {
        if (word.Length() < 3) continue;
        int at;
        // The mark stands before the "@" and the point after it. "A@D4" has the sign at index 1
        // and "12@D4" at index 2, so a label has at most two characters. A backslash and a letter
        // choose a shape instead: "\S@D4" puts a square on D4.
        if (word[0] == '\\') {
            at = 2;
        } else if (word[1] == '@') {
            at = 1;
        } else {
            at = 2;
        }
        if (at >= word.Length() || word[at] != '@') continue;
        String8 where;
        where.AssignChars(word.Text() + at + 1, word.Length() - at - 1);
        Point p = ReadCoordinate(where);
        if (!IsOnBoard(p, m_boardSize)) continue;
        if (word[0] == '\\') {
            int id = 0;
            switch (ToUpperChar(word[1])) {
                case 'C': id = kIdMA; break;
                case 'D': id = kIdRG; break;
                case 'S': id = kIdSQ; break;
                case 'T': id = kIdTR; break;
                default: break;
            }
            if (id != 0) AddPointOnce(node, id, p);
            continue;
        }
        // Created at the first label, so a line with shapes only leaves the labels held by the
        // node alone.
        if (labels == nullptr) labels = dynamic_cast<TextListProperty*>(Property::New(kIdLB, 0));
        if (labels == nullptr) continue;
        String8 text;
        text.AssignChars(word.Text(), at);
        String8 decoded;
        DecodeRecordText(*m_stream, text, decoded);
        labels->SetText(p, decoded);
    }
    // One label property per line, replacing the one the node held.
    if (labels != nullptr && !node->AddProperty(labels)) delete labels;
}

// A remark stores nothing, but its table row lets the probe accept a record that begins with one.
void IshiPressReader::OnRemark(int) {}

void IshiPressReader::OnSetup(int) {
    Node* node = CurrentOrNewRoot();
    int id = 0;
    String8 word;
    while (ReadWord(word)) {
        // B and W set the colour for the points after them: "B D4 Q16 W C3" gives two black stones
        // and one white. Points before the first colour are ignored.
        if (EqualsNoCase(word, "B")) {
            id = kIdAB;
        } else if (EqualsNoCase(word, "W")) {
            id = kIdAW;
        } else if (id != 0) {
            Point p = ReadCoordinate(word);
            if (IsOnBoard(p, m_boardSize)) AddPointOnce(node, id, p);
        }
    }
}

void IshiPressReader::OnUser(int) {
    if (m_userMode) {
        SetStatus(kUserNotClosed);
        return;
    }
    m_userMode = true;
}

void IshiPressReader::OnVariation(int) {
    Node* node = CurrentOrNewRoot();
    // A root has no father to branch from, so the line is ignored and nothing is put on the stack.
    if (node->IsRoot()) return;
    // The newest node goes to the front and OnEndVariation takes from the front, so variations can
    // nest. With moves 1, 2 and 3 read, VAR keeps 3 and makes 2 current; the next move becomes
    // another son of 2, and ENDVAR goes back to 3.
    m_variations.Prepend(node);
    m_current = node->Father();
}

// ----- Entry points -----

bool ProbeIshiPress(RecordStream& stream) {
    IshiPressReader reader(stream.progress);
    return reader.IsIshiPressText(stream);
}

bool ReadIshiPressGames(RecordStream& stream, ListOf<Node>& games) {
    IshiPressReader reader(stream.progress);
    return reader.ReadGames(stream, games);
}

void DeleteIshiPressReader() {}
