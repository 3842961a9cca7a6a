#include "core/record/sgf_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/base/hooks.h"
#include "core/base/utf_convert.h"
#include "core/board/go_move.h"
#include "core/board/point_text.h"
#include "core/record/record_reader.h"
#include "core/record/record_text.h"
#include "core/record/root_fields.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"
#include "core/tree/unknown_property.h"

namespace {

constexpr int kLargeBoardAlert = 521;
constexpr int kMisplacedGameInfoAlert = 522;

// What an unescaped line break inside a value becomes depends on the property.
enum class BreakKind { kRemove, kSingleLine, kMultiLine, kOther };

bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

bool StartsWith(const String8& text, const char* start) {
    for (int i = 0; start[i] != 0; ++i)
        if (i >= text.Length() || text[i] != start[i]) return false;
    return true;
}

class SgfReader {
public:
    SgfReader(RecordStream& stream, String8& scratch, GameInfoNode* root)
        : m_stream(stream), m_scratch(scratch), m_root(root), m_style(GetIntOption(kOptLineBreakStyle)) {}

    Node* ReadTree(Node* father);
    SgfTarget ReadId(int firstLetter, Node* node);
    SgfTarget ReadValue(Node*& node, SgfTarget target);
    // Where new sons of the node go: after its present last son.
    void StartAt(Node* node) { m_lastSon = node != nullptr ? node->LastSon() : nullptr; }

private:
    // One level of nesting: the node to go on with after the matching ")".
    struct Level {
        Node* node;
        GameInfoNode* root;
        bool discard;           // a tree before the game's first node: read and thrown away
        Node* created = nullptr;  // the last son this level gave its node
    };
    // A value of the root node as read, kept so that a later CA or AP of that node can
    // decode it again: a root field's text, or one value of a property object (every
    // value of an object is kept, so that the object can be read afresh).
    struct RootValue {
        int id;
        bool field;
        Property* object;
        String8 raw;
    };

    void ReadValueText(BreakKind kind);
    BreakKind BreakKindOf(const SgfTarget& target) const;
    const String8& Decoded(const String8& raw);
    void Drop(SgfTarget& target);
    SgfTarget ApplyObject(Node* node, SgfTarget target);
    void ApplyRootField(Node* node, int id);
    void ApplySequence(Node*& node);
    void AppendSon(Node*& node);
    void SetPointBoardSize(int size);
    void SwitchEncoding(Node* node, TextEncoding encoding);
    void KeepRootValue(Node* node, int id, bool field, Property* object);
    void DecodeRootObjectsAgain();
    bool ReadInto(Node* node, SgfTarget& target, const String8& text);
    void KeepAsUnknown(SgfTarget& target, const String8& text);

    RecordStream& m_stream;
    String8& m_scratch;
    GameInfoNode* m_root;
    int m_style;
    String8 m_decoded;
    String8 m_name;  // the identifier of the current property as the record wrote it
    std::vector<RootValue> m_rootValues;
    std::vector<Level> m_levels;
    // The last son of the current node, known without walking its sons: a node with many
    // variations would otherwise cost a walk over all of them for each one read.
    Node* m_lastSon = nullptr;
};

// Root fields that a later node may not overwrite once the root holds them: all but
// those that govern how the rest is read (format, board size, text encoding).
bool KeepsRootValue(int id) {
    return id != kIdFF && id != kIdSZ && id != kIdCA && id != kIdAP && id != kIdGM;
}

// Multi-line texts (comments) given twice in one node are joined with a blank line
// between, rather than the second silently replacing the first.
bool JoinsRepeatedValues(int id) { return (PropertyFlags(id) & kPropOneLineDisplay) != 0; }

bool IsValidUTF8(const String8& text) {
    const auto* p = reinterpret_cast<const UTF8*>(text.Text());
    const auto* end = p + text.Length();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            // The ASCII between the letters of a mostly ASCII text, eight bytes at a time.
            while (end - p >= 8) {
                uint64_t word;
                std::memcpy(&word, p, sizeof word);
                if (word & 0x8080808080808080ULL) break;
                p += 8;
            }
            continue;
        }
        int length = *p >= 0xF0 ? 4 : (*p >= 0xE0 ? 3 : (*p >= 0xC0 ? 2 : 0));
        if (length == 0 || end - p < length || !IsLegalUTF8Sequence(p, p + length)) return false;
        p += length;
    }
    return true;
}

