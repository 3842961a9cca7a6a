// Writing numbers into String8 and reading numbers, words and pieces at a position.
// Every number is written and read here digit by digit, so the process locale (which
// the desktop layer may switch) never changes a decimal point.

#include <cmath>
#include <cstring>

#include "core/base/string8.h"

namespace {

// Writes integers, hex, decimals and fractions to the end of a text, and reads numbers, words and
// pieces back from one. Decimal writers put the sign first and share one digit routine for the
// magnitude. Readers work through a position owned by the caller, which most of them move past
// what they consumed, so calls can be chained. Many of their loops have no length check and stop
// at the terminating zero, so the position must lie within the text.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Appends the decimal digits of a magnitude.
void AppendDigits(String8& s, uint64_t magnitude, int minDigits) {
    // The largest 64-bit magnitude has 20 digits, so 24 places are enough.
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are appended in reverse; the body runs at least once, so
    // that 0 gives "0".
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = n; i < minDigits; ++i) s.AppendChar('0');
    while (n > 0) s.AppendChar(digits[--n]);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsWildcardWordChar(char c) { return IsWordChar(c) || c == '?'; }

// The largest magnitude whose rounded integer part still fits a 32-bit int.
constexpr double kLargestWritable = 2147483647.0;

}  // namespace

// --- Writing numbers ---

void String8::AppendInt(int32_t value) { AppendLong(value); }

void String8::AppendLong(int64_t value) {
    uint64_t magnitude = uint64_t(value);
    if (value < 0) {
        AppendChar('-');
        // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude
        // 2^63 has no signed counterpart.
        magnitude = 0 - magnitude;
    }
    AppendDigits(*this, magnitude, 1);
}

void String8::AppendIntPadded(int value, int minDigits) {
    // Widening with the sign first makes the 64-bit negation below give the true magnitude.
    uint64_t magnitude = uint64_t(int64_t(value));
    if (value < 0) {
        AppendChar('-');
        magnitude = 0 - magnitude;
    }
    // The sign is not counted in minDigits: -5 with 3 gives "-005".
    AppendDigits(*this, magnitude, minDigits);
}

void String8::AppendHexByte(uint8_t value) {
    AppendChar(kHexDigits[value >> 4]);
    AppendChar(kHexDigits[value & 15]);
}

void String8::AppendHex32(uint32_t value) {
    // Starts at the highest four bits and keeps leading zeros, so the result has eight digits.
    for (int shift = 28; shift >= 0; shift -= 4) AppendChar(kHexDigits[(value >> shift) & 15]);
}

void String8::AppendHex64(uint64_t value) {
    AppendHex32(uint32_t(value >> 32));
    AppendHex32(uint32_t(value));
}

void String8::AppendReal(double value, int decimals) {
    // A magnitude beyond the int range (either sign, or not a number) has no integer part
    // that can be written.
    if (!(std::fabs(value) <= kLargestWritable)) {
        Append("number_too_large");
        return;
    }
    if (decimals < 0) decimals = 0;
    // With 9 decimals the largest scaled value is about 2.1e18, which still fits the 64-bit
    // integers below.
    if (decimals > 9) decimals = 9;
    if (value < 0) {
        AppendChar('-');
        value = -value;
    }
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Half away from zero on the value as stored: adding half a unit in floating point
    // would round 6.25 to one decimal as 6.2, so the exact residual of the scaling
    // decides ties (1.005 is stored below 1.005 and still gives 1.00).
    double scaled = value * double(scale);
    // fma rounds only once, so this is what the product above lost: negative when the true product
    // is smaller than scaled.
    double residual = std::fma(value, double(scale), -scaled);
    double floorScaled = std::floor(scaled);
    double frac = scaled - floorScaled;
    uint64_t units = uint64_t(floorScaled);
    // 6.25 to one decimal scales to exactly 62.5 with residual 0, so units becomes 63 and the text
    // "6.3".
    if (frac > 0.5 || (frac == 0.5 && residual >= 0)) ++units;
    AppendLong(int64_t(units / scale));
    if (decimals > 0) {
        AppendChar('.');
        // Padding keeps the zeros after the point: 105 units at scale 100 give "1.05", not "1.5".
        AppendDigits(*this, units % scale, decimals);
    }
}

