#include "core/tree/time_property.h"

#include "core/base/clock.h"
#include "core/record/game_record.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

namespace {

constexpr int kShortestPlainTime = 60000;     // one minute
constexpr int kLongestPlainTime = 36000000;   // ten hours

bool IsPlainNumberText(const String8& text) {
    for (int i = 0; i < text.Length(); ++i) {
        char c = text[i];
        if (!IsDigitChar(c) && c != '.' && !IsBlankChar(c)) return false;
    }
    return true;
}

}  // namespace

void TimeProperty::Execute(GameRecord& record) {
    if (Id() == kIdOP) record.clock.overtimePeriod = m_value;
}

void TimeProperty::AppendSeconds(String8& out, int decimals) const { out.AppendReal(m_value / 1000.0, decimals); }

bool TimeProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    AppendSeconds(out, 1);
    return true;
}

bool TimeProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    m_value = 0;
    int pos = 0;
    double seconds = 0;
    if (ReadDecimal(text, pos, seconds, true)) m_value = ScaledToInt(seconds, 1000);
    return true;
}

bool MSecProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    AppendSeconds(out, 3);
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
    m_value = ParseHoursMinutes(text, parsed) ? ScaledToInt(parsed, 1000) : 0;
    return true;
}