// ISO-8859-1, the charset SGF assumes without CA, maps every byte to one code point.
void DecodeLatin1(const String8& raw, String8& out) {
    out.Clear();
    for (int i = 0; i < raw.Length(); ++i) {
        auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x80) {
            out.AppendChar(char(c));
        } else {
            out.AppendChar(char(0xC0 | (c >> 6)));
            out.AppendChar(char(0x80 | (c & 0x3F)));
        }
    }
}

BreakKind SgfReader::BreakKindOf(const SgfTarget& target) const {
    int id;
    if (target.kind == SgfTarget::kRootField) {
        id = target.id;
    } else if (target.kind == SgfTarget::kObject) {
        id = target.property->Id();
    } else {
        return BreakKind::kRemove;
    }
    uint32_t flags = PropertyFlags(id);
    if (flags & kPropSingleLine) return BreakKind::kSingleLine;
    if (flags & kPropOneLineDisplay) return BreakKind::kMultiLine;
    return BreakKind::kOther;
}

// The bytes a value takes as they stand; the others (the end, escapes, line breaks, other
// white space, the zero byte) go one by one through ReadValueText's rules.
struct PlainBytes {
    bool plain[256];
    constexpr PlainBytes() : plain() {
        for (int c = 0; c < 256; ++c) plain[c] = true;
        const unsigned char kSpecial[] = {0, ']', '\\', '\r', '\n', '\t', '\v', '\f'};
        for (unsigned char c : kSpecial) plain[c] = false;
    }
};
constexpr PlainBytes kPlainBytes;

void SgfReader::ReadValueText(BreakKind kind) {
    String8& out = m_scratch;
    out.Clear();
    bool afterSpace = false;  // the character read just before was a plain space
    int breaks = 0;           // line breaks in a row just before
    for (;;) {
        // Comments are mostly plain bytes: those are taken a run at a time.
        int available = 0;
        if (const char* run = m_stream.BufferedBytes(available)) {
            const char* p = run;
            if (available < 0) {
                while (kPlainBytes.plain[static_cast<unsigned char>(*p)]) ++p;
            } else {
                const char* end = run + available;
                while (p < end && kPlainBytes.plain[static_cast<unsigned char>(*p)]) ++p;
            }
            if (p != run) {
                out.AppendChars(run, int(p - run));
                m_stream.SkipBuffered(int(p - run));
                afterSpace = p[-1] == ' ';
                breaks = 0;
            }
        }
        int c = m_stream.GetChar();
        if (c < 0 || c == ']') return;
        if (c == '\\') {
            c = m_stream.GetChar();
            if (c < 0) return;
            if (c == '\r' || c == '\n') {
                // A soft line break: the break goes, with the other half of a CR LF pair.
                int d = m_stream.GetChar();
                if (d >= 0 && !((d == '\r' || d == '\n') && d != c)) m_stream.UngetChar(d);
            } else {
                out.AppendChar(char(c));
            }
            afterSpace = false;
            breaks = 0;
            continue;
        }
        if (c == '\r' || c == '\n') {
            int d = m_stream.GetChar();
            if (d >= 0 && !((d == '\r' || d == '\n') && d != c)) m_stream.UngetChar(d);
            bool firstAfterSpace = breaks == 0 && afterSpace;
            switch (kind) {
                case BreakKind::kRemove:
                    break;
                case BreakKind::kSingleLine:
                    if (!firstAfterSpace) out.AppendChar(' ');
                    break;
                case BreakKind::kMultiLine:
                    if (m_style == 1) {
                        if (!firstAfterSpace) out.AppendChar('\n');
                    } else if (m_style == 2) {
                        if (breaks > 0) {
                            out.AppendChar('\n');
                        } else if (!afterSpace) {
                            out.AppendChar(' ');
                        }
                    } else {
                        out.AppendChar('\n');
                    }
                    break;
                case BreakKind::kOther:
                    if (m_style == 2 && breaks == 0 && !afterSpace) out.AppendChar(' ');
                    break;
            }
            afterSpace = false;
            ++breaks;
            continue;
        }
        afterSpace = c == ' ';
        breaks = 0;
        if (c == '\t' || c == '\v' || c == '\f') c = ' ';
        out.AppendChar(char(c));
    }
}

