#pragma once
// LanguageSet: a set of language ids in one 32-bit word, bit L for language L.
// Bit 0 (neutral) stands for a text that serves every language. Ordered walks
// visit only the supported languages, in the order of kPreferredLanguages.

#include <cstdint>

#include "core/base/string8.h"
#include "core/settings/language.h"

class LanguageSet {
public:
    // The word of the supported languages.
    static constexpr uint32_t kSupported = 0xB2EF1691;

    constexpr LanguageSet() = default;
    constexpr explicit LanguageSet(uint32_t word) : bits(word) {}
    LanguageSet(const LanguageSet& other) = default;
    LanguageSet& operator=(const LanguageSet& other) = default;

    static constexpr uint32_t MaskOf(LanguageId id) { return uint32_t(1) << id; }
    static int CountBits(uint32_t word);

    uint32_t Assign(const LanguageSet& other) { return bits = other.bits; }
    void Swap(LanguageSet& other);
    void Add(LanguageId id) { bits |= MaskOf(id); }
    void Remove(LanguageId id) { bits &= ~MaskOf(id); }
    // For a language known to be a member.
    void RemoveKnown(LanguageId id) { bits -= MaskOf(id); }
    void Union(const LanguageSet& other) { bits |= other.bits; }
    void Subtract(const LanguageSet& other) { bits &= ~other.bits; }
    void Intersect(const LanguageSet& other) { bits &= other.bits; }

    int Count() const { return CountBits(bits); }
    bool IsEmpty() const { return bits == 0; }
    // The lowest member of a non-empty set.
    LanguageId Lowest() const;
    bool Contains(LanguageId id) const { return (bits & MaskOf(id)) != 0; }
    bool IsOnly(LanguageId id) const { return bits == MaskOf(id); }
    bool Overlaps(const LanguageSet& other) const { return (bits & other.bits) != 0; }
    // The sets share a member, or this set holds neutral.
    bool OverlapsOrNeutral(const LanguageSet& other) const {
        return (bits & (other.bits | MaskOf(kLanguageNeutral))) != 0;
    }
    // The supported languages that are not members; members outside them stay.
    LanguageSet Complement() const { return LanguageSet(bits ^ kSupported); }

    // The first member in preference order; 0 when there is none.
    LanguageId FirstPreferred() const;
    // The current language when it or 28 is a member, else FirstPreferred.
    LanguageId BestForUser() const;
    // Position among the members in preference order; -1 when not a member.
    int PositionOf(LanguageId id) const;

    // Member names joined by " & ", in the current language.
    void FormatNames(String8& out) const;
    // Short codes joined by "_", first language first: en_de_ja.
    void FormatCodes(LanguageId first, String8& out) const;
    // Reads short codes joined by "_"; ok (when given) is cleared by any field that is
    // no short code. Answers the first language added, 0 when none.
    LanguageId ParseUnderscoreCodes(const String8& text, bool* ok = nullptr);
    // Cuts two-letter codes that follow the separator off the end of text (an unknown
    // two-letter code counts as neutral): "Title_en_de" keeps "Title". True when a
    // language was found.
    bool ParseCodesSeparatedBy(String8& text, char separator);

    bool operator==(const LanguageSet& other) const = default;

    uint32_t bits = 0;
};
