/*
 * Keeps a list's columns in two parallel arrays, titles and ids, and passes insertions and
 * removals on to the attached table so that an index means the same column in both. A column-list
 * text is read entry by entry and fed through AddColumn; sort keys are read with the same column
 * codes. The sort keys are a separate list of signed ids, which RemoveColumn empties, so they have
 * to be set after the columns. Without an owner no column is added; with an owner but no table the
 * columns are still recorded.
 */
#include "core/lists/column_data.h"

#include "core/lists/kv_list_view.h"
#include "core/lists/native_list_view.h"
#include "core/tree/property.h"
#include "core/tree/property_registry.h"

namespace {

// From this id on, a sort key is written as "T:" and the tag's name; lower ids are written by
// their registered code.
constexpr int kFirstTagId = 260;

// The preferred order of the columns that a list inserts by id.
constexpr int kPreferredOrder[] = {166, 116, 123, 132, 122, 131, 124, 164, 165, 167, 120,
                                   121, 118, 119, 126, 136, 137, 138, 85,  128, 117};

int Find(const String8& text, char c, int from) {
    for (int i = from; i < text.Length(); ++i) {
        if (text.CharAt(i) == c) return i;
    }
    return -1;
}

// The range is half open; an empty or reversed one gives an empty string.
String8 Slice(const String8& text, int start, int end) {
    String8 out;
    if (end > start) out.AssignChars(text.Text() + start, end - start);
    return out;
}

}  // namespace

int ColumnData::IdAt(int index) const { return index >= 0 && index < m_count ? m_ids[index] : 0; }

int ColumnData::IndexOf(int columnId) const {
    for (int i = 0; i < m_count; ++i) {
        if (m_ids[i] == columnId) return i;
    }
    return -1;
}

String8 ColumnData::TitleAt(int index) const {
    if (index < 0 || index >= m_count) return String8();
    if (!m_titles[index].IsEmpty()) return m_titles[index];
    return Property::Name(m_ids[index]);
}

void ColumnData::SetTitle(int index, const String8& title) {
    if (index < 0 || index >= m_count) return;
    m_titles[index] = title;
    m_titles[index].ReplaceChar(',', '_');
    m_titles[index].ReplaceChar(';', '_');
    m_titles[index].ReplaceChar(':', '_');
}

void ColumnData::ReadColumns(const String8& text) {
    // Going from the last column down, nothing has to shift. With a duplicate id RemoveColumn
    // takes the first match, but the count still drops by one, so i stays the last index.
    for (int i = m_count - 1; i >= 0; --i) RemoveColumn(m_ids[i]);
    m_count = 0;
    int pos = 0;
    const int length = text.Length();
    while (pos < length) {
        const int firstComma = Find(text, ',', pos);
        if (firstComma < 0) break;
        // In "Black,PB,120;" the commas are at 5 and 8 and the ';' at 12: title "Black", code
        // "PB", width 120, and the next entry starts at 13.
        const String8 title = Slice(text, pos, firstComma);
        const int secondComma = Find(text, ',', firstComma + 1);
        if (secondComma < 0) break;
        const String8 code = Slice(text, firstComma + 1, secondComma);
        int widthPos = secondComma + 1;
        int width = text.ToInt(widthPos);
        if (width == 0) width = kDefaultWidth;
        const int id = ParseColumnCode(code, title);
        // An unknown code drops only its own entry; reading goes on after the next ';'.
        if (id != 0) AddColumn(m_count, title, id, width);
        const int end = Find(text, ';', firstComma + 1);
        // A last entry without ';' has already been added when the loop ends here.
        if (end < 0) break;
        pos = end + 1;
    }
}

int ColumnData::ParseColumnCode(const String8& code, const String8& title) {
    if (code.IsEmpty()) return 0;
    if (code.Length() == 1) {
        switch (code.CharAt(0)) {
            case '+': return 164;
            case '-': return 165;
            case '#': return 166;
            case '=': return 167;
            case '@': return 168;
            case '^': return 169;
            case '$': return 170;
            case '~': return 171;
            default: return Property::IdFromCode(code.Text());
        }
    }
    if (code.StartsWith("T:", true)) {
        String8 tag = Slice(code, 2, code.Length());
        if (code.Length() == 2) tag = title;
        return Property::DynamicId(tag);
    }
    // Only the first two characters of a longer code count, so "PBX" is read as "PB".
    return Property::IdFromCode(Slice(code, 0, 2).Text());
}

