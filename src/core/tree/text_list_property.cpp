/*
 * Keeps labels attached to board points, and a number paired with a text. TextListProperty holds
 * two parallel lists: entry i of m_points belongs to entry i of m_texts, which stores an owned
 * String8 pointer as an integer. SetText and Remove change both lists together, and reading,
 * writing and searching rely on that pairing.
 */
#include "core/tree/text_list_property.h"

#include "core/board/point_text.h"
#include "core/tree/board_transform.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

TextListProperty::TextListProperty(const TextListProperty& other) : Property(other), m_points(other.m_points) {
    // Each text is duplicated, since copying the pointers would make both destructors delete the
    // same strings.
    for (int64_t value : other.m_texts) m_texts.Append(int64_t(reinterpret_cast<intptr_t>(new String8(*reinterpret_cast<String8*>(value)))));
}

TextListProperty::~TextListProperty() {
    for (int64_t value : m_texts) delete reinterpret_cast<String8*>(value);
}

String8* TextListProperty::TextAt(int index) const { return reinterpret_cast<String8*>(m_texts.GetAt(index)); }

bool TextListProperty::GetText(Point p, String8& text) const {
    // IndexOf counts from 1 and answers 0 when the point is absent, hence the index - 1 for both
    // lists.
    int index = m_points.IndexOf(p);
    if (index == 0) return false;
    text = *TextAt(index - 1);
    return true;
}

bool TextListProperty::HasText(const String8& text) const {
    for (int64_t value : m_texts) {
        if (*reinterpret_cast<String8*>(value) == text) return true;
    }
    return false;
}

void TextListProperty::Remove(Point p) {
    int index = m_points.IndexOf(p);
    if (index == 0) return;
    // The string is freed while its pointer can still be reached through the list; RemoveAt sees
    // only an integer.
    delete TextAt(index - 1);
    m_texts.RemoveAt(index - 1);
    m_points.RemoveAt(index - 1);
}

void TextListProperty::SetText(Point p, const String8& text) {
    // A point has at most one text, so an old one goes first, and the new entry moves to the end
    // of both lists.
    Remove(p);
    auto* entry = new String8(text);
    if (entry->IsEmpty()) {
        // An empty text gets a letter by the number of other entries: "a" for the first, "d" with
        // three present, and "z" from 25 on.
        int count = m_points.Count();
        entry->AppendChar(count >= 25 ? 'z' : char('a' + count));
    }
    m_points.Append(p);
    m_texts.Append(int64_t(reinterpret_cast<intptr_t>(entry)));
}

bool TextListProperty::WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding) const {
    out.Clear();
    if (m_points.IsEmpty()) return false;
    ListIterator points(m_points);
    ListIterator texts(m_texts);
    while (!points.IsDone()) {
        // The outermost brackets are left to the caller; two labels come out as "dd:A][pp:B".
        if (!out.IsEmpty()) out.Append("][");
        AppendPointForFile(out, Point(points.Step()), fileFormat, boardSize);
        out.AppendChar(':');
        AppendEscapedValue(out, *reinterpret_cast<String8*>(texts.Step()), true);
    }
    return true;
}

bool TextListProperty::ReadValue(const String8& text, int, int boardSize, TextEncoding) {
    // An MM property turns into LB as soon as it is read, keeping its other flag bits, even if the
    // value is then rejected.
    if (Id() == kIdMM) m_word = (m_word & ~kIdMask) | uint32_t(kIdLB);
    int length = text.Length();
    bool colonAt2 = length > 2 && text[2] == ':';
    bool colonAt3 = length > 3 && text[3] == ':';
    if (!colonAt2 && !colonAt3) return false;
    int pos = 0;
    Point p = ParsePoint(text, boardSize, &pos, false, false);
    // The point must end exactly at a colon; otherwise nothing is stored.
    if (!IsOnBoard(p, boardSize) || text[pos] != ':') return false;
    String8 label;
    // The label runs to the end of the text, so "dd:a:b" gives "a:b". Earlier labels are kept, so
    // a call per value builds up the lists.
    label.AssignChars(text.Text() + pos + 1, length - pos - 1);
    SetText(p, label);
    return true;
}

void TextListProperty::Transform(const BoardTransform& transform) { TransformPointList(m_points, transform); }

bool TextListProperty::ContainsText(const char* text, bool matchCase) const {
    for (int64_t value : m_texts) {
        if (reinterpret_cast<String8*>(value)->Contains(text, matchCase)) return true;
    }
    return false;
}

bool TextListProperty::HasNonAsciiText() const {
    for (int64_t value : m_texts) {
        if (reinterpret_cast<String8*>(value)->HasNonAscii()) return true;
    }
    return false;
}

bool IntTextProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    // -1 stands for no number and writes an empty value; 3 with the text "a:b" writes "3:a\:b".
    if (m_number == -1) return true;
    out.AppendInt(m_number);
    out.AppendChar(':');
    AppendEscapedValue(out, m_text, true);
    return true;
}

bool IntTextProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    m_number = -1;
    m_text.Clear();
    if (text.IsEmpty()) return true;
    int pos = 0;
    int number = 0;
    // Number and text are found independently: "12" gives 12 and no text, ":x" gives -1 and "x". A
    // text with neither is accepted too.
    if (ReadScanfInt(text, pos, number)) m_number = number;
    int colon = text.FindChar(':');
    if (colon >= 0) m_text.AssignChars(text.Text() + colon + 1, text.Length() - colon - 1);
    return true;
}
