// Reading one block into an element: header, languages, ID, attributes, text, messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/book/book_element.h"
#include "core/settings/language_ids.h"

namespace {

using Book::BookAttribute;
using Book::BookElement;

struct HeaderCase {
    const char* block;
    int type;
    // One bit per language id, so that several languages can stand together.
    uint32_t languages;
    const char* id;
    // Messages are joined by line breaks, in the order in which they were raised.
    const char* messages;
    const char* text;
};

// The shift is done on uint32_t, so ids from 0 to 31 have a bit.
constexpr uint32_t Lang(int id) { return uint32_t(1) << id; }

// A block without :: is a p, and so is one whose type is unknown: reading goes on after a message
// instead of failing. One space or line break ends the header and is dropped, while a tab stays in
// the text. A misplaced # or closing parenthesis is skipped and the name reads on, so ::p)x looks
// for px. Language tags can stand without a type: ::en_de is a p with both bits. An element that
// takes no text, such as dia, still keeps it and repeats it in the message.
const HeaderCase kHeaders[] = {
    {"plain text", 4, 0, "", "", "plain text"},
    {"::p Hello", 4, 0, "", "", "Hello"},
    {"::p\nHello", 4, 0, "", "", "Hello"},
    {"::p\tHello", 4, 0, "", "", "\tHello"},
    {"::chapter(#intro)", 2, 0, "intro", "", ""},
    {"::chapter#intro", 4, 0, "", "hash mark in wrong place\nchapterintro: unknown element type", ""},
    {"::de Hallo", 4, Lang(kLanguageGerman), "", "", "Hallo"},
    {"::p_de Hallo", 4, Lang(kLanguageGerman), "", "", "Hallo"},
    {"::p_xx x", 4, Lang(kLanguageNeutral), "", "", "x"},
    {"::p_long x", 4, 0, "", "", "x"},
    {"::en_de x", 4, Lang(kLanguageGerman) | Lang(kLanguageEnglish), "", "", "x"},
    {"::", 4, 0, "", "wrong element syntax", ""},
    {"::p(big) x", 4, 0, "", "class is obsolete: big", "x"},
    {"::p(#de_en)", 4, 0, "de_en", "ID can't consist entirely of language tags - de_en", ""},
    {"::p(#a b)", 4, 0, "a", "white space while reading ID", "b)"},
    {"::p(a b)", 4, 0, "", "white space while reading class\nclass is obsolete: a", "b)"},
    {"::p(#x)y", 4, 0, "x", "missing space after tag", ""},
    {"::p)x", 4, 0, "", "closing parenthesis in wrong place\npx: unknown element type", ""},
    {"::p#x(y", 4, 0, "", "hash mark in wrong place\nclass is obsolete: y\npx: unknown element type", ""},
    {"::p(#x)(y)", 4, 0, "x", "opening parenthesis while reading tag\nclass is obsolete: y", ""},
    {"::9", 4, 0, "", "9 : first char of attribute or element must be A-Z or a-z\nwrong element syntax", ""},
    {"::p-x", 4, 0, "", "- : char of ID must be A-Z, a-z, 0-9, or underscore", "x"},
    {"::p(#-x)", 4, 0, "", "- : first char of ID must be unicode letter or digit", "x)"},
    {"::p(#a/b)", 4, 0, "a", "/ : char of ID must be unicode letter, digit, dash, underscore, or period", "b)"},
    {"::p(#\xC3\xA9t\xC3\xA9-1.2_x)", 4, 0, "\xC3\xA9t\xC3\xA9-1.2_x", "", ""},
    {"::zz", 4, 0, "", "zz: unknown element type", ""},
    {"::P", 4, 0, "", "P: unknown element type", ""},
    {"::dia foo", 13, 0, "", "non-value element has value - missing line break?\n\nfoo", "foo"},
    {"::dia a = b", 13, 0, "", "non-value element has value - space around equal sign?\n\na = b", "a = b"},
    {"::h3 \t ", 7, 0, "", "", ""},
};

TEST(BookElementParse, Headers) {
    for (const auto& c : kHeaders) {
        SCOPED_TRACE(c.block);
        BookElement e{String8(c.block)};
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.languages.bits, c.languages);
        EXPECT_STREQ(e.id.Text(), c.id);
        EXPECT_STREQ(e.messages.Text(), c.messages);
        EXPECT_STREQ(e.text.Text(), c.text);
    }
}

