/*
 * Turns three values held in sixteenths into colon-separated text and back, so 16, 8 and 0 are
 * written as "1:0.5:0"; a read that fails zeroes all three, the state that is written as empty
 * text.
 */
#include "core/tree/coupon_property.h"

#include "core/tree/int_property.h"
#include "core/tree/property_values.h"

bool CouponProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    if (m_values[1] == 0) return true;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out.AppendChar(':');
        WriteSixteenths(m_values[i], out);
    }
    return true;
}

bool CouponProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    int pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Each later part starts after the next colon.
            while (pos < text.Length() && text[pos] != ':') ++pos;
            if (pos >= text.Length()) break;
            ++pos;
        }
        if (!ReadSixteenths(text, pos, m_values[i], true)) {
            m_values[0] = m_values[1] = m_values[2] = 0;
            return false;
        }
        // Success is reported only once the third part is read; leaving the loop early for lack of
        // a colon ends in the reset below.
        if (i == 2) return true;
    }
    m_values[0] = m_values[1] = m_values[2] = 0;
    return false;
}