void String8::AppendFraction(double value) {
    if (!(std::fabs(value) <= kLargestWritable)) {
        // Gets the replacement text for values out of range.
        AppendReal(value, 6);
        return;
    }
    if (value < 0) {
        AppendChar('-');
        value = -value;
    }
    int64_t whole = int64_t(value);
    // Multiplying by four is exact in binary floating point, so quarters - 4 * whole stays within
    // 0 to 3 and can index the table.
    double fourfold = 4 * value;
    int64_t quarters = int64_t(fourfold);
    if (fourfold - double(quarters) < 0.0000005) {
        // A whole part of 0 is left out before a fraction: 0.5 gives "½", 2.75 gives "2¾", and 0
        // itself still gives "0".
        if (value == 0 || whole != 0) AppendLong(whole);
        static const char* const kQuarters[] = {"", "\xC2\xBC", "\xC2\xBD", "\xC2\xBE"};
        Append(kQuarters[quarters - 4 * whole]);
        return;
    }
    double threefold = 3 * value;
    int64_t thirds = int64_t(threefold);
    // 3v is rounded, so a value a hair below the next integer must not index past ⅔.
    if (threefold - double(thirds) < 0.0000005 && thirds - 3 * whole <= 2) {
        if (whole != 0) AppendLong(whole);
        static const char* const kThirds[] = {"", "\xE2\x85\x93", "\xE2\x85\x94"};
        Append(kThirds[thirds - 3 * whole]);
        return;
    }
    // The sign is already written and value is no longer negative, so no second one appears; 0.2
    // becomes "0.200000" and is then trimmed to "0.2".
    AppendReal(value, 6);
    TrimTrailingZeros();
}

// Meant for a text ending in a number with a decimal point, where the zeros stop at the point:
// "10.50" gives "10.5" and "10.00" gives "10". Without a point, whole digits go too, and "100"
// gives "1".
void String8::TrimTrailingZeros() {
    int n = m_length;
    while (n > 0 && m_pString[n - 1] == '0') --n;
    if (n > 0 && m_pString[n - 1] == '.') --n;
    if (n != m_length) Truncate(n);
}

bool String8::ReplaceCharWithInt(char c, int32_t value) {
    // The writers can only append, so the number is built in its own text and then put in place of
    // c.
    String8 number;
    number.AppendInt(value);
    return ReplaceCharWithText(c, number);
}

bool String8::ReplaceCharWithDecimals(char c, int decimals, double value) {
    String8 number;
    number.AppendReal(value, decimals);
    return ReplaceCharWithText(c, number);
}

// Writes quarters and thirds as single characters, unlike ReplaceCharWithDecimals, which has a
// fixed number of decimals.
bool String8::ReplaceCharWithReal(char c, double value) {
    String8 number;
    number.AppendFraction(value);
    return ReplaceCharWithText(c, number);
}

// --- Reading numbers ---

int String8::ToInt() const {
    int pos = 0;
    return ToInt(pos);
}

int String8::ToInt(int& pos) const {
    int value = 0;
    // The result is dropped, so a missing number reads as 0; call ReadInt to tell it from a real
    // 0.
    ReadInt(pos, value);
    return value;
}

bool String8::ReadInt(int& pos, int& value) const {
    value = 0;
    SkipBlanks(pos);
    bool negative = SkipChar(pos, '-');
    // Unsigned arithmetic: a longer number wraps around modulo 2^32.
    uint32_t magnitude = 0;
    int start = pos;
    while (IsDigitChar(m_pString[pos])) magnitude = magnitude * 10 + uint32_t(m_pString[pos++] - '0');
    if (negative) magnitude = 0 - magnitude;
    value = int32_t(magnitude);
    // Only digits count as success. After a failure pos has still moved past blanks and a '-', so
    // a caller that wants to try something else must keep the old position.
    return pos > start;
}

double String8::ToReal() const {
    int pos = 0;
    return ToReal(pos);
}

double String8::ToReal(int& pos) const {
    double value = 0;
    ReadReal(pos, value);
    return value;
}

bool String8::ReadReal(int& pos, double& value) const {
    value = 0;
    SkipBlanks(pos);
    bool negative = SkipChar(pos, '-');
    double result = 0;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers but "." alone is not.
    // Exponents are not read: "1e5" gives 1 and stops at the 'e'.
    int digits = 0;
    while (IsDigitChar(m_pString[pos])) {
        result = result * 10 + (m_pString[pos++] - '0');
        ++digits;
    }
    if (SkipChar(pos, '.')) {
        double weight = 0.1;
        while (IsDigitChar(m_pString[pos])) {
            result += weight * (m_pString[pos++] - '0');
            weight *= 0.1;
            ++digits;
        }
    }
    value = negative ? -result : result;
    return digits > 0;
}

