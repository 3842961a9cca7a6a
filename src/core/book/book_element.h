#pragma once
// BookElement: one element of a book source as read or as it will be written: element
// type, languages, ID, the messages recorded while reading, its text and attributes.
// Reading never fails: each problem becomes a line of messages.

#include <string>
#include <unordered_set>

#include "core/base/string8.h"
#include "core/book/book_attribute_list.h"
#include "core/settings/language_set.h"

class FileStream;

namespace Book {

// Element types.
constexpr int kElementBook = 1;
constexpr int kElementChapter = 2;
constexpr int kElementGo = 3;
constexpr int kElementP = 4;
constexpr int kElementH1 = 5;
constexpr int kElementH5 = 9;
constexpr int kElementS1 = 10;
constexpr int kElementS2 = 11;
constexpr int kElementFig = 12;
constexpr int kElementDia = 13;
constexpr int kElementVar = 14;
constexpr int kElementPrb = 15;
constexpr int kElementImg = 16;
constexpr int kElementInclude = 18;
constexpr int kElementA = 19;
constexpr int kElementC = 20;
constexpr int kElementLast = 20;

class BookElement {
public:
    explicit BookElement(int elementType = 0);
    explicit BookElement(const String8& block);
    // Copies everything but the attributes.
    BookElement(const BookElement& other);
    BookElement& operator=(const BookElement& other);
    virtual ~BookElement() = default;

    void Swap(BookElement& other);
    void Clear();
    void ClearContent(bool clear);
    // Ignores an empty message and one already recorded (whole messages compare).
    void AddMessage(const String8& message);
    void AddMessage(const char* message) { AddMessage(String8(message)); }

    // Reads a block into this element, which is expected to be empty.
    void Parse(const String8& block);
    // Whether a text written after an element line (or as a paragraph on its own) needs
    // a backslash in front to read back as it stands: after its leading backslashes (at
    // least the given number) it begins with a blank that reading skips, or with what
    // reads as an attribute. Reading drops one such backslash.
    static bool TextNeedsEscape(const String8& text, int minimumBackslashes = 0);
    void WriteSource(FileStream& stream) const;

    static int TypeFromName(const String8& name);
    static String8 NameOfType(int type);
    static bool TakesText(int type);
    static int BlankLinesBefore(int type);

    int32_t type = 0;
    LanguageSet languages;
    String8 id;
    String8 messages;
    String8 text;
    BookAttributeList attributes;

private:
    struct ParseState;
    void ParseHeader(const String8& block, int& pos, String8& name);
    bool AddNameChar(String8& name, char c, const String8& block, int pos);
    bool AddIdChar(char c, const String8& block, int pos);
    bool ParseAttribute(const String8& block, int& pos, ParseState& state);

    // The messages recorded, to drop repeats; rebuilt when messages was changed directly.
    std::unordered_set<std::string> m_messageSet;
    int m_messageSetLength = 0;
};

}  // namespace Book
