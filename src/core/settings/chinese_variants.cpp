/*
 * Keeps two tables indexed directly by code point, one for each direction, in which 0 means no
 * variant. Load fills them from a text file, and both conversions run through Convert with the
 * table for their direction. Characters beyond the tables pass through unchanged.
 */
#include "core/settings/chinese_variants.h"

#include "core/base/string32.h"
#include "core/base/text_line_reader.h"

// The trailing () zeroes the arrays, which the lookups depend on. Each holds 0x20000 entries of 8
// bytes, or 1 MiB.
ChineseVariants::ChineseVariants()
    : m_simplified(new uint64_t[kCodePointLimit]()), m_traditional(new uint64_t[kCodePointLimit]()) {}

bool ChineseVariants::Load(const String8& path) {
    TextLineReader reader(path);
    for (; !reader.atEnd; reader.NextLine(reader.line)) {
        const String8& line = reader.line;
        if (!line.StartsWith("U+", true) || line.Length() < 6) continue;
        int pos = 2;
        uint32_t codePoint = uint32_t(ParseHex(line, pos, 4));
        line.SkipBlanks(pos);
        String8 field;
        line.ReadToken(pos, field);
        const char* next = FindText(line.Text() + pos, "U+");
        // The variant needs "U+" and 4 more characters within the line. One variant is read per
        // line, even if more follow.
        if (!next || next - line.Text() + 6 > line.Length()) continue;
        pos = int(next - line.Text()) + 2;
        uint32_t variant = uint32_t(ParseHex(line, pos, 4));
        // Zero is refused because it stands for "no variant" in the tables.
        if (codePoint < 1 || codePoint >= kCodePointLimit || variant < 1 || variant >= kCodePointLimit) continue;
        if (field.EqualsText("kTraditionalVariant")) {
            m_traditional[codePoint] = variant;
        } else if (field.EqualsText("kSimplifiedVariant")) {
            m_simplified[codePoint] = variant;
        }
    }
    return true;
}

uint64_t ChineseVariants::Simplified(uint64_t codePoint) const {
    return codePoint < kCodePointLimit ? m_simplified[codePoint] : 0;
}

uint64_t ChineseVariants::Traditional(uint64_t codePoint) const {
    return codePoint < kCodePointLimit ? m_traditional[codePoint] : 0;
}

bool ChineseVariants::ToSimplified(const String8& text, String8& out) const {
    return Convert(m_simplified.get(), text, out);
}

bool ChineseVariants::ToTraditional(const String8& text, String8& out) const {
    return Convert(m_traditional.get(), text, out);
}

bool ChineseVariants::Convert(const uint64_t* table, const String8& text, String8& out) {
    String32 points(text);
    bool changed = false;
    for (int i = 0; i < points.Count(); ++i) {
        uint64_t c = points[i];
        if (c < kCodePointLimit && table[c] != 0) {
            // The replacement isn't looked up again, so a chain of variants advances by one step
            // only.
            points.SetAt(i, table[c]);
            changed = true;
        }
    }
    if (changed) points.ToString8(out);
    return changed;
}