TEST(BookElementParse, AnswerIsAnAttributeOfAPlainParagraph) {
    // A block without a header still has its leading name=value pairs read. x is type 136, a
    // letter, which p does not admit; that raises a message, but the attribute is kept and its
    // characters are taken out of the paragraph.
    BookElement e{String8("x=5 is the answer")};
    ASSERT_EQ(e.attributes.Count(), 1);
    EXPECT_EQ(e.attributes.At(0)->type, 136);
    EXPECT_STREQ(e.attributes.At(0)->value.Text(), "5");
    EXPECT_STREQ(e.messages.Text(), "wrong attribute for element type: ::p has x");
    EXPECT_STREQ(e.text.Text(), "is the answer");
}

struct ValueCase {
    const char* block;
    const char* value;
    const char* messages;
    const char* text;
};

// Quotes may open and close inside a value, so ab"c d"e becomes abc de, and they keep blanks and
// line breaks. A backslash escapes a quote or another backslash inside quotes, but outside them it
// is an ordinary character, as in a\b. A quote left open runs to the end of the block and leaves a
// message. The C++ literals double each backslash once more.
const ValueCase kValues[] = {
    {"::img url=a.png", "a.png", "", ""},
    {"::img url=ab\"c d\"e", "abc de", "", ""},
    {"::img url=\"a\\\\b\"", "a\\b", "", ""},
    {"::img url=\"say \\\"hi\\\"\"", "say \"hi\"", "", ""},  // what stands in quotes is kept
    {"::img url=a\\b", "a\\b", "", ""},
    {"::img url=\"two\nlines and  blanks\"", "two\nlines and  blanks", "", ""},
    {"::img url=\"open end", "open end", "missing closing quote on attribute", ""},
    {"::img url=\"\"", "", "", ""},
    {"::img url=\"  lead\"", "  lead", "", ""},
    {"::img url=\"trail  \"", "trail  ", "", ""},
    {"::img url=x\"\\\"\"", "x\"", "", ""},
};

TEST(BookElementParse, Values) {
    for (const auto& c : kValues) {
        SCOPED_TRACE(c.block);
        BookElement e{String8(c.block)};
        // ASSERT and not EXPECT, since At(0) below needs an attribute to be there.
        ASSERT_EQ(e.attributes.Count(), 1);
        EXPECT_STREQ(e.attributes.At(0)->value.Text(), c.value);
        EXPECT_STREQ(e.messages.Text(), c.messages);
        EXPECT_STREQ(e.text.Text(), c.text);
    }
}

struct EndCase {
    const char* name;
    const char* block;
    int attributes;
    const char* text;
};

// The first thing that is not a complete name=value pair ends the list, and it goes to the text
// whole: box=1=2 yields no attribute, not box=1 with a remainder. Pairs read before that point
// stay, as in the first case.
const EndCase kEnds[] = {
    {"a name without = ends the list", "::p box=1 word rest", 1, "word rest"},
    {"a name and = with nothing", "::p box= rest", 0, "box= rest"},
    {"a second = outside quotes", "::p box=1=2 rest", 0, "box=1=2 rest"},
    {"a double quote before a name", "::p \"box=1\"", 0, "\"box=1\""},
    {"a name with a bad character", "::p bo-x=1", 0, "bo-x=1"},
};

TEST(BookElementParse, WhereTheAttributeListEnds) {
    for (const auto& c : kEnds) {
        SCOPED_TRACE(c.name);
        BookElement e{String8(c.block)};
        EXPECT_EQ(e.attributes.Count(), c.attributes);
        EXPECT_STREQ(e.text.Text(), c.text);
    }
}

