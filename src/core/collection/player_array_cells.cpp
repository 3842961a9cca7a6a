/*
 * Turns entries into the texts and numbers that table cells and sorting need. Names come from the
 * string store, counts and averages from PlayerStats, and life dates, origin and note from the
 * player dictionary through a cached slot. CellText only unpacks an entry for CellTextOf, which
 * works from a name index and numbers and so needs no position in the list. Text results replace
 * whatever the output string held.
 */
#include <algorithm>

#include "core/collection/player_array.h"
#include "core/collection/player_dictionary.h"
#include "core/settings/derived_settings.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"
#include "core/settings/text_tables.h"

namespace {

// Indexed by column - kColumnEnglishName, so the five ids 204 to 208 must stay consecutive and in
// this order. Column 206 takes element 2, language id 18.
constexpr int kNameColumnLanguages[] = {9, 17, 18, 4, 23};

}  // namespace

void PlayerArray::PrimarySpelling(int nameIndex, String8& out) const {
    out.Clear();
    // Without a store the result is an empty string, which DictionarySlot treats as a player
    // without an entry.
    if (m_store == nullptr) return;
    String8 entry = m_store->GetEntry(nameIndex);
    entry.GetFirstField(out, '\t');
}

void PlayerArray::PlayerName(int entry, String8& out) const { PrimarySpelling(m_names[entry], out); }

void PlayerArray::TranslatedName(int entry, int language, String8& out) const {
    out.Clear();
    if (m_store != nullptr) m_store->GetTranslationWithFallback(m_names[entry], language, out);
}

void PlayerArray::DisplayName(int entry, String8& out) const {
    int language = GetGameInfoLanguage();
    TranslatedName(entry, language, out);
    // The second name is the Japanese translation in English, else the primary spelling. With "A"
    // and "B" the result is "A (B)"; an empty or equal second name adds nothing.
    String8 other;
    if (language == kLanguageEnglish) {
        if (m_store != nullptr) m_store->GetTranslation(m_names[entry], kLanguageJapanese, other);
    } else {
        PlayerName(entry, other);
    }
    if (other.IsEmpty() || other == out) return;
    out.Append(" (");
    out.Append(other);
    out.AppendChar(')');
}

// Cells hold the slot plus 1, so that 0 can mark a name not looked up yet: slot 7 is stored as 8,
// and a miss as 1, which is returned as 0. Misses are remembered too, so a name is searched once.
int PlayerArray::DictionarySlot(int nameIndex) const {
    PlayerDictionary* dictionary = GetPlayerDictionary();
    if (dictionary == nullptr || nameIndex < 0) return 0;
    int size = m_dictionarySlots.Count();
    // Relies on added cells being 0. With 1000 cells, name index 1500 grows the cache to max(2000,
    // 2500) = 2500. This must precede taking the reference below, as growth can move the cells.
    if (nameIndex >= size) m_dictionarySlots.SetCount(std::max(2 * size, nameIndex + 1000));
    int32_t& cached = m_dictionarySlots[nameIndex];
    if (cached == 0) {
        String8 name;
        PrimarySpelling(nameIndex, name);
        cached = 1 + (name.IsEmpty() ? 0 : dictionary->FindIndex(name, true));
    }
    return cached - 1;
}

int PlayerArray::IntValue(int entry, int column) const {
    const PlayerStats& s = m_stats[entry];
    switch (column) {
        case kColumnGames: return s.games;
        case kColumnWins: return s.wins;
        case kColumnLosses: return s.losses;
        case kColumnWinRate: return s.WinRate();
        case kColumnResignationWins: return s.ResignationWinShare();
        case kColumnResignationLosses: return s.ResignationLossShare();
        case kColumnAverageYear: return s.AverageYear();
        case kColumnFirstYear: return s.firstYear;
        case kColumnLastYear: return s.lastYear;
        // The two margin columns also end here with 0; their fractional values come from
        // RealValue, which passes the other columns on to this method.
        default: return 0;
    }
}

double PlayerArray::RealValue(int entry, int column) const {
    const PlayerStats& s = m_stats[entry];
    switch (column) {
        case kColumnAverageMargin: return s.AverageMargin();
        case kColumnMarginDeviation: return s.MarginDeviation();
        default: return IntValue(entry, column);
    }
}

bool PlayerArray::CellText(int entry, int column, String8& out) const {
    return CellTextOf(m_names[entry], m_stats[entry], column, out);
}

// The result tells whether the column has a cell, not whether it holds text: name columns answer
// true even when the store is absent and the text stays empty.
bool PlayerArray::CellTextOf(int nameIndex, const PlayerStats& s, int column, String8& out) const {
    out.Clear();
    switch (column) {
        case kColumnName: {
            int language = GetGameInfoLanguage();
            if (language == kLanguageEnglish) {
                PrimarySpelling(nameIndex, out);
            } else if (m_store != nullptr) {
                m_store->GetTranslationWithFallback(nameIndex, language, out);
            }
            return true;
        }
        case kColumnGames: out.AppendInt(s.games); return true;
        case kColumnWins: out.AppendInt(s.wins); return true;
        case kColumnLosses: out.AppendInt(s.losses); return true;
        case kColumnWinRate: out.AppendInt(s.WinRate()); return true;
        case kColumnResignationWins: out.AppendInt(s.ResignationWinShare()); return true;
        case kColumnResignationLosses: out.AppendInt(s.ResignationLossShare()); return true;
        case kColumnAverageYear: out.AppendInt(s.AverageYear()); return true;
        case kColumnFirstYear: out.AppendInt(s.firstYear); return true;
        case kColumnLastYear: out.AppendInt(s.lastYear); return true;
        case kColumnAverageMargin: out.AppendReal(s.AverageMargin(), 1); return true;
        case kColumnMarginDeviation: out.AppendReal(s.MarginDeviation(), 1); return true;
        case kColumnEnglishName:
        case kColumnJapaneseName:
        case kColumnKoreanName:
        case kColumnSimplifiedChineseName:
        case kColumnTraditionalChineseName:
            if (m_store != nullptr) {
                m_store->GetTranslation(nameIndex, kNameColumnLanguages[column - kColumnEnglishName], out);
            }
            return true;
        case kColumnLifeDates:
        case kColumnOrigin:
        case kColumnNote: {
            int slot = DictionarySlot(nameIndex);
            // A slot above 0 also implies that the dictionary exists, because DictionarySlot
            // answers 0 without one; the pointer therefore needs no check of its own.
            const PlayerDictEntry* info = slot > 0 ? GetPlayerDictionary()->EntryAt(slot) : nullptr;
            if (info == nullptr) return false;
            if (column == kColumnLifeDates) return info->LifeDates(out);
            if (column == kColumnOrigin) return info->Origin(out);
            // A note answers true even when empty, while life dates and origin pass on the answer
            // of the dictionary entry.
            out = info->note;
            return true;
        }
        default:
            return false;
    }
}
