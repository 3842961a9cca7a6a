/*
 * Writes a game tree as SGF text to a RecordStream. WriteGame first settles the format, board
 * size, encoding and header values, because the later steps read them from the stream and the
 * root. WriteTree then takes one line of nodes after another through WriteLine, which hands each
 * node to WriteMoveRun or WriteNode; single properties go out through WriteProperty, which
 * converts their UTF-8 values to the stream's encoding. All of them share stream.column, which
 * decides where lines break, so code that puts characters must also count them.
 */
#include "core/record/sgf_writer.h"

#include <vector>

#include "core/base/hooks.h"
#include "core/board/point_text.h"
#include "core/record/record_text.h"
#include "core/record/root_fields.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/unknown_property.h"

namespace {

constexpr int kScratchReserve = 5000;
// Tested after a property or a run move is out, so it is the column from which a line is broken:
// at column 70 a "B[dd]" still goes out whole, up to 75, and then the line ends.
constexpr int kMaxColumn = 72;
constexpr int kIdHidden = 245;  // a node holding it is not written, nor anything below it

// The header fields of a root in the order they are written.
constexpr int kRootFieldOrder[] = {kIdGM, kIdFF, kIdSZ, kIdAP, kIdCA, kIdGN, kIdPW, kIdWR,
                                   kIdPB, kIdBR, kIdEV, kIdRO, kIdDT, kIdPC, kIdHA, kIdKM,
                                   kIdRE, kIdCP, kIdUS, kIdRU, kIdT,  kIdFI, kIdFO, kIdNM};
// The text fields of kRootFieldOrder. TreeTextsEncodable tests just these header fields, so a text
// field added above but not here could reach WriteProperty in an encoding that has no form for it.
constexpr int kRootTextFields[] = {kIdGN, kIdDT, kIdCP, kIdT,  kIdEV, kIdRO, kIdPC, kIdPB,
                                   kIdPW, kIdRE, kIdRU, kIdBR, kIdWR, kIdCA, kIdUS, kIdAP};

void Put(RecordStream& stream, char c) {
    stream.PutChar(static_cast<unsigned char>(c));
    ++stream.column;
}

Property* FindProperty(const Node* node, int id) {
    if (!node->HasProperties()) return nullptr;
    return const_cast<Node*>(node)->Record()->m_properties.Find(id);
}

// TE or BM that travels as "!" or "?" after a move: any value but 2.
bool IsMarkAnnotation(const Property* p) {
    // The id is tested before the cast, which relies on both ids being held by an IntProperty. The
    // reader turns either sign into the value 1, so a 2 stays a property of its own to keep its
    // value.
    int id = p->Id();
    return (id == kIdTE || id == kIdBM) && static_cast<const IntProperty*>(p)->Value() != 2;
}

bool HasMarkAnnotation(const Node* node, int id) {
    Property* p = FindProperty(node, id);
    return p != nullptr && IsMarkAnnotation(p);
}

// A node a move run may take: no properties, or only move marks when they are written.
bool QualifiesForRun(RecordStream& stream, const Node* node) {
    // An S value has room for points and marks alone; a node with any other property would lose it
    // in a run.
    if (!node->HasProperties()) return true;
    if (!stream.annotateWithMove) return false;
    for (Property* p : const_cast<Node*>(node)->Record()->m_properties)
        if (!IsMarkAnnotation(p)) return false;
    return true;
}

bool IsRunMove(const Node* node, StoneColor color) {
    // The root stays out of runs because its header fields are written by WriteNode alone.
    GoMove move = node->Move();
    return !node->IsRoot() && move.GetPlayer() == color && !IsSpecialPoint(move.GetPoint()) &&
           move.GetPoint() >= 0 && move.GetPoint() < kPointTableSize;
}

// Converts a UTF-8 value into the stream's encoding. Bytes below 0x80 stay (escapes
// included); each run of other characters is converted, and a "\" or "]" byte inside
// the converted run is escaped, so that multi-byte encodings survive the reader's
// escape handling.
bool EncodeValue(const String8& value, TextEncoding encoding, String8& out) {
    out.Clear();
    const char* text = value.Text();
    int n = value.Length();
    String8 run;
    String8 encoded;
    for (int i = 0; i < n;) {
        if ((unsigned char)text[i] < 0x80) {
            out.AppendChar(text[i++]);
            continue;
        }
        // Every byte of a non-ASCII character in UTF-8 is 0x80 or above, so a run ends between
        // characters and the converter never gets half of one.
        int start = i;
        while (i < n && (unsigned char)text[i] >= 0x80) ++i;
        run.AssignChars(text + start, i - start);
        // Without text hooks any non-ASCII value fails. After a failure `out` holds only the part
        // converted so far and must not be written.
        if (gTextHooks == nullptr || !gTextHooks->EncodeText(run, encoding, encoded)) return false;
        for (int k = 0; k < encoded.Length(); ++k) {
            char c = encoded[k];
            // In Shift-JIS the character U+8868 is 95 5C, and 5C is the backslash; it goes out as
            // 95 5C 5C, so that the reader does not take the second byte for an escape.
            if (c == '\\' || c == ']') out.AppendChar('\\');
            out.AppendChar(c);
        }
    }
    return true;
}

// Whether every text of the tree has a form in the encoding. Walks the tree in pre-order
// without recursion.
bool TreeTextsEncodable(RecordStream& stream, Node* top, TextEncoding encoding) {
    // Conversions are made on trial and their results dropped. Nodes and properties that the
    // writer leaves out are tested as well, so an unwritten text can be what turns the game to
    // UTF-8.
    String8 value;
    String8 encoded;
    GameInfoNode* root = top->AsRoot();
    for (int id : kRootTextFields) {
        if (GetRootFieldText(root, id, value) && value.HasNonAscii() && !EncodeValue(value, encoding, encoded))
            return false;
    }
    Node* node = top;
    while (node != nullptr) {
        if (node->HasProperties()) {
            for (Property* p : node->Record()->m_properties) {
                if (!p->HasNonAsciiText() && p->Id() != kIdUnknown) continue;
                if (!p->WriteValue(value, stream.formatVersion, stream.boardSize, kEncodingUTF8)) continue;
                if (value.HasNonAscii() && !EncodeValue(value, encoding, encoded)) return false;
            }
        }
        node = NextInPreorder(node, top);
    }
    return true;
}

void WriteMove(RecordStream& stream, Node* node, String8& scratch) {
    GoMove move = node->Move();
    Point p = move.GetPoint();
    scratch.Clear();
    if (IsSpecialPoint(p)) {
        AppendSgfPoint(p, stream.formatVersion, scratch);
    } else {
        PointToFileText(p, stream.formatVersion, GetIntOption(kOptGoCoordsInFile) != 0, scratch, stream.boardSize);
    }
    // The marks follow the point inside the move's value: TE 1 and BM 1 on a move at dd give
    // "dd!?". WriteNode skips the same properties afterwards, so both places must use the same
    // test.
    if (stream.annotateWithMove) {
        if (HasMarkAnnotation(node, kIdTE)) scratch.AppendChar('!');
        if (HasMarkAnnotation(node, kIdBM)) scratch.AppendChar('?');
    }
    int id = move.GetPlayer() == kWhite ? kIdW : kIdB;
    if (p == kResign) id = id == kIdW ? kIdRW : kIdRB;
    WriteProperty(stream, id, scratch, nullptr);
}

// Writes "(" and the line of nodes from `node`. Answers the first son of the node where
// the line branches, whose sons the caller writes as variations before the ")"; null
// when the tree was closed (or, for a hidden node, not written at all).
Node* WriteLine(RecordStream& stream, Node* node, String8& scratch, bool compress, bool userLayerOnly) {
    // Tested before the "(" so that a hidden variation leaves no trace, not even empty brackets.
    if (FindProperty(node, kIdHidden) != nullptr) return nullptr;
    EndLineIfNotEmpty(stream);
    Put(stream, '(');
    // A line without user data that does not branch shrinks to "(;)", which keeps its place among
    // its brothers. Brothers of the starting node do not count as a branch, since the caller
    // writes them as variations of their own.
    if (userLayerOnly) {
        bool write = false;
        for (Node* n = node; n != nullptr; n = n->FirstSon()) {
            if (n->HasFlag(Node::kUserLayer) || (n != node && n->NextBrother() != nullptr)) {
                write = true;
                break;
            }
        }
        if (!write) {
            Put(stream, ';');
            Put(stream, ')');
            return nullptr;
        }
    }
    for (;;) {
        Put(stream, ';');
        Node* next;
        // A run moves `node` past its last move, so `node` itself is the next one to write, or
        // null when the run reached the end of the line.
        if (compress && WriteMoveRun(stream, node, scratch)) {
            next = node;
        } else {
            WriteNode(stream, node, scratch, userLayerOnly);
            next = node->FirstSon();
        }
        if (next == nullptr) break;
        // A hidden son is answered like a branch, even without brothers: WriteTree then tries it,
        // WriteLine writes nothing for it, and WriteTree adds the ")" still due here.
        if (next->NextBrother() != nullptr || FindProperty(next, kIdHidden) != nullptr) return next;
        node = next;
    }
    Put(stream, ')');
    return nullptr;
}

}  // namespace