const String8& SgfReader::Decoded(const String8& raw) {
    if (!raw.HasNonAscii()) return raw;
    if (m_stream.encoding == kEncodingUTF8) {
        if (IsValidUTF8(raw)) return raw;
        // Bytes that are not UTF-8 would be saved under CA[UTF-8] and make the file
        // invalid: they are read as the SGF default charset instead.
        DecodeLatin1(raw, m_decoded);
        return m_decoded;
    }
    if (gTextHooks == nullptr) return raw;
    m_decoded = String8(raw.Text(), m_stream.encoding);
    return m_decoded;
}

void SgfReader::Drop(SgfTarget& target) {
    if (target.kind == SgfTarget::kObject && target.pending) delete target.property;
    target = SgfTarget();
}

SgfTarget SgfReader::ReadId(int firstLetter, Node* node) {
    int second = 0;
    m_name.Clear();
    m_name.AppendChar(char(firstLetter));
    int c = m_stream.GetChar();
    while (IsUpper(c) || IsLower(c) || IsDigit(c)) {
        if (second == 0 && !IsLower(c)) second = c;
        m_name.AppendChar(char(c));
        c = m_stream.GetChar();
    }
    while (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n') c = m_stream.GetChar();
    if (c != '[') {
        if (c >= 0) m_stream.UngetChar(c);
        return SgfTarget();
    }
    m_stream.UngetChar(c);

    PropertyCode code = PropertyCode(firstLetter | (second << 8));
    int id = Property::IdFromCode(code);
    // A longer identifier stands for a property only when it reduces to one that is
    // written back (AddBlack is AB); KGSSB would otherwise become the internal KG and
    // vanish on saving. Anything else is kept under its whole name.
    bool reduced = m_name.Length() > (second == 0 ? 1 : 2);
    if (reduced && (PropertyFlags(id) & kPropInternal)) id = 0;
    SgfTarget target;
    switch (id) {
        case kIdB: case kIdW:
            target.kind = SgfTarget::kMove;
            target.color = id == kIdB ? kBlack : kWhite;
            return target;
        case kIdRB: case kIdRW:
            target.kind = SgfTarget::kResign;
            target.color = id == kIdRB ? kBlack : kWhite;
            return target;
        case kIdS:
            target.kind = SgfTarget::kSequence;
            return target;
        default:
            break;
    }
    if (id != 0 && GameInfoNode::IsHeaderIdOfRoot(id)) {
        if (node != m_root && m_root != nullptr && KeepsRootValue(id) && m_root->HasField(id)) {
            // Game information below the root (inside a variation, or the next game of a
            // tree left unclosed) must not replace the game's own: it stays in its node,
            // kept as the record wrote it.
            auto* unknown = static_cast<UnknownProperty*>(Property::New(kIdUnknown, 0));
            if (unknown == nullptr) return target;
            unknown->SetCode(code);
            if (reduced) unknown->SetName(m_name);
            if (TakeMisplacedGameInfoWarning()) PostAlert(kMisplacedGameInfoAlert, 4, true);
            target.kind = SgfTarget::kObject;
            target.property = unknown;
            target.pending = true;
            return target;
        }
        target.kind = SgfTarget::kRootField;
        target.id = id;
        return target;
    }
    if (id != 0 && (PropertyFlags(id) & (kPropMarkup | kPropSetup | kPropTerritory)) && node->HasProperties()) {
        if (Property* held = node->Record()->m_properties.Find(id)) {
            target.kind = SgfTarget::kObject;
            target.property = held;
            return target;
        }
    }
    // Unknown codes are kept as they came; they are the record's data, not the user's.
    Property* property = Property::New(id == 0 ? kIdUnknown : id, 0);
    if (property == nullptr) return target;
    if (id == 0) {
        auto* unknown = static_cast<UnknownProperty*>(property);
        unknown->SetCode(code);
        if (reduced) unknown->SetName(m_name);
    }
    target.kind = SgfTarget::kObject;
    target.property = property;
    target.pending = true;
    return target;
}

void SgfReader::SetPointBoardSize(int size) {
    if (size > kMaxBoardSize) {
        if (m_stream.progress != nullptr && TakeLargeBoardWarning()) PostAlert(kLargeBoardAlert, 4, true);
        size = kMaxBoardSize;
    }
    m_stream.boardSize = size < 1 ? kMaxBoardSize : size;
}

void SgfReader::KeepRootValue(Node* node, int id, bool field, Property* object) {
    if (node != m_root || m_stream.unicodeText) return;
    if (field && !m_scratch.HasNonAscii()) return;
    m_rootValues.push_back(RootValue{id, field, object, m_scratch});
}

// A CA (or AP) in the root node governs every value of that node, also those before it:
// values of the root node already read are decoded again in the new encoding.
void SgfReader::SwitchEncoding(Node* node, TextEncoding encoding) {
    if (encoding == m_stream.encoding) return;
    m_stream.encoding = encoding;
    if (node != m_root) return;
    for (const RootValue& value : m_rootValues) {
        if (value.field && value.id != kIdCA && value.id != kIdAP) SetRootFieldFromText(m_root, Decoded(value.raw), value.id);
    }
    DecodeRootObjectsAgain();
}

// Every property object of the root that was given a non-ASCII value is read afresh from
// its kept values and takes the old object's place (labels, unknown properties and
// joined comments included).
void SgfReader::DecodeRootObjectsAgain() {
    if (!m_root->HasProperties()) return;
    PropertyList& held = m_root->Record()->m_properties;
    std::vector<Property*> done;
    for (const RootValue& value : m_rootValues) {
        Property* old = value.object;
        if (old == nullptr || !value.raw.HasNonAscii()) continue;
        if (std::find(done.begin(), done.end(), old) != done.end() || !held.Contains(old)) continue;
        done.push_back(old);
        SgfTarget target;
        target.kind = SgfTarget::kObject;
        target.property = Property::New(old->Id(), 0);
        target.pending = true;
        if (target.property == nullptr) continue;
        if (auto* unknown = dynamic_cast<UnknownProperty*>(old)) {
            auto* fresh = static_cast<UnknownProperty*>(target.property);
            fresh->SetCode(unknown->Code());
            fresh->SetName(unknown->Name());
        }
        for (const RootValue& part : m_rootValues) {
            if (part.object == old && target.property != nullptr) ReadInto(nullptr, target, Decoded(part.raw));
        }
        Property* fresh = target.property;
        if (fresh == nullptr) continue;
        fresh->SetWord(old->Word());
        held.Replace(old, fresh);
        for (RootValue& part : m_rootValues) {
            if (part.object == old) part.object = fresh;
        }
        std::replace(done.begin(), done.end(), old, fresh);
    }
}

void SgfReader::ApplyRootField(Node* node, int id) {
    KeepRootValue(node, id, true, nullptr);
    SetRootFieldFromText(m_root, Decoded(m_scratch), id);
    switch (id) {
        case kIdFF:
            m_stream.formatVersion = m_root->GetIntField(kIdFF);
            break;
        case kIdSZ:
            SetPointBoardSize(m_scratch.IsEmpty() ? 0 : m_scratch.ToInt());
            break;
        case kIdAP: {
            String8 application;
            GetRootFieldText(m_root, kIdAP, application);
            if (m_stream.encoding == kEncodingLatin1 &&
                (StartsWith(application, "Kovaldi Ledger1") || StartsWith(application, "Kovaldi Studio1")))
                SwitchEncoding(node, kEncodingUTF8);
            break;
        }
        case kIdCA: {
            GetRootFieldText(m_root, kIdCA, m_stream.charset);
            TextEncoding encoding = EncodingForCharset(m_stream.charset);
            if (m_stream.unicodeText || !IsAsciiCompatibleEncoding(encoding)) {
                // The values are UTF-8 (or the label is wrong): the root says so.
                encoding = kEncodingUTF8;
                if (!m_stream.charset.EqualsNoCase(String8("UTF-8"))) {
                    m_stream.charset.AssignText("UTF-8");
                    SetRootFieldFromText(m_root, m_stream.charset, kIdCA);
                }
            }
            SwitchEncoding(node, encoding);
            break;
        }
        default:
            break;
    }
}

void SgfReader::ApplySequence(Node*& node) {
    const String8& text = m_scratch;
    int size = m_stream.boardSize;
    int pos = 0;
    StoneColor color = kBlack;
    for (;;) {
        int start = pos;
        Point p = ParsePoint(text, size, &pos, false, false);
        if (p != kPass && !IsOnBoard(p, size)) {
            if (pos == start) pos += 2;
            if (pos >= text.Length()) return;
            p = kNullPoint;
        }
        node->StoreMove(GoMove(p, color));
        ReadMoveMarkSuffix(node, text, pos);
        if (pos >= text.Length()) return;
        AppendSon(node);
        color = Opponent(color);
    }
}

// Reads one value into the current property object. A comment that the node (or this
// object) already holds gets the value joined to it; the target then points at the
// object that holds the text. node is null when a root object is read afresh.
bool SgfReader::ReadInto(Node* node, SgfTarget& target, const String8& text) {
    Property* property = target.property;
    int id = property->Id();
    if (JoinsRepeatedValues(id)) {
        auto* comment = dynamic_cast<TextProperty*>(property);
        if (target.pending && node != nullptr && node->HasProperties()) {
            if (auto* held = dynamic_cast<TextProperty*>(node->Record()->m_properties.Find(id))) {
                delete property;
                target.property = comment = held;
                target.pending = false;
            }
        }
        if (comment != nullptr && !comment->Text().IsEmpty()) {
            if (text.IsEmpty()) return true;
            // In place: copying the text joined so far for every further value made a
            // node that repeats its comment cost time quadratic in its length.
            comment->AppendText("\n\n", text);
            return true;
        }
    }
    return target.property->ReadValue(text, m_stream.formatVersion, m_stream.boardSize, kEncodingUTF8);
}

// A point list whose very first value is not a point list (TC used for something else,
// points beyond the board) is kept as the record wrote it, under its own name.
void SgfReader::KeepAsUnknown(SgfTarget& target, const String8& text) {
    auto* unknown = static_cast<UnknownProperty*>(Property::New(kIdUnknown, 0));
    if (unknown == nullptr) return;
    unknown->SetCode(Property::CodeForVersion(target.property->Id(), m_stream.formatVersion));
    if (m_name.Length() > 2) unknown->SetName(m_name);
    unknown->ReadValue(text, m_stream.formatVersion, m_stream.boardSize, kEncodingUTF8);
    Drop(target);
    target.kind = SgfTarget::kObject;
    target.property = unknown;
    target.pending = true;
}

SgfTarget SgfReader::ApplyObject(Node* node, SgfTarget target) {
    const String8& text = Decoded(m_scratch);
    bool firstValue = target.pending;
    bool accepted = ReadInto(node, target, text);
    Property* property = target.property;
    int id = property->Id();
    const auto* points = dynamic_cast<ListProperty*>(property);
    const auto* labels = dynamic_cast<TextListProperty*>(property);
    bool isList = points != nullptr || labels != nullptr;
    if (!accepted && firstValue && isList && (points ? points->Count() : labels->Count()) == 0) {
        KeepAsUnknown(target, text);
        property = target.property;
        id = kIdUnknown;
        isList = false;
        accepted = true;
    }
    // A property the record moved into a later node belongs to the root, unless the root
    // has its own already.
    bool rootOnly = (PropertyFlags(id) & kPropRootOnly) != 0 && node != m_root;
    if (rootOnly && m_root->HasProperties()) {
        Property* held = m_root->Record()->m_properties.Find(id);
        if (held != nullptr && held != property) accepted = false;
    }
    if (!accepted) {
        if (isList) return target;
        Drop(target);
        return target;
    }
    if (target.pending) {
        Node* holder = rootOnly ? m_root : node;
        if (!holder->AddProperty(property)) {
            Drop(target);
            return target;
        }
        target.pending = false;
    }
    KeepRootValue(node, id, false, property);
    return target;
}

SgfTarget SgfReader::ReadValue(Node*& node, SgfTarget target) {
    ReadValueText(BreakKindOf(target));
    if (node == nullptr) {
        Drop(target);
        return target;
    }
    switch (target.kind) {
        case SgfTarget::kNone:
            return target;
        case SgfTarget::kMove: {
            if (m_scratch.IsEmpty()) {
                node->StoreMove(GoMove(kPass, target.color));
                return target;
            }
            int pos = 0;
            Point p = ParsePoint(m_scratch, m_stream.boardSize, &pos, false, false);
            if (p == kPass || p == kResign || IsOnBoard(p, m_stream.boardSize)) {
                node->StoreMove(GoMove(p, target.color));
                if (pos < m_scratch.Length()) ReadMoveMarkSuffix(node, m_scratch, pos);
            }
            return target;
        }
        case SgfTarget::kResign:
            node->StoreMove(GoMove(kResign, target.color));
            return target;
        case SgfTarget::kSequence:
            ApplySequence(node);
            return target;
        case SgfTarget::kRootField:
            ApplyRootField(node, target.id);
            return target;
        case SgfTarget::kObject:
            return ApplyObject(node, target);
    }
    return target;
}

void SgfReader::AppendSon(Node*& node) {
    Node* son = node->AddSonAfter(m_lastSon, true);
    // The first node of a variation: its level's node has a new last son.
    if (!m_levels.empty() && m_levels.back().node == node) m_levels.back().created = son;
    node = son;
    m_lastSon = nullptr;
}

Node* SgfReader::ReadTree(Node* father) {
    Node* node = father;
    StartAt(father);
    SgfTarget target;
    m_levels.clear();
    // Back at a level's node after its ")": when reading went down from that node, the
    // level's last new son is the node's last son; otherwise m_lastSon still holds.
    auto closeLevel = [&](const Level& level) {
        if (node != level.node) m_lastSon = level.created;
        node = level.node;
        m_root = level.root;
    };
    for (;;) {
        int c = m_stream.GetChar();
        if (c < 0) break;
        if (node == nullptr) {
            // Before the game's first node.
            if (c == '(') {
                m_levels.push_back(Level{nullptr, m_root, true});
                m_root = nullptr;
            } else if (c == '[') {
                ReadValueText(BreakKind::kRemove);
            } else if (c == ';') {
                m_root = GameInfoNode::New();
                m_rootValues.clear();
                node = m_root;
                m_lastSon = nullptr;
            } else if (c == ')') {
                if (m_levels.empty()) return nullptr;
                Level level = m_levels.back();
                m_levels.pop_back();
                closeLevel(level);
            }
            continue;
        }
        if (IsUpper(c)) {
            Drop(target);
            target = ReadId(c, node);
        } else if (c == '[') {
            target = ReadValue(node, target);
        } else if (c == ';') {
            Drop(target);
            AppendSon(node);
        } else if (c == '(') {
            Drop(target);
            m_levels.push_back(Level{node, m_root, false});
        } else if (c == ')') {
            Drop(target);
            if (m_levels.empty()) return node;
            Level level = m_levels.back();
            m_levels.pop_back();
            if (level.discard && m_root != nullptr) {
                Node* discarded = m_root;
                discarded->DeleteGameTree();
            }
            closeLevel(level);
        }
    }
    // The end of the input closes every open tree.
    Drop(target);
    while (!m_levels.empty()) {
        Level level = m_levels.back();
        m_levels.pop_back();
        if (level.discard && m_root != nullptr) {
            Node* discarded = m_root;
            discarded->DeleteGameTree();
        }
        if (level.discard) node = level.node;
        m_root = level.root;
    }
    return node;
}

}  // namespace