int ParseHex(const String8& text, int& pos, int n) {
    // Keeps the low 32 bits, so "FFFFFFFF" gives -1.
    return int(uint32_t(ParseHex64(text, pos, n)));
}

uint64_t ParseHex64(const String8& text, int& pos, int n) {
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) {
        // pos moves on by n in total even where a character is no hex digit; such characters add
        // nothing, so "A-1" with n = 3 gives 0xA1.
        int digit = HexValue(text[pos++]);
        if (digit >= 0) value = value * 16 + uint64_t(digit);
    }
    return value;
}

// --- Reading pieces ---

namespace {

// The character test is a template argument, so both token readers share one loop; it must reject
// 0, because the second loop has no other end.
template <bool (*IsInToken)(char)>
bool ReadRun(const String8& s, int& pos, String8& out) {
    // Anything outside the token is skipped first, not just blanks: ", foo+1;" gives "foo+1" and
    // leaves pos at the ';'.
    const char* text = s.Text();
    while (text[pos] && !IsInToken(text[pos])) ++pos;
    int start = pos;
    while (IsInToken(text[pos])) ++pos;
    out.AssignChars(text + start, pos - start);
    return !out.IsEmpty();
}

}  // namespace

bool String8::ReadToken(int& pos, String8& out) const { return ReadRun<IsWordChar>(*this, pos, out); }

bool String8::ReadWildcardToken(int& pos, String8& out) const {
    return ReadRun<IsWildcardWordChar>(*this, pos, out);
}

// Only blanks separate pieces here; a line break becomes part of the piece.
bool String8::ReadNonBlank(int& pos, String8& out) const {
    SkipBlanks(pos);
    int start = pos;
    while (m_pString[pos] && !IsBlankChar(m_pString[pos])) ++pos;
    out.AssignChars(m_pString + start, pos - start);
    return !out.IsEmpty();
}

// pos is left on the stop character, so a caller reading several pieces must step over it, or the
// next call returns empty and false.
bool String8::ReadUpTo(int& pos, char stop, String8& out) const {
    int start = pos;
    while (m_pString[pos] && m_pString[pos] != stop) ++pos;
    out.AssignChars(m_pString + start, pos - start);
    return !out.IsEmpty();
}

bool String8::ReadChars(int& pos, int n, String8& out) const {
    int start = pos;
    if (n > m_length - pos) n = m_length - pos;
    // n is negative here if the caller asked for that or pos lies beyond the end; pos then stays
    // put.
    if (n < 0) n = 0;
    pos += n;
    out.AssignChars(m_pString + start, n);
    return !out.IsEmpty();
}

bool String8::ReadRest(int& pos, String8& out) const {
    if (pos < 0 || pos >= m_length) {
        out.Clear();
        return false;
    }
    // pos is not moved, although it is passed by reference.
    out.AssignChars(m_pString + pos, m_length - pos);
    return true;
}

// The line break itself stays unread, and a carriage return before it ends up in out.
bool String8::ReadLine(int& pos, String8& out) const { return ReadUpTo(pos, '\n', out); }

void String8::SkipBlanks(int& pos) const {
    while (IsBlankChar(m_pString[pos])) ++pos;
}

void String8::SkipBlanksAndLines(int& pos) const {
    while (IsWhiteSpaceChar(m_pString[pos])) ++pos;
}

bool String8::SkipChar(int& pos, char c) const {
    // Refusing 0 keeps pos from stepping over the terminator.
    if (c == 0 || m_pString[pos] != c) return false;
    ++pos;
    return true;
}

bool String8::SkipText(int& pos, const char* text) const {
    // A null text counts as found and moves nothing; on a mismatch pos also stays where it was.
    if (!text) return true;
    if (!TextStartsWith(m_pString + pos, text)) return false;
    pos += int(std::strlen(text));
    return true;
}

bool String8::SkipPastChar(int& pos, char c) const {
    const char* p = FindCharInText(m_pString + pos, c);
    if (!p) {
        // A failed search uses up the rest of the text, so a loop over pos comes to an end.
        pos = m_length;
        return false;
    }
    pos = int(p - m_pString) + 1;
    return true;
}

bool String8::SkipPastText(int& pos, const char* text) const {
    // With nothing to search for or in, pos stays put, whereas a failed search moves it to the
    // end.
    if (!text || !*text || m_length == 0) return false;
    const char* p = FindText(m_pString + pos, text);
    if (!p) {
        pos = m_length;
        return false;
    }
    pos = int(p - m_pString) + int(std::strlen(text));
    return true;
}
