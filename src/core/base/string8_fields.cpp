// Separated fields: small records kept in one text, their fields split by one byte.

#include <cstring>

#include "core/base/string8.h"

namespace {

// End of the field that starts at pos: the next separator or the end of the text.
int FieldEnd(const char* text, int length, int pos, char separator) {
    // pos may equal length, as after a trailing separator; the search then covers zero bytes and
    // the field is empty. It must not exceed length, because the size would wrap around.
    const void* hit = std::memchr(text + pos, separator, size_t(length - pos));
    return hit ? int(static_cast<const char*>(hit) - text) : length;
}

// Joins kept pieces as the rebuilding operations do: the separator goes before a piece
// only when something has been written already.
void AppendPiece(String8& out, const char* chars, int n, char separator) {
    // An empty first piece leaves out empty, so the next piece gets no separator either; this is
    // how leading empty fields vanish.
    if (!out.IsEmpty()) out.AppendChar(separator);
    out.AppendChars(chars, n);
}

// Byte-wise comparison where ASCII letters (and the six characters between 'Z' and 'a')
// match their counterpart differing in bit 0x20.
bool EqualsLoosely(const String8& field, const String8& key) {
    if (field.Length() != key.Length()) return false;
    for (int i = 0; i < field.Length(); ++i) {
        char f = field[i];
        char k = key[i];
        if (f == k) continue;
        // The range test keeps other bytes that differ in the same bit apart, such as '1' (0x31)
        // and 0x11.
        if (f < 'A' || f > 'z' || (f ^ k) != 0x20) return false;
    }
    return true;
}

}  // namespace

int String8::CountFields(char separator) const {
    if (m_length == 0) return 0;
    // There is one field more than there are separators, so "a;b;" counts three, the last one
    // empty.
    int count = 1;
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] == separator) ++count;
    }
    return count;
}

void String8::GetField(int index, String8& out, char separator) const {
    if (index < 0) {
        out.Clear();
        return;
    }
    int pos = 0;
    int end = FieldEnd(m_pString, m_length, pos, separator);
    while (index != 0) {
        // The current field is the last one, so the index lies beyond it and the result is empty.
        if (end >= m_length) {
            out.Clear();
            return;
        }
        pos = end + 1;
        end = FieldEnd(m_pString, m_length, pos, separator);
        --index;
    }
    // The field's bytes lie in the very buffer that would be overwritten, so they are first copied
    // to a text of their own.
    if (&out == this) {
        String8 copy;
        copy.AssignChars(m_pString + pos, end - pos);
        out.Swap(copy);
    } else {
        out.AssignChars(m_pString + pos, end - pos);
    }
}

void String8::GetFirstField(String8& out, char separator) const {
    // A separator of 0 means the text is not divided and counts as one field.
    int end = separator == 0 ? m_length : FieldEnd(m_pString, m_length, 0, separator);
    if (&out == this) {
        // The first field starts at 0, so cutting the tail is enough when out is this text;
        // FindFieldByKey relies on that.
        out.Truncate(end);
    } else {
        out.AssignChars(m_pString, end);
    }
}

void String8::GetSecondField(String8& out, char separator) const {
    int first = separator == 0 ? m_length : FieldEnd(m_pString, m_length, 0, separator);
    if (first >= m_length) {
        out.Clear();
        return;
    }
    GetField(1, out, separator);
}

void String8::SetField(int index, const String8& value, char separator) {
    // An index equal to the count adds a new field at the end; on the empty text, index 0
    // therefore stores the value alone.
    if (index == CountFields(separator)) {
        AppendWithSeparator(value, separator);
        return;
    }
    String8 result;
    int pos = 0;
    // The walk ends once pos reaches the length, so an empty field after the last separator is not
    // copied.
    for (int k = 0; pos < m_length; ++k) {
        int end = FieldEnd(m_pString, m_length, pos, separator);
        if (k == index) {
            AppendPiece(result, value.Text(), value.Length(), separator);
        } else {
            AppendPiece(result, m_pString + pos, end - pos, separator);
        }
        pos = end < m_length ? end + 1 : end;
    }
    // The old text stays whole until here, so value may be this same text.
    Swap(result);
}

void String8::RemoveField(int index, char separator) {
    String8 result;
    int pos = 0;
    for (int k = 0; pos < m_length; ++k) {
        int end = FieldEnd(m_pString, m_length, pos, separator);
        // An index that matches no field removes nothing, but the text is still rebuilt and loses
        // its leading and final empty fields.
        if (k != index) AppendPiece(result, m_pString + pos, end - pos, separator);
        pos = end < m_length ? end + 1 : end;
    }
    Swap(result);
}

void String8::InsertField(int index, const String8& value, char separator) {
    if (m_length == 0) {
        // With no fields to walk over, only index 0 can take the value.
        if (index == 0) *this = value;
        return;
    }
    String8 result;
    int pos = 0;
    for (int k = 0; pos < m_length; ++k) {
        int end = FieldEnd(m_pString, m_length, pos, separator);
        // The value goes in front of the field that has this index, and later fields move up by
        // one.
        if (k == index) AppendPiece(result, value.Text(), value.Length(), separator);
        if (end > pos) AppendPiece(result, m_pString + pos, end - pos, separator);
        pos = end < m_length ? end + 1 : end;
    }
    Swap(result);
}

int String8::FindField(const String8& key, char separator, bool exact) const {
    int count = CountFields(separator);
    String8 field;
    for (int k = 0; k < count; ++k) {
        // Each lookup scans from the start of the text again, so the cost grows with the square of
        // the field count; this suits short records only.
        GetField(k, field, separator);
        if (exact ? field == key : EqualsLoosely(field, key)) return k;
    }
    return -1;
}

int String8::FindFieldByKey(const String8& key, char separator, char keySeparator) const {
    int count = CountFields(separator);
    String8 field;
    for (int k = 0; k < count; ++k) {
        GetField(k, field, separator);
        // Cuts "name=value" down to "name" before comparing; with a key separator of 0 the whole
        // field must equal the key.
        if (keySeparator != 0) field.GetFirstField(field, keySeparator);
        if (field == key) return k;
    }
    return -1;
}

bool String8::AppendSeparator(char separator) {
    // The empty text gets no separator, so the first value appended stands without one in front.
    if (m_length == 0) return false;
    AppendChar(separator);
    return true;
}

String8& String8::AppendWithSeparator(const String8& value, char separator) {
    // Appending the separator would change the value before it is read, so "a" would gain "a;"
    // instead of "a".
    if (&value == this) {
        String8 copy(value);
        return AppendWithSeparator(copy, separator);
    }
    AppendSeparator(separator);
    Append(value);
    return *this;
}

bool String8::SplitAtLastChar(String8& after, char c) {
    int at = -1;
    for (int i = m_length - 1; i >= 0; --i) {
        if (m_pString[i] == c) {
            at = i;
            break;
        }
    }
    if (at < 0) return false;
    // The tail is taken before the cut removes it: "a/b/c" split at '/' leaves "a/b" and gives
    // "c". If after is this text, only the part before the separator survives.
    if (&after != this) after.AssignChars(m_pString + at + 1, m_length - at - 1);
    Truncate(at);
    return true;
}
