/*
 * Tests one condition (field, operator, value) against a game's root and converts it to and from
 * the typed and XML texts. Matches chooses the route: favourites, the two-sided fields, any text,
 * or a single property, which mostly end in CompareText. Answers for texts of the shared string
 * store are kept per store index, so a name that occurs in many games is compared once. Set is
 * where the bounds and the kept answers are renewed when field, operator or value change.
 */
#include <algorithm>

#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/settings/derived_settings.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_date.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_list.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"

namespace {

constexpr int kFavoriteTextId = 301;

bool IsNameField(int id) { return id == kIdPB || id == kIdPW || id == kIdWinnerColumn || id == kIdLoserColumn; }

// The code of a field as the XML form writes it: the registry's code, "T:" and the tag
// for a dynamic id; false when the field has none.
bool AppendFieldCode(int field, String8& out) {
    if (field >= kFirstDynamicId) {
        // A dynamic tag is written without its trailing colons. Both failing paths leave "out"
        // untouched, so callers can return what they have.
        String8 tag = Property::DynamicName(field);
        while (tag.RemoveTrailingChar(':')) {
        }
        if (tag.IsEmpty()) return false;
        out.Append("T:");
        out.Append(tag);
        return true;
    }
    PropertyCode code = RegisteredCode(field);
    if (code == 0) return false;
    AppendCodeText(code, out);
    return true;
}

// The field of a code of the XML form; 0 for an empty or unknown code.
int FieldOfCode(const String8& code) {
    if (code.IsEmpty()) return 0;
    // The tags text itself: the lookup below would read "T" as an empty tag.
    if (code.EqualsText("T")) return kIdT;
    // The lookup takes a name followed by its code in parentheses; "PB" is therefore passed as
    // "(PB)" with no name.
    String8 text("(");
    text.Append(code);
    text.AppendChar(')');
    String8 name;
    return Property::IdFromNameWithCode(text, name);
}

// A range of years ends with its last year: a date of that year passes however it is
// written ("Sept 8/9, 1970" up to 1970).
bool InLastYear(int id, const String8& date, const String8& high) {
    if (id != kIdDT) return false;
    const int year = YearOfDateText(high);
    // Year 0 stands for no year found, and two texts without one must not count as equal. Only an
    // upper bound of at most four characters is widened to the whole year; a fuller date stays an
    // exact limit.
    return year != 0 && YearOfDateText(date) == year && high.Length() <= 4;
}

}  // namespace

KvGameFilterCond::KvGameFilterCond(int field, int op, const String8& value) { Set(field, op, value); }

void KvGameFilterCond::Set(int field, int op, const String8& value) {
    m_field = field;
    m_op = op;
    m_value = value;
    // The bounds and the kept answers depend on the values just stored. Skipping either step would
    // leave results of the previous condition in use.
    UpdateBounds();
    m_verdicts = StoreVerdicts();
}

void KvGameFilterCond::UpdateBounds() {
    int pos = 0;
    // "1968 1970" gives the two bounds, and further words are ignored. With only one word both are
    // cleared, so that no half range remains.
    m_hasBounds = m_value.ReadToken(pos, m_low) && m_value.ReadToken(pos, m_high);
    if (!m_hasBounds) {
        m_low.Clear();
        m_high.Clear();
    }
}

bool KvGameFilterCond::Bounds(String8& low, String8& high) const {
    low = m_low;
    high = m_high;
    return m_hasBounds;
}

KvGameFilterBase* KvGameFilterCond::Clone() const { return new KvGameFilterCond(m_field, m_op, m_value); }

KvGameFilterCond* KvGameFilterCond::ConditionAt(int index) const {
    // A condition is a tree of one, so only index 0 exists. The combination subtracts its earlier
    // children before it asks.
    return index == 0 ? const_cast<KvGameFilterCond*>(this) : nullptr;
}

// ----- Matching -----

bool KvGameFilterCond::MatchesMissingProperty() const {
    // A game that lacks the property passes the two negative operators and fails the others:
    // without a comment it cannot contain the word that is ruled out.
    return m_op == kFilterNotEquals || m_op == kFilterNotContains;
}