TEST(BookElementParse, OwnLineOnlyWhenALineBreakStandsBeforeTheName) {
    BookElement own{String8("::book\ntitle=\"First\"\nauthor=Someone")};
    ASSERT_EQ(own.attributes.Count(), 2);
    EXPECT_TRUE(own.attributes.At(0)->ownLine);
    EXPECT_TRUE(own.attributes.At(1)->ownLine);
    BookElement same{String8("::book title=x")};
    ASSERT_EQ(same.attributes.Count(), 1);
    EXPECT_FALSE(same.attributes.At(0)->ownLine);
    // Blanks between the line break and the name are enough to clear ownLine: the break has to
    // stand directly before the name.
    BookElement blanksAfter{String8("::book\n  title=x")};
    EXPECT_FALSE(blanksAfter.attributes.At(0)->ownLine);
}

TEST(BookElementParse, AttributeMessages) {
    BookElement wrong{String8("::dia title=x")};
    EXPECT_STREQ(wrong.messages.Text(), "wrong attribute for element type: ::dia has title");
    // A repeat is judged by name and language together: title=y repeats title=x, while title_de=z
    // does not. The repeated attribute is kept, so all three count.
    BookElement repeated{String8("::book title=x title=y title_de=z")};
    EXPECT_EQ(repeated.attributes.Count(), 3);
    EXPECT_STREQ(repeated.messages.Text(), "repeated attribute: title=y");
    // An unknown name stays in the list as type 0 instead of being dropped.
    BookElement unknown{String8("::p colour=red")};
    EXPECT_EQ(unknown.attributes.At(0)->type, 0);
    EXPECT_STREQ(unknown.messages.Text(), "unknown attribute type: colour");
    BookElement language{String8("::book title_de=Titel")};
    EXPECT_EQ(language.attributes.At(0)->language, kLanguageGerman);
}

// A message is dropped only when the same whole message was recorded: one that merely
// occurs inside an earlier message is kept.
TEST(BookElementParse, MessagesCompareWhole) {
    // x=5 comes first and is no repeat, x=12 and the first x=1 are reported, and the second x=1
    // raises the same message again and is dropped. The message for x=1 is also the beginning of
    // the one for x=12, so a plain substring search would lose it.
    BookElement e{String8("::dia x=5 x=12 x=1 x=1")};
    EXPECT_STREQ(e.messages.Text(), "repeated attribute: x=12\nrepeated attribute: x=1");
    BookElement f{String8("::book title=12 title=1 title=12 title=1")};
    EXPECT_STREQ(f.messages.Text(), "repeated attribute: title=1\nrepeated attribute: title=12");
    BookElement g(Book::kElementP);
    g.AddMessage("repeated attribute: x=12");
    g.AddMessage("repeated attribute: x=1");
    // An empty message adds nothing, not even a separator.
    g.AddMessage("");
    g.AddMessage("repeated attribute: x=12");
    EXPECT_STREQ(g.messages.Text(), "repeated attribute: x=12\nrepeated attribute: x=1");
    // The text is changed here without AddMessage, so the search for duplicates must go by what it
    // holds now: "set directly" is already there, while "set" is new although the stored line
    // begins with it.
    g.messages.AssignText("set directly");
    g.AddMessage("set directly");
    g.AddMessage("set");
    EXPECT_STREQ(g.messages.Text(), "set directly\nset");
}

TEST(BookElementParse, LongBlocksStayLinear) {
    // A 1 MB quoted value and 100,000 attributes in one block.
    std::string big = "::img url=\"" + std::string(1 << 20, 'v') + "\" rest";
    BookElement one{String8(big.c_str())};
    ASSERT_EQ(one.attributes.Count(), 1);
    // The closing quote ends the value, so the word after it is not in the length.
    EXPECT_EQ(one.attributes.At(0)->value.Length(), 1 << 20);
    std::string many = "::dia";
    // Each pass adds two attributes: x runs through 0 to 6 and is a repeat from the second pass
    // on, while each y name is new. Nothing here measures time, so a quadratic search for
    // duplicate messages would show as a very slow run and not as a failure.
    for (int i = 0; i < 100000; ++i) many += " x=" + std::to_string(i % 7) + " y" + std::to_string(i) + "=1";
    BookElement lots{String8(many.c_str())};
    EXPECT_EQ(lots.attributes.Count(), 200000);
    // Seven distinct repeats of x, and each name that is no point once.
    EXPECT_EQ(lots.messages.CountFields('\n'), 7 + 100000);
}

