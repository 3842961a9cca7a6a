/*
 * Exercises how String8 appends numbers to a text and how it reads numbers, tokens and pieces back
 * out. Most tests run a table of rows through one call and compare the resulting text, and for the
 * readers also the returned flag and the position. The readers share one int position that the
 * caller owns: a call starts there and moves it past what it consumed, so consecutive calls walk
 * through a text. A failed read can still move that position, and it overwrites the output with 0
 * or an empty text. The locale test changes process-wide state and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/base/string8.h"

namespace {

TEST(String8Numbers, Integers) {
    struct Row { int64_t value; const char* text; };
    const Row ints[] = {
        {0, "0"}, {7, "7"}, {-42, "-42"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& r : ints) {
        String8 s("n=");
        // The rows are int64_t, and the values all fit the 32 bits they are narrowed to here.
        // Starting from "n=" proves that the digits are added behind existing text.
        s.AppendInt(int32_t(r.value));
        EXPECT_EQ(std::string(s.Text()), std::string("n=") + r.text);
    }
    String8 l;
    // INT64_MIN has no positive counterpart in 64 bits, so a formatter that merely negates the
    // value and prints its digits would overflow here.
    l.AppendLong(INT64_MIN);
    EXPECT_STREQ(l.Text(), "-9223372036854775808");
    l.Clear();
    l.AppendLong(1234567890123LL);
    EXPECT_STREQ(l.Text(), "1234567890123");

    struct Padded { int value; int digits; const char* text; };
    // The digit count is a minimum and leaves the sign out: -7 with 3 becomes "-007", while 1234
    // with 3 keeps its four digits.
    const Padded padded[] = {{7, 3, "007"}, {1234, 3, "1234"}, {0, 2, "00"}, {5, 0, "5"}, {-7, 3, "-007"}};
    for (const auto& r : padded) {
        String8 s;
        s.AppendIntPadded(r.value, r.digits);
        EXPECT_STREQ(s.Text(), r.text);
    }
}

TEST(String8Numbers, Hex) {
    String8 s;
    s.AppendHex32(255);
    EXPECT_STREQ(s.Text(), "000000FF");
    s.Clear();
    // Each byte gives two digits, so 0x05 must come out as "05"; without the leading zero, joined
    // bytes could not be told apart.
    s.AppendHexByte(0xA7);
    s.AppendHexByte(0x05);
    EXPECT_STREQ(s.Text(), "A705");
    s.Clear();
    s.AppendHex64(0x0123456789ABCDEFULL);
    EXPECT_STREQ(s.Text(), "0123456789ABCDEF");

    // n counts characters, not valid digits. In "x7" the x uses up one of the two characters and
    // adds nothing, which leaves 7 and position 2. "12345" with n = 3 stops after 0x123.
    struct Row { const char* text; int n; uint64_t value; int end; };
    const Row rows[] = {
        {"7f", 2, 127, 2},
        {"7F", 2, 127, 2},
        {"7x", 2, 7, 2},        // passed over, position still advances
        {"x7", 2, 7, 2},
        {"ffffffff", 8, 0xFFFFFFFFu, 8},
        {"12345", 3, 0x123, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        int pos = 0;
        // The result is compared as a signed 32-bit number, so "ffffffff" is expected as -1.
        EXPECT_EQ(ParseHex(String8(r.text), pos, r.n), int32_t(uint32_t(r.value)));
        EXPECT_EQ(pos, r.end);
    }
    int pos = 0;
    EXPECT_EQ(ParseHex64(String8("0123456789abcdef"), pos, 16), 0x0123456789ABCDEFULL);
}

struct RealCase {
    double value;
    int decimals;
    const char* text;
};

// Halves round away from zero, judged on the stored binary value: 0.125 is exact and gives "0.13",
// but 0.35 is stored slightly low and gives "0.3". A negative decimal count works like 0, and 12
// decimals are cut to nine. NaN, infinity and values beyond the 32-bit range give the fixed text
// instead of digits. The sign survives rounding to zero, as in "-0.00".
const RealCase kReals[] = {
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.125, 2, "0.13"},
    {7.25, 2, "7.25"},
    {1.0, 3, "1.000"},
    {1.005, 2, "1.00"},  // the stored value lies below 1.005
    {2.675, 2, "2.67"},  // likewise below 2.675
    {6.25, 1, "6.3"},    // an exact tie rounds up, as score texts expect
    {-6.25, 1, "-6.3"},
    {0.35, 1, "0.3"},
    {0.05, 1, "0.1"},
    {3.14159, -1, "3"},
    {3.14159, 12, "3.141590000"},
    {-0.001, 2, "-0.00"},
    {2147483647.0, 0, "2147483647"},
    {3000000000.0, 2, "number_too_large"},
    {-2147483647.0, 0, "-2147483647"},
    {-3000000000.0, 2, "number_too_large"},
    {-1e300, 0, "number_too_large"},
    {std::numeric_limits<double>::quiet_NaN(), 2, "number_too_large"},
    {std::numeric_limits<double>::infinity(), 2, "number_too_large"},
};

TEST(String8Numbers, AppendReal) {
    for (const auto& c : kReals) {
        // 3.14159 occurs with two different decimal counts, so the trace names both numbers.
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.decimals));
        String8 s;
        s.AppendReal(c.value, c.decimals);
        EXPECT_STREQ(s.Text(), c.text);
    }
}

TEST(String8Numbers, AppendFraction) {
    struct Row { double value; const char* text; };
    // Quarters, halves and thirds become one UTF-8 fraction character, and a whole part of 0 is
    // dropped, so -0.5 is just the sign and the character. Other values fall back to at most six
    // decimals without trailing zeros: 1.9999999 rounds to "2". 4.0 / 3.0 less 1 is not the same
    // double as 1.0 / 3.0, so thirds cannot be matched by exact comparison with that value.
    const Row rows[] = {
        {6.5, "6\xC2\xBD"},
        {0.25, "\xC2\xBC"},
        {0, "0"},
        {7, "7"},
        {3.75, "3\xC2\xBE"},
        {4.0 / 3.0, "1\xE2\x85\x93"},
        {2.0 / 3.0, "\xE2\x85\x94"},
        {-0.5, "-\xC2\xBD"},
        {1.2, "1.2"},
        {1.9999999, "2"},
        {-7.125, "-7.125"},
        {0.1234567, "0.123457"},
        {5e9, "number_too_large"},
        {-5e9, "number_too_large"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        String8 s;
        s.AppendFraction(r.value);
        EXPECT_STREQ(s.Text(), r.text);
    }
}

TEST(String8Numbers, TrimTrailingZeros) {
    struct Row { const char* text; const char* trimmed; };
    // When no decimals remain the point goes too, so "7.000" becomes "7". The zero before the
    // point in "0.0" has to stay.
    const Row rows[] = {{"6.500", "6.5"}, {"7.000", "7"}, {"7.25", "7.25"}, {"0.0", "0"}};
    for (const auto& r : rows) {
        String8 s(r.text);
        s.TrimTrailingZeros();
        EXPECT_STREQ(s.Text(), r.trimmed);
    }
}

TEST(String8Numbers, ReplaceMarkerByNumber) {
    String8 s("Move # of the game");
    EXPECT_TRUE(s.ReplaceCharWithInt('#', 123));
    EXPECT_STREQ(s.Text(), "Move 123 of the game");
    EXPECT_FALSE(s.ReplaceCharWithInt('#', 5));
    EXPECT_STREQ(s.Text(), "Move 123 of the game");
    String8 empty;
    EXPECT_FALSE(empty.ReplaceCharWithInt('#', 5));

    String8 komi("Komi %, handicap %");
    // One call fills one marker, the leftmost, so successive calls fill the text from left to
    // right. The first call writes the fraction form; ReplaceCharWithDecimals takes the number of
    // decimals before the value and writes "0.50".
    EXPECT_TRUE(komi.ReplaceCharWithReal('%', 6.5));
    EXPECT_STREQ(komi.Text(), "Komi 6\xC2\xBD, handicap %");
    EXPECT_TRUE(komi.ReplaceCharWithDecimals('%', 2, 0.5));
    EXPECT_STREQ(komi.Text(), "Komi 6\xC2\xBD, handicap 0.50");
    EXPECT_FALSE(komi.ReplaceCharWithReal('%', 1));
}

struct IntCase {
    const char* name;
    const char* text;
    int value;
    bool read;
    int end;
};

// Blanks and tabs before the number are skipped, line breaks are not. A minus is consumed even if
// no digit follows, hence end 1 for "-". Too many digits do not fail but wrap: 4294967297 is 2^32
// + 1 and reads as 1.
const IntCase kInts[] = {
    {"blanks and sign", "\t  -42x", -42, true, 6},
    {"line break is not skipped", "\n5", 0, false, 0},
    {"lone minus", "-", 0, false, 1},
    {"minus then blank", "- 5", 0, false, 1},
    {"no digits", "  x", 0, false, 2},
    {"leading zeros", "007", 7, true, 3},
    {"largest", "2147483647", 2147483647, true, 10},
    {"smallest", "-2147483648", INT32_MIN, true, 11},
    {"wraps modulo 2^32", "4294967297", 1, true, 10},
    {"wraps past the largest", "2147483648", INT32_MIN, true, 10},
    {"long number", "99999999999999999999", int32_t(uint32_t(1661992959u)), true, 20},
    {"empty", "", 0, false, 0},
};

TEST(String8Reading, Integers) {
    for (const auto& c : kInts) {
        SCOPED_TRACE(c.name);
        String8 s(c.text);
        // 99 is no expected result, so a failed read that left the output untouched would show up.
        int pos = 0, value = 99;
        EXPECT_EQ(s.ReadInt(pos, value), c.read);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(pos, c.end);
        int pos2 = 0;
        // ToInt gives 0 both for a real zero and for unreadable text; only the flag of ReadInt
        // tells them apart. Without a position it reads from the start of the text.
        EXPECT_EQ(s.ToInt(pos2), c.value);
        EXPECT_EQ(pos2, c.end);
        EXPECT_EQ(s.ToInt(), c.value);
    }
    String8 list("3 14 -15");
    int pos = 0, a = 0, b = 0, c = 0;
    // && runs from left to right, so the three reads share pos in order, each skipping the blank
    // before its number: 3 + 14 - 15 = 2.
    EXPECT_TRUE(list.ReadInt(pos, a) && list.ReadInt(pos, b) && list.ReadInt(pos, c));
    EXPECT_EQ(a + b + c, 2);
    EXPECT_EQ(pos, list.Length());
}

struct RealReadCase {
    const char* name;
    const char* text;
    double value;
    bool read;
    int end;
};

// Digits on one side of the point are enough, so ".5" and "3." both read. A lone "." fails, yet
// the position has moved past it. In "6,5" reading stops at the comma, with value 6 and position
// 1.
const RealReadCase kRealReads[] = {
    {"plain", "6.5", 6.5, true, 3},
    {"no integer part", ".5", 0.5, true, 2},
    {"point without digits after", "3.", 3, true, 2},
    {"lone point", ".", 0, false, 1},
    {"negative", " -0.25x", -0.25, true, 6},
    {"comma is no decimal point", "6,5", 6, true, 1},
    {"integer", "42", 42, true, 2},
    {"nothing", "x", 0, false, 0},
};

TEST(String8Reading, Reals) {
    for (const auto& c : kRealReads) {
        SCOPED_TRACE(c.name);
        String8 s(c.text);
        int pos = 0;
        double value = 99;
        EXPECT_EQ(s.ReadReal(pos, value), c.read);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(pos, c.end);
        EXPECT_DOUBLE_EQ(s.ToReal(), c.value);
    }
}

// The desktop layer may switch LC_NUMERIC to a locale whose decimal point is a comma;
// texts must still be written and read with ".".
TEST(String8Numbers, IndependentOfTheNumericLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // A null argument only queries the locale. The returned string may be overwritten by the next
    // setlocale call, so it is copied before the loop switches.
    std::string saved = old ? old : "C";
    // Locale names differ between systems, so the first one that is installed is used.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    bool switched = false;
    for (const char* name : names) {
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    }
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
    ASSERT_EQ(std::strtod("6,5", nullptr), 6.5);  // the locale really is in force

    String8 s;
    s.AppendReal(6.5, 1);
    s.AppendChar(' ');
    // 1.2 has no fraction character, so this call goes through the decimal output, which must
    // write a point as well.
    s.AppendFraction(1.2);
    EXPECT_STREQ(s.Text(), "6.5 1.2");
    int pos = 0;
    double value = 0;
    // A reader that followed the locale would stop at the point, with value 6 and position 1.
    EXPECT_TRUE(String8("6.5").ReadReal(pos, value));
    EXPECT_EQ(value, 6.5);
    EXPECT_EQ(pos, 3);
    // The locale belongs to the whole process; without this call later tests would run with a
    // decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(String8Reading, Tokens) {
    String8 s(", B+R3 x");
    int pos = 0;
    String8 out("old");
    // The comma and blank in front are skipped, while + counts as part of the token. The position
    // stops right behind it, at 6.
    EXPECT_TRUE(s.ReadToken(pos, out));
    EXPECT_STREQ(out.Text(), "B+R3");
    EXPECT_EQ(pos, 6);
    EXPECT_TRUE(s.ReadToken(pos, out));
    EXPECT_STREQ(out.Text(), "x");
    EXPECT_FALSE(s.ReadToken(pos, out));
    EXPECT_STREQ(out.Text(), "");
    EXPECT_EQ(pos, s.Length());

    String8 w("name=Go?Sei*");
    pos = 0;
    EXPECT_TRUE(w.ReadToken(pos, out));
    EXPECT_STREQ(out.Text(), "name");
    // The "=" ends the name and appears in neither result. The wildcard form also accepts ? and *,
    // so the pattern comes out whole.
    EXPECT_TRUE(w.ReadWildcardToken(pos, out));
    EXPECT_STREQ(out.Text(), "Go?Sei*");

    String8 line(" \tfirst\nsecond third");
    pos = 0;
    EXPECT_TRUE(line.ReadNonBlank(pos, out));
    EXPECT_STREQ(out.Text(), "first\nsecond");  // line breaks are copied
    EXPECT_EQ(pos, 14);
}

TEST(String8Reading, Pieces) {
    String8 s("key=value\r\nnext line");
    int pos = 0;
    String8 out("old");
    // The position is left on the stop character, not behind it. The caller has to step over it,
    // here with SkipChar, or the next ReadUpTo returns false with an empty result.
    EXPECT_TRUE(s.ReadUpTo(pos, '=', out));
    EXPECT_STREQ(out.Text(), "key");
    EXPECT_EQ(pos, 3);
    EXPECT_FALSE(s.ReadUpTo(pos, '=', out));  // stop character at the position
    EXPECT_STREQ(out.Text(), "");
    EXPECT_EQ(pos, 3);
    EXPECT_TRUE(s.SkipChar(pos, '='));
    EXPECT_FALSE(s.SkipChar(pos, '='));
    // The line ends at the line feed at 10, which is not consumed; the carriage return before it
    // stays in the result.
    EXPECT_TRUE(s.ReadLine(pos, out));
    EXPECT_STREQ(out.Text(), "value\r");
    EXPECT_EQ(pos, 10);
    ++pos;
    EXPECT_TRUE(s.ReadChars(pos, 4, out));
    EXPECT_STREQ(out.Text(), "next");
    EXPECT_TRUE(s.ReadRest(pos, out));
    EXPECT_STREQ(out.Text(), " line");
    EXPECT_EQ(pos, 15);
    // A count beyond the end is cut to what is left: five characters from position 15.
    EXPECT_TRUE(s.ReadChars(pos, 99, out));
    EXPECT_STREQ(out.Text(), " line");
    EXPECT_EQ(pos, s.Length());
    EXPECT_FALSE(s.ReadRest(pos, out));
    EXPECT_STREQ(out.Text(), "");
    EXPECT_FALSE(s.ReadLine(pos, out));
}

TEST(String8Reading, Skipping) {
    String8 s(" \t\r\n (;GM[1]FF[4]) tail");
    int pos = 0;
    s.SkipBlanks(pos);
    EXPECT_EQ(pos, 2);
    // SkipBlanks stopped at the carriage return at 2; this call goes on over CR, LF and the blank
    // to the bracket at 5.
    s.SkipBlanksAndLines(pos);
    EXPECT_EQ(pos, 5);
    EXPECT_TRUE(s.SkipText(pos, "(;"));
    EXPECT_EQ(pos, 7);
    // SkipText compares at the position only and does not search: "FF" starts at 12, not at 7, so
    // nothing moves. An empty text matches trivially.
    EXPECT_FALSE(s.SkipText(pos, "FF"));
    EXPECT_TRUE(s.SkipText(pos, ""));
    EXPECT_EQ(pos, 7);
    // The SkipPast calls search forward and stop behind the hit: "]" at 11 gives 12, and "[4]" at
    // 14 gives 17.
    EXPECT_TRUE(s.SkipPastChar(pos, ']'));
    EXPECT_EQ(pos, 12);
    EXPECT_TRUE(s.SkipPastText(pos, "[4]"));
    EXPECT_EQ(pos, 17);
    EXPECT_FALSE(s.SkipPastText(pos, ""));
    EXPECT_EQ(pos, 17);
    // "GM" lies behind the position, so the forward search misses it. A miss moves the position to
    // the end of the text, whereas the empty search string above left it alone.
    EXPECT_FALSE(s.SkipPastText(pos, "GM"));
    EXPECT_EQ(pos, s.Length());
    pos = 0;
    EXPECT_FALSE(s.SkipPastChar(pos, '#'));
    EXPECT_EQ(pos, s.Length());
    pos = 0;
    EXPECT_FALSE(String8().SkipPastText(pos, "a"));
    EXPECT_EQ(pos, 0);
}

}  // namespace
