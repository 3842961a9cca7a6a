/*
 * Turns time texts into whole milliseconds and back, keeping the wording of those that are not
 * plain seconds. TimeProperty stores such a text with the value it stood for, and WriteTime gives
 * it back while the value is still the same. TimeTextProperty reads by rules of its own into
 * m_text and uses the inherited writer only when that is empty.
 */
#include "core/tree/time_property.h"

#include "core/base/clock.h"
#include "core/record/game_record.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

namespace {

// Both bounds are inclusive: "60" is stored as a number alone, while "59" keeps its text.
constexpr int kShortestPlainTime = 60000;     // one minute
constexpr int kLongestPlainTime = 36000000;   // ten hours

bool IsPlainNumberText(const String8& text) {
    for (int i = 0; i < text.Length(); ++i) {
        char c = text[i];
        if (!IsDigitChar(c) && c != '.' && !IsBlankChar(c)) return false;
    }
    return true;
}

int CountDecimals(const String8& text) {
    int dot = text.FindChar('.');
    if (dot < 0) return 0;
    int n = 0;
    while (dot + 1 + n < text.Length() && IsDigitChar(text[dot + 1 + n])) ++n;
    return n;
}

// "h:mm:ss", "mm:ss" (the last part may have decimals) as milliseconds; false for any
// other form.
bool ReadClockText(const String8& text, int& milliseconds) {
    if (text.FindChar(':') < 0) return false;
    double total = 0;
    int parts = 0;
    int pos = 0;
    while (pos < text.Length() && IsBlankChar(text[pos])) ++pos;
    for (;;) {
        // Each part must begin with a digit, so "1:" and "1:-5" are refused.
        if (pos >= text.Length() || !IsDigitChar(text[pos])) return false;
        double part = 0;
        if (!ReadDecimal(text, pos, part, false)) return false;
        // Each further part moves the earlier ones up by a factor of 60: "1:02:03.5" goes 1, 62,
        // 3723.5 and ends as 3723500 milliseconds.
        total = total * 60 + part;
        ++parts;
        if (pos < text.Length() && text[pos] == ':' && parts < 3) {
            ++pos;
            continue;
        }
        break;
    }
    while (pos < text.Length() && IsBlankChar(text[pos])) ++pos;
    // A fourth part or trailing letters leave pos short of the end. The caller's milliseconds are
    // not touched then.
    if (pos != text.Length()) return false;
    milliseconds = ScaledToInt(total, 1000);
    return true;
}

}  // namespace

void TimeProperty::Execute(GameRecord& record) {
    if (Id() == kIdOP) record.clock.overtimePeriod = m_value;
}

void TimeProperty::AppendSeconds(String8& out, int decimals) const { out.AppendReal(m_value / 1000.0, decimals); }

void TimeProperty::WriteTime(String8& out, int leastDecimals) const {
    out.Clear();
    if (!m_kept.IsEmpty() && m_value == m_keptValue) {
        AppendEscapedValue(out, m_kept, false);
        return;
    }
    AppendSeconds(out, m_decimals > leastDecimals ? m_decimals : leastDecimals);
}

bool TimeProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    WriteTime(out, 1);
    return true;
}

bool TimeProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    // Cleared first, so that a second read cannot write back the text or the decimals of the
    // first.
    m_value = 0;
    m_kept.Clear();
    m_decimals = 0;
    int pos = 0;
    double seconds = 0;
    bool number = ReadDecimal(text, pos, seconds, true);
    if (number) m_value = ScaledToInt(seconds, 1000);
    while (pos < text.Length() && IsWhiteSpaceChar(text[pos])) ++pos;
    if (number && pos == text.Length()) {
        // Milliseconds are all a value holds.
        int decimals = CountDecimals(text);
        m_decimals = int8_t(decimals > 3 ? 3 : decimals);
        return true;
    }
    if (text.IsEmpty()) return true;
    int clock = 0;
    // "0:07:42" has been read as 0 up to the colon and becomes 462000 here. "30 sec" is no clock
    // form and stays at its leading number, 30000.
    if (ReadClockText(text, clock)) m_value = clock;
    m_kept = text;
    m_keptValue = m_value;
    return true;
}

bool MSecProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    WriteTime(out, 3);
    return true;
}

bool TimeTextProperty::WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const {
    if (!m_text.IsEmpty()) {
        // Escaped as every text value: a "]" in the kept text ended the value early and
        // spilled the rest of it into the record.
        out.Clear();
        AppendEscapedValue(out, m_text, false);
        return true;
    }
    // This class reads without the base's ReadValue, so the base has no kept text or decimals and
    // writes seconds with one decimal.
    return TimeProperty::WriteValue(out, fileFormat, boardSize, encoding);
}

bool TimeTextProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    m_text = text;
    m_value = 0;
    if (text.IsEmpty()) return true;
    int pos = 0;
    double seconds = 0;
    if (ReadDecimal(text, pos, seconds, true)) m_value = ScaledToInt(seconds, 1000);
    if (IsPlainNumberText(text) && m_value >= kShortestPlainTime && m_value <= kLongestPlainTime) {
        m_text.Clear();
        return true;
    }
    int32_t parsed = 0;
    // The leading number read above is dropped: the value is what ParseHoursMinutes finds, in
    // seconds, or 0 when it finds nothing.
    m_value = ParseHoursMinutes(text, parsed) ? ScaledToInt(parsed, 1000) : 0;
    return true;
}
