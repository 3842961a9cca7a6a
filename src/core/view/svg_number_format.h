#pragma once
// The number formats of the SVG diagram text. The text is meant to be reproducible byte
// for byte, so each coordinate goes through one of these.

#include "core/base/string8.h"

// At most three fraction digits, no trailing zeros, no point for whole numbers, ties to
// even: 30, 14.5, -10.5. A value that cannot be formatted (infinite, not a number)
// gives "0".
void AppendSvgDecimal(String8& out, double value);
// printf's %.15g, then ".0" when that holds no point, exponent or "nan"/"inf":
// 0.0, 6.3 (for 6.300000000000001), 2.0.
void AppendSvgPlain(String8& out, double value);