bool KvGameFilterCond::CompareText(const String8& t, int id) const {
    switch (m_op) {
        case kFilterStartsWith:
            return t.StartsWith(m_value.Text(), false);
        case kFilterEquals:
            return t.Length() == m_value.Length() && t.EqualsNoCase(m_value);
        case kFilterNotEquals:
            return !(t.Length() == m_value.Length() && t.EqualsNoCase(m_value));
        case kFilterContains:
            return t.Contains(m_value.Text(), false);
        case kFilterNotContains:
            return !t.Contains(m_value.Text(), false);
        case kFilterAtLeast:
            return ComparePropertyTexts(id, t, m_value, true) >= 0;
        case kFilterAtMost:
            return ComparePropertyTexts(id, t, m_value, true) <= 0;
        case kFilterBetween:
            if (!m_hasBounds) return false;
            // The upper bound is met in three ways: by comparison, by a text that begins with it
            // ("1970-05-12" for "1970"), or by a date whose year is that of the bound.
            return ComparePropertyTexts(id, t, m_low, true) >= 0 &&
                   (ComparePropertyTexts(id, t, m_high, true) <= 0 || t.StartsWith(m_high.Text(), false) ||
                    InLastYear(id, t, m_high));
        default:
            return true;
    }
}

bool KvGameFilterCond::NamePasses(const String8& name, int id) const {
    // A text with tabs holds several names. They are tested one by one and a single pass is
    // enough, for the negative operators too.
    if (name.FindChar('\t') < 0) return CompareText(name, id);
    int pos = 0;
    String8 part;
    for (;;) {
        part.Clear();
        name.ReadUpTo(pos, '\t', part);
        if (CompareText(part, id)) return true;
        if (!name.SkipChar(pos, '\t')) return false;
    }
}

void KvGameFilterCond::PrepareVerdicts(const StringStore& store, int language) const {
    uint32_t revision = store.Revision();
    // Answers hold for one store, one revision of it and one language. A change in any of them
    // empties the cells, since an index may then stand for a different text. This changes the
    // object inside const methods, so one condition must not be matched by two threads at once.
    if (m_verdicts.store == &store && m_verdicts.revision == revision && m_verdicts.language == language) return;
    m_verdicts.cells.clear();
    m_verdicts.store = &store;
    m_verdicts.revision = revision;
    m_verdicts.language = language;
}

uint8_t& KvGameFilterCond::VerdictCell(int index) const {
    if (size_t(index) >= m_verdicts.cells.size()) {
        // The size at least doubles, so rising indices do not cause a copy each time: with 100
        // cells, index 100 gives 200. New cells are 0, which means not yet answered. Growing moves
        // the cells, so a reference returned earlier must not be used after another call.
        m_verdicts.cells.resize(std::max(size_t(index) + 1, 2 * m_verdicts.cells.size()), 0);
    }
    return m_verdicts.cells[size_t(index)];
}

// As the root shows the name (GameInfoNode::GetText): the translation into the language
// of names, with its fallbacks.
bool KvGameFilterCond::StoredNamePasses(StringStore& store, int index, int language) const {
    PrepareVerdicts(store, language);
    uint8_t& cell = VerdictCell(index);
    // The low two bits hold the answer for the shown name: 0 unknown, 1 fails, 2 passes. The next
    // two bits belong to AnyHeaderContains and are preserved when this answer is stored.
    if ((cell & 3) == 0) {
        String8 name;
        store.GetTranslationWithFallback(index, language, name);
        // The cell belongs to the text and not to a colour, so black and white share the answer
        // and kIdPB stands for both.
        bool passes = name.IsEmpty() ? MatchesMissingProperty() : NamePasses(name, kIdPB);
        cell = uint8_t((cell & ~3) | (passes ? 2 : 1));
    }
    return (cell & 3) == 2;
}

bool KvGameFilterCond::MatchesProperty(const Node* root, int id) const {
    StringStore* store = GetGameInfoStore();
    if ((id == kIdPB || id == kIdPW) && root->IsRoot() && store != nullptr) {
        int index = int(root->AsRoot()->PooledIndex(id));
        // An index of 0 or less means that no name is stored.
        if (index <= 0) return MatchesMissingProperty();
        return StoredNamePasses(*store, index, GetGameInfoLanguage());
    }
    String8 t;
    if (id == 0 || !root->GetPropText(id, t)) return MatchesMissingProperty();
    if (IsNameField(id)) return NamePasses(t, id);
    if (CompareText(t, id)) return true;
    if (id == kIdGE) {
        // The genre shows as a translated word; the stored code may be what was typed.
        String8 raw;
        return root->GetText(kIdGE, raw) && CompareText(raw, id);
    }
    return false;
}

