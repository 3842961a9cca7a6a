#pragma once
// Conversions between UTF-8, UTF-16 and code points. Code points are 64-bit wide
// everywhere in the core. Each conversion advances *sourceStart and *targetStart past
// what it converted; on source illegal and target exhausted they are left at the start
// of the sequence that failed, so a caller can resume or inspect from there.

#include <cstdint>

using UTF8 = uint8_t;
using UTF16 = uint16_t;
using UTF32 = uint64_t;

enum ConversionResult {
    kConversionOK = 0,
    kSourceExhausted = 1,  // the input ends inside a multi-unit sequence
    kTargetExhausted = 2,  // the next character does not fit into the output
    kSourceIllegal = 3,    // an ill-formed sequence or value
};

enum ConversionFlags {
    kStrictConversion = 0,
    // Surrogates and values above U+10FFFF become U+FFFD (or, from code points to UTF-8,
    // surrogates are written as they are) instead of stopping the conversion.
    kLenientConversion = 1,
};

constexpr UTF32 kReplacementChar = 0xFFFD;
constexpr UTF32 kMaxLegalCodePoint = 0x10FFFF;

ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd, UTF16** targetStart,
                                     UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd, UTF32** targetStart,
                                     UTF32* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags);

// True when the bytes from source form one well-formed UTF-8 sequence that ends at or
// before sourceEnd (the sequence's length is taken from its lead byte).
bool IsLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd);
