/*
 * Translates between a game's root and its packed index record, in both directions. For writing,
 * IndexValueText produces a property's text, FromRoot looks up its table entry and Set packs the
 * number; for reading, ToRoot unpacks the entries and sets the root's header from the tables. Both
 * directions share the id list and the bit layout, which have to stay in step with the Field enum.
 * FromRoot only looks texts up, so the tables must be filled beforehand. Offsets are kept as
 * differences, so records have to be handled in file order with a running offset.
 */
#include "core/collection/game_index_record.h"

#include <cmath>

#include "core/base/file_stream.h"
#include "core/collection/game_index_tables.h"
#include "core/settings/string_store.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// Indexed by Field, so the order must be that of the enum. The 0 stands at kStep, which holds a
// number and has no string table.
constexpr int kIds[GameIndexRecord::kFieldCount] = {kIdRE, kIdGC, kIdRU, kIdPB, kIdRO, kIdPC, kIdGN,
                                                    kIdPW, kIdDT, kIdKM, 0,      kIdEV, kIdBR, kIdWR};
// The texts a root keeps as indices into the game-information store.
constexpr int kPooledIds[] = {kIdPB, kIdBR, kIdPW, kIdWR, kIdEV, kIdRO, kIdDT, kIdPC, kIdRE, kIdRU};
// A root keeps FO in 28 bits with a sign.
constexpr int kMaxOffset = (1 << 27) - 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text as the record holds it: header fields untranslated.
void RawText(const Node* root, int id, String8& out) {
    if (GameInfoNode::IsHeaderId(root, id)) {
        root->AsRoot()->GetText(id, out, true);
    } else {
        root->GetText(id, out);
    }
}

// Four digits, '-', two digits, '-', two digits, and no digit after them.
bool IsFullDate(const String8& date) {
    if (date.Length() < 10) return false;
    static const char kShape[] = "dddd-dd-dd";
    for (int i = 0; i < 10; ++i) {
        if (kShape[i] == 'd' ? !IsDigit(date[i]) : date[i] != '-') return false;
    }
    // Only the shape is tested: "2001-03-04,05" passes, while "2001-03-045" fails on its eleventh
    // character.
    return date.Length() == 10 || !IsDigit(date[10]);
}

// Komi, handicap and overtime of a KM value "komi|handicap|overtime".
struct KomiParts {
    double komi = 0;
    int handicap = 0;
    String8 overtime;
};

// "6.5|2|5x30" gives komi 6.5, handicap 2 and overtime "5x30"; a value without bars gives komi
// alone and leaves the other parts at their defaults.
KomiParts SplitKomi(const String8& value) {
    KomiParts parts;
    String8 field;
    value.GetField(0, field, '|');
    parts.komi = field.ToReal();
    if (value.CountFields('|') >= 2) {
        value.GetField(1, field, '|');
        parts.handicap = field.ToInt();
    }
    int first = value.FindChar('|');
    if (first >= 0) {
        // Everything after the second bar is overtime, so bars inside that text survive.
        int second = first + 1;
        while (second < value.Length() && value[second] != '|') ++second;
        if (second < value.Length()) parts.overtime.AssignChars(value.Text() + second + 1, value.Length() - second - 1);
    }
    return parts;
}

}  // namespace

// Word, shift and width per Field, in enum order. No field crosses a word. The width limits the
// entry number: 8 bits for KM allow entries up to 255, 11 bits for the step allow up to 2047.
// Changing a number here makes existing index files unreadable.
const GameIndexRecord::Layout GameIndexRecord::kLayout[kFieldCount] = {
    {0, 0, 13},  {0, 13, 12}, {0, 25, 7},  {0, 32, 14}, {0, 46, 12}, {1, 0, 13},  {1, 13, 11},
    {1, 32, 14}, {1, 46, 15}, {2, 0, 8},   {2, 8, 11},  {2, 32, 14}, {2, 46, 9},  {2, 55, 9},
};

int GameIndexRecord::FieldOfId(int id) {
    // Without this test, id 0 would match the gap in kIds and return kStep.
    if (id == 0) return -1;
    for (int f = 0; f < kFieldCount; ++f)
        if (kIds[f] == id) return f;
    return -1;
}

uint64_t GameIndexRecord::Get(Field field) const {
    const Layout& l = kLayout[field];
    return (words[l.word] >> l.shift) & ((uint64_t(1) << l.width) - 1);
}

bool GameIndexRecord::Set(Field field, uint64_t value) {
    const Layout& l = kLayout[field];
    uint64_t mask = (uint64_t(1) << l.width) - 1;
    // Refused rather than cut off: 2048 in the 11-bit step would otherwise be stored as 0.
    if (value > mask) return false;
    words[l.word] = (words[l.word] & ~(mask << l.shift)) | (value << l.shift);
    return true;
}

