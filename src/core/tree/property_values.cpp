/*
 * Reads numbers from property texts and appends escaped texts and points to SGF values.
 * ReadDecimal does the parsing for real numbers; ReadSixteenths builds on it and rounds, and
 * SixteenthsFromText wraps that for callers that need no position. The readers work on a local
 * index and store pos and the value just before succeeding, so a failed read leaves both as they
 * were.
 */
#include "core/tree/property_values.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "core/board/point_text.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/board_transform.h"

bool ReadDecimal(const String8& text, int& pos, double& value, bool scanfForm) {
    const char* s = text.Text();
    int i = pos;
    if (scanfForm) {
        while (IsWhiteSpaceChar(s[i])) ++i;
    } else {
        while (IsBlankChar(s[i])) ++i;
    }
    // Copy the number without a leading "+", which from_chars does not take.
    char buffer[80];
    int n = 0;
    if (s[i] == '-') {
        buffer[n++] = '-';
        ++i;
    } else if (scanfForm && s[i] == '+') {
        ++i;
    }
    int digits = 0;
    // Stopping at 70 characters leaves room in the 80-byte buffer for a "." and an exponent of up
    // to 7 characters.
    while (IsDigitChar(s[i]) && n < 70) {
        buffer[n++] = s[i++];
        ++digits;
    }
    if (s[i] == '.') {
        buffer[n++] = s[i++];
        while (IsDigitChar(s[i]) && n < 70) {
            buffer[n++] = s[i++];
            ++digits;
        }
    }
    // A lone "-" or "." is not a number.
    if (digits == 0) return false;
    while (IsDigitChar(s[i])) ++i;  // digits beyond what a double can tell apart
    if (scanfForm && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        char exponent[8];
        int m = 0;
        exponent[m++] = 'e';
        if (s[j] == '-' || s[j] == '+') exponent[m++] = s[j++];
        // An "e" counts as an exponent only with a digit after it or after its sign: "5em" reads
        // as 5 and pos stops at the "e".
        if (IsDigitChar(s[j])) {
            while (IsDigitChar(s[j])) {
                if (m < 7) exponent[m++] = s[j];
                ++j;
            }
            for (int k = 0; k < m && n < 79; ++k) buffer[n++] = exponent[k];
            i = j;
        }
    }
    double result = 0;
    std::from_chars_result r = std::from_chars(buffer, buffer + n, result);
    if (r.ec == std::errc::result_out_of_range) {
        result = buffer[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = result;
    pos = i;
    return true;
}

bool ReadScanfInt(const String8& text, int& pos, int& value) {
    const char* s = text.Text();
    int i = pos;
    while (IsWhiteSpaceChar(s[i])) ++i;
    bool negative = false;
    if (s[i] == '-' || s[i] == '+') negative = s[i++] == '-';
    if (!IsDigitChar(s[i])) return false;
    int64_t magnitude = 0;
    while (IsDigitChar(s[i])) {
        // Digits stop being added once the magnitude passes 2147483648, so the 64-bit value cannot
        // overflow however long the text is. "99999999999" stops growing at 9999999999 and is then
        // clamped to INT_MAX; the remaining digits are still consumed.
        if (magnitude <= int64_t(INT_MAX) + 1) magnitude = magnitude * 10 + (s[i] - '0');
        ++i;
    }
    int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) signedValue = INT_MAX;
    if (signedValue < INT_MIN) signedValue = INT_MIN;
    value = int(signedValue);
    pos = i;
    return true;
}

int ScaledToInt(double value, double scale) {
    double scaled = std::trunc(value * scale);
    // The negated test also catches NaN, which fails every ordered comparison and becomes 0. The
    // range must be settled before the cast, since converting an out-of-range double to int is
    // undefined.
    if (!(scaled >= double(INT_MIN))) return scaled != scaled ? 0 : INT_MIN;
    if (scaled > double(INT_MAX)) return INT_MAX;
    return int(scaled);
}

bool ReadSixteenths(const String8& text, int& pos, int& value, bool scanfForm) {
    double number = 0;
    if (!ReadDecimal(text, pos, number, scanfForm)) return false;
    // Rounding is what lets shortened decimals survive: 5/16 is 0.3125, and "0.31" gives 4.96,
    // which rounds back to 5 where truncation would give 4. The scale of 1 leaves just the
    // clamping to ScaledToInt.
    value = ScaledToInt(std::round(number * 16), 1);
    return true;
}

int SixteenthsFromText(const String8& text) {
    int pos = 0;
    int value = 0;
    return ReadSixteenths(text, pos, value, false) ? value : 0;
}

void AppendEscapedValue(String8& out, const String8& text, bool escapeColon) {
    // Texts without special characters are appended whole. A ":" leads to the loop even when
    // escapeColon is off, with the same result as a plain append.
    if (text.FindAnyOf("]:\\") < 0) {
        out.Append(text);
        return;
    }
    for (int i = 0; i < text.Length(); ++i) {
        char c = text[i];
        if (c == '\\' || c == ']' || (escapeColon && c == ':')) out.AppendChar('\\');
        out.AppendChar(c);
    }
}

void AppendPointForFile(String8& out, Point p, int fileFormat, int boardSize) {
    AppendPointFileText(p, fileFormat, GetIntOption(kOptGoCoordsInFile) != 0, out, boardSize);
}

void TransformPointList(List& points, const BoardTransform& transform) {
    int count = points.Count();
    // Points are replaced in place and keep their order, which TextListProperty needs to keep its
    // texts paired with them.
    for (int i = 0; i < count; ++i) points.SetAt(i, transform.Apply(Point(points.GetAt(i))));
}
