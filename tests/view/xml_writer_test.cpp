// The diagram's XML builder: layout of nested and empty elements, and escaping of text
// from files (labels), taken per code point.

#include <gtest/gtest.h>

#include <string>

#include "core/view/xml_writer.h"

namespace {

// Copies what the writer has produced so far, so the result compares by content with the expected
// literals.
std::string Text(const XMLWriter& w) { return w.file.Text(); }

// A start tag begins on a new line, even the first one, hence the leading line feed. With nothing
// between start and end, the element closes as a single tag.
TEST(XMLWriter, EmptyElementClosesItself) {
    XMLWriter w;
    w.startElement("svg");
    w.endElement("svg");
    EXPECT_EQ(Text(w), "\n<svg/>");
}

TEST(XMLWriter, ParentWithEmptyChild) {
    XMLWriter w;
    w.startElement("a", "x");
    w.startElement("b");
    w.endElement("b");
    w.endElement("a");
    EXPECT_EQ(Text(w), "\n<a id=\"x\">\n\t<b/>\n</a>");
}

// Once content is written, the end tag follows it directly; a line feed or tab there would become
// part of the text. The parent g still closes on its own line.
TEST(XMLWriter, ContentStaysOnTheStartTagsLine) {
    XMLWriter w;
    w.startElement("g");
    w.startElement("text");
    w.writeAttribute("x", "1");
    w.writeContent("A");
    w.endElement("text");
    w.endElement("g");
    EXPECT_EQ(Text(w), "\n<g>\n\t<text x=\"1\">A</text>\n</g>");
}

TEST(XMLWriter, WithoutSelfClosingAnEmptyElementGetsAnEndTag) {
    XMLWriter w;
    // Set before the first element, so it applies to the whole output.
    w.preferSelfClosing = false;
    w.startElement("a");
    w.startElement("b");
    w.endElement("b");
    w.endElement("a");
    EXPECT_EQ(Text(w), "\n<a>\n\t<b>\n\t</b>\n</a>");
}

struct EscapeCase {
    const char* name;
    const char* in;
    const char* content;
    const char* attribute;
};

// Only quotes separate the two forms: they are escaped in attributes and stay raw in content. The
// control character row splits its literal because \x01 would otherwise take the following b as
// another hex digit.
const EscapeCase kEscapes[] = {
    {"ampersand and quote", "a&\"b'", "a&amp;\"b'", "a&amp;&quot;b&apos;"},
    {"angle brackets", "<x>", "&lt;x&gt;", "&lt;x&gt;"},
    // Per user-perceived character these would stay raw, as one character with the mark.
    {"ampersand before a combining acute", "&\u0301", "&amp;\u0301", "&amp;\u0301"},
    {"less-than before a combining diaeresis", "<\u0308", "&lt;\u0308", "&lt;\u0308"},
    {"CR LF is one line feed", "a\r\nb", "a\nb", "a\nb"},
    {"lone CR and line separator", "a\rb\u2028c", "a\nb\nc", "a\nb\nc"},
    {"C0 control dropped, tab kept", "a\x01" "b\tc", "ab\tc", "ab\tc"},
    {"U+FFFE and U+FFFF dropped", "a\uFFFEb\uFFFFc", "abc", "abc"},
    {"broken UTF-8 replaced", "a\xC3(b", "a\uFFFD(b", "a\uFFFD(b"},
    {"other characters unchanged", "\u68cb\U0001F600", "\u68cb\U0001F600", "\u68cb\U0001F600"},
};

TEST(XMLWriter, Escaping) {
    for (const auto& c : kEscapes) {
        SCOPED_TRACE(c.name);
        XMLWriter content;
        // Called without an open element, so the writer holds nothing but the escaped text.
        content.writeText(c.in, false);
        EXPECT_EQ(Text(content), c.content);
        XMLWriter attribute;
        attribute.writeText(c.in, true);
        EXPECT_EQ(Text(attribute), c.attribute);
    }
}

}  // namespace