int GameIndexRecord::CheckedEntry(GameIndexTables& tables, Field field, int id) const {
    int entry = int(Get(field));
    const IndexStringTable& table = tables.Table(id);
    if (entry == 0 || table.Count() == 0) return 0;  // a missing section reads as empty
    // With 40 entries the valid numbers are 0 to 39, so 40 is already damage and falls back to
    // entry 0.
    if (entry >= table.Count()) {
        tables.NoteDamage(IndexDamage::kFieldBeyondTable);
        return 0;
    }
    return entry;
}

// The quiet counterpart of CheckedEntry for const tables: an entry beyond the table becomes 0 and
// no damage is noted.
int GameIndexRecord::Entry(const GameIndexTables& tables, Field field, int id) const {
    int entry = int(Get(field));
    return entry < tables.Table(id).Count() ? entry : 0;
}

double GameIndexRecord::Komi(GameIndexTables& tables) const {
    return SplitKomi(tables.EntryText(kIdKM, CheckedEntry(tables, kKM, kIdKM))).komi;
}

int GameIndexRecord::Handicap(GameIndexTables& tables) const {
    return SplitKomi(tables.EntryText(kIdKM, CheckedEntry(tables, kKM, kIdKM))).handicap;
}

void GameIndexRecord::Overtime(GameIndexTables& tables, String8& out) const {
    out = SplitKomi(tables.EntryText(kIdKM, CheckedEntry(tables, kKM, kIdKM))).overtime;
}

void GameIndexRecord::GameName(GameIndexTables& tables, String8& out) const {
    out = tables.EntryText(kIdGN, CheckedEntry(tables, kGN, kIdGN));
    if (out.FindChar('%') < 0) return;
    const String8& date = tables.EntryText(kIdDT, CheckedEntry(tables, kDT, kIdDT));
    // Without a full date the placeholder stays in the name as it is.
    if (!IsFullDate(date)) return;
    String8 part;
    // The longest placeholder is tried first, because "%Y" is also found inside "%YM" and "%YMD".
    // With DT "2001-03-04", "%YMD Kisei" becomes "2001-03-04 Kisei". Only one placeholder is
    // filled.
    if (out.Find("%YMD") >= 0) {
        part.AssignChars(date.Text(), 10);
        out.ReplaceFirst("%YMD", part.Text());
    } else if (out.Find("%YM") >= 0) {
        part.AssignChars(date.Text(), 7);
        out.ReplaceFirst("%YM", part.Text());
    } else if (out.Find("%Y") >= 0) {
        part.AssignChars(date.Text(), 4);
        out.ReplaceFirst("%Y", part.Text());
    }
}

void GameIndexRecord::ToRoot(GameIndexTables& tables, Node* root, int& offsetSum) const {
    int step = int(Get(kStep));
    // Comparing against the limit minus the step keeps the sum from ever passing what FO can hold.
    // A step that would pass it is dropped, and the game gets the previous game's offset.
    if (offsetSum > kMaxOffset - step) {
        tables.NoteDamage(IndexDamage::kOffsetTooLarge);
    } else {
        offsetSum += step;
    }
    root->SetInt(kIdFO, offsetSum);
    root->SetInt(kIdSZ, 19);
    KomiParts komi = SplitKomi(tables.EntryText(kIdKM, CheckedEntry(tables, kKM, kIdKM)));
    root->SetInt(kIdHA, komi.handicap);
    // Rounded: komi written with two decimals comes back to the sixteenth it was.
    root->SetInt(kIdKM, int(std::lround(komi.komi * 16)));
    String8 text;
    GameName(tables, text);
    root->SetText(kIdGN, text);
    root->SetText(kIdGC, tables.EntryText(kIdGC, CheckedEntry(tables, kGC, kIdGC)));
    if (!komi.overtime.IsEmpty()) root->SetText(kIdOH, komi.overtime);
    GameInfoNode* info = root->AsRoot();
    for (int id : kPooledIds) {
        Field field = Field(FieldOfId(id));
        int entry = CheckedEntry(tables, field, id);
        // The root takes over the store index itself, with no text copied, so the table's indices
        // must refer to the store the root reads from. An empty table has no entry 0 to ask for,
        // hence the plain 0.
        info->SetPooledIndex(id, uint32_t(tables.Table(id).Count() > 0 ? tables.Table(id).StoreIndexAt(entry) : 0));
    }
}

int GameIndexRecord::IntValue(GameIndexTables& tables, int id) const {
    switch (id) {
        case kIdSZ: return 19;
        case kIdHA: return Handicap(tables);
        case kIdKM: return int(std::lround(Komi(tables) * 16));
        case kIdFO: return int(Get(kStep));
        default: return 0;
    }
}

bool GameIndexRecord::Text(GameIndexTables& tables, int id, String8& out) const {
    out.Clear();
    int field = FieldOfId(id);
    if (field < 0) return false;
    if (id == kIdGN) {
        GameName(tables, out);
    } else {
        out = tables.EntryText(id, CheckedEntry(tables, Field(field), id));
    }
    return !out.IsEmpty();
}