TEST(BookElement, CopyDropsAttributesAndSwapKeepsThem) {
    BookElement e{String8("::p_de(#one) box=1 Text")};
    e.AddMessage("note");
    BookElement copy(e);
    EXPECT_EQ(copy.type, 4);
    EXPECT_EQ(copy.languages, e.languages);
    EXPECT_STREQ(copy.id.Text(), "one");
    EXPECT_STREQ(copy.messages.Text(), "note");
    EXPECT_STREQ(copy.text.Text(), "Text");
    EXPECT_TRUE(copy.attributes.IsEmpty());
    // This element starts with an attribute of its own, so the empty list after the assignment
    // shows that the target's old attributes go too.
    BookElement assigned{String8("::img url=x")};
    assigned = e;
    EXPECT_TRUE(assigned.attributes.IsEmpty());
    EXPECT_STREQ(assigned.id.Text(), "one");
    BookElement other(Book::kElementC);
    // Swap comes after both copies, since it moves the attributes of e into other and leaves e
    // with the state of the fresh element.
    other.Swap(e);
    EXPECT_EQ(other.type, 4);
    EXPECT_EQ(other.attributes.Count(), 1);
    EXPECT_EQ(e.type, Book::kElementC);
    EXPECT_TRUE(e.attributes.IsEmpty());
    // The flag decides whether the attributes go along with the content. Clear, further down,
    // leaves type 0 with no languages and no messages.
    other.ClearContent(false);
    EXPECT_EQ(other.attributes.Count(), 1);
    other.ClearContent(true);
    EXPECT_TRUE(other.attributes.IsEmpty());
    EXPECT_TRUE(other.text.IsEmpty());
    other.Clear();
    EXPECT_EQ(other.type, 0);
    EXPECT_TRUE(other.languages.IsEmpty());
    EXPECT_TRUE(other.messages.IsEmpty());
}

TEST(BookElement, ElementTable) {
    // The index is the type number; the empty strings hold the places of 0 and 17.
    const char* names[] = {"", "book", "chapter", "go", "p", "h1", "h2", "h3", "h4", "h5", "s1",
                           "s2", "fig", "dia", "var", "prb", "img", "", "include", "a", "c"};
    for (int t = 1; t <= 20; ++t) {
        SCOPED_TRACE(t);
        EXPECT_STREQ(BookElement::NameOfType(t).Text(), names[t]);
        // Type 17 has no name, and the empty name reads as 0, so it can't make the round trip.
        if (t != 17) { EXPECT_EQ(BookElement::TypeFromName(String8(names[t])), t); }
    }
    EXPECT_EQ(BookElement::TypeFromName(String8("")), 0);
    EXPECT_EQ(BookElement::TypeFromName(String8("Book")), 0);
    EXPECT_STREQ(BookElement::NameOfType(21).Text(), "");
    // These are p, h1 to h5, s1, s2, prb and c. The loop also covers 0 and 21, just outside the
    // named types, and expects false for both.
    int texts[] = {4, 5, 6, 7, 8, 9, 10, 11, 15, 20};
    for (int t = 0; t <= 21; ++t) {
        bool takes = std::find(std::begin(texts), std::end(texts), t) != std::end(texts);
        EXPECT_EQ(BookElement::TakesText(t), takes) << t;
    }
    // A chapter asks for two blank lines, h1, h5 and include for one, p and c for none.
    EXPECT_EQ(BookElement::BlankLinesBefore(2), 2);
    EXPECT_EQ(BookElement::BlankLinesBefore(5), 1);
    EXPECT_EQ(BookElement::BlankLinesBefore(9), 1);
    EXPECT_EQ(BookElement::BlankLinesBefore(18), 1);
    EXPECT_EQ(BookElement::BlankLinesBefore(4), 0);
    EXPECT_EQ(BookElement::BlankLinesBefore(20), 0);
}

}  // namespace
