// A root's header fields by id: reading, testing, clearing and setting them, the tags of
// its T text, and the pool that holds its texts.

#include "core/settings/derived_settings.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/game_result_text.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"

namespace {

// KM is left out because it is held in sixteenths: printed as a plain number, a komi of 6.5 would
// come out as 104.
bool IsNumberId(int id) {
    switch (id) {
        case kIdFF: case kIdSZ: case kIdGM: case kIdFI: case kIdHA: case kIdNM: case kIdFO:
            return true;
        default:
            return false;
    }
}

// The pooled text of an index; the empty text for 0 or without a pool.
void ReadPool(uint32_t index, String8& out) {
    out.Clear();
    if (index == 0) return;
    if (StringStore* store = GetGameInfoStore()) store->GetTextInLanguage(int(index), kLanguageEnglish, false, out);
}

// The pool keeps translations after a TAB, so a TAB inside a header text would cut it
// short; it is stored as a blank.
uint32_t PoolIndexOf(const String8& text) {
    if (text.IsEmpty()) return 0;
    StringStore* store = EnsureGameInfoStore();
    if (text.FindChar('\t') < 0) return uint32_t(store->Add(text));
    String8 flat(text);
    flat.ReplaceChar('\t', ' ');
    return uint32_t(store->Add(flat));
}

void TranslateName(uint32_t index, String8& out) {
    out.Clear();
    if (index == 0) return;
    if (StringStore* store = GetGameInfoStore()) store->GetTranslationWithFallback(int(index), GetGameInfoLanguage(), out);
}

}  // namespace

bool IsGameInfoIntField(int id) { return IsNumberId(id) || id == kIdKM; }

bool IsGameInfoPooledField(int id) {
    switch (id) {
        case kIdAP: case kIdCA: case kIdT: case kIdEV: case kIdRO: case kIdDT: case kIdPC: case kIdPB:
        case kIdPW: case kIdRE: case kIdUS: case kIdCP: case kIdBR: case kIdWR: case kIdRU:
            return true;
        default:
            return false;
    }
}

bool GameInfoModule::Init() { return true; }

void GameInfoModule::Exit() {}

bool GameInfoNode::GetText(int id, String8& out, bool raw) const {
    out.Clear();
    if (IsNumberId(id)) {
        // A negative value, such as the -1 of an uncounted NM, gives an empty text but still
        // returns true, so for these ids the result does not tell whether there is anything to
        // show.
        int value = GetIntField(id);
        if (value >= 0) out.AppendInt(value);
        return true;
    }
    if (id == kIdKM) {
        if (m_komi == 0) return false;
        // Sixteenths to points: 104 / 16.0 is 6.5, and the zeros that two fixed decimals leave at
        // the end are trimmed.
        out.AppendReal(m_komi / 16.0, 2);
        out.TrimTrailingZeros();
        return true;
    }
    if (id == kIdGN) {
        out.AssignChars(m_gameName.Text(), m_gameName.Length());  // reuses the caller's buffer
        return !out.IsEmpty();
    }
    if (id == kIdWinnerColumn || id == kIdLoserColumn) {
        double score = 0;
        bool byResignation = false;
        int winner = Winner(score, byResignation);
        if (winner == 0) return false;
        // Colours are 1 for Black and 2 for White, so 3 - winner is the other player: with winner
        // 2 the loser is 1 and the name comes from PB.
        int color = id == kIdWinnerColumn ? winner : 3 - winner;
        // Replacing the id lets the next branch fetch the name, so these columns follow the raw
        // flag just as PB and PW do. The order of the two branches matters.
        id = color == 1 ? kIdPB : kIdPW;
    }
    if (id == kIdPB || id == kIdPW) {
        if (raw) {
            ReadPool(PooledIndex(id), out);
        } else {
            TranslateName(PooledIndex(id), out);
        }
        return !out.IsEmpty();
    }
    if (id == kIdResultMarginColumn) {
        String8 result;
        ReadPool(PooledIndex(kIdRE), result);
        ResultScoreText(result, out);
        return !out.IsEmpty();
    }
    // Tags have no slot of their own; they are looked up inside the text of T, so a root without T
    // has none.
    if (id >= kFirstDynamicId) {
        String8 tags;
        ReadPool(PooledIndex(kIdT), tags);
        return !tags.IsEmpty() && GetTagValue(tags, id, out);
    }
    if (!IsGameInfoPooledField(id)) return false;
    ReadPool(PooledIndex(id), out);
    return !out.IsEmpty();
}