int GameIndexRecord::StoreIndex(const GameIndexTables& tables, int id) const {
    int field = FieldOfId(id);
    if (field < 0) return 0;
    int index = tables.Table(id).StoreIndexAt(Entry(tables, Field(field), id));
    return index < 0 ? 0 : index;
}

void GameIndexRecord::SetRootPooledIndex(const GameIndexTables& tables, Node* root, int id) const {
    root->AsRoot()->SetPooledIndex(id, uint32_t(StoreIndex(tables, id)));
}

bool GameIndexRecord::FromRoot(GameIndexTables& tables, Node* root, int previousOffset, int& failedId) {
    // Cleared first, since properties with an empty text are skipped below and must read back as
    // entry 0.
    words[0] = words[1] = words[2] = 0;
    String8 text;
    for (int f = 0; f < kFieldCount; ++f) {
        int id = kIds[f];
        if (id == 0) continue;
        // Set before the attempt, so that a false return already names the property that failed.
        failedId = id;
        IndexValueText(root, id, text);
        if (text.IsEmpty()) continue;
        StringStore* store = tables.Table(id).Store();
        int storeIndex = store != nullptr ? store->Find(text) : -1;
        // The lookup takes two steps, from text to store index and from store index to table
        // entry; a miss in either ends as -1 and refuses the game.
        int entry = storeIndex < 0 ? -1 : tables.EntryOfStoreIndex(id, storeIndex);
        if (entry < 0 || !Set(Field(f), uint64_t(entry))) return false;
    }
    failedId = kIdFO;
    int offset = root->GetInt(kIdFO);
    int step = offset - previousOffset;
    // Games must come by rising FO, with gaps of at most 2047: after 5000, an offset of 5300
    // stores 300, while 4900 or 7100 is refused.
    if (step < 0 || !Set(kStep, uint64_t(step))) return false;
    failedId = 0;
    return true;
}

void GameIndexRecord::Write(FileStream& stream) const {
    // The lowest byte goes first whatever the machine's own byte order, matching how the readers
    // put the words together.
    for (uint64_t word : words)
        for (int byte = 0; byte < 8; ++byte) stream.PutChar(int((word >> (8 * byte)) & 0xFF));
}

bool ReadIndexRecord(GameIndexRecord& record, FileStream& stream) {
    for (uint64_t& word : record.words) {
        uint64_t value = 0;
        for (int byte = 0; byte < 8; ++byte) {
            int c = stream.GetChar();
            // Words completed before the stream ended are already overwritten, so the record is
            // not usable after false.
            if (c < 0) return false;
            value |= uint64_t(c) << (8 * byte);
        }
        word = value;
    }
    return true;
}

void IndexValueText(const Node* root, int id, String8& out) {
    out.Clear();
    const GameInfoNode* info = root->AsRoot();
    switch (id) {
        case kIdKM: {
            // Two decimals are enough for sixteenths: 99 is 6.1875, written as 6.19, and 6.19
            // times 16 is 99.04, which the reader rounds back to 99.
            out.AppendReal(info->GetIntField(kIdKM) / 16.0, 2);
            // Zeros are stripped only after a decimal point, so "6.50" becomes "6.5" and "7.00"
            // becomes "7", but a plain "10" would keep its zero.
            if (out.FindChar('.') >= 0) {
                while (out.LastChar() == '0') out.Truncate(out.Length() - 1);
                if (out.LastChar() == '.') out.Truncate(out.Length() - 1);
            }
            out.AppendChar('|');
            // The handicap is written even when 0, which keeps the overtime in the third field.
            out.AppendInt(info->GetIntField(kIdHA));
            String8 overtime;
            RawText(root, kIdOH, overtime);
            if (!overtime.IsEmpty()) {
                out.AppendChar('|');
                out.Append(overtime);
            }
            break;
        }
        case kIdGN: {
            RawText(root, kIdGN, out);
            // The date the reader fills the placeholders from: the game's own, when it
            // is a full one.
            String8 date;
            RawText(root, kIdDT, date);
            // A placeholder is put in only when the reader will be able to fill it again.
            if (out.IsEmpty() || !IsFullDate(date)) break;
            String8 part;
            part.AssignChars(date.Text(), 10);
            // The reverse of GameName, again longest first: for 2001-03-04, "Kisei 2001-03"
            // becomes "Kisei %YM". Trying the year first would leave "-03" behind, and fewer names
            // would share one table entry.
            if (out.ReplaceFirst(part.Text(), "%YMD")) break;
            part.Truncate(7);
            if (out.ReplaceFirst(part.Text(), "%YM")) break;
            part.Truncate(4);
            out.ReplaceFirst(part.Text(), "%Y");
            break;
        }
        case kIdPB:
        case kIdPW: {
            RawText(root, id, out);
            int tab = out.FindChar('\t');
            if (tab >= 0) out.Truncate(tab);
            break;
        }
        default:
            RawText(root, id, out);
            break;
    }
    // FromRoot takes an empty text as no value, so a blank one needs no table entry.
    if (out.IsBlank()) out.Clear();
}