void EndLine(RecordStream& stream) {
    stream.PutChar('\r');
    stream.PutChar('\n');
    stream.column = 0;
}

// Keeps a break from producing an empty line when the previous step has just ended one.
void EndLineIfNotEmpty(RecordStream& stream) {
    if (stream.column > 0) EndLine(stream);
}

bool HasUserLayerOnMainChain(Node* node) {
    for (Node* n = node; n != nullptr; n = n->FirstSon())
        if (n->HasFlag(Node::kUserLayer)) return true;
    return false;
}

bool ShouldWriteProperty(RecordStream&, int id) {
    uint32_t flags = PropertyFlags(id);
    if (flags & kPropInternal) return false;
    // Properties that format 3 does not define are still written in format 3 files: they
    // came from the record (or the user), and leaving them out lost them on every save.
    // Readers of format 3 skip what they do not know.
    if (id == kIdUnknown && GetIntOption(kOptSkipUnknownProps) != 0) return false;
    if (id == kIdE && GetIntOption(kOptSaveCapturedStones) == 0) return false;
    return true;
}

// For callers that have only an id. WriteNode tests the property it holds, and also that the move
// was really written, which can differ when only the user layer is wanted.
bool IsWrittenWithMove(RecordStream& stream, int id, Node* node) {
    if (!stream.annotateWithMove || (id != kIdTE && id != kIdBM) || !node->HasMove()) return false;
    return HasMarkAnnotation(node, id);
}

