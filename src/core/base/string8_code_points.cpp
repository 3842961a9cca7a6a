// The String8 operations that work on code points: construction from code points, the
// per-thread code-point buffer, counting, and the Korean test.

#include <cstdlib>
#include <new>

#include "core/base/string32.h"
#include "core/base/string8.h"
#include "core/base/utf_convert.h"

namespace {

// Each thread converts into its own buffer, so that threads reading texts at the same time
// do not overwrite each other's code points; a thread's buffer is freed when it ends.
struct UTF32Buffer {
    uint64_t* codePoints = nullptr;
    int capacity = 0;
    ~UTF32Buffer() { Free(); }
    void Free() {
        std::free(codePoints);
        codePoints = nullptr;
        capacity = 0;
    }
};

thread_local UTF32Buffer tUTF32Buffer;

}  // namespace

String8::String8(const uint64_t* codePoints, int count) {
    InitEmpty();
    if (count <= 0 || !codePoints) return;
    // Four bytes per code point at most: inline up to four code points.
    Reserve(4 * count, 0);
    const UTF32* source = codePoints;
    UTF8* buffer = reinterpret_cast<UTF8*>(m_pString);
    UTF8* target = buffer;
    ConvertUTF32toUTF8(&source, codePoints + count, &target, buffer + m_maxLength, kLenientConversion);
    *target = 0;
    // A code point 0 would put a zero byte inside the text: the text ends there.
    UpdateLength();
}

const uint64_t* String8::ToUTF32Buffer() const {
    UTF32Buffer& b = tUTF32Buffer;
    if (b.capacity < m_length + 1) {
        uint64_t* p = static_cast<uint64_t*>(std::realloc(b.codePoints, sizeof(uint64_t) * size_t(m_length + 1)));
        if (!p) throw std::bad_alloc();
        b.codePoints = p;
        b.capacity = m_length + 1;
    }
    const UTF8* source = reinterpret_cast<const UTF8*>(m_pString);
    UTF32* target = b.codePoints;
    // Keeps what was converted up to an ill-formed sequence.
    ConvertUTF8toUTF32(&source, source + m_length, &target, b.codePoints + m_length, kLenientConversion);
    *target = 0;
    return b.codePoints;
}

void String8::FreeUTF32Buffer() { tUTF32Buffer.Free(); }

int String8::CodePointCount() const {
    // Counted as String32 builds its array, in chunks so that no heap memory is needed.
    UTF32 chunk[64];
    const UTF8* source = reinterpret_cast<const UTF8*>(m_pString);
    const UTF8* sourceEnd = source + m_length;
    int count = 0;
    for (;;) {
        UTF32* target = chunk;
        ConversionResult result = ConvertUTF8toUTF32(&source, sourceEnd, &target, chunk + 64, kLenientConversion);
        count += int(target - chunk);
        if (result == kTargetExhausted) continue;
        if (result == kSourceIllegal) {
            for (; source < sourceEnd; ++source) {
                if (*source < 0x80) ++count;
            }
        }
        return count;
    }
}

bool String8::IsAllKorean() const {
    String32 text(*this);
    for (text.SetCursor(0); text.Cursor() <= text.Count(); text.Advance()) {
        uint64_t cp = text.AtCursor();
        if (cp != 0 && !IsKoreanCodePoint(cp)) return false;
    }
    return true;
}