// Node::ContainsText ignoring case, with the header's pooled texts answered once each.
bool KvGameFilterCond::AnyHeaderContains(const Node* root) const {
    StringStore* store = GetGameInfoStore();
    if (!root->IsRoot() || store == nullptr) return root->ContainsText(m_value.Text(), false);
    const GameInfoNode* info = root->AsRoot();
    // The raw texts do not depend on the language of names; the kept answers do.
    PrepareVerdicts(*store, GetGameInfoLanguage());
    uint32_t indices[GameInfoNode::kSearchedPooledCount];
    info->SearchedPooledIndices(indices);
    String8 text;
    for (uint32_t index : indices) {
        if (index == 0) continue;
        uint8_t& cell = VerdictCell(int(index));
        // Bits 4 and 8 hold the answer for the raw text: 4 does not contain the value, 8 does.
        // They are separate from the low bits because the raw text and the shown translation can
        // differ.
        if ((cell & 12) == 0) {
            store->GetTextInLanguage(int(index), kLanguageEnglish, false, text);
            cell = uint8_t((cell & ~12) | (text.ContainsNoCase(m_value.Text()) ? 8 : 4));
        }
        if ((cell & 12) == 8) return true;
    }
    // The game name and the listed properties are not among the pooled texts, so they are searched
    // anew for each game.
    if (info->GameName().ContainsNoCase(m_value.Text())) return true;
    return root->HasProperties() && root->Record()->m_properties.FindContainingText(m_value.Text(), false) != nullptr;
}

bool KvGameFilterCond::MatchesFavorite(const Node* root) const {
    bool favourite = root->HasProperty(kIdFA);
    switch (m_op) {
        // The property counts by its presence, and the value "0" turns the question round: equals
        // "0" passes games that are not favourites, while equals with another value passes those
        // that are.
        case kFilterEquals: return favourite != m_value.EqualsText("0");
        case kFilterNotEquals: return favourite == m_value.EqualsText("0");
        case kFilterContains: return favourite;
        case kFilterNotContains: return !favourite;
        default: return false;
    }
}

bool KvGameFilterCond::MatchesAny(const Node* root) const {
    if (m_op == kFilterContains) return AnyHeaderContains(root);
    // "Contains in no text" is the opposite of the search over the whole header, not a test of one
    // text after another, where a single text without the word would be enough. A blank value
    // rules nothing out.
    if (m_op == kFilterNotContains) return m_value.IsBlank() || !AnyHeaderContains(root);
    String8 t;
    if (root->IsRoot()) {
        for (int id : kTextInfoIds) {
            if (id == kIdCP) continue;
            if (root->GetPropText(id, t) && CompareText(t, id)) return true;
        }
    }
    if (!root->HasProperties()) return false;
    for (const Property* property : root->Record()->m_properties) {
        int id = property->Id();
        // Only properties flagged as game information take part in this comparison; others in the
        // root's list are passed over.
        if ((PropertyFlags(id) & kPropGameInfo) == 0) continue;
        if (root->GetPropText(id, t) && CompareText(t, id)) return true;
    }
    return false;
}

bool KvGameFilterCond::Matches(const Node* root) const {
    // Favourites come before the test for an empty value, because their "contains" needs no value;
    // after it, such a condition would pass every game.
    if (m_field == kIdFA) return MatchesFavorite(root);
    if (m_value.IsEmpty() || m_op == kFilterNoOperator) return true;
    switch (m_field) {
        case kFilterFieldPlayer:
        case kFilterFieldRank: {
            int black = m_field == kFilterFieldPlayer ? kIdPB : kIdBR;
            int white = m_field == kFilterFieldPlayer ? kIdPW : kIdWR;
            // A negative condition must hold for both sides. With Black Lee and White Cho, "player
            // !~ Lee" fails on Black; joined by "or", White alone would let the game through.
            if (m_op == kFilterNotContains || m_op == kFilterNotEquals) {
                return MatchesProperty(root, black) && MatchesProperty(root, white);
            }
            return MatchesProperty(root, black) || MatchesProperty(root, white);
        }
        case kFilterFieldAny:
            return MatchesAny(root);
        default:
            return MatchesProperty(root, m_field);
    }
}

bool KvGameFilterCond::IsNarrowerThan(const KvGameFilterBase& other) const {
    const auto* that = dynamic_cast<const KvGameFilterCond*>(&other);
    if (that == nullptr) return false;
    // A text that contains "Chou" also contains "Cho", so the longer value passes a subset of the
    // same field's games. Other operators give no such guarantee here, and false merely means that
    // the games are tested again.
    return m_field != kIdFA && m_op == kFilterContains && that->m_op == kFilterContains &&
           m_field == that->m_field && m_value.Contains(that->m_value.Text(), true);
}

