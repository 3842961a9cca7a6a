/*
 * Turns UTF-8 into one 64-bit element per code point, edits the array at a cursor and writes it
 * back as UTF-8. Edits at the cursor that change the length shift the tail together with its zero
 * guards through MoveTail, then correct m_count and set m_changed for Advance. Capacity counts
 * code points without the guards, so each allocation adds kGuardCount.
 */
#include "core/base/string32.h"

#include <cstring>

#include "core/base/utf_convert.h"

String32::String32(const String8& text)
    : m_pCodePoints(nullptr), m_cursor(0), m_count(0), m_capacity(0), m_changed(false) {
    Init(text);
}

String32::~String32() { delete[] m_pCodePoints; }

void String32::Init(const String8& text) {
    int bytes = text.Length();
    // A code point takes at least one byte in UTF-8, so the byte count is room enough: the 3 bytes
    // of "é1" give 2 elements.
    uint64_t* array = new uint64_t[size_t(bytes) + kGuardCount];
    const UTF8* source = reinterpret_cast<const UTF8*>(text.Text());
    const UTF8* sourceEnd = source + bytes;
    UTF32* target = array;
    ConversionResult result = ConvertUTF8toUTF32(&source, sourceEnd, &target, array + bytes, kLenientConversion);
    // Text that is not UTF-8 (Latin-1, say) keeps its ASCII characters.
    if (result == kSourceIllegal) {
        for (; source < sourceEnd; ++source) {
            if (*source < 0x80) *target++ = *source;
        }
    }
    delete[] m_pCodePoints;
    m_pCodePoints = array;
    m_count = int(target - array);
    m_capacity = m_count;
    for (int i = 0; i < kGuardCount; ++i) m_pCodePoints[m_count + i] = 0;
    m_cursor = 0;
    m_changed = false;
}

void String32::Reallocate(int capacity) {
    uint64_t* array = new uint64_t[size_t(capacity) + kGuardCount];
    std::memcpy(array, m_pCodePoints, sizeof(uint64_t) * size_t(m_count + kGuardCount));
    delete[] m_pCodePoints;
    m_pCodePoints = array;
    m_capacity = capacity;
}

// The length moved comes from the old m_count, so callers change m_count only afterwards. The two
// areas may overlap, hence memmove.
void String32::MoveTail(int from, int to) {
    std::memmove(m_pCodePoints + to, m_pCodePoints + from, sizeof(uint64_t) * size_t(m_count + kGuardCount - from));
}

int String32::Advance() {
    if (m_changed) {
        m_changed = false;
    } else {
        ++m_cursor;
    }
    return m_cursor;
}

void String32::DeleteAtCursor(int n) {
    MoveTail(m_cursor + n, m_cursor);
    m_count -= n;
    m_changed = true;
}

void String32::InsertAtCursor(int n) {
    // Leaves 20 to 23 spare places so that repeated inserts seldom reallocate: 10 + 1 code points
    // give (11 + 23) & ~3 = 32.
    if (m_capacity < m_count + n) Reallocate((m_count + n + 23) & ~3);
    MoveTail(m_cursor, m_cursor + n);
    m_count += n;
    m_changed = true;
}

void String32::ReplaceAtCursor(int n, const String8& text, int& delta) {
    String32 replacement(text);
    int k = replacement.m_count;
    delta = k - n;
    if (delta > 0) {
        InsertAtCursor(delta);
    } else if (delta < 0) {
        // With n = 3 and one new code point, delta is -2: the tail from cursor + 2 moves to the
        // cursor, and the loop below overwrites the one old element left.
        MoveTail(m_cursor - delta, m_cursor);
        m_count += delta;
    }
    for (int i = 0; i < k; ++i) {
        if (replacement.m_pCodePoints[i] != 0) m_pCodePoints[m_cursor + i] = replacement.m_pCodePoints[i];
    }
    m_cursor += k;
    m_changed = true;
}

// No capacity check is needed, because with n >= 1 the text cannot grow.
void String32::ReplaceWithCodePoint(int n, uint64_t codePoint, int& delta) {
    delta = 1 - n;
    MoveTail(m_cursor + n, m_cursor + 1);
    m_count += delta;
    m_pCodePoints[m_cursor] = codePoint;
    ++m_cursor;
    m_changed = true;
}

void String32::Reserve(int n, int extra) {
    if (m_capacity >= n) return;
    Reallocate((n + extra + 7) & ~3);
}

int String32::IndexOf(char c) const {
    uint64_t value = static_cast<unsigned char>(c);
    for (int i = 0; i < m_count; ++i) {
        if (m_pCodePoints[i] == value) return i;
    }
    return -1;
}

void String32::ToString8(String8& out) const { GetRangeAsString8(0, m_count, out); }

// UTF-8 needs at most 4 bytes per code point, and the buffer holds one byte more than Capacity(),
// so the final zero fits. UpdateLength looks for the first zero, so a code point 0 in the range
// ends the result there.
void String32::GetRangeAsString8(int start, int count, String8& out) const {
    if (out.Capacity() < 4 * count) out.Reserve(4 * count, 0);
    const UTF32* source = m_pCodePoints + start;
    UTF8* buffer = reinterpret_cast<UTF8*>(out.Buffer());
    UTF8* target = buffer;
    ConvertUTF32toUTF8(&source, source + count, &target, buffer + out.Capacity(), kLenientConversion);
    *target = 0;
    out.UpdateLength();
}

// Two of the blocks are not Korean alone: full-width "A", U+FF21, also gives true.
bool IsKoreanCodePoint(uint64_t cp) {
    struct Range { uint64_t first, last; };
    static const Range kRanges[] = {
        {0x1100, 0x11FF},  // Hangul Jamo
        {0x3130, 0x318F},  // Hangul Compatibility Jamo
        {0x3200, 0x32FF},  // Enclosed CJK Letters and Months
        {0xA960, 0xA97F},  // Hangul Jamo Extended-A
        {0xAC00, 0xD7AF},  // Hangul Syllables
        {0xD7B0, 0xD7FF},  // Hangul Jamo Extended-B
        {0xFF00, 0xFFEF},  // Halfwidth and Fullwidth Forms
    };
    for (const Range& r : kRanges) {
        if (cp >= r.first && cp <= r.last) return true;
    }
    return false;
}
