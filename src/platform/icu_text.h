#pragma once
// Small conversions between the core's UTF-8 and ICU's UTF-16.

#include <unicode/utypes.h>

#include <cstddef>
#include <string>

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string UTF16ToUTF8(const UChar* text, int32_t length);

// The bytes with every ill-formed UTF-8 part replaced by U+FFFD.
std::string RepairUTF8(const char* bytes, size_t length);