bool KvGameFilterCond::Equals(const KvGameFilterBase& other) const {
    const auto* that = dynamic_cast<const KvGameFilterCond*>(&other);
    return that != nullptr && m_field == that->m_field && m_op == that->m_op && m_value == that->m_value;
}

// ----- Texts -----

bool KvGameFilterCond::FieldNameWithCode(String8& out) const { return Property::NameWithCode(m_field, out); }

// The leading "::" selects the free function of the vocabulary, which this member's name would
// otherwise hide.
void KvGameFilterCond::OperatorName(String8& out) const { ::OperatorName(m_op, out); }

bool KvGameFilterCond::Text(String8& out) const {
    out.Clear();
    if (m_op == kFilterNoOperator || m_field == 0) return false;
    if (m_field == kFilterFieldAny) {
        switch (m_op) {
            case kFilterContains:
                out = m_value;
                return true;
            case kFilterNotContains:
                out.AppendChar('!');
                out.Append(m_value);
                return true;
            case kFilterStartsWith:
                // The prefix the typed form reads back as "starts with".
                out.AppendChar('^');
                out.Append(m_value);
                return true;
            case kFilterEquals:
                if (IsFilterRank(m_value)) {
                    out = m_value;
                    return true;
                }
                // Other values leave the switch and are written with the keyword, as in
                // "any==Lee".
                break;
            default:
                break;
        }
    }
    if (m_op == kFilterBetween) {
        // Only the bounds are written, as in "5k - 1d", a form the typed-text parser reads as a
        // range because the "-" follows a rank.
        if (!m_hasBounds) return false;
        out = m_low;
        out.Append(" - ");
        out.Append(m_high);
        return true;
    }
    if (m_field == kIdFA) {
        out = GetLangText(kFavoriteTextId);
        return true;
    }
    // The keyword is preferred, giving "black==Lee"; a field without one uses its XML code.
    if (const char* keyword = KeywordOfField(m_field)) {
        out.AssignText(keyword);
    } else if (!AppendFieldCode(m_field, out)) {
        return false;
    }
    out.Append(OperatorSymbol(m_op));
    out.Append(m_value);
    return true;
}

bool KvGameFilterCond::CondText(String8& out) const {
    out.Clear();
    if (m_field == 0 || m_op == kFilterNoOperator) return false;
    // The result is code, operator and value with single blanks between, such as "PB == Lee",
    // which SetFromCondText takes apart again. A field without a code has no such form.
    if (!AppendFieldCode(m_field, out)) return false;
    out.AppendChar(' ');
    out.Append(OperatorSymbol(m_op));
    out.AppendChar(' ');
    out.Append(m_value);
    return true;
}

void KvGameFilterCond::SetFromCondText(const String8& text) {
    const char* p = text.Text();
    int n = text.Length();
    int pos = 0;
    auto readWord = [&](String8& word) {
        int start = pos;
        while (pos < n && !IsBlankChar(p[pos])) ++pos;
        // Skipping the blanks after a word puts pos at the next one. The value is then simply the
        // rest, so "PB == Lee Chang" keeps the blank inside the name. A text that begins with a
        // blank yields an empty code and thus field 0.
        word.AssignChars(p + start, pos - start);
        while (pos < n && IsBlankChar(p[pos])) ++pos;
    };
    String8 code, opWord;
    readWord(code);
    readWord(opWord);
    String8 value;
    value.AssignChars(p + pos, n - pos);
    int op = opWord.Length() >= 2 ? OperatorFromText(opWord.Text()) : kFilterNoOperator;
    Set(FieldOfCode(code), op, value);
}

// ----- XML -----

void KvGameFilterCond::ReadXML(XMLReader& reader) {
    // An empty element has no end tag to wait for, so the loop below must not run. The condition
    // is left without an operator and passes every game.
    if (reader.IsEmptyElement()) {
        Set(0, kFilterNoOperator, String8());
        return;
    }
    // The text is taken only after the loop has read up to the end tag; this also leaves the
    // reader where the enclosing combination continues.
    while (reader.NextChild("cond")) {
    }
    SetFromCondText(reader.GetText());
}

void KvGameFilterCond::WriteXML(XMLFileWriter& writer) const {
    String8 text;
    // Tested before the element is opened, so a condition without an XML form leaves no empty
    // element behind.
    if (!CondText(text)) return;
    XMLElement element("cond", writer);
    writer.WriteText(text);
}
