/*
 * Reads the clocks and converts durations and dates to text, and typed durations back to seconds.
 * The millisecond count comes from the system hooks, while calendar functions take the wall clock
 * through LocalNow. Functions that write a date or stamp clear their output first, so a failed
 * lookup leaves it empty.
 */
#include "core/base/clock.h"

#include <ctime>

#include "core/base/hooks.h"

namespace {

constexpr int kLanguageJapanese = 17;

// localtime_r fills the caller's struct, so threads do not share a static result.
bool LocalNow(std::tm& out) {
    std::time_t now = std::time(nullptr);
    return now != std::time_t(-1) && localtime_r(&now, &out) != nullptr;
}

// Expects a value of at least 0; FormatSecondsHMS strips the sign before calling.
void AppendTwoDigits(String8& out, int64_t value) {
    if (value <= 9) out.AppendChar('0');
    out.AppendLong(value);
}

}  // namespace

uint64_t CurrentMSec() { return gSystemHooks ? gSystemHooks->GetMilliseconds() : 0; }

uint64_t ElapsedMSec() { return CurrentMSec(); }

int64_t CurrentTimeSeconds() { return int64_t(std::time(nullptr)); }

void FormatSecondsHMS(int64_t seconds, String8& out) {
    out.Clear();
    // The sign goes out first and the rest works on the magnitude: -75 gives -1:15.
    if (seconds < 0) {
        out.AppendChar('-');
        seconds = -seconds;
    }
    int64_t hours = seconds / 3600;
    if (hours != 0) {
        out.AppendLong(hours);
        out.AppendChar(':');
    }
    int64_t minutes = (seconds % 3600) / 60;
    if (hours != 0) {
        AppendTwoDigits(out, minutes);
    } else {
        out.AppendLong(minutes);
    }
    out.AppendChar(':');
    AppendTwoDigits(out, seconds % 60);
}

void FormatMilliseconds(int32_t milliseconds, String8& out) {
    out.Clear();
    // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
    int64_t magnitude = milliseconds < 0 ? -int64_t(milliseconds) : int64_t(milliseconds);
    if (magnitude <= 999) {
        out.AppendInt(milliseconds);
        out.Append(" mSec");
        return;
    }
    out.AppendReal(milliseconds * 0.001, magnitude < 10000 ? 2 : 1);
    out.Append(" s");
}

bool ParseHoursMinutes(const String8& text, int32_t& seconds) {
    bool hourOpen = text.ContainsCharNoCase('h');
    bool minuteOpen = text.ContainsCharNoCase('m');
    if (!hourOpen && !minuteOpen) return false;
    double hours = 0;
    double minutes = 0;
    int pos = 0;
    // Each flag stands for a number still expected. "1h30m" fills hours, then minutes, for 5400
    // seconds; "90m" never opens hours, so 90 goes to minutes; "2h" runs out of digits and leaves
    // minutes at 0.
    while (hourOpen || minuteOpen) {
        while (pos < text.Length() && !IsDigitChar(text[pos])) ++pos;
        if (pos >= text.Length()) break;
        double value = 0;
        text.ReadReal(pos, value);
        if (hourOpen) {
            hours = value;
            hourOpen = false;
        } else {
            minutes = value;
            minuteOpen = false;
        }
    }
    // Durations come from game records: a huge one is held at the largest count.
    double total = (hours * 60 + minutes) * 60;
    // Written as a negation so that NaN enters too and becomes 0. Converting a double beyond the
    // int32_t range would be undefined.
    if (!(total < 2147483647.0)) total = total > 0 ? 2147483647.0 : 0;
    seconds = int32_t(total);
    return true;
}

void GetTodayDate(String8& out) {
    out.Clear();
    std::tm local{};
    // Ten characters and the terminator for a four-digit year; strftime answers 0 if the text does
    // not fit.
    char buffer[13];
    if (LocalNow(local) && std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local) > 0) out.AssignText(buffer);
}

void GetDateTimeStamp(String8& out, bool parenthesized) {
    out.Clear();
    std::tm local{};
    char buffer[64];
    const char* format = parenthesized ? "(%m/%d/%y %H:%M:%S)" : "%Y-%m-%d@%H:%M:%S";
    if (LocalNow(local) && std::strftime(buffer, sizeof buffer, format, &local) > 0) out.AssignText(buffer);
}

int GetTodayDayNumber() {
    std::tm local{};
    if (!LocalNow(local)) return 0;
    // tm_yday counts from 0, so 2024-03-09 gives 124 * 365 + 68 = 45328.
    return local.tm_year * 365 + local.tm_yday;
}

int GetCurrentYear() {
    String8 today;
    GetTodayDate(today);
    // Depends on ToInt reading the leading digits and stopping at the first '-'.
    return today.ToInt();
}

void FormatDateJapanese(int language, String8& text) {
    if (language != kLanguageJapanese) return;
    String8 year, month, day;
    int pos = 0;
    text.ReadUpTo(pos, '-', year);
    if (!text.SkipPastChar(pos, '-')) return;
    text.ReadUpTo(pos, '-', month);
    if (!text.SkipPastChar(pos, '-')) return;
    text.ReadUpTo(pos, '-', day);
    // A missing part, as in "2024--09", leaves the text as it was.
    if (year.IsEmpty() || month.IsEmpty() || day.IsEmpty()) return;
    String8 result(year);
    result.Append("年");
    result.Append(month);
    result.Append("月");
    result.Append(day);
    result.Append("日");
    // The text changes only here, once the whole result is built.
    text.Swap(result);
}
