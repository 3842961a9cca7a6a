/*
 * Checks the exact text XMLFileWriter produces, either collected in memory and read through
 * Output, or written to a path in a temporary folder and read back after Close. XMLElement objects
 * start an element when built and end it when destroyed, so the tests put them in inner braces and
 * read the result after that scope. Of the two flags after kTextOutput, the first selects book
 * markup instead of XML and the second drops the header. The later tests cover failure, where
 * Close returns false or is not reached and the file already on disk has to stay.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/base/xml_file_writer.h"
#include "core/settings/lang_string.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string Output(XMLFileWriter& writer) { return writer.GetOutputString().Text(); }

// xmllint's verdict on a file: true when it is well-formed XML.
bool IsWellFormed(const std::string& path) {
    // The quotes keep a path with blanks in one shell word, so the path itself must hold no single
    // quote. If xmllint is not installed the status is non-zero too, and the file counts as not
    // well-formed.
    std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace

TEST(XMLFileWriter, LayoutOfElementsTextAndAttributes) {
    XMLFileWriter writer(FileStream::kTextOutput);
    {
        XMLElement root("settings", writer);
        // Attributes belong inside the start tag, so they are written before the first child or
        // text of the element.
        writer.WriteAttributeInt(String8("version"), 2);
        { XMLElement tab("tab", writer); }
        {
            XMLElement comment("comment", writer);
            writer.WriteText(String8("one line"));
        }
        {
            XMLElement pane("pane", writer);
            // Locals are destroyed in reverse order, so frame ends before pane although both share
            // one scope.
            XMLElement frame("frame", writer);
            writer.WriteAttributeBool(String8("open"), true);
        }
    }
    // Each start tag brings its own line break and one tab per level. An end tag goes on a new
    // line unless the element held text, which is why "tab" spans two lines while "comment" stays
    // on one. In memory nothing follows the last end tag.
    EXPECT_EQ(Output(writer), std::string(kDeclaration) +
                                  "\n<settings version=\"2\">"
                                  "\n\t<tab>\n\t</tab>"
                                  "\n\t<comment>one line</comment>"
                                  "\n\t<pane>\n\t\t<frame open=\"1\">\n\t\t</frame>\n\t</pane>"
                                  "\n</settings>");
}

TEST(XMLFileWriter, WithoutHeaderGivesExactlyTheElements) {
    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    {
        String8 cls("board"), id("b1");
        // Class and id are passed by pointer so that either can be absent; BookMode below passes
        // nullptr for the class.
        XMLElement svg(String8("g"), writer, &cls, &id);
        writer.WriteEmptyElement(String8("rect"));
    }
    // The line break before the first element stays even when no header precedes it.
    EXPECT_EQ(Output(writer), "\n<g class=\"board\" id=\"b1\">\n\t<rect/>\n</g>");
}

TEST(XMLFileWriter, Escaping) {
    struct Case {
        const char* name;
        const char* input;
        // True also escapes both kinds of quote; false leaves them as they are.
        bool attribute;
        const char* expected;
    };
    // Some literals are split, as in "\x01" "b", because a hex escape takes every hex digit that
    // follows: "\x01b" would be the single character 0x1B. Replacement works byte by byte, so the
    // two bytes left of a cut sequence give two U+FFFD and the three bytes of an encoded surrogate
    // give three.
    const Case cases[] = {
        {"five entities in an attribute", "a&b<c>d\"e'f", true, "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
        {"text keeps its quotes", "a&b<c>d\"e'f", false, "a&amp;b&lt;c&gt;d\"e'f"},
        {"CR LF gives two LF", "one\r\ntwo", false, "one\n\ntwo"},
        {"lone CR becomes LF", "one\rtwo", true, "one\ntwo"},
        {"TAB stays", "a\tb", false, "a\tb"},
        {"C0 controls are left out", "a\x01" "b\x0B" "c\x1F" "d", false, "abcd"},
        {"escape character left out", "\x1B[1m", true, "[1m"},
        {"UTF-8 passes unchanged", "\xE7\xA2\x81 \xF0\x9F\x98\x80 \xC3\xA9", false,
         "\xE7\xA2\x81 \xF0\x9F\x98\x80 \xC3\xA9"},
        {"a stray byte becomes U+FFFD", "a\xFF" "b", false, "a\xEF\xBF\xBD" "b"},
        {"a cut sequence becomes U+FFFD", "a\xE7\xA2", false, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an encoded surrogate is replaced", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"U+FFFE and U+FFFF are left out", "a\xEF\xBF\xBE\xEF\xBF\xBF" "b", false, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLFileWriter writer(FileStream::kTextOutput, false, true);
        // Called with no element open, so the output is the escaped text and nothing else.
        writer.WriteEscaped(String8(c.input), c.attribute);
        EXPECT_EQ(Output(writer), c.expected);
    }
}

TEST(XMLFileWriter, TypedAttributes) {
    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    {
        XMLElement e("e", writer);
        // Each component becomes two upper-case hex digits in array order: 255, 128, 0 gives
        // #FF8000.
        const uint8_t orange[3] = {255, 128, 0};
        writer.WriteAttributeColor(String8("color"), orange);
        writer.WriteAttributeBool(String8("on"), true);
        // The IfNot forms leave the attribute out when the value equals the last argument, so
        // "skipped" and "same" do not appear while n=-7 differs from 0 and does.
        writer.WriteAttributeBoolIfNot(String8("skipped"), false, false);
        writer.WriteAttributeIntIfNot(String8("n"), -7, 0);
        writer.WriteAttributeReal(String8("komi"), 1, 6.5);
        writer.WriteAttributeRealIfNot(String8("same"), 1, 6.5, 6.5);
        writer.WriteAttributeIfNotEmpty(String8("empty"), String8());
    }
    EXPECT_EQ(Output(writer), "\n<e color=\"#FF8000\" on=\"1\" n=\"-7\" komi=\"6.5\">\n</e>");
}

TEST(XMLFileWriter, PointAttributesBreakAfterEvery25Points) {
    List points;
    // Rows count from the top and columns from 0, so row 18 on a board of 19 is rank 1. These 19
    // points and the next 7 make 26, one more than fits before the break.
    for (int column = 0; column < 19; ++column) points.Append(MakePoint(18, column));  // A1 .. T1
    for (int column = 0; column < 7; ++column) points.Append(MakePoint(17, column));   // A2 .. G2
    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    {
        XMLElement e("e", writer);
        writer.WriteAttributePointList(String8("ab"), points, 19);
        writer.WriteAttributePointListIfNotEmpty(String8("none"), List(), 19);
        PointSet set;
        set.Add(MakePoint(15, 3));  // D4
        set.Add(MakePoint(3, 15));  // Q16
        // A set has no insertion order: Q16 comes out before D4 although it was added second,
        // because its row is nearer the top.
        writer.WriteAttributePointSet(String8("aw"), set, 19);
        writer.WriteAttributePointSetIfNotEmpty(String8("none"), PointSet(), 19);
    }
    // The break comes after F2, the 25th point, and stands inside the attribute value. Column
    // letters skip I, so J follows H. Neither "none" attribute leaves a trace.
    EXPECT_EQ(Output(writer),
              "\n<e ab=\"A1B1C1D1E1F1G1H1J1K1L1M1N1O1P1Q1R1S1T1A2B2C2D2E2F2\nG2\" aw=\"Q16D4\">\n</e>");
}

TEST(XMLFileWriter, LanguageAttributesInTheirFixedOrder) {
    LangString text;
    // Added in a mixed order on purpose: the output has to follow the writer's order, with the
    // neutral text first under the plain name and the others under a language suffix.
    text.Add(kLanguageJapanese, String8("碁"));
    text.Add(kLanguageEnglish, String8("Go"));
    text.Add(kLanguageNeutral, String8("go"));
    text.Add(kLanguageGerman, String8("Go-Spiel"));
    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    {
        XMLElement e("e", writer);
        writer.WriteAttributeLangString(String8("title"), text);
    }
    EXPECT_EQ(Output(writer), "\n<e title=\"go\" title_en=\"Go\" title_de=\"Go-Spiel\" title_ja=\"碁\">\n</e>");
}

TEST(XMLFileWriter, BookMode) {
    XMLFileWriter writer(FileStream::kTextOutput, true, false);
    String8 cls("intro"), id("c1");
    writer.StartElement(String8("chapter"), &cls, &id);
    writer.WriteAttribute(String8("title"), String8("two words"));
    writer.WriteAttribute(String8("kind"), String8("a-b_c"));
    writer.WriteAttribute(String8("quote"), String8("say \"hi\" \\ now"));
    writer.WriteAttribute(String8("none"), String8());
    writer.EndElement();
    writer.StartElement(String8("p"));
    writer.WriteText(String8("A paragraph\r\nof two lines."));
    writer.EndElement();
    writer.StartElement(String8("p"));
    writer.WriteText(String8(" \t "));  // blanks only: nothing
    // Still allowed here because the blank text before it wrote nothing and so left the element's
    // header open.
    writer.WriteAttribute(String8("align"), String8("right"));
    writer.WriteText(String8("Styled."));
    writer.EndElement();
    String8 onlyId("x");
    writer.StartElement(String8("h2"), nullptr, &onlyId);
    writer.WriteText(String8("Heading"));
    // A paragraph without class, id or attributes gets no "::p" mark, only a blank line before its
    // text. Values are quoted only where needed: "two words" has a blank, a-b_c goes bare, and an
    // empty value leaves "none=" with nothing after it. Inside quotes, quotes and backslashes take
    // a backslash. The last element is still open, yet its text is already in the output.
    EXPECT_EQ(Output(writer),
              "<?kvbook version=\"1.0\" ?>\n\n\n\n::chapter(intro#c1) title=\"two words\" kind=a-b_c "
              "quote=\"say \\\"hi\\\" \\\\ now\" none="
              "\n\nA paragraph\n\nof two lines."
              "\n\n::p align=right Styled."
              "\n\n\n::h2(#x) Heading");
}

TEST(XMLFileWriter, FileOutputEndsWithOneLineBreakAndIsWellFormed) {
    TempFolder folder;
    std::string path = folder.File("settings.xml");
    {
        XMLFileWriter writer{String8(path.c_str())};
        ASSERT_TRUE(writer.IsOpen());
        {
            XMLElement root("settings", writer);
            writer.WriteAttribute(String8("name"), String8("A & B <\"quoted\"> 'single'"));
            XMLElement group("group", writer);
            // XML 1.0 forbids these control characters even as numeric references, so they have to
            // be dropped, and the stray byte replaced, for xmllint to accept the file.
            writer.WriteAttribute(String8("controls"), String8("bell\x07 escape\x1B nul-free\x01 \xFF"));
            // "]]>" may not stand in element text as it is; escaping the ">" breaks it up.
            writer.WriteText(String8("text with ]]> and \x02 and\r\nlines & <tags>"));
        }
        // The elements have ended by now, as their scope closed above; Close on a file with open
        // elements would be a different case.
        EXPECT_TRUE(writer.Close());
    }
    std::string content = TempFolder::Read(path);
    // Stops the test here, since back() on an empty string is undefined.
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.back(), '\n');
    EXPECT_NE(content[content.size() - 2], '\n');
    EXPECT_TRUE(IsWellFormed(path)) << content;
}

TEST(XMLFileWriter, UnopenablePathWritesNothing) {
    XMLFileWriter writer(String8("/nonexistent-folder/x/settings.xml"));
    EXPECT_FALSE(writer.IsOpen());
    // Covers the destructor as well, which ends the element on the same unopened writer.
    XMLElement root("settings", writer);  // must not crash
}

TEST(XMLFileWriter, AFileNamedStringIsAFile) {
    TempFolder dir;
    // A path whose last part is STRING must still lead to a file and not to output kept in memory.
    std::string path = dir.File("STRING");
    {
        XMLFileWriter writer{String8(path.c_str())};
        { XMLElement root("settings", writer); }
        EXPECT_TRUE(writer.Close());
    }
    std::string content = TempFolder::Read(path);
    EXPECT_NE(content.find("<settings"), std::string::npos) << content;
}

// A writer that throws half-way (say, out of memory) is unwound without Close(): the
// element scopes still end their elements, but the old file must stay.
TEST(XMLFileWriter, WriterLeftByAnExceptionKeepsTheOldFile) {
    TempFolder dir;
    std::string path = dir.Write("settings.xml", "<old/>\n");
    try {
        XMLFileWriter writer{String8(path.c_str())};
        // Declared after the writer, so unwinding ends root while the writer still exists.
        XMLElement root("settings", writer);
        for (int i = 0; i < 5000; ++i) {
            XMLElement entry("entry", writer);
            writer.WriteAttributeInt(String8("n"), i);
            if (i == 4000) throw std::bad_alloc();
        }
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(TempFolder::Read(path), "<old/>\n");
    // One directory entry means settings.xml alone, so the abandoned output has been removed too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "a temporary file was left";
}

// Ten open elements are the most the writer holds; a deeper one fails the write instead
// of overrunning its stack, and the elements around it still pair up.
TEST(XMLFileWriter, NestingPastTenLevelsFailsTheWrite) {
    auto nest = [](XMLFileWriter& writer, int levels) {
        std::vector<std::unique_ptr<XMLElement>> open;
        // Held by pointer so that the nesting depth can be chosen at run time. They are popped
        // from the back because a vector does not promise to destroy its items in reverse, and
        // elements must end innermost first.
        for (int i = 0; i < levels; ++i) open.push_back(std::make_unique<XMLElement>("e", writer));
        while (!open.empty()) open.pop_back();
    };
    XMLFileWriter ten(FileStream::kTextOutput, false, true);
    nest(ten, XMLFileWriter::kMaxDepth);
    EXPECT_TRUE(ten.Close());
    // One level too many tests the limit itself; 40 goes far past it, with 30 elements ended that
    // found no room.
    for (int levels : {XMLFileWriter::kMaxDepth + 1, 40}) {
        SCOPED_TRACE(levels);
        XMLFileWriter deep(FileStream::kTextOutput, false, true);
        nest(deep, levels);
        EXPECT_FALSE(deep.Close());
    }
    XMLFileWriter unmatched(FileStream::kTextOutput, false, true);
    // An end with no open element fails the write in the same way.
    unmatched.EndElement();
    EXPECT_FALSE(unmatched.Close());

    TempFolder dir;
    std::string path = dir.Write("deep.xml", "<old/>\n");
    {
        XMLFileWriter writer{String8(path.c_str())};
        nest(writer, 11);
        // The failure shows up at Close, which then must not replace the old file.
        EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ(TempFolder::Read(path), "<old/>\n");
}
