/*
 * Collects the values of one property, one call at a time and in reading order, and joins them
 * into a single text on writing.
 */
#include "core/tree/unknown_property.h"

#include <cstddef>

bool UnknownProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    for (size_t i = 0; i < m_values.size(); ++i) {
        // No outer brackets are written: the values a and b give a][b.
        if (i > 0) out.Append("][");
        // Always escaped: the reader resolved the escapes of what it stored.
        const String8& value = m_values[i];
        for (int k = 0; k < value.Length(); ++k) {
            char c = value[k];
            if (c == '\\' || c == ']') out.AppendChar('\\');
            out.AppendChar(c);
        }
    }
    return true;
}

bool UnknownProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    m_values.push_back(text);
    return true;
}