void WriteProperty(RecordStream& stream, int id, const String8& value, const Property* property) {
    if ((PropertyFlags(id) & kPropNewLine) && stream.column > 0) EndLine(stream);
    // An unknown property shares its id with all others of its kind, so its code comes from the
    // property itself and not from the table by version.
    PropertyCode code = id == kIdUnknown && property != nullptr ? property->Code() : Property::CodeForVersion(id, stream.formatVersion);
    int codeLength = 0;
    const auto* unknown = id == kIdUnknown ? dynamic_cast<const UnknownProperty*>(property) : nullptr;
    if (unknown != nullptr && !unknown->Name().IsEmpty()) {
        const String8& name = unknown->Name();
        for (int i = 0; i < name.Length(); ++i) stream.PutChar(static_cast<unsigned char>(name[i]));
        codeLength = name.Length();
    } else {
        // The code packs the first letter into the low byte and the second above it: "AB" is
        // 0x4241, while "B" is 0x42 and puts one character.
        if (code & 0xFF) {
            stream.PutChar(code & 0xFF);
            ++codeLength;
        }
        if (code >> 8) {
            stream.PutChar(code >> 8);
            ++codeLength;
        }
    }
    const String8* text = &value;
    String8 encoded;
    // When the conversion fails the UTF-8 bytes go out as they are. WriteGame tests the texts
    // beforehand to keep this from happening within a game.
    if (stream.encoding != kEncodingUTF8 && value.HasNonAscii() && EncodeValue(value, stream.encoding, encoded))
        text = &encoded;
    stream.PutChar('[');
    for (int i = 0; i < text->Length(); ++i) stream.PutChar(static_cast<unsigned char>((*text)[i]));
    stream.PutChar(']');
    // Counts bytes of the converted text, brackets included: "B[dd]" adds 1 + 2 + 2 = 5.
    stream.column += codeLength + 2 + text->Length();
    if (stream.column >= kMaxColumn) EndLine(stream);
}

