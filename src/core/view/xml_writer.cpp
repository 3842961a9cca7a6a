/*
 * Builds indented XML text by appending to one string. A start tag stays open after startElement
 * so that attributes can follow; the next child, content or end call closes it. The tag stack
 * supplies the indentation depth, and two flags decide whether an end tag becomes "/>", follows
 * its text directly or goes on a new line. All text passes through one escaping loop that decodes
 * UTF-8 where a byte cannot be copied as it stands.
 */
#include "core/view/xml_writer.h"

#include <cstddef>
#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence at s and its code point, or 0 when the bytes are
// not one (overlong forms, surrogates and values past U+10FFFF included).
int DecodeUTF8(const unsigned char* s, uint32_t& cp) {
    const unsigned char b = s[0];
    int n;
    uint32_t min;
    if (b < 0x80) { cp = b; return 1; }
    if ((b & 0xE0) == 0xC0) { n = 2; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { n = 3; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { n = 4; cp = b & 0x07; min = 0x10000; }
    else return 0;
    for (int i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;  // also stops at the terminating 0
        cp = cp << 6 | (s[i] & 0x3F);
    }
    // The minimum catches overlong forms: the bytes C0 80 decode to 0, which is below 0x80, so
    // they are refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool AllowedInXML(uint32_t cp) {
    if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
    return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

void XMLWriter::closeStartTag() {
    if (!incompleteTag) return;
    file.AppendChar('>');
    incompleteTag = false;
}

// The depth is the stack size at the time of the call. startElement indents before its push and
// endElement after its pop, so both tags of an element line up.
void XMLWriter::appendIndent() {
    for (std::size_t i = 0; i < tagStack.size(); ++i) file.AppendChar('\t');
}

void XMLWriter::startElement(const char* name, const char* id) {
    closeStartTag();
    file.AppendChar('\n');
    appendIndent();
    file.AppendChar('<');
    file.Append(name);
    tagHasContent = false;
    incompleteTag = true;
    tagStack.emplace_back(name);
    if (id[0] != 0) writeAttribute("id", id);
}

// Call it before any content or child is written, while the start tag still lacks its ">".
void XMLWriter::writeAttribute(const char* name, const char* value) {
    file.AppendChar(' ');
    file.Append(name);
    file.Append("=\"");
    writeText(value, true);
    file.AppendChar('"');
}

namespace {

// Bytes that writeText copies as they stand: printable ASCII but the escaped ones.
bool PlainByte(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

}  // namespace

void XMLWriter::writeText(const char* text, bool attribute) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s != 0) {
        const unsigned char* run = s;
        while (PlainByte(*s)) ++s;
        if (s > run) file.AppendChars(reinterpret_cast<const char*>(run), int(s - run));
        if (*s == 0) break;
        uint32_t cp = 0;
        const int n = DecodeUTF8(s, cp);
        if (n == 0) {
            file.Append("\xEF\xBF\xBD");
            // Skipping one byte lets decoding resume at the next valid character: E2 82 followed
            // by "A" gives two replacement characters and then "A".
            ++s;
            continue;
        }
        switch (cp) {
        case '&': file.Append("&amp;"); break;
        case '<': file.Append("&lt;"); break;
        case '>': file.Append("&gt;"); break;
        case '"':
            if (attribute) file.Append("&quot;"); else file.AppendChar('"');
            break;
        case '\'':
            if (attribute) file.Append("&apos;"); else file.AppendChar('\'');
            break;
        case '\r':
            // Stepping onto the LF here makes the advance by n below pass both bytes.
            if (s[1] == '\n') ++s;  // CR LF is one line break
            file.AppendChar('\n');
            break;
        case '\n':
        case 0x2028: file.AppendChar('\n'); break;
        default:
            if (AllowedInXML(cp)) file.AppendChars(reinterpret_cast<const char*>(s), n);
            break;
        }
        s += n;
    }
}

void XMLWriter::writeContent(const char* text) {
    closeStartTag();
    writeText(text, false);
    tagHasContent = true;
}

void XMLWriter::endElement(const char* name) {
    // Even empty content closes the start tag, so after writeContent("") the element ends with a
    // full end tag, not "/>".
    if (incompleteTag && preferSelfClosing && !tagHasContent && !tagStack.empty()) {
        tagStack.pop_back();
        file.Append("/>");
        incompleteTag = false;
        tagHasContent = false;
        return;
    }
    closeStartTag();
    if (!tagStack.empty()) {
        tagStack.pop_back();
        if (!tagHasContent) {
            file.AppendChar('\n');
            appendIndent();
        }
        file.Append("</");
        file.Append(name);
        file.AppendChar('>');
    }
    // The parent now has a child, so its own end tag goes on a new line unless text follows first.
    tagHasContent = false;
}
