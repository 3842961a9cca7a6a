/*
 * Holds the state of one element and the table of element types behind the name, text and spacing
 * lookups. Copying and assigning leave the attributes out, since the list owns them through plain
 * pointers. Messages gather as lines of one text, with a set beside it to drop repeats.
 */
#include "core/book/book_element.h"

#include <utility>

namespace Book {

namespace {

// The table below is indexed by element type, so its rows must stay in the order of the kElement
// constants.
struct ElementInfo {
    const char* name;
    bool takesText;
    int blankLinesBefore;
};

// Types 0 to 20; 17 is reserved and has no name.
const ElementInfo kElements[kElementLast + 1] = {
    {"", false, 0},     {"book", false, 0}, {"chapter", false, 2}, {"go", false, 0},  {"p", true, 0},
    {"h1", true, 1},    {"h2", true, 1},    {"h3", true, 1},       {"h4", true, 1},   {"h5", true, 1},
    {"s1", true, 0},    {"s2", true, 0},    {"fig", false, 0},     {"dia", false, 0}, {"var", false, 0},
    {"prb", true, 0},   {"img", false, 0},  {"", false, 0},        {"include", false, 1}, {"a", false, 0},
    {"c", true, 0},
};

}  // namespace

BookElement::BookElement(int elementType) : type(elementType) {}

BookElement::BookElement(const String8& block) { Parse(block); }

BookElement::BookElement(const BookElement& other)
    : type(other.type), languages(other.languages), id(other.id), messages(other.messages), text(other.text),
      m_messageSet(other.m_messageSet), m_messageSetLength(other.m_messageSetLength) {}

BookElement& BookElement::operator=(const BookElement& other) {
    // More than a shortcut: a copy has no attributes, so without this test assigning an element to
    // itself would delete its own.
    if (this == &other) return *this;
    BookElement copy(other);
    Swap(copy);  // the former attributes go with the copy
    return *this;
}

// Assignment relies on this, so a new field must be added here as well as to the copy constructor
// and Clear.
void BookElement::Swap(BookElement& other) {
    std::swap(type, other.type);
    languages.Swap(other.languages);
    id.Swap(other.id);
    messages.Swap(other.messages);
    text.Swap(other.text);
    attributes.Swap(other.attributes);
    m_messageSet.swap(other.m_messageSet);
    std::swap(m_messageSetLength, other.m_messageSetLength);
}

void BookElement::Clear() {
    type = 0;
    languages = LanguageSet();
    id.Clear();
    messages.Clear();
    text.Clear();
    attributes.DeleteAll();
    m_messageSet.clear();
    m_messageSetLength = 0;
}

// Drops text and attributes but keeps type, languages, ID and messages. With false it does
// nothing.
void BookElement::ClearContent(bool clear) {
    if (!clear) return;
    text.Clear();
    attributes.DeleteAll();
}

void BookElement::AddMessage(const String8& message) {
    if (message.IsEmpty()) return;
    // The length noted after the last recorded message is the sign of an outside change. If it
    // differs, the set is rebuilt from the lines now present.
    if (m_messageSetLength != messages.Length()) {
        // messages was set from outside: its lines are the messages recorded.
        m_messageSet.clear();
        String8 line;
        int pos = 0;
        while (pos < messages.Length()) {
            messages.ReadLine(pos, line);
            ++pos;  // past the line feed
            m_messageSet.insert(std::string(line.Text(), size_t(line.Length())));
        }
    }
    // The insertion fails when the message is already in the set, and then nothing is appended.
    if (!m_messageSet.insert(std::string(message.Text(), size_t(message.Length()))).second) return;
    if (!messages.IsEmpty()) messages.AppendChar('\n');
    messages.Append(message);
    // Brings the noted length up to date, or the next call would rebuild the set. Adding "cde" to
    // "ab" gives 6, the line feed included.
    m_messageSetLength = messages.Length();
}

int BookElement::TypeFromName(const String8& name) {
    // An empty name must stop here, or it would match the nameless reserved type 17.
    if (name.IsEmpty()) return 0;
    for (int t = 1; t <= kElementLast; ++t) {
        if (name.EqualsText(kElements[t].name)) return t;
    }
    return 0;
}

String8 BookElement::NameOfType(int t) {
    return String8(t >= 0 && t <= kElementLast ? kElements[t].name : "");
}

bool BookElement::TakesText(int t) { return t >= 0 && t <= kElementLast && kElements[t].takesText; }

// Any type outside 2 to 18 gives 0 without touching the table.
int BookElement::BlankLinesBefore(int t) { return t >= 2 && t <= 18 ? kElements[t].blankLinesBefore : 0; }

}  // namespace Book