Node* ReadSgfTree(RecordStream& stream, Node* father, String8& scratch) {
    GameInfoNode* root = father != nullptr ? father->Root()->AsRoot() : nullptr;
    SgfReader reader(stream, scratch, root);
    return reader.ReadTree(father);
}

SgfTarget ReadSgfPropertyId(RecordStream& stream, int firstLetter, Node* node) {
    String8 scratch;
    SgfReader reader(stream, scratch, node->Root()->AsRoot());
    return reader.ReadId(firstLetter, node);
}

SgfTarget ReadSgfValue(RecordStream& stream, Node*& node, const SgfTarget& target, String8& scratch) {
    GameInfoNode* root = node != nullptr ? node->Root()->AsRoot() : nullptr;
    SgfReader reader(stream, scratch, root);
    reader.StartAt(node);
    return reader.ReadValue(node, target);
}

bool ReadMoveMarkSuffix(Node* node, const String8& text, int& position) {
    if (position >= text.Length()) return false;
    char c = text[position];
    if (c != '!' && c != '?') return false;
    if (Property* mark = Property::New(c == '!' ? kIdTE : kIdBM, 0)) {
        if (!node->AddProperty(mark)) delete mark;
    }
    ++position;
    return true;
}

bool ReadSgfValueToLineEnd(RecordStream& stream, String8& text) {
    for (int c = stream.GetChar(); c >= 0; c = stream.GetChar()) {
        if (c == ']') return true;
        if (c == '\r' || c == '\n') return false;
        text.AppendChar(char(c));
    }
    return false;
}