void ColumnData::AddColumn(int position, const String8& title, int columnId, int width) {
    if (m_count >= kMaxColumns || m_owner == nullptr) return;
    if (position < 0) position = 0;
    // InsertPosition's 100 lands here and becomes "append", since there are at most 50 columns.
    if (position > m_count) position = m_count;
    if (NativeListView* table = m_owner->Native()) {
        // The table gets the default name, while the stored title stays empty and TitleAt looks
        // the name up again.
        const String8 header = title.IsEmpty() ? Property::Name(columnId) : title;
        table->AddColumn(position, columnId, header, width);
    }
    // Moves from the end down, so that no entry is overwritten before it is copied: inserting at 1
    // among 3 copies 2 to 3, then 1 to 2.
    for (int i = m_count; i > position; --i) {
        m_titles[i] = m_titles[i - 1];
        m_ids[i] = m_ids[i - 1];
    }
    m_titles[position] = title;
    m_ids[position] = columnId;
    ++m_count;
}

void ColumnData::RemoveColumn(int columnId) {
    const int index = IndexOf(columnId);
    if (index < 0 || m_owner == nullptr) return;
    if (NativeListView* table = m_owner->Native()) table->RemoveColumn(index);
    for (int i = index; i + 1 < m_count; ++i) {
        m_titles[i] = m_titles[i + 1];
        m_ids[i] = m_ids[i + 1];
    }
    --m_count;
    m_titles[m_count].Clear();
    m_ids[m_count] = 0;
    // All keys go, including those of columns that stay.
    m_sortKeys.Clear();
}

void ColumnData::ToggleSortKey(int columnId) {
    if (m_sortKeys.IsEmpty()) {
        m_sortKeys.Append(columnId);
        return;
    }
    const int64_t first = m_sortKeys.GetAt(0);
    if (first == columnId || first == -columnId) {
        m_sortKeys.SetAt(0, -first);
        return;
    }
    // The column may be a later key in either direction, so both signs go before it is put in
    // front. With keys 116, -123 a click on 123 gives 123, 116.
    m_sortKeys.Remove(columnId);
    m_sortKeys.Remove(-columnId);
    m_sortKeys.Prepend(columnId);
}

void ColumnData::ParseSortKeys(const String8& text) {
    m_sortKeys.Clear();
    int pos = 0;
    const int length = text.Length();
    while (pos < length) {
        const char sign = text.CharAt(pos);
        // Can stop only at the start of the text: every later round begins on the sign that ended
        // the previous code.
        if (sign != '+' && sign != '-') break;
        int end = pos + 1;
        while (end < length && text.CharAt(end) != '+' && text.CharAt(end) != '-') ++end;
        const int id = ParseColumnCode(Slice(text, pos + 1, end), String8());
        if (id != 0) m_sortKeys.Append(sign == '+' ? id : -id);
        pos = end;
    }
}

void ColumnData::SortKeysText(String8& text) const {
    text.Clear();
    if (m_owner == nullptr) return;
    for (int i = 0; i < m_sortKeys.Count(); ++i) {
        const int key = int(m_sortKeys.GetAt(i));
        const int id = key < 0 ? -key : key;
        text.AppendChar(key < 0 ? '-' : '+');
        if (id >= kFirstTagId) {
            text.Append("T:");
            text.Append(Property::DynamicName(id));
        } else {
            AppendCodeText(RegisteredCode(id), text);
        }
    }
}

// Counts the columns present that come earlier in the preferred order. With 116 and 132 present,
// 123 has 166 and 116 before it, of which only 116 is present, so it goes to 1. Columns outside
// the order are not counted.
int ColumnData::InsertPosition(int columnId) const {
    int place = -1;
    for (int i = 0; i < int(sizeof kPreferredOrder / sizeof kPreferredOrder[0]); ++i) {
        if (kPreferredOrder[i] == columnId) place = i;
    }
    if (place < 0) return 100;
    int before = 0;
    for (int i = 0; i < place; ++i) {
        if (IndexOf(kPreferredOrder[i]) >= 0) ++before;
    }
    return before;
}