bool WriteMoveRun(RecordStream& stream, Node*& node, String8& scratch) {
    Node* first = node;
    Node* second = first->FirstSon();
    // All tests come before the first character, so that WriteNode can still write the node after
    // a false. A run needs at least a black and a white move. Brothers of the first node do not
    // matter, because its line is already open; a brother of the second would be a branch that the
    // run hides.
    if (!IsRunMove(first, kBlack) || !QualifiesForRun(stream, first) || second == nullptr ||
        second->NextBrother() != nullptr || !IsRunMove(second, kWhite) || !QualifiesForRun(stream, second))
        return false;
    stream.PutChar('S');
    stream.PutChar('[');
    stream.column += 2;
    StoneColor color = kBlack;
    Node* n = first;
    // The run stops before a node that branches, breaks the alternation or holds more than marks.
    // Black dd, white pp, black dp give "S[ddppdp]".
    while (n != nullptr && QualifiesForRun(stream, n) && IsRunMove(n, color) &&
           (n == first || n->NextBrother() == nullptr)) {
        scratch.Clear();
        // Points in a run are written as in format 4, whatever the stream's format and the
        // coordinate option say.
        AppendSgfPoint(n->MovePoint(), 4, scratch);
        if (stream.annotateWithMove) {
            if (HasMarkAnnotation(n, kIdTE)) scratch.AppendChar('!');
            if (HasMarkAnnotation(n, kIdBM)) scratch.AppendChar('?');
        }
        for (int i = 0; i < scratch.Length(); ++i) stream.PutChar(static_cast<unsigned char>(scratch[i]));
        stream.column += scratch.Length();
        if (stream.column >= kMaxColumn) EndLine(stream);
        n = n->FirstSon();
        color = Opponent(color);
    }
    stream.PutChar(']');
    stream.column += 1;
    if (stream.column >= kMaxColumn) EndLine(stream);
    // Hands back the first node not written, or null at the end of the line.
    node = n;
    return true;
}

void WriteNode(RecordStream& stream, Node* node, String8& scratch, bool userLayerOnly) {
    bool isRoot = node->IsRoot();
    if (node->HasProperties()) {
        PropertyList& list = node->Record()->m_properties;
        // The list is ordered in place, so the node keeps the new order after saving. Other nodes
        // than the root are ordered only when they hold a root or game-info property.
        bool reorder = isRoot;
        for (Property* p : list) {
            if (reorder) break;
            if (PropertyFlags(p->Id()) & (kPropRootOnly | kPropGameInfo)) reorder = true;
        }
        if (reorder) list.OrderForWriting();
    }
    bool moveWritten = false;
    if (node->HasMove() && (!userLayerOnly || node->HasFlag(Node::kUserLayer))) {
        WriteMove(stream, node, scratch);
        moveWritten = true;
    }
    if (isRoot) {
        GameInfoNode* root = node->AsRoot();
        for (int id : kRootFieldOrder) {
            if (userLayerOnly && id != kIdGN) continue;
            // FO is an offset into the move-list file of an index pair: no record property.
            if (id == kIdFO || !ShouldWriteProperty(stream, id)) continue;
            scratch.Clear();
            if (!AppendRootFieldValue(root, id, scratch) || scratch.IsEmpty()) continue;
            WriteProperty(stream, id, scratch, nullptr);
        }
    }
    if (node->HasProperties()) {
        for (Property* p : node->Record()->m_properties) {
            int id = p->Id();
            if (!ShouldWriteProperty(stream, id)) continue;
            // Skipped only when the move carried the mark. If the move was left out, the property
            // is the one place where the annotation is kept.
            if (moveWritten && stream.annotateWithMove && IsMarkAnnotation(p)) continue;
            if (userLayerOnly && !p->IsUserLayer()) continue;
            // Values are asked for in UTF-8 because WriteProperty converts them; another encoding
            // here would be converted twice.
            if (!p->WriteValue(scratch, stream.formatVersion, stream.boardSize, kEncodingUTF8)) continue;
            WriteProperty(stream, id, scratch, p);
        }
    }
    if (isRoot) EndLineIfNotEmpty(stream);
}

