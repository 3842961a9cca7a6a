#pragma once
// XMLWriter: a small XML text builder for the board diagram. Every element starts on a
// line of its own, indented with one tab per open parent; an element with neither
// content nor children closes as "/>". It writes no XML declaration, and the caller
// keeps the calls well nested (names are not checked).

#include <vector>

#include "core/base/string8.h"

class XMLWriter {
public:
    // Opens an element; the id attribute is written only when id is not empty.
    void startElement(const char* name, const char* id = "");
    // Adds an attribute to the start tag just opened.
    void writeAttribute(const char* name, const char* value);
    void writeAttribute(const char* name, const String8& value) { writeAttribute(name, value.Text()); }
    // Appends text escaped for XML. Text comes from files, so it is taken per code point:
    // "&", "<" and ">" are always escaped (a combining mark after them does not hide
    // them), quotes too when attribute is set; CR LF, CR, LF and U+2028 become one line
    // feed; characters XML 1.0 forbids are dropped and broken UTF-8 becomes U+FFFD.
    void writeText(const char* text, bool attribute);
    // Text content of the innermost open element.
    void writeContent(const char* text);
    void endElement(const char* name);

    String8 file;
    bool tagHasContent = false;
    bool incompleteTag = false;
    bool preferSelfClosing = true;
    std::vector<String8> tagStack;

private:
    void closeStartTag();
    void appendIndent();
};
