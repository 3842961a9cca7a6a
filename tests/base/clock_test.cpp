/*
 * Checks the clock readings, which come from the installed system hooks, and the functions that
 * turn times and dates into text and back. The formatters and the parser run over tables of inputs
 * and expected results. Today's date has no fixed value, so its tests check the shape of the text
 * and that the separate readings agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/clock.h"
#include "support/recording_hooks.h"
#include "support/string8_text.h"

namespace {

TEST(Clock, ReadsTheSystemHooks) {
    RecordingSystemHooks system;
    system.milliseconds = 1234;
    EXPECT_EQ(CurrentMSec(), 1234u);
    // Sleeping on the recording hooks moves their clock on by the same amount, 1234 + 100, so the
    // test does not really wait.
    system.SleepMilliseconds(100);
    EXPECT_EQ(ElapsedMSec(), 1334u);
}

TEST(Clock, WithoutHooksTheClockStandsAtZero) {
    // A precondition: hooks left installed by another test would supply the reading instead of the
    // fallback.
    ASSERT_EQ(gSystemHooks, nullptr);
    EXPECT_EQ(CurrentMSec(), 0u);
}

TEST(Clock, CalendarSeconds) {
    // 2020-01-01 UTC; the check only guards against a clock counted from another epoch.
    EXPECT_GT(CurrentTimeSeconds(), 1577836800);
}

TEST(Clock, FormatSecondsHMS) {
    struct Case { int64_t seconds; const char* text; };
    // Hours appear only from 3600 on, and then the minutes get two digits: 3909 is 1 hour and 309
    // seconds, "1:05:09". The last row exceeds a signed 32-bit integer: 1111111 hours leave 400
    // seconds, "06:40".
    const Case cases[] = {
        {0, "0:00"},       {9, "0:09"},        {59, "0:59"},           {60, "1:00"},
        {309, "5:09"},     {3599, "59:59"},    {3600, "1:00:00"},      {3909, "1:05:09"},
        {36000, "10:00:00"}, {4000000000LL, "1111111:06:40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The old text shows that the formatter replaces its output and does not append.
        String8 out("stale");
        FormatSecondsHMS(c.seconds, out);
        EXPECT_EQ(Str(out), c.text);
    }
}

TEST(Clock, FormatMilliseconds) {
    struct Case { int32_t ms; const char* text; };
    // The size without the sign picks the form: whole milliseconds below 1000, two decimals below
    // 10000, one from there on. The form is picked before rounding, so 9999 becomes "10.00 s" but
    // 10000 "10.0 s".
    const Case cases[] = {
        {0, "0 mSec"},     {250, "250 mSec"},  {999, "999 mSec"},    {-999, "-999 mSec"}, {1000, "1.00 s"},
        {1234, "1.23 s"},  {9999, "10.00 s"},  {10000, "10.0 s"},    {12345, "12.3 s"},   {-1500, "-1.50 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        String8 out("stale");
        FormatMilliseconds(c.ms, out);
        EXPECT_EQ(Str(out), c.text);
    }
}

TEST(Clock, ParseHoursMinutes) {
    struct Case { const char* text; bool ok; int32_t seconds; };
    // With both letters present the first number counts as hours and the second as minutes,
    // whatever their order: "30m1h" is 30 hours and 1 minute. A trailing number without a letter
    // is ignored, a lone "h" is zero, and a value too large stops at the 32-bit maximum.
    const Case cases[] = {
        {"1h30m", true, 5400},   {"90m", true, 5400},       {"1.5h", true, 5400},
        {"2h", true, 7200},      {"45 min", true, 2700},    {"1H", true, 3600},
        {"30m1h", true, 30 * 3600 + 60}, {"h", true, 0},   {"1h 15", true, 3600},
        {"", false, -1},         {"90", false, -1},         {"5 s", false, -1},
        {"9999999999h", true, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Text that is refused must leave the caller's value alone, so the failing rows expect
        // this -1.
        int32_t seconds = -1;
        EXPECT_EQ(ParseHoursMinutes(String8(c.text), seconds), c.ok);
        EXPECT_EQ(seconds, c.seconds);
    }
}

TEST(Clock, DateTexts) {
    String8 today;
    GetTodayDate(today);
    ASSERT_EQ(today.Length(), 10);
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) EXPECT_TRUE(IsDigitChar(today[i])) << Str(today);
    EXPECT_EQ(today[4], '-');
    EXPECT_EQ(today[7], '-');
    int year = GetCurrentYear();
    EXPECT_EQ(year, std::stoi(Str(today).substr(0, 4)));
    int dayNumber = GetTodayDayNumber();
    // The day number counts 365 for each year since 1900, without the leap days between: for 2024
    // the range is 45260 to 45625.
    EXPECT_GE(dayNumber, (year - 1900) * 365);
    EXPECT_LE(dayNumber, (year - 1900) * 365 + 365);

    String8 stamp;
    GetDateTimeStamp(stamp, false);
    ASSERT_EQ(stamp.Length(), 19);
    EXPECT_EQ(stamp[10], '@');
    // Both forms have 19 characters; here the parentheses take two of them.
    GetDateTimeStamp(stamp, true);
    ASSERT_EQ(stamp.Length(), 19);
    EXPECT_EQ(stamp[0], '(');
    EXPECT_EQ(stamp[18], ')');
}

TEST(Clock, FormatDateJapanese) {
    struct Case { int language; const char* text; const char* result; };
    // The literals are split because a hex escape takes in all hex digits that follow, so "\xB4"
    // would swallow the "03". Text with a missing or an empty part stays unchanged, and a fourth
    // part is dropped.
    const Case cases[] = {
        {17, "2024-03-09", "2024\xE5\xB9\xB4" "03\xE6\x9C\x88" "09\xE6\x97\xA5"},
        {9, "2024-03-09", "2024-03-09"},
        {17, "2024-03", "2024-03"},
        {17, "2024--09", "2024--09"},
        {17, "2024-03-09-x", "2024\xE5\xB9\xB4" "03\xE6\x9C\x88" "09\xE6\x97\xA5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        String8 text(c.text);
        FormatDateJapanese(c.language, text);
        EXPECT_EQ(Str(text), c.result);
    }
}

}  // namespace
