/*
 * A zero-terminated byte string that keeps short texts in its own m_buffer and longer ones in a
 * malloc block. Whether m_pString equals m_buffer is the sole mark of which one holds the text,
 * and it decides what is freed, reallocated or swapped. Both have room for m_maxLength bytes plus
 * the terminator, which m_length does not count. AllocExact replaces the storage and drops the
 * text; GrowTo and Reserve enlarge it through MoveToCapacity and keep the text.
 */
#include "core/base/string8.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "core/base/hooks.h"

namespace {

// Capacity for exactly n bytes on the heap: the smallest multiple of 4 above n.
int ExactCapacity(int n) { return (n + 4) & ~3; }

char* AllocBuffer(int capacity) {
    char* p = static_cast<char*>(std::malloc(size_t(capacity) + 1));
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void String8::InitEmpty() {
    m_pString = m_buffer;
    m_length = 0;
    m_maxLength = kInlineCapacity;
    m_buffer[0] = 0;
}

void String8::FreeHeap() {
    if (m_pString != m_buffer) std::free(m_pString);
}

void String8::AllocExact(int n) {
    FreeHeap();
    // Back to the empty state before allocating, so that a bad_alloc leaves a text that can still
    // be destroyed. m_length stays 0 for the caller to set.
    InitEmpty();
    if (n > kInlineCapacity) {
        int capacity = ExactCapacity(n);
        m_pString = AllocBuffer(capacity);
        m_maxLength = capacity;
        m_pString[0] = 0;
    }
}

void String8::GrowTo(int n) {
    if (n <= m_maxLength) return;
    // Doubling at every size: growing by a fixed step made a text built byte by byte
    // cost time quadratic in its length. Near the int limit the buffer stops doubling.
    constexpr int64_t kLargest = (int64_t(INT32_MAX) - 4) & ~int64_t(3);
    // Computed in 64 bits because 2 * n can pass the int range. n = 50 gives 104; the cap is
    // 2147483640, and a larger n throws.
    int64_t wanted = (2 * int64_t(n) + 4) & ~int64_t(3);
    if (wanted > kLargest) wanted = kLargest;
    if (wanted < n) throw std::bad_alloc();
    MoveToCapacity(int(wanted));
}

void String8::MoveToCapacity(int capacity) {
    if (m_pString == m_buffer) {
        char* p = AllocBuffer(capacity);
        std::memcpy(p, m_pString, size_t(m_length) + 1);
        m_pString = p;
    } else {
        // A large buffer then grows in place or by remapping its pages, without copying
        // the text (or touching its pages) again.
        char* p = static_cast<char*>(std::realloc(m_pString, size_t(capacity) + 1));
        // A failed realloc leaves the old block valid and m_pString still pointing to it.
        if (!p) throw std::bad_alloc();
        m_pString = p;
    }
    m_maxLength = capacity;
}

String8::String8() { InitEmpty(); }

String8::String8(const char* text) {
    InitEmpty();
    if (!text || !*text) return;
    int n = int(std::strlen(text));
    AllocExact(n);
    std::memcpy(m_pString, text, size_t(n) + 1);
    m_length = n;
}

String8::String8(const String8& other) {
    InitEmpty();
    AllocExact(other.m_length);
    std::memcpy(m_pString, other.m_pString, size_t(other.m_length) + 1);
    m_length = other.m_length;
}

String8::String8(char c) {
    InitEmpty();
    AppendChar(c);
}

String8::String8(const char* bytes, TextEncoding encoding) {
    InitEmpty();
    if (encoding == kEncodingUTF8) {
        String8 copy(bytes);
        Swap(copy);
    } else if (gTextHooks) {
        gTextHooks->DecodeBytes(bytes, encoding, *this);
    }
}

String8::String8(String8&& other) noexcept {
    InitEmpty();
    Swap(other);
}

String8::~String8() { FreeHeap(); }

String8& String8::operator=(const String8& other) {
    if (this == &other) return *this;
    // Copied before this text is touched: if the allocation throws, the old text is still there.
    String8 copy(other);
    Swap(copy);
    return *this;
}

String8& String8::operator=(String8&& other) noexcept {
    if (this != &other) {
        Reset();
        Swap(other);
    }
    return *this;
}

// The copy is complete before the swap, so text may point into this string.
void String8::AssignText(const char* text) {
    String8 copy(text);
    Swap(copy);
}

void String8::SetText(const char* text) {
    if (!text || !*text) {
        Reset();
        return;
    }
    AssignChars(text, int(std::strlen(text)));
}

void String8::AssignChars(const char* chars, int n) {
    if (n <= 0) {
        Clear();
        return;
    }
    // AllocExact frees the old buffer before chars is read. A piece of this text fits into
    // m_maxLength, so for such a source this branch is not taken.
    if (m_maxLength < n) AllocExact(n);
    // The source may lie inside this text's own buffer.
    std::memmove(m_pString, chars, size_t(n));
    m_pString[n] = 0;
    m_length = n;
}

// Clear zeroes the first byte before the loop reads, so chars must not point into this text.
// chars[n] is not read, so a source of exactly n bytes needs no terminator.
void String8::AssignUpTo(const char* chars, int n) {
    Clear();
    for (int i = 0; i < n && chars[i]; ++i) AppendChar(chars[i]);
}

void String8::AssignFromInts(const int* values, int n) {
    Clear();
    // Only a value of 0 ends the loop; 0x100 has the low byte 0, which AppendChar skips, and 0x141
    // gives 'A'.
    for (int i = 0; i < n && values[i] != 0; ++i) AppendChar(char(values[i] & 0xFF));
}

void String8::Swap(String8& other) {
    if (this == &other) return;
    // Noted before the pointers are exchanged: an inline text's pointer refers to the buffer of
    // the object it came from, so after the swap it must be turned to the receiver's own m_buffer.
    bool thisInline = m_pString == m_buffer;
    bool otherInline = other.m_pString == other.m_buffer;
    std::swap(m_pString, other.m_pString);
    std::swap(m_length, other.m_length);
    std::swap(m_maxLength, other.m_maxLength);
    char tmp[kInlineCapacity + 1];
    std::memcpy(tmp, m_buffer, sizeof tmp);
    std::memcpy(m_buffer, other.m_buffer, sizeof tmp);
    std::memcpy(other.m_buffer, tmp, sizeof tmp);
    if (otherInline) m_pString = m_buffer;
    if (thisInline) other.m_pString = other.m_buffer;
}

void String8::Reset() {
    FreeHeap();
    InitEmpty();
}

void String8::Clear() {
    m_length = 0;
    m_pString[0] = 0;
}

void String8::Reserve(int n, int extra) {
    if (m_maxLength >= n) return;
    int capacity = (n + extra + 4) & ~3;
    if (capacity < n) capacity = ExactCapacity(n);  // a negative extra never shrinks below n
    MoveToCapacity(capacity);
}

void String8::UpdateLength() { m_length = int(std::strlen(m_pString)); }

void String8::Truncate(int n) {
    m_length = n;
    m_pString[n] = 0;
}

// The index must be below m_length: at m_length a non-zero c would overwrite the terminator. A
// zero ends the text there.
void String8::SetCharAt(int index, char c) {
    m_pString[index] = c;
    if (c == 0) m_length = index;
}

void String8::CopyTo(char* buffer, int n) const {
    // The terminator is copied only if it fits: of "abcd", n = 3 gives "abc" without a zero, and n
    // = 8 copies 5 bytes.
    int count = n < m_length + 1 ? n : m_length + 1;
    if (count > 0) std::memcpy(buffer, m_pString, size_t(count));
}

bool String8::DecodeInPlace(TextEncoding encoding) {
    if (encoding == kEncodingUTF8) return true;
    if (!gTextHooks) return false;
    gTextHooks->DecodeBytes(m_pString, encoding, *this);
    return true;
}

// --- Comparison ---

bool String8::operator==(const String8& other) const {
    if (m_length != other.m_length) return false;
    return std::memcmp(m_pString, other.m_pString, size_t(m_length)) == 0;
}

bool String8::EqualsText(const char* text) const {
    if (!text) return m_length == 0;
    return std::strcmp(m_pString, text) == 0;
}

int String8::Compare(const String8& other) const {
    // Decided here because CompareText compares signed bytes and would place "" after a text that
    // begins with a byte from 0x80 up.
    if (m_length == 0) return other.m_length == 0 ? 0 : -1;
    if (other.m_length == 0) return 1;
    return CompareText(m_pString, other.m_pString);
}

int String8::CompareNoCase(const String8& other) const {
    return CompareTextNoCase(m_pString, other.m_pString);
}

bool String8::EqualsNoCase(const String8& other) const {
    if (m_length != other.m_length) return false;
    for (int i = 0; i < m_length; ++i) {
        if (ToUpperChar(m_pString[i]) != ToUpperChar(other.m_pString[i])) return false;
    }
    return true;
}

bool String8::EqualsUpTo(const String8& other, char stop) const {
    const char* a = m_pString;
    const char* b = other.m_pString;
    for (;;) {
        bool endA = *a == 0 || *a == stop;
        bool endB = *b == 0 || *b == stop;
        // Both must end at the same place: with stop ':' "B3:x" equals "B3" but not "B34".
        if (endA || endB) return endA && endB;
        if (*a != *b) return false;
        ++a;
        ++b;
    }
}

// --- Case and classification ---

void String8::ToLower() {
    for (int i = 0; i < m_length; ++i) m_pString[i] = ToLowerChar(m_pString[i]);
}

void String8::ToUpper() {
    for (int i = 0; i < m_length; ++i) m_pString[i] = ToUpperChar(m_pString[i]);
}

bool String8::IsBlank() const {
    for (int i = 0; i < m_length; ++i) {
        if (!IsBlankChar(m_pString[i])) return false;
    }
    return true;
}

bool String8::IsWhiteSpace() const {
    for (int i = 0; i < m_length; ++i) {
        if (!IsWhiteSpaceChar(m_pString[i])) return false;
    }
    return true;
}

// --- Appending (the growth rule lives in GrowTo) ---

void String8::Append(const String8& text) {
    if (text.m_length == 0) return;
    int n = m_length + text.m_length;
    if (&text == this) {
        String8 copy(text);
        Append(copy);
        return;
    }
    GrowTo(n);
    std::memcpy(m_pString + m_length, text.m_pString, size_t(text.m_length) + 1);
    m_length = n;
}

void String8::Append(const char* text) {
    if (!text || !*text) return;
    int add = int(std::strlen(text));
    // If GrowTo moved the buffer, a pointer into this text would be left dangling, so that piece
    // is copied first.
    if (text >= m_pString && text <= m_pString + m_length) {
        String8 copy(text);
        Append(copy);
        return;
    }
    int n = m_length + add;
    GrowTo(n);
    std::memcpy(m_pString + m_length, text, size_t(add) + 1);
    m_length = n;
}

void String8::AppendChar(char c) {
    // A zero byte would end the text early for strlen, so it is ignored.
    if (c == 0) return;
    GrowTo(m_length + 1);
    m_pString[m_length++] = c;
    m_pString[m_length] = 0;
}

void String8::AppendChars(const char* chars, int n) {
    if (n <= 0) return;
    int total = m_length + n;
    if (total > m_maxLength) {
        // Only growth can invalidate a source inside this buffer; without growth, memmove copes
        // with an overlap. The copy lies outside the buffer, so the second call goes straight to
        // GrowTo.
        if (chars >= m_pString && chars < m_pString + m_maxLength + 1) {
            String8 copy;
            copy.AssignChars(chars, n);
            AppendChars(copy.m_pString, n);
            return;
        }
        GrowTo(total);
    }
    std::memmove(m_pString + m_length, chars, size_t(n));
    m_length = total;
    m_pString[m_length] = 0;
}

// --- Free functions on zero-terminated strings ---

int CompareText(const char* a, const char* b) {
    if (a == b) return 0;
    for (;; ++a, ++b) {
        // Signed on every platform, so bytes from 0x80 up sort before ASCII and even before the
        // end of a text: "ab" comes before "abc" but after "ab" followed by such a byte.
        signed char ca = static_cast<signed char>(*a);
        signed char cb = static_cast<signed char>(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

int CompareTextNoCase(const char* a, const char* b) {
    if (a == b) return 0;
    for (;; ++a, ++b) {
        // Folded byte by byte as in EqualsNoCase, then ordered by the same signed rule as
        // CompareText.
        signed char ca = static_cast<signed char>(ToUpperChar(*a));
        signed char cb = static_cast<signed char>(ToUpperChar(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}
