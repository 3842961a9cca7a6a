// Writing elements back as source, and the fixpoint of writing what was read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "book/book_source_text.h"
#include "core/book/book_element.h"
#include "core/settings/language_ids.h"

namespace {

using Book::BookAttribute;
using Book::BookElement;
using book_test::ReadSource;
using book_test::RoundTrip;
using book_test::WriteElement;

// One source block and the exact text expected from writing it, leading line breaks included.
struct WriteCase {
    const char* block;
    const char* written;
};

// The leading line breaks depend on the element: four before a chapter, three before h1, h2, h5
// and include, two before the others here. A header is shortened where nothing is lost: "::p Plain
// text" loses it, and "::p_cs Ahoj" becomes "::cs Ahoj". "::p_xx_de Text" still keeps its p, as
// "::p_de Text". Languages come out in a fixed order, so de_en turns into en_de, and d4 is written
// as D4.
const WriteCase kWrites[] = {
    {"Plain text", "\n\nPlain text"},
    {"::p Plain text", "\n\nPlain text"},
    {"::chapter", "\n\n\n\n::chapter"},
    {"::h1 Title", "\n\n\n::h1 Title"},
    {"::h5 Title", "\n\n\n::h5 Title"},
    {"::include url=x.txt", "\n\n\n::include url=\"x.txt\""},
    {"::s1 Title", "\n\n::s1 Title"},
    {"::de Hallo", "\n\n::de Hallo"},
    {"::p_de_en Hello", "\n\n::en_de Hello"},
    {"::h2_de Titel", "\n\n\n::h2_de Titel"},
    {"::p_cs Ahoj", "\n\n::cs Ahoj"},
    {"::p_xx Text", "\n\nText"},
    {"::p_xx_de Text", "\n\n::p_de Text"},
    {"::chapter(#intro)", "\n\n\n\n::chapter(#intro)"},
    {"::p(#one) Text", "\n\n::p(#one) Text"},
    {"::p box=1 Text", "\n\n::p box=1 Text"},
    {"::p\tTabbed", "\n\n\tTabbed"},
    {"::p box=1\tTabbed", "\n\n::p box=1\tTabbed"},
    {"::img url=a ca=b width=\"50%\" loc=a_b1", "\n\n::img url=\"a\" ca=\"b\" width=\"50%\" loc=a_b1"},
    {"::img url=\"q\\\"\\\\x\" ", "\n\n::img url=\"q\\\"\\\\x\""},
    {"::book\ntitle=\"First Book\"\nauthor=Someone format=2", "\n\n::book\ntitle=\"First Book\"\nauthor=Someone format=2"},
    {"::book title_de=Titel", "\n\n::book title_de=Titel"},
    {"::dia at=end to=3 d4=x", "\n\n::dia at=end to=3 D4=x"},
    {"::p colour=red Text", "\n\n::p colour=red Text"},
    {"::p colour_de=red z9=1 Text", "\n\n::p colour_de=red z9=1 Text"},
    {"::p ::not an element", "\n\n::p ::not an element"},
    {"::", "\n\n"},
    {"::dia foo", "\n\n::dia foo"},
    {"::c A comment", "\n\n::c A comment"},
};

TEST(BookElementWrite, Forms) {
    for (const auto& c : kWrites) {
        SCOPED_TRACE(c.block);
        BookElement e{String8(c.block)};
        EXPECT_EQ(WriteElement(e), c.written);
    }
}

// Attribute 38 is written as style. The second half parses the expected text and wants one
// attribute with an empty value, so an empty value must not be confused with a missing attribute,
// nor may it swallow the word Body.
TEST(BookElementWrite, EmptyValueIsWrittenInQuotes) {
    BookElement e(Book::kElementP);
    e.attributes.SetText(38, String8(""));
    e.text.AssignText("Body");
    EXPECT_EQ(WriteElement(e), "\n\n::p style=\"\" Body");
    BookElement back{String8("::p style=\"\" Body")};
    ASSERT_EQ(back.attributes.Count(), 1);
    EXPECT_STREQ(back.attributes.At(0)->value.Text(), "");
    EXPECT_STREQ(back.text.Text(), "Body");
}

// Texts that reading would take for attributes, or whose leading blanks it would skip,
// are written after a backslash that reading drops again.
TEST(BookElementWrite, TextsReadBackAsWritten) {
    // The list mixes texts that look like attributes, such as "a=1 is the best", with texts that
    // bring their own backslashes. The latter make sure that a backslash belonging to the text is
    // not dropped as if the writer had added it.
    const char* texts[] = {"a=1 is the best", "x=\"quoted\" start", "\\a=1 backslash first", "\\\\b=2 two",
                           "\\n stays", "\\nHello", " leading blank", "\tb=1 after a tab", "a= 1 is no attribute",
                           "a=b=c", "\"quoted\" text", "::p looks like an element", "plain"};
    for (const char* text : texts) {
        // Both forms are needed: without an attribute the paragraph can be written with no ::p
        // header, so its text opens the block, while with one the text follows the attribute list.
        for (bool attributes : {false, true}) {
            SCOPED_TRACE(std::string(text) + (attributes ? " (with an attribute)" : ""));
            BookElement e(Book::kElementP);
            if (attributes) e.attributes.SetText(38, String8("text"));
            e.text.AssignText(text);
            std::string written = WriteElement(e);
            // Skips the two line breaks written before a paragraph, since the constructor is given
            // the bare block.
            BookElement back{String8(written.c_str() + 2)};
            // A text such as "a=1 is the best" would raise this count if its start were read as an
            // attribute.
            EXPECT_EQ(back.attributes.Count(), attributes ? 1 : 0) << written;
            EXPECT_STREQ(back.text.Text(), text) << written;
            EXPECT_EQ(WriteElement(back), written);
        }
    }
}

// A misspelled attribute name is kept as read: written back it still reads as an
// attribute, not as the paragraph's text.
TEST(BookElementWrite, UnknownAttributeKeepsItsName) {
    const char* source = "::p stlye=bold Text";
    BookElement e{String8(source)};
    std::string written = WriteElement(e);
    EXPECT_EQ(written, "\n\n::p stlye=bold Text");
    BookElement back{String8(written.c_str() + 2)};
    ASSERT_EQ(back.attributes.Count(), 1);
    EXPECT_STREQ(back.attributes.At(0)->readName.Text(), "stlye");
    EXPECT_STREQ(back.text.Text(), "Text");
}

// Covers the characters that could end or distort a quoted value: quotes, backslashes, line
// breaks, tabs and blanks at either end. The empty string must survive as a value too.
TEST(BookElementWrite, ValuesReadBackAsWritten) {
    const char* values[] = {"plain", "two words", "back\\slash", "quote \" inside", "line\nbreak",
                            "tab\tinside", "\xE4\xB8\xAD\xE6\x96\x87", "a=b", "\"x", "  lead",
                            "trail  ", "end\"", "", " \" "};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        BookElement e(Book::kElementImg);
        e.attributes.SetText(Book::kAttrCa, String8(value));
        // The same value goes into a second attribute, so the end of the first must be found
        // exactly. If a value like end" were closed in the wrong place, the second attribute would
        // be damaged or lost and the count of 2 below would fail.
        e.attributes.SetText(65, String8(value));
        std::string written = WriteElement(e);
        BookElement back{String8(written.c_str() + 2)};
        ASSERT_EQ(back.attributes.Count(), 2);
        EXPECT_STREQ(back.attributes.At(0)->value.Text(), value);
        EXPECT_STREQ(back.attributes.At(1)->value.Text(), value);
        EXPECT_EQ(WriteElement(back), written);
    }
}

