/*
 * Works on a set of languages held as one 32-bit word: picks a member, lists the members as text
 * and reads them back. Choices and lists follow kPreferredLanguages, so a member outside that
 * array counts in Count and Lowest but is passed over by the walks. Both parsers empty the set
 * before they read.
 */
#include "core/settings/language_set.h"

#include <bit>
#include <utility>

#include "core/settings/text_lookup.h"

int LanguageSet::CountBits(uint32_t word) { return std::popcount(word); }

void LanguageSet::Swap(LanguageSet& other) { std::swap(bits, other.bits); }

// An empty set gives 32, which is no language id.
LanguageId LanguageSet::Lowest() const { return std::countr_zero(bits); }

LanguageId LanguageSet::FirstPreferred() const {
    for (LanguageId id : kPreferredLanguages) {
        if (Contains(id)) return id;
    }
    return kLanguageNeutral;
}

LanguageId LanguageSet::BestForUser() const {
    LanguageId current = CurrentLanguage();
    if (Contains(current) || Contains(kLanguageCurrent)) return current;
    return FirstPreferred();
}

int LanguageSet::PositionOf(LanguageId id) const {
    // The range test comes first because Contains shifts by the id.
    if (id < 0 || id >= kLanguageCount || !Contains(id)) return -1;
    int position = 0;
    for (LanguageId member : kPreferredLanguages) {
        // For members 4, 9 and 17 the order is 9, 4, 17, so 17 is at position 2.
        if (member == id) return position;
        if (Contains(member)) ++position;
    }
    return -1;
}

void LanguageSet::FormatNames(String8& out) const {
    out.Clear();
    for (LanguageId id : kPreferredLanguages) {
        String8 name;
        if (!Contains(id) || !GetLanguageName(id, name)) continue;
        if (!out.IsEmpty()) out.Append(" & ");
        out.Append(name);
    }
    LanguageId only = Lowest();
    // The count is tested first, so the 32 that Lowest gives for an empty set goes unused.
    if (Count() == 1 && only != CurrentLanguage()) {
        String8 own;
        if (GetLanguageName(only, own, only)) {
            out.Append(" (");
            out.Append(own);
            out.AppendChar(')');
        }
    }
}

void LanguageSet::FormatCodes(LanguageId first, String8& out) const {
    out = LanguageShortCode(first);
    for (LanguageId id : kPreferredLanguages) {
        // The first code is written even when it isn't a member, and skipped here so that it
        // doesn't appear twice.
        if (id == first || !Contains(id)) continue;
        if (!out.IsEmpty()) out.AppendChar('_');
        out.Append(LanguageShortCode(id));
    }
}

LanguageId LanguageSet::ParseUnderscoreCodes(const String8& text, bool* ok) {
    bits = 0;
    if (ok) *ok = true;
    LanguageId first = kLanguageNeutral;
    int count = text.CountFields('_');
    for (int i = 0; i < count; ++i) {
        String8 field;
        text.GetField(i, field, '_');
        LanguageId id = field.Length() == 2 ? LanguageFromShortCode(field) : kLanguageNeutral;
        if (id == kLanguageNeutral) {
            if (ok) *ok = false;
            continue;
        }
        Add(id);
        if (first == kLanguageNeutral) first = id;
    }
    return first;
}

bool LanguageSet::ParseCodesSeparatedBy(String8& text, char separator) {
    bits = 0;
    String8 part;
    while (text.SplitAtLastChar(part, separator)) {
        if (part.Length() != 2) continue;
        Add(LanguageFromShortCode(part));  // an unknown code adds neutral
    }
    return bits != 0;
}
