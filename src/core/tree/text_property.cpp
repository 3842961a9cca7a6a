/*
 * Holds text values in UTF-8 and searches, sorts and writes them. ReadValue fills m_text, and the
 * other methods work on that stored form. TextProperty orders two texts as a whole or by the value
 * of one tag inside them. ResultProperty parses both texts into kind, winner and score, turns each
 * into one number and compares the numbers, falling back on the text order when neither can be
 * read.
 */
#include "core/tree/text_property.h"

#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

bool TextProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    AppendEscapedValue(out, m_text, false);
    return true;
}

bool TextProperty::ReadValue(const String8& text, int, int, TextEncoding encoding) {
    if (encoding == kEncodingUTF8) {
        m_text = text;
    } else {
        m_text = String8(text.Text(), encoding);
    }
    return true;
}

int TextProperty::SwapColors() {
    // Stopping at i + 1 leaves a "^" at the very end alone, as no letter follows it. "^B ^w"
    // becomes "^W ^b".
    for (int i = 0; i + 1 < m_text.Length(); ++i) {
        if (m_text[i] != '^') continue;
        switch (m_text[i + 1]) {
            case 'B': m_text.SetCharAt(i + 1, 'W'); break;
            case 'W': m_text.SetCharAt(i + 1, 'B'); break;
            case 'b': m_text.SetCharAt(i + 1, 'w'); break;
            case 'w': m_text.SetCharAt(i + 1, 'b'); break;
            default: break;
        }
    }
    return Id();
}

bool TextProperty::ContainsText(const char* text, bool matchCase) const {
    if (m_text.Contains(text, matchCase)) return true;
    // Names and places are also found in the language the user reads them in.
    if (!IsTranslatable(Id())) return false;
    // Translated in a copy, because TranslateGameInfo works on its argument and a search must not
    // change the value.
    String8 translated(m_text);
    return TranslateGameInfo(translated, true) && translated.Contains(text, matchCase);
}

int TextProperty::Compare(const Property& other, bool ascending, int sortId) const {
    const auto* that = dynamic_cast<const TextProperty*>(&other);
    if (that == nullptr) return 0;
    if (sortId < 260) return ComparePropertyTexts(Id(), m_text, that->m_text, ascending);
    String8 mine;
    String8 theirs;
    if (!GetTagValue(m_text, sortId, mine) || !GetTagValue(that->m_text, sortId, theirs)) return 0;
    int result = mine.Compare(theirs);
    // Reduced to -1, 0 or 1, so that negating it is well defined whatever number Compare answers.
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return ascending ? result : -result;
}

namespace {

// Fixed sort values of the results without a score, by kind 1 to 6.
constexpr double kKindValues[] = {0, 29993, 29994, 29995, 29996, 29997, 29998};

bool IsInvalidKind(int kind) { return kind == kResultUnreadable || kind == kResultEmpty; }

}  // namespace

int ResultProperty::Compare(const Property& other, bool ascending, int sortId) const {
    const auto* that = dynamic_cast<const TextProperty*>(&other);
    if (that == nullptr) return 0;
    int kinds[2];
    double scores[2];
    int winners[2];
    winners[0] = ParseResult(m_text, kinds[0], scores[0]);
    winners[1] = ParseResult(that->Text(), kinds[1], scores[1]);
    bool invalid0 = IsInvalidKind(kinds[0]);
    bool invalid1 = IsInvalidKind(kinds[1]);
    if (invalid0 && invalid1) return ComparePropertyTexts(Id(), m_text, that->Text(), ascending);
    int result;
    if (invalid0 != invalid1) {
        result = invalid0 ? 1 : -1;
    } else {
        // Both kinds are 0 to 6 from here on, which keeps the index into kKindValues within its
        // seven entries.
        double values[2];
        for (int i = 0; i < 2; ++i) {
            if (kinds[i] == kResultScore) {
                // The extra 0.001 sets a win by 0 apart from a draw. B+5.5 gives 5.501, W+5.5
                // gives -5.501, or 5.501 too in the margin column.
                values[i] = scores[i] + (winners[i] != 0 ? 0.001 : 0);
            } else {
                values[i] = kKindValues[kinds[i]];
            }
            if (sortId != kIdResultMarginColumn && winners[i] == 2) values[i] = -values[i];
        }
        result = values[0] < values[1] ? -1 : (values[0] > values[1] ? 1 : 0);
    }
    return ascending ? result : -result;
}