// Tests each field against its empty value. SZ counts as present unless it is 0, so it still does
// after ClearField has put 19 there, and NM is reported even when uncounted. A KM or HA of 0
// counts as absent here even if HoldsReadValue is true for it.
bool GameInfoNode::HasField(int id) const {
    switch (id) {
        case kIdFF: case kIdSZ: case kIdHA: case kIdKM: case kIdFO:
            return GetIntField(id) != 0;
        case kIdGM:
            return GetIntField(id) != 1;
        case kIdFI:
            return GetIntField(id) != -1;
        case kIdNM:
            return true;
        case kIdGN:
            return !m_gameName.IsEmpty();
        case kIdBlackPlayerGroup:
            return PooledIndex(kIdPB) != 0;
        case kIdWhitePlayerGroup:
            return PooledIndex(kIdPW) != 0;
        case kIdResultMarginColumn:
            // Tests only that RE is stored; GetText can still return false for this column when
            // the result yields no margin text.
            return PooledIndex(kIdRE) != 0;
        case kIdWinnerColumn:
        case kIdLoserColumn: {
            double score = 0;
            bool byResignation = false;
            int winner = Winner(score, byResignation);
            if (winner == 0) return false;
            int color = id == kIdWinnerColumn ? winner : 3 - winner;
            // A decided result is not enough: the player it points to must have a name stored too.
            return PooledIndex(color == 1 ? kIdPB : kIdPW) != 0;
        }
        default:
            break;
    }
    if (id >= kFirstDynamicId) {
        String8 tags, value;
        ReadPool(PooledIndex(kIdT), tags);
        return !tags.IsEmpty() && GetTagValue(tags, id, value);
    }
    return IsGameInfoPooledField(id) && PooledIndex(id) != 0;
}

// Texts are cleared by setting their index to 0, the empty text; the pool entry itself is not
// touched.
void GameInfoNode::ClearField(int id) {
    switch (id) {
        case kIdFF: case kIdHA: case kIdKM: case kIdFO:
            SetIntField(id, 0);
            // The mark must go with the value, or a cleared KM or HA would still pass for a 0
            // given by the record. FF and FO have no mark bit, so for them this changes nothing.
            SetHoldsReadValue(id, false);
            return;
        case kIdSZ:
            SetIntField(id, 19);
            return;
        case kIdGM:
            SetIntField(id, 1);
            return;
        case kIdFI: case kIdNM:
            SetIntField(id, -1);
            return;
        case kIdGN:
            m_gameName.Clear();
            return;
        case kIdResultMarginColumn:
            SetPooledIndex(kIdRE, 0);
            return;
        default:
            // Ids without a slot, tags among them, are ignored by SetPooledIndex; a tag is removed
            // through SetTag with an empty value instead.
            SetPooledIndex(id, 0);
            return;
    }
}

void GameInfoNode::SetTag(int id, const String8& value) {
    if (id < kFirstDynamicId) return;
    String8 tags;
    ReadPool(PooledIndex(kIdT), tags);
    // A false result is handled as "not in T yet": an empty value then has nothing to remove, and
    // any other is appended as name and value, after a blank if T already holds text.
    if (!SetTagValue(id, value, tags)) {
        if (value.IsEmpty()) return;
        if (!tags.IsEmpty()) tags.AppendChar(' ');
        tags.Append(Property::DynamicName(id));
        tags.Append(value);
    }
    // T is pooled as one text, so changing a single tag stores the whole new text and moves the
    // root to its index. If no text remains, the index becomes 0.
    SetPooledIndex(kIdT, PoolIndexOf(tags));
}

void GameInfoNode::SetField(int id, const String8& text) {
    if (id == kIdGN) {
        m_gameName = text;
    } else if (IsGameInfoPooledField(id)) {
        SetPooledIndex(id, PoolIndexOf(text));
    }
}

String8 GameInfoNode::PooledText(int id) const {
    if (id == kIdGN) return m_gameName;
    String8 text;
    if (IsGameInfoPooledField(id)) ReadPool(PooledIndex(id), text);
    return text;
}

int GameInfoNode::Winner(double& score, bool& byResignation) const {
    // Both outputs are set before the early return, so a caller may read them even when no result
    // is stored.
    score = 0;
    byResignation = false;
    if (PooledIndex(kIdRE) == 0) return 0;
    String8 result;
    ReadPool(PooledIndex(kIdRE), result);
    int kind = 0;
    int winner = ParseResult(result, kind, score);
    byResignation = kind == kResultResignation;
    return winner;
}

// The pooled fields come first and the game name last, all as stored, so a translated player name
// is not found here. CA, CP and AP are pooled but not searched.
bool GameInfoNode::ContainsText(const char* text, bool caseSensitive) const {
    String8 value;
    uint32_t indices[kSearchedPooledCount];
    SearchedPooledIndices(indices);
    for (uint32_t index : indices) {
        ReadPool(index, value);
        if (caseSensitive ? value.Contains(text, true) : value.ContainsNoCase(text)) return true;
    }
    return caseSensitive ? m_gameName.Contains(text, true) : m_gameName.ContainsNoCase(text);
}

void GameInfoNode::SetSignature(const GameSignature& signature) {
    m_signature = signature;
    // The flag must come after the signature: this release pairs with the acquire load in
    // HasPublishedSignature, so a reader that sees the bit also sees the data written before it.
    // The atomic "or" leaves the other flag bits as they are.
    __atomic_fetch_or(&m_flags, uint64_t(kHasSignature), __ATOMIC_RELEASE);
}

void GameInfoNode::CopyFirstMoves(const GameInfoNode& source) {
    m_firstMoveCount = source.m_firstMoveCount;
    // Copies the full capacity whatever the count, so no old entries of this root stay behind a
    // shorter list. The signature and its flag are not part of this copy.
    for (int i = 0; i < kFirstMoveCapacity; ++i) m_firstMoves[i] = source.m_firstMoves[i];
}
