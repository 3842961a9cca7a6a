#pragma once
// ChineseVariants: maps Chinese characters between their simplified and traditional
// forms, from a variants file in the form of the Unicode Character Database's.

#include <cstdint>
#include <memory>

#include "core/base/string8.h"

class ChineseVariants {
public:
    static constexpr uint32_t kCodePointLimit = 0x20000;

    // Both tables empty: no character has a variant.
    ChineseVariants();

    // Reads lines "U+XXXX kTraditionalVariant U+YYYY" and "... kSimplifiedVariant ...";
    // other lines are ignored and a later line for the same character wins.
    bool Load(const String8& path);

    // The variant of a code point; 0 when it has none.
    uint64_t Simplified(uint64_t codePoint) const;
    uint64_t Traditional(uint64_t codePoint) const;

    // Converts every character with a variant; false, out unchanged, when none has one.
    bool ToSimplified(const String8& text, String8& out) const;
    bool ToTraditional(const String8& text, String8& out) const;

private:
    static bool Convert(const uint64_t* table, const String8& text, String8& out);

    std::unique_ptr<uint64_t[]> m_simplified;
    std::unique_ptr<uint64_t[]> m_traditional;
};
