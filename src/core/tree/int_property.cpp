/*
 * Reads, writes, compares and applies properties whose value is one integer. The base class
 * handles plain numbers; the class for sixteenths converts only when text is read or written, so
 * comparison works on the stored integer for both. Few ids touch the game record when executed.
 */
#include "core/tree/int_property.h"

#include <climits>
#include <cmath>

#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

void IntProperty::Execute(GameRecord& record) {
    int id = Id();
    if (id == kIdST) {
        if (GetIntOption(kOptReadMarkup) != 0) record.markupStyle = m_value;
    } else if (id == kIdOM) {
        record.clock.overtimeMoves = m_value;
    }
}

bool IntProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    out.AppendInt(m_value);
    return true;
}

bool IntProperty::ReadValue(const String8& text, int fileFormat, int, TextEncoding) {
    m_value = 0;
    if (!text.IsEmpty()) m_value = text.ToInt();
    // The value is set before this test, so a refused SZ text still changes m_value.
    return !(Id() == kIdSZ && fileFormat >= 4 && text.FindChar(':') >= 0);
}

int IntProperty::Compare(const Property& other, bool ascending, int) const {
    const auto* that = dynamic_cast<const IntProperty*>(&other);
    // A property of another class cannot be ordered against this one and counts as equal.
    if (that == nullptr) return 0;
    int result = m_value < that->m_value ? -1 : (m_value > that->m_value ? 1 : 0);
    return ascending ? result : -result;
}

void WriteSixteenths(int value, String8& out) {
    // Four decimals hold every sixteenth exactly (0.0625), so the value reads back as it
    // was; trailing zeros go.
    String8 number;
    // 104 becomes 6.5, and 112 becomes 7 once the zeros are trimmed.
    number.AppendReal(value / 16.0, 4);
    number.TrimTrailingZeros();
    out.Append(number);
}

bool ValueProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    WriteSixteenths(m_value, out);
    return true;
}

bool ValueProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    m_value = SixteenthsFromText(text);
    return true;
}

int ValueProperty::SwapColors() {
    // INT_MIN has no positive counterpart and negating it would overflow, so it becomes INT_MAX.
    m_value = m_value == INT_MIN ? INT_MAX : -m_value;
    return Id();
}

void MvNumberProperty::Execute(GameRecord& record) {
    // A second Execute without an Undo between them must not count twice.
    if (m_counted) return;
    m_counted = true;
    ++record.moveNumberResets;
}

void MvNumberProperty::Undo(GameRecord& record) {
    if (!m_counted) return;
    m_counted = false;
    --record.moveNumberResets;
}
