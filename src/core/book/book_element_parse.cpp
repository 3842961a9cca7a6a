// Reading one block of a book source into an element.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/book/book_element.h"
#include "core/settings/language.h"

namespace Book {

// The attributes read so far, by type and language, so that a repeat is found in
// constant time however many attributes the block holds.
struct BookElement::ParseState {
    std::unordered_set<uint64_t> typed;
    std::unordered_set<std::string> named;  // types without a name: by the name as read

    // True when an attribute of the same type and language was read before.
    bool NoteRepeat(const BookAttribute& a) {
        // An attribute with a type name is keyed by two numbers in one: type 5 in language 2
        // becomes 0x0000000500000002. The cast of the language to 32 bits keeps a negative value
        // from spilling into the type's half.
        if (a.readName.IsEmpty()) {
            uint64_t key = (uint64_t(uint32_t(a.type)) << 32) | uint32_t(a.language);
            return !typed.insert(key).second;
        }
        // The name as read decides its type and language.
        return !named.emplace(a.readName.Text(), size_t(a.readName.Length())).second;
    }
};

namespace {

bool IsHeaderSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The offending character for a message: a whole UTF-8 sequence when it starts one.
String8 OffendingChar(const String8& block, int pos) {
    String8 c;
    c.AppendChar(block[pos]);
    // Takes at most three continuation bytes and stops at the first byte that isn't one, so a
    // broken sequence or the end of the block is handled. For the bytes C3 A4 both are returned.
    if ((unsigned char)block[pos] >= 0xC0) {
        for (int i = pos + 1; i < block.Length() && i <= pos + 3 && ((unsigned char)block[i] & 0xC0) == 0x80; ++i)
            c.AppendChar(block[i]);
    }
    return c;
}

// Returns 0 for a code of another length or one that is not known.
int LanguageOfCode(const String8& code) { return code.Length() == 2 ? LanguageFromShortCode(code) : 0; }

// Whether every part of the ID between "_" is a two-letter language code.
bool IsAllLanguageCodes(const String8& id) {
    int count = id.CountFields('_');
    String8 part;
    for (int i = 0; i < count; ++i) {
        id.GetField(i, part, '_');
        if (LanguageOfCode(part) == 0) return false;
    }
    return count > 0;
}

}  // namespace

// Serves the element name and the class alike. A refused character is recorded as a message and
// not appended; the caller then steps past it and ends the header.
bool BookElement::AddNameChar(String8& name, char c, const String8& block, int pos) {
    if (name.IsEmpty() ? IsLetterChar(c) : (IsAlnumChar(c) || c == '_')) {
        name.AppendChar(c);
        return true;
    }
    String8 message = OffendingChar(block, pos);
    message.Append(name.IsEmpty() ? " : first char of attribute or element must be A-Z or a-z"
                                  : " : char of ID must be A-Z, a-z, 0-9, or underscore");
    AddMessage(message);
    return false;
}

bool BookElement::AddIdChar(char c, const String8& block, int pos) {
    // Bytes from 128 up are accepted one by one without decoding, so letters outside ASCII pass
    // into the ID as their UTF-8 bytes.
    bool high = (unsigned char)c >= 128;
    if (id.IsEmpty() ? (IsAlnumChar(c) || high) : (IsAlnumChar(c) || high || c == '-' || c == '.' || c == '_')) {
        id.AppendChar(c);
        return true;
    }
    String8 message = OffendingChar(block, pos);
    message.Append(id.IsEmpty() ? " : first char of ID must be unicode letter or digit"
                                : " : char of ID must be unicode letter, digit, dash, underscore, or period");
    AddMessage(message);
    return false;
}

// Reads the part after "::", such as "h1_en(#intro)", with three flags saying whether name, class
// or ID is being read. Problems are only recorded, and the element always leaves with a type. On
// return pos stands where attributes or text begin.
void BookElement::ParseHeader(const String8& block, int& pos, String8& name) {
    bool inName = true, inClass = false, inId = false;
    String8 elementClass;
    // Skips the two colons that Parse has already checked.
    pos = 2;
    const int n = block.Length();
    while (pos < n) {
        char c = block[pos];
        if (c == '(') {
            if (!inName) AddMessage("opening parenthesis while reading tag");
            inName = false;
            inClass = true;
        } else if (c == ')') {
            if (!inClass && !inId) AddMessage("closing parenthesis in wrong place");
            inClass = inId = false;
        } else if (c == '#') {
            if (!inClass) AddMessage("hash mark in wrong place");
            inId = true;
            inClass = false;
        } else if (IsHeaderSpace(c)) {
            if (inClass) AddMessage("white space while reading class");
            else if (inId) AddMessage("white space while reading ID");
            if (c != '\t') ++pos;  // a tab stays at the front of the text
            break;
        } else if (inName) {
            if (!AddNameChar(name, c, block, pos)) {
                ++pos;
                break;
            }
        } else if (inClass) {
            if (!AddNameChar(elementClass, c, block, pos)) {
                ++pos;
                break;
            }
            // From the first class character on, the name is finished.
            inName = false;
        } else if (inId) {
            if (!AddIdChar(c, block, pos)) {
                ++pos;
                break;
            }
            inClass = inName = false;
        } else {
            // Reached when a parenthesis has closed and something other than a blank follows. That
            // character is skipped.
            AddMessage("missing space after tag");
            ++pos;
            break;
        }
        ++pos;
    }

    if (name.IsEmpty()) {
        AddMessage("wrong element syntax");
        name.AssignText("p");
    }
    // Takes suffixes off from the right: "h1_en_de" yields "de", then "en", and leaves "h1". A
    // suffix that isn't two characters long is cut off without adding a language.
    for (int underscore = name.FindLastChar('_'); underscore >= 0; underscore = name.FindLastChar('_')) {
        String8 code;
        code.AssignChars(name.Text() + underscore + 1, name.Length() - underscore - 1);
        name.Truncate(underscore);
        if (code.Length() == 2) languages.Add(LanguageOfCode(code));
    }
    if (!elementClass.IsEmpty()) {
        String8 message("class is obsolete: ");
        message.Append(elementClass);
        AddMessage(message);
    }
    // A bare language code in place of a type, such as "::en", means a paragraph in that language.
    // The name is cleared so that the type lookup below doesn't report it as unknown.
    if (name.Length() == 2 && LanguageOfCode(name) != 0) {
        languages.Add(LanguageOfCode(name));
        name.Clear();
        type = kElementP;
    }
    if (!id.IsEmpty() && IsAllLanguageCodes(id)) {
        String8 message("ID can't consist entirely of language tags - ");
        message.Append(id);
        AddMessage(message);
    }
    if (!name.IsEmpty()) {
        type = TypeFromName(name);
        if (type == 0) {
            String8 message(name);
            message.Append(": unknown element type");
            AddMessage(message);
            // An unknown type falls back to a paragraph, so its text is still accepted.
            type = kElementP;
        }
    }
}

// The order matters: the header sets the type, which the attributes are checked against, and the
// text is whatever the attributes leave. A block without leading colons is a paragraph from its
// first character.
void BookElement::Parse(const String8& block) {
    int pos = 0;
    if (!block.StartsWith("::", true)) {
        type = kElementP;
    } else {
        String8 name;
        ParseHeader(block, pos, name);
    }

    ParseState state;
    // A failed try leaves pos where it was, so what looked like an attribute but wasn't becomes
    // the start of the text.
    while (ParseAttribute(block, pos, state)) {
    }

    const int n = block.Length();
    while (pos < n && (block[pos] == ' ' || block[pos] == '\r' || block[pos] == '\n')) ++pos;
    // A backslash before a text that would read as an attribute or lose its leading
    // blanks is the writer's escape (TextNeedsEscape); it goes.
    if (pos < n && block[pos] == '\\') {
        String8 rest;
        rest.AssignChars(block.Text() + pos, n - pos);
        // At least one backslash is asked for, and one is dropped: "\a=b" becomes "a=b", and with
        // two backslashes one remains. A backslash before harmless text, as in "\x", is kept as
        // written.
        if (TextNeedsEscape(rest, 1)) ++pos;
    }
    text.AssignChars(block.Text() + pos, n - pos);
    // Carriage returns go from the whole text, so CR LF line ends become plain line feeds.
    if (text.FindChar('\r') >= 0) text.RemoveChar('\r');
    bool blank = true;
    for (int i = 0; i < text.Length() && blank; ++i) blank = IsBlankChar(text[i]);
    if (blank) {
        text.Clear();  // a blank text is no text
        return;
    }
    // The text is reported but kept, so nothing the source held is lost.
    if (!TakesText(type)) {
        String8 message(text.FindChar('=') >= 0 ? "non-value element has value - space around equal sign?"
                                                : "non-value element has value - missing line break?");
        message.Append("\n\n");
        message.Append(text);
        AddMessage(message);
    }
}

// Parse uses the same test to undo the escape, so writing and reading stay in step only while this
// follows the rules of ParseAttribute.
bool BookElement::TextNeedsEscape(const String8& text, int minimumBackslashes) {
    int k = 0;
    while (k < text.Length() && text[k] == '\\') ++k;
    if (k < minimumBackslashes || k >= text.Length()) return false;
    const char c = text[k];
    if (c == ' ' || c == '\r' || c == '\n') return true;
    String8 rest;
    rest.AssignChars(text.Text() + k, text.Length() - k);
    // Tries the real attribute reader on a throwaway element. Its messages and any attribute it
    // makes vanish with it.
    BookElement scratch;
    ParseState state;
    int pos = 0;
    return scratch.ParseAttribute(rest, pos, state);
}

// Reads one name=value pair. It returns false without moving position or recording anything when
// the text doesn't form one, so the caller can take the same characters as text.
bool BookElement::ParseAttribute(const String8& block, int& position, ParseState& state) {
    const int n = block.Length();
    int p = position;
    if (p >= n) return false;
    bool ownLine = p > 0 && IsLineBreakChar(block[p - 1]);
    while (p < n && IsHeaderSpace(block[p])) {
        // The last blank before the name decides: in "a=1" and "b=2" on separate lines b has its
        // own line, but not if a space follows the line feed.
        ownLine = IsLineBreakChar(block[p]);
        ++p;
    }
    if (p >= n || !IsLetterChar(block[p])) return false;  // also a double quote
    int nameStart = p;
    while (p < n && (IsAlnumChar(block[p]) || block[p] == '_')) ++p;
    if (p >= n || block[p] != '=') return false;
    ++p;

    String8 collected;
    // Name and "=" are collected as they stand; the value is added below without its quotes, for
    // BookAttribute to take apart.
    collected.AssignChars(block.Text() + nameStart, p - nameStart);
    bool present = false, inQuotes = false, missingQuote = false, quoted = false;
    for (;;) {
        if (p >= n) {
            // The block ended inside quotes; everything up to its end is the value.
            missingQuote = inQuotes;
            break;
        }
        char c = block[p];
        if (inQuotes) {
            ++p;
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\') {
                // Within quotes a backslash makes the next character literal, so a quote can stand
                // in the value. Outside quotes it is an ordinary character.
                if (p < n) collected.AppendChar(block[p++]);
            } else {
                collected.AppendChar(c);
            }
            continue;
        }
        if (c == '"') {
            // Quotes may open in mid-value: x=a"b c"d is collected as x=ab cd. Opening them also
            // marks a value as present, so x="" is an attribute with an empty value.
            inQuotes = present = quoted = true;
            ++p;
        } else if (IsHeaderSpace(c)) {
            break;
        } else if (c == '=') {
            return false;  // a second "=": the attribute list ends here
        } else {
            collected.AppendChar(c);
            present = true;
            ++p;
        }
    }
    // A name and "=" followed by a blank or the end is text, not an attribute.
    if (!present) return false;

    // Every way to refuse lies above this line, so a refused candidate leaves no message.
    if (missingQuote) AddMessage("missing closing quote on attribute");
    auto* attribute = new BookAttribute();
    String8 message;
    attribute->Parse(collected, message, quoted);
    AddMessage(message);
    // A repeat is reported but still appended, and look-ups by type go on finding the earlier one.
    if (state.NoteRepeat(*attribute)) {
        String8 repeated("repeated attribute: ");
        repeated.Append(collected);
        AddMessage(repeated);
    }
    attribute->ownLine = ownLine;
    attributes.Append(attribute);
    // An attribute of type 0 is left out of this check. One that doesn't suit the element is
    // reported and stays in the list.
    if (attribute->type != 0 && !BookAttribute::IsAllowed(type, attribute->type)) {
        String8 wrong("wrong attribute for element type: ::");
        wrong.Append(NameOfType(type));
        wrong.Append(" has ");
        wrong.Append(attribute->Name());
        AddMessage(wrong);
    }
    // Moved only on success. It stops at the blank after the value, which tells the next call
    // whether its attribute starts a line.
    position = p;
    return true;
}

}  // namespace Book