// Each entry of `open` stands for one ")" still due. For A with sons B and C, the line of A
// answers B; B is written while C takes its place on top, then C is written and leaves null. The
// null entry is popped and closes A: "(;A(;B)(;C))".
void WriteTree(RecordStream& stream, Node* node, String8& scratch, bool compress, bool userLayerOnly) {
    // For each open "(" whose line branched: the next son still to write.
    std::vector<Node*> open;
    Node* start = node;
    for (;;) {
        if (start != nullptr) {
            Node* sons = WriteLine(stream, start, scratch, compress, userLayerOnly);
            start = nullptr;
            if (sons != nullptr) open.push_back(sons);
            continue;
        }
        if (open.empty()) return;
        if (Node* next = open.back()) {
            // The brother is stored before `next` is written, because entries for deeper branches
            // go on top of this one.
            open.back() = next->NextBrother();
            start = next;
            continue;
        }
        open.pop_back();
        Put(stream, ')');
    }
}

void WriteGame(RecordStream& stream, Node* top, int fileFormat, bool compress, bool withAP, bool userLayerOnly) {
    if (top == nullptr || !top->IsRoot()) return;
    if (userLayerOnly && !top->HasFlag(Node::kUserLayer)) return;
    GameInfoNode* root = top->AsRoot();
    stream.annotateWithMove = GetIntOption(kOptWriteAnnoWithMove) != 0;

    String8 application;
    if (withAP && gSystemHooks != nullptr) {
        String8 version;
        bool isTestVersion = false;
        gSystemHooks->GetProductName(application);
        gSystemHooks->GetAppVersion(version, isTestVersion);
        if (!version.IsEmpty()) {
            application.AppendChar(':');
            application.Append(version);
        }
    }
    SetRootFieldFromText(root, application, kIdAP);

    // The argument wins, then the root's FF, then the format left on the stream. The result is
    // stored in both, since FF is written from the root while points and codes follow the stream.
    int format = fileFormat;
    if (format == 0) format = root->GetIntField(kIdFF);
    if (format == 0) format = stream.formatVersion;
    root->SetIntField(kIdFF, format);
    stream.formatVersion = format;
    int size = root->GetIntField(kIdSZ);
    // A size of 0 keeps the board size the stream already has; one outside 1 to kMaxBoardSize
    // counts as the largest.
    if (size != 0) stream.boardSize = size < 1 || size > kMaxBoardSize ? kMaxBoardSize : size;
    root->SetIntField(kIdGM, 1);

    GetRootFieldText(root, kIdCA, stream.charset);
    stream.encoding = stream.charset.IsEmpty() ? kEncodingLatin1 : EncodingForCharset(stream.charset);
    // Pure ASCII games keep their charset. Otherwise the quick tests run before the walk through
    // the tree. The encoding must be ASCII compatible because EncodeValue passes bytes below 0x80
    // through unchanged.
    if (stream.encoding != kEncodingUTF8 && TreeHasNonAsciiText(root)) {
        // A file never claims an encoding its bytes do not follow: when a text cannot be
        // written in it, the game is written in UTF-8 and says so.
        if (GetIntOption(kOptSaveAsUTF8) != 0 || !IsAsciiCompatibleEncoding(stream.encoding) ||
            !TreeTextsEncodable(stream, root, stream.encoding)) {
            stream.encoding = kEncodingUTF8;
            CharsetForEncoding(kEncodingUTF8, stream.charset);
            if (stream.charset.IsEmpty()) stream.charset.AssignText("UTF-8");
            SetRootFieldFromText(root, stream.charset, kIdCA);
        }
    }

    String8 scratch;
    scratch.Reserve(kScratchReserve, 0);
    try {
        // Runs are off for the user layer because a run takes moves without looking at their flag.
        WriteTree(stream, root, scratch, compress && !userLayerOnly, userLayerOnly);
    } catch (...) {
        // Closing must not flush a half-written game over a good file.
        stream.writeFailed = true;
        throw;
    }
    EndLineIfNotEmpty(stream);
    EndLine(stream);
}
