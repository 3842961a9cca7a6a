// Small text utilities: surrounding, the text hash, word counts, charset names and
// stream-style appends.

#include <cstdint>
#include <cstring>

#include "core/base/hooks.h"
#include "core/base/string8.h"
#include "core/board/hash_code.h"

// Wraps, tests, hashes and counts the bytes of a text, chains appends by returning the text
// itself, and converts between charset names and encodings through gTextHooks. Surround grows the
// buffer once, shifts the old bytes right and copies both ends in, a null end counting as empty.
String8& String8::Surround(const char* prefix, const char* suffix) {
    int prefixLength = prefix ? int(std::strlen(prefix)) : 0;
    int suffixLength = suffix ? int(std::strlen(suffix)) : 0;
    if (prefixLength + suffixLength == 0) return *this;
    String8 keepPrefix(prefix), keepSuffix(suffix);  // either may point into this text
    GrowTo(m_length + prefixLength + suffixLength);
    std::memmove(m_pString + prefixLength, m_pString, size_t(m_length));
    std::memcpy(m_pString, keepPrefix.m_pString, size_t(prefixLength));
    std::memcpy(m_pString + prefixLength + m_length, keepSuffix.m_pString, size_t(suffixLength));
    m_length += prefixLength + suffixLength;
    m_pString[m_length] = 0;
    return *this;
}

bool String8::HasNonAscii() const {
    // Eight bytes at a time: every value the record readers keep is checked.
    int i = 0;
    for (; i + 8 <= m_length; i += 8) {
        uint64_t word;
        std::memcpy(&word, m_pString + i, sizeof word);
        // The mask keeps the top bit of each byte, which ASCII never sets. For 11 bytes, one word
        // is tested here and the last three singly below.
        if (word & 0x8080808080808080ULL) return true;
    }
    for (; i < m_length; ++i) {
        if (static_cast<unsigned char>(m_pString[i]) >= 0x80) return true;
    }
    return false;
}

// Only the bytes before the first tab, 16 at most, count, so texts that agree there share a hash.
// The position enters the key: 'a' (97) gives 97 at 0 and 161 at 1.
uint32_t String8::Hash() const {
    uint32_t h = 0;
    for (int k = 0; k < m_length && k < 16; ++k) {
        int v = static_cast<signed char>(m_pString[k]);
        if (v == '\t') break;
        // The mask also brings negative values into 0 to 1023: -61 at position 0 becomes 963.
        h ^= HashKey1((v + 64 * k) & 1023);
    }
    return h;
}

int String8::CountWords() const {
    int words = 0;
    bool inWord = false;
    for (int i = 0; i < m_length; ++i) {
        bool word = IsWordChar(m_pString[i]);
        if (word && !inWord) ++words;
        inWord = word;
    }
    return words;
}

String8& String8::Put(const String8& text) {
    Append(text);
    return *this;
}

String8& String8::PutText(const char* text) {
    if (text) Append(text);
    return *this;
}

String8& String8::PutChar(char c) {
    AppendChar(c);
    return *this;
}

TextEncoding EncodingForCharset(const String8& charset) {
    return gTextHooks ? gTextHooks->EncodingOfCharsetName(charset) : kEncodingUTF8;
}

String8& CharsetForEncoding(TextEncoding encoding, String8& out) {
    // Without hooks, out is returned unchanged.
    if (gTextHooks) gTextHooks->CharsetNameOfEncoding(encoding, out);
    return out;
}
