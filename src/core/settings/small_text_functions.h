#pragma once
// Small text helpers of the language module: label-letter successors, digit counts, stream
// output of a text and a length that accepts null.

#include <cstdint>
#include <ostream>

#include "core/base/string8.h"

// A..Z, then a..z; z is the last and gives z again; any other character gives the next code.
int NextLabelLetter(int c);
// a..z, then A..Z; Z is the last and gives Z again.
int NextLabelLetterLowerFirst(int c);
// Decimal digits of a non-negative number; 1 for a negative one.
int DecimalDigitCount(int32_t value);
std::ostream& operator<<(std::ostream& stream, const String8& text);
// 0 for null.
int SafeStrlen(const char* text);
