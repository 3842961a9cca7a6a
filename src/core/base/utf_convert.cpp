#include "core/base/utf_convert.h"

namespace {

constexpr UTF32 kHighSurrogateFirst = 0xD800;
constexpr UTF32 kHighSurrogateLast = 0xDBFF;
constexpr UTF32 kLowSurrogateFirst = 0xDC00;
constexpr UTF32 kLowSurrogateLast = 0xDFFF;

bool IsSurrogate(UTF32 c) { return c >= kHighSurrogateFirst && c <= kLowSurrogateLast; }
bool IsHighSurrogate(UTF32 c) { return c >= kHighSurrogateFirst && c <= kHighSurrogateLast; }
bool IsLowSurrogate(UTF32 c) { return c >= kLowSurrogateFirst && c <= kLowSurrogateLast; }

// Bytes that follow a lead byte, as the lead byte's bit pattern announces them. Lead
// bytes F8 to FF announce sequences longer than UTF-8 allows; they are never legal, but
// their announced length decides whether the input ran out first.
int TrailingBytes(UTF8 lead) {
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

// Well-formedness of one sequence of the given length (1 to 4; anything else is illegal):
// every continuation byte in 80..BF, no overlong form, no encoded surrogate, nothing
// beyond U+10FFFF.
bool IsLegalUTF8(const UTF8* s, int length) {
    if (length < 1 || length > 4) return false;
    UTF8 lead = s[0];
    if (length == 1) return lead < 0x80;
    if (lead < 0xC2 || lead > 0xF4) return false;
    for (int i = 1; i < length; ++i) {
        if (s[i] < 0x80 || s[i] > 0xBF) return false;
    }
    UTF8 second = s[1];
    switch (lead) {
        case 0xE0: return second >= 0xA0;  // overlong three-byte form
        case 0xED: return second <= 0x9F;  // an encoded surrogate
        case 0xF0: return second >= 0x90;  // overlong four-byte form
        case 0xF4: return second <= 0x8F;  // beyond U+10FFFF
        default: return true;
    }
}

// Decodes a sequence already known to be legal.
UTF32 DecodeLegalUTF8(const UTF8* s, int length) {
    static const UTF8 kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    UTF32 c = s[0] & kLeadMask[length];
    for (int i = 1; i < length; ++i) c = (c << 6) | (s[i] & 0x3F);
    return c;
}

int UTF8Length(UTF32 c) {
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c < 0x10000) return 3;
    return 4;
}

void EncodeUTF8(UTF32 c, int length, UTF8* out) {
    static const UTF8 kLeadMark[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i) {
        out[i] = UTF8(0x80 | (c & 0x3F));
        c >>= 6;
    }
    out[0] = UTF8(kLeadMark[length] | c);
}

// Reads one UTF-16 character, joining a surrogate pair. Answers kConversionOK with the
// source advanced past it, or the failure with the source untouched.
ConversionResult ReadUTF16(const UTF16*& source, const UTF16* sourceEnd, ConversionFlags flags, UTF32& c) {
    const UTF16* p = source;
    c = *p++;
    if (IsHighSurrogate(c)) {
        if (p >= sourceEnd) return kSourceExhausted;
        UTF32 low = *p;
        if (IsLowSurrogate(low)) {
            c = ((c - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst) + 0x10000;
            ++p;
        } else if (flags == kStrictConversion) {
            return kSourceIllegal;
        }
    } else if (flags == kStrictConversion && IsLowSurrogate(c)) {
        return kSourceIllegal;
    }
    source = p;
    return kConversionOK;
}

// Reads one UTF-8 sequence. Answers kConversionOK with the source advanced past it, or
// the failure with the source at the sequence's lead byte.
ConversionResult ReadUTF8(const UTF8*& source, const UTF8* sourceEnd, UTF32& c, int& length) {
    length = TrailingBytes(*source) + 1;
    if (length > sourceEnd - source) return kSourceExhausted;
    if (!IsLegalUTF8(source, length)) return kSourceIllegal;
    c = DecodeLegalUTF8(source, length);
    source += length;
    return kConversionOK;
}

// Writes one code point as UTF-16 (a pair above U+FFFF). A surrogate or a value above
// U+10FFFF is illegal in strict mode and U+FFFD otherwise.
ConversionResult WriteUTF16(UTF32 c, UTF16*& target, UTF16* targetEnd, ConversionFlags flags) {
    if (target >= targetEnd) return kTargetExhausted;
    if (IsSurrogate(c) || c > kMaxLegalCodePoint) {
        if (flags == kStrictConversion) return kSourceIllegal;
        c = kReplacementChar;
    }
    if (c <= 0xFFFF) {
        *target++ = UTF16(c);
        return kConversionOK;
    }
    if (targetEnd - target < 2) return kTargetExhausted;
    c -= 0x10000;
    *target++ = UTF16(kHighSurrogateFirst + (c >> 10));
    *target++ = UTF16(kLowSurrogateFirst + (c & 0x3FF));
    return kConversionOK;
}

}  // namespace

bool IsLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd) {
    if (source >= sourceEnd) return false;
    int length = TrailingBytes(*source) + 1;
    if (length > sourceEnd - source) return false;
    return IsLegalUTF8(source, length);
}

ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags) {
    ConversionResult result = kConversionOK;
    const UTF8* source = *sourceStart;
    UTF32* target = *targetStart;
    while (source < sourceEnd) {
        const UTF8* lead = source;
        UTF32 c = 0;
        int length = 0;
        ConversionResult r = ReadUTF8(source, sourceEnd, c, length);
        if (r != kConversionOK) {
            result = r;
            break;
        }
        if (target >= targetEnd) {
            source = lead;
            result = kTargetExhausted;
            break;
        }
        // A legal sequence holds neither of these; kept for the contract of the flag.
        if (IsSurrogate(c)) {
            if (flags == kStrictConversion) {
                source = lead;
                result = kSourceIllegal;
                break;
            }
            c = kReplacementChar;
        } else if (c > kMaxLegalCodePoint) {
            result = kSourceIllegal;
            c = kReplacementChar;
        }
        *target++ = c;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags) {
    ConversionResult result = kConversionOK;
    const UTF32* source = *sourceStart;
    UTF8* target = *targetStart;
    for (; source < sourceEnd; ++source) {
        UTF32 c = *source;
        if (flags == kStrictConversion && IsSurrogate(c)) {
            result = kSourceIllegal;
            break;
        }
        if (c > kMaxLegalCodePoint) {
            // Written as U+FFFD; the conversion goes on but reports the illegal value.
            c = kReplacementChar;
            result = kSourceIllegal;
        }
        int length = UTF8Length(c);
        if (targetEnd - target < length) {
            result = kTargetExhausted;
            break;
        }
        EncodeUTF8(c, length, target);
        target += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd, UTF16** targetStart,
                                     UTF16* targetEnd, ConversionFlags flags) {
    ConversionResult result = kConversionOK;
    const UTF32* source = *sourceStart;
    UTF16* target = *targetStart;
    for (; source < sourceEnd; ++source) {
        result = WriteUTF16(*source, target, targetEnd, flags);
        if (result != kConversionOK) break;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd, UTF32** targetStart,
                                     UTF32* targetEnd, ConversionFlags flags) {
    ConversionResult result = kConversionOK;
    const UTF16* source = *sourceStart;
    UTF32* target = *targetStart;
    while (source < sourceEnd) {
        const UTF16* start = source;
        UTF32 c = 0;
        result = ReadUTF16(source, sourceEnd, flags, c);
        if (result != kConversionOK) break;
        if (target >= targetEnd) {
            source = start;
            result = kTargetExhausted;
            break;
        }
        *target++ = c;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags) {
    ConversionResult result = kConversionOK;
    const UTF16* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd) {
        const UTF16* start = source;
        UTF32 c = 0;
        result = ReadUTF16(source, sourceEnd, flags, c);
        if (result != kConversionOK) break;
        // A lone surrogate left by the lenient mode is written in its three-byte form.
        int length = UTF8Length(c);
        if (targetEnd - target < length) {
            source = start;
            result = kTargetExhausted;
            break;
        }
        EncodeUTF8(c, length, target);
        target += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags) {
    ConversionResult result = kConversionOK;
    const UTF8* source = *sourceStart;
    UTF16* target = *targetStart;
    while (source < sourceEnd) {
        const UTF8* lead = source;
        UTF32 c = 0;
        int length = 0;
        result = ReadUTF8(source, sourceEnd, c, length);
        if (result != kConversionOK) break;
        result = WriteUTF16(c, target, targetEnd, flags);
        if (result != kConversionOK) {
            source = lead;
            break;
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}