// The name appears in the failure trace in place of the source, which may span several lines.
struct FixpointCase {
    const char* name;
    std::string source;
};

// Sources whose first writing may differ from what was read. In the first case the blank line ends
// the block, so "two" becomes an element of its own.
const FixpointCase kFixpoints[] = {
    {"text with a blank line splits", "::p one\n\ntwo"},
    {"element line inside text", "first\n::zz second"},
    {"empty value ends the list", "::p style=\"\" box=1 Text"},
    {"trailing blanks of a value", "::img url=\"a \""},
    {"neutral and German", "::p_xx_de Text"},
    {"header faults", "::p(#x)(y) ::chapter#intro\n::9 x"},
    {"backslashes of a game's text", "::p elements=0 \\\\x=1 in C:\\new\\ and \\\\n at the end \\"},
    {"a plain paragraph opening with a backslash", "\\ \\n"},
};

// Whatever was read, one more write and read changes nothing.
TEST(BookElementWrite, WriteReadWriteIsAFixpoint) {
    for (const auto& c : kFixpoints) {
        SCOPED_TRACE(c.name);
        std::string first = RoundTrip(c.source);
        std::string second = RoundTrip(first);
        // Compares the second and third texts, not the source with the first. The early passes may
        // still normalise, as when "::p_xx_de Text" turns into "::p_de Text", but from the second
        // text on nothing may change.
        EXPECT_EQ(RoundTrip(second), second);
    }
}

// KV_TEST_DATA must be set, as its value goes straight into the path. A file that can't be opened
// gives an empty string, which the caller has to check for. Binary mode keeps the line ends as
// they are stored.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(std::getenv("KV_TEST_DATA")) + "/book/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture book holds every element and attribute; written back it is unchanged
// apart from the blank lines before elements, so the second write equals the first.
TEST(BookFixture, EveryElementAndAttributeRoundTrips) {
    std::string source = ReadFixture("every_element.txt");
    ASSERT_FALSE(source.empty());
    book_test::Elements elements = ReadSource(source);
    ASSERT_GT(elements.size(), 20u);
    std::string messages;
    // Types index these arrays directly, so each has one slot more than the highest type checked:
    // 21 for elements 1 to 20 and 87 for attributes 1 to 86. A new type needs a larger array and a
    // higher loop bound below.
    bool seen[21] = {};
    bool attributeSeen[87] = {};
    for (const auto& e : elements) {
        seen[e->type] = true;
        for (int i = 0; i < e->attributes.Count(); ++i) {
            int t = e->attributes.At(i)->type;
            if (t < 87) attributeSeen[t] = true;
        }
        // Collects the messages of all elements, so that one failure shows every complaint of the
        // reader together.
        if (!e->messages.IsEmpty()) messages += std::string(e->messages.Text()) + "\n";
    }
    EXPECT_EQ(messages, "");
    for (int t = 1; t <= 20; ++t) {
        // Element type 17 is exempt, as are attribute types 32 and 67 below; the fixture may lack
        // them without failing.
        if (t != 17) { EXPECT_TRUE(seen[t]) << "element " << t; }
    }
    for (int t = 1; t <= 86; ++t) {
        if (t != 32 && t != 67) { EXPECT_TRUE(attributeSeen[t]) << BookAttribute::NameOfType(t).Text(); }
    }
    std::string first = book_test::WriteElements(elements);
    EXPECT_EQ(RoundTrip(first), first);
}

}  // namespace
