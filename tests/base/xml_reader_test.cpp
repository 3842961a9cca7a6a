/*
 * Checks XMLReader on short literal texts and on output of XMLFileWriter. NextChild(parent) moves
 * to the next start tag and returns false at the parent's end tag or at the end of the input;
 * GetAttribute then serves the current tag, and GetText holds an element's text once its end tag
 * is reached. NextNode reports end tags too and keeps a stack of open elements. A processing
 * instruction can end the XML part, after which ReadBookElement takes over. The round-trip tests
 * tie both classes together, so a change of format in one has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "support/temp_folder.h"

namespace {

// Every start tag of the text with its attribute of the given name, as "tag=value".
std::vector<std::string> StartTags(const char* xml, const char* attribute) {
    auto reader = XMLReader::InitFromText(xml);
    std::vector<std::string> tags;
    // An empty parent name matches no end tag, so the walk visits start tags of every depth until
    // the input ends.
    while (reader->NextChild("")) {
        // An absent attribute reads as an empty string and gives "tag=", the same as an attribute
        // with an empty value.
        tags.push_back(std::string(reader->GetTagName().Text()) + "=" + reader->GetAttribute(attribute).Text());
    }
    return tags;
}

// The text of the first element of that name.
std::string TextOf(const char* xml, const char* name) {
    auto reader = XMLReader::InitFromText(xml);
    while (reader->NextChild("")) {
        if (reader->IsElement(name)) {
            // Runs on to the element's end tag, where its text is complete. One call is enough
            // only because the elements tested this way have no child elements.
            reader->NextChild(name);
            return reader->GetText().Text();
        }
    }
    // Differs from the empty string, so an element that was not found cannot pass for one without
    // text.
    return "(none)";
}

}  // namespace

TEST(XMLReader, AttributeValues) {
    struct Case {
        const char* name;
        const char* xml;
        const char* expected;  // the value of attribute "v"
    };
    // A name has to match as a whole, in the same case, and outside quoted values: v='no' inside
    // the value of w must not be taken for v. Only the named entities are decoded, and only with
    // their semicolon, so "&amp" at the end of a value stays as written.
    const Case cases[] = {
        {"double quotes", "<e v=\"a b\"/>", "a b"},
        {"single quotes", "<e v='a b'/>", "a b"},
        {"quotes of the other kind inside", "<e v='say \"x\"'/>", "say \"x\""},
        {"blanks around the equals sign", "<e v = \"x\"/>", "x"},
        {"unquoted value reads as empty", "<e v=x/>", ""},
        {"missing attribute", "<e w=\"x\"/>", ""},
        {"another attribute's value is not a name", "<e w=\"v='no'\" v=\"yes\"/>", "yes"},
        {"names are case-sensitive", "<e V=\"x\"/>", ""},
        {"a longer name does not match", "<e vv=\"x\" v=\"y\"/>", "y"},
        {"entities decoded", "<e v=\"Tom &amp; Jerry &lt;&gt;&quot;&apos;\"/>", "Tom & Jerry <>\"'"},
        {"numeric reference stays", "<e v=\"&#65;&#x42;\"/>", "&#65;&#x42;"},
        {"unknown entity stays", "<e v=\"&nbsp;&amp\"/>", "&nbsp;&amp"},
        {"slash inside quotes kept", "<e v=\"a/b\"/>", "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tags = StartTags(c.xml, "v");
        // Each case holds a single tag; this also guards the index below.
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0], std::string("e=") + c.expected);
    }
}

TEST(XMLReader, TagsAsTheReaderSeesThem) {
    struct Case {
        const char* name;
        const char* xml;
        std::vector<std::string> tags;  // start tags with their attribute "v"
    };
    // The reader looks for ">" without regard to quotes, so "a>b" gives the value "a" and the rest
    // counts as text. Files from XMLFileWriter do not run into this because it writes ">" as
    // "&gt;". A tag cut off by the end of the input is not reported at all, even though its name
    // was complete.
    const Case cases[] = {
        {"self-closing reads as a start tag", "<tabs><tab v=\"1\"/><tab v=\"2\"/></tabs>", {"tabs=", "tab=1", "tab=2"}},
        {"a comment is a tag named after its first word", "<!-- note here --><e v=\"1\"/>", {"note=", "e=1"}},
        {"doctype is a tag named DOCTYPE", "<!DOCTYPE tmx SYSTEM \"x.dtd\"><tmx/>", {"DOCTYPE=", "tmx="}},
        {"'>' inside quotes ends the tag", "<e v=\"a>b\"/><f v=\"2\"/>", {"e=a", "f=2"}},
        {"the declaration is skipped", "<?xml version=\"1.0\"?><e v=\"1\"/>", {"e=1"}},
        {"stray characters before a name", "< - e v=\"1\"/>", {"e=1"}},
        {"end of input inside a tag", "<e v=\"1\"/><f v=\"2", {"e=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartTags(c.xml, "v"), c.tags);
    }
}

TEST(XMLReader, ElementText) {
    EXPECT_EQ(TextOf("<r><seg>Tom &amp; Jerry</seg></r>", "seg"), "Tom & Jerry");
    // Blanks and line breaks come back untouched; nothing is trimmed or joined.
    EXPECT_EQ(TextOf("<r><seg> spaced \n text </seg></r>", "seg"), " spaced \n text ");
    EXPECT_EQ(TextOf("<r><seg>&#169; 2024</seg></r>", "seg"), "&#169; 2024");
    // The reader expands no entity of a document type: the reference stays as written.
    EXPECT_EQ(TextOf("<!DOCTYPE r [<!ENTITY boom \"BOOM\">]><r><seg>&boom;</seg></r>", "seg"), "&boom;");
    // Expects an empty text rather than "(none)": the element is found, it just holds nothing.
    EXPECT_EQ(TextOf("<r><seg></seg></r>", "seg"), "");
}

TEST(XMLReader, EachTextIsDecodedOnce) {
    // The inner element's text is decoded at its end tag; the outer end tag decodes only
    // what followed it, so "&amp;lt;" stays the four characters it stands for.
    auto reader = XMLReader::InitFromText("<r><seg><x>&amp;lt;</x> &amp;amp; tail</seg><y/></r>");
    ASSERT_TRUE(reader->NextChild(""));
    ASSERT_TRUE(reader->NextChild("r"));
    ASSERT_TRUE(reader->IsElement("seg"));
    // Steps over x and stops at the end tag of seg, before y is reached.
    while (reader->NextChild("seg")) {
    }
    // "&amp;lt;" became "&lt;" at the inner end tag. Decoding the whole text again at the outer
    // one would turn it into "<", and "&amp; tail" into "& tail".
    EXPECT_STREQ(reader->GetText().Text(), "&lt; &amp; tail");
    // Stray end tags decode nothing twice either.
    EXPECT_EQ(TextOf("<r><seg>&amp;amp;</a></b></c></seg></r>", "seg"), "&amp;");
}

TEST(XMLReader, EndTagOfTheParentStopsEvenAtDepth) {
    // The inner a has the same name as the element being walked, and NextChild compares names, not
    // depth.
    auto reader = XMLReader::InitFromText("<a><b><a>x</a><c/></b></a><d/>");
    ASSERT_TRUE(reader->NextChild(""));
    ASSERT_TRUE(reader->IsElement("a"));
    std::vector<std::string> children;
    while (reader->NextChild("a")) children.push_back(reader->GetTagName().Text());
    // The walk ends at the inner end tag, so c is not among the children. A caller cannot walk the
    // whole of an element that contains another of its own name.
    EXPECT_EQ(children, (std::vector<std::string>{"b", "a"}));
    // Reading goes on after the inner end tag.
    ASSERT_TRUE(reader->NextChild(""));
    EXPECT_TRUE(reader->IsElement("c"));
}

TEST(XMLReader, TypedAttributes) {
    // "up" and "UP" are two attributes, as names are case-sensitive; together they also show that
    // hex digits may be in either case.
    auto reader = XMLReader::InitFromText(
        "<e up=\"#ff8000\" UP=\"#FF8000\" short=\"#FF80\" nohash=\"xFF8000\" t=\"1\" f=\"0\" word=\"true\" "
        "two=\"01\" n=\"-42\" junk=\"abc\" empty=\"\" r=\"6.5\"/>");
    ASSERT_TRUE(reader->NextChild(""));
    // Red sits in the lowest byte and the top byte is filled with FF: red FF, green 80, blue 00
    // give 0xFF0080FF. A value without "#" or with too few digits yields the fallback 7.
    EXPECT_EQ(reader->GetAttributeColor("up", 7), 0xFF0080FFu);
    EXPECT_EQ(reader->GetAttributeColor("UP", 7), 0xFF0080FFu);
    EXPECT_EQ(reader->GetAttributeColor("short", 7), 7u);
    EXPECT_EQ(reader->GetAttributeColor("nohash", 7), 7u);
    EXPECT_EQ(reader->GetAttributeColor("missing", 7), 7u);
    // The fallbacks here are the opposite of the stored values, so a reader that ignored the
    // attribute would fail.
    EXPECT_TRUE(reader->GetAttributeBool("t", false));
    EXPECT_FALSE(reader->GetAttributeBool("f", true));
    EXPECT_TRUE(reader->GetAttributeBool("word", true));
    // "01" is not read as the number 1.
    EXPECT_FALSE(reader->GetAttributeBool("two", false));
    EXPECT_EQ(reader->GetAttributeInt("n", 5), -42);
    // Text that is no number gives 0, not the fallback; the fallback is used for an empty or
    // absent attribute.
    EXPECT_EQ(reader->GetAttributeInt("junk", 5), 0);
    EXPECT_EQ(reader->GetAttributeInt("empty", 5), 5);
    EXPECT_EQ(reader->GetAttributeInt("missing", 5), 5);
    EXPECT_DOUBLE_EQ(reader->GetAttributeReal("r", 0), 6.5);
    EXPECT_DOUBLE_EQ(reader->GetAttributeReal("missing", 0.5), 0.5);
}

TEST(XMLReader, ProcessingInstructionSwitchesToBookMode) {
    auto book = XMLReader::InitFromText("<?dudezo version=\"1\"?><e/>");
    // The instruction ends the XML part: NextChild finds nothing more, although an element
    // follows, and the mode has changed.
    EXPECT_FALSE(book->NextChild(""));
    EXPECT_TRUE(book->IsBookMode());

    // With "?>" directly after the name there is no switch; the instruction is passed over like a
    // declaration and e is found.
    auto closedAtOnce = XMLReader::InitFromText("<?dudezo?><e/>");
    EXPECT_TRUE(closedAtOnce->NextChild(""));
    EXPECT_FALSE(closedAtOnce->IsBookMode());
}

TEST(XMLReader, UnopenableFileFindsNothing) {
    XMLReader reader(String8("/nonexistent/language.tmx"));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.NextChild(""));
}

TEST(XMLReader, PointAttributesReadBackWhatTheWriterWrote) {
    List written;
    // Row and column both repeat after 19 steps, so points 19 to 29 equal points 0 to 10: the list
    // must keep duplicates and order. With 30 points the writer also puts its line break after the
    // 25th into the value, which the reader has to skip.
    for (int i = 0; i < 30; ++i) written.Append(MakePoint(i % 19, (i * 7) % 19));
    PointSet set;
    set.Add(MakePoint(0, 0));
    set.Add(MakePoint(18, 18));
    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    {
        XMLElement e("e", writer);
        writer.WriteAttributePointList(String8("list"), written, 19);
        writer.WriteAttributePointSet(String8("set"), set, 19);
    }
    String8 xml = writer.GetOutputString();
    auto reader = XMLReader::InitFromText(xml.Text());
    ASSERT_TRUE(reader->NextChild(""));
    List list;
    EXPECT_TRUE(reader->GetAttributePointList("list", 19, list));
    EXPECT_TRUE(list.IsEqual(written));
    PointSet readSet;
    EXPECT_TRUE(reader->GetAttributePointSet("set", 19, readSet));
    EXPECT_EQ(readSet, set);

    // Commas, semicolons, hyphens and colons all separate points, and the word "pass" gives kPass,
    // which makes five entries.
    auto separated = XMLReader::InitFromText("<e v=\"D4,Q16;C3-K10:pass\"/>");
    ASSERT_TRUE(separated->NextChild(""));
    List four;
    EXPECT_TRUE(separated->GetAttributePointList("v", 19, four));
    EXPECT_EQ(four.Count(), 5);
    EXPECT_EQ(four.GetAt(0), MakePoint(15, 3));
    EXPECT_EQ(four.GetAt(4), kPass);
    EXPECT_FALSE(separated->GetAttributePointList("missing", 19, four));
}

// A settings tree written by the writer reads back element by element, attribute by attribute.
TEST(XMLReader, SettingsTreeRoundTrip) {
    struct Tab {
        std::string name;
        int type;
        bool enabled;
        std::vector<std::string> files;
    };
    // Covers markup characters and both quotes in an attribute and in text, names outside ASCII,
    // and a tab without files.
    const std::vector<Tab> tabs = {
        {"Games & <more>", 1, true, {"/home/a/b \"c\".sgf", "/x/y'z.sgf"}},
        {"Library", 6, false, {}},
        {"日本棋院", 2, true, {"/棋譜/一.sgf"}},
    };
    TempFolder folder;
    std::string path = folder.File("tree.xml");
    {
        XMLFileWriter writer{String8(path.c_str())};
        {
            XMLElement root("settings", writer);
            for (const Tab& tab : tabs) {
                XMLElement element("tab", writer);
                writer.WriteAttribute(String8("name"), String8(tab.name.c_str()));
                writer.WriteAttributeInt(String8("type"), tab.type);
                writer.WriteAttributeBool(String8("enabled"), tab.enabled);
                for (const std::string& file : tab.files) {
                    XMLElement f("file", writer);
                    writer.WriteText(String8(file.c_str()));
                }
            }
        }
        // Reading starts only after Close, which puts the finished file in place.
        ASSERT_TRUE(writer.Close());
    }
    XMLReader reader{String8(path.c_str())};
    std::vector<Tab> read;
    while (reader.NextChild("")) {
        if (!reader.IsElement("settings")) continue;
        while (reader.NextChild("settings")) {
            if (!reader.IsElement("tab")) continue;
            // Read while the reader stands on the tab tag; the loop over the files below moves it
            // on to other tags.
            Tab tab{reader.GetAttribute("name").Text(), reader.GetAttributeInt("type", -1),
                    reader.GetAttributeBool("enabled", false), {}};
            // For a tab without files this returns false at once at that tab's end tag, so the
            // next tab is left for the loop outside.
            while (reader.NextChild("tab")) {
                if (!reader.IsElement("file")) continue;
                reader.NextChild("file");
                tab.files.push_back(reader.GetText().Text());
            }
            // Stored only now, because the files have just been collected.
            read.push_back(tab);
        }
    }
    // Must hold before the loop below uses the same index for both vectors.
    ASSERT_EQ(read.size(), tabs.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].name, tabs[i].name);
        EXPECT_EQ(read[i].type, tabs[i].type);
        EXPECT_EQ(read[i].enabled, tabs[i].enabled);
        EXPECT_EQ(read[i].files, tabs[i].files);
    }
}

TEST(XMLReader, NextNodeWalksWithTheElementStack) {
    // The br has no end tag, so it tests that an empty element is not left on the stack.
    auto reader = XMLReader::InitFromText("<doc><p>one<br/>two</p><q a=\"1\">x &amp; y</q></doc>");
    std::vector<std::string> events;
    String8 name;
    bool isStart = false;
    while (reader->NextNode("doc", name, isStart)) {
        events.push_back(std::string(isStart ? "+" : "-") + name.Text() + "[" + reader->GetText().Text() + "]" +
                         std::to_string(reader->Depth()));
    }
    // The number is the depth after the event, with the outermost element at 0. An end tag has
    // already removed its element, so p starts at 1 and ends at 0. The br leaves the depth alone,
    // has no end event, and does not split the text: p ends with "onetwo".
    EXPECT_EQ(events, (std::vector<std::string>{"+doc[]0", "+p[]1", "+br[one]1", "-p[onetwo]0", "+q[]1",
                                                 "-q[x & y]0"}));
    // The end tag of doc stops the walk without an event, and the stack is empty.
    EXPECT_EQ(reader->Depth(), -1);

    // A text with empty elements in it: each shows the whole text before it, decoded.
    auto lines = XMLReader::InitFromText("<p>a &amp;amp; b<br/>c &lt;<br>d<x>e</x>f</p>");
    events.clear();
    while (lines->NextNode("", name, isStart)) {
        events.push_back(std::string(isStart ? "+" : "-") + name.Text() + "[" + lines->GetText().Text() + "]");
    }
    // The text grows across each br, but the part already decoded is not decoded again: "&amp;"
    // stays as it is. After the end of x the text starts afresh, so p ends with "f" alone, whereas
    // NextChild above kept the inner text in front of the tail.
    EXPECT_EQ(events, (std::vector<std::string>{"+p[]", "+br[a &amp; b]", "+br[a &amp; bc <]", "+x[a &amp; bc <d]",
                                                 "-x[e]", "-p[f]"}));
}

TEST(XMLReader, BookMarkupReadsBackWhatTheWriterWrote) {
    // The writer's book header is not the instruction that switches the reader over.
    XMLFileWriter writer(FileStream::kTextOutput, true, true);
    String8 cls("intro"), id("c1");
    // The name carries language suffixes, which the reader has to split off. None of the three
    // elements is ended, as book markup writes no end marks and the next header simply follows.
    writer.StartElement(String8("chapter_en_de"), &cls, &id);
    writer.WriteAttribute(String8("title"), String8("two \"quoted\" words"));
    writer.WriteAttribute(String8("kind"), String8("plain"));
    writer.WriteText(String8("Heading text"));
    writer.StartElement(String8("p"));
    writer.WriteText(String8("First line\nsecond line."));
    writer.StartElement(String8("p"));
    // Five kinds of name for one element: a point, a single letter, a point with the unused column
    // letter I, a name with a language suffix, and a bare language code.
    writer.WriteAttribute(String8("D4"), String8("A"));
    writer.WriteAttribute(String8("x"), String8("1"));
    writer.WriteAttribute(String8("I5"), String8("no"));
    writer.WriteAttribute(String8("title_de"), String8("Titel"));
    writer.WriteAttribute(String8("de"), String8("Deutsch"));
    // Placed in front because the reader starts in XML mode and needs this instruction to leave
    // it.
    String8 book("<?dudezo version=\"1\"?>");
    book.Append(writer.GetOutputString());

    auto reader = XMLReader::InitFromText(book.Text());
    // This call has to come before ReadBookElement, since it consumes the instruction and makes
    // the switch.
    EXPECT_FALSE(reader->NextChild(""));
    ASSERT_TRUE(reader->IsBookMode());
    String8 name, className, elementId, attributes, text;
    ASSERT_TRUE(reader->ReadBookElement(name, className, elementId, attributes, text));
    EXPECT_STREQ(name.Text(), "chapter");
    EXPECT_STREQ(className.Text(), "intro");
    EXPECT_STREQ(elementId.Text(), "c1");
    EXPECT_STREQ(text.Text(), "Heading text");
    EXPECT_TRUE(reader->GetLanguages().Contains(kLanguageGerman));
    // The writer put backslashes before the inner quotes; they are gone again after reading.
    EXPECT_STREQ(reader->GetAttribute("title").Text(), "two \"quoted\" words");
    EXPECT_STREQ(reader->GetAttribute("kind").Text(), "plain");

    ASSERT_TRUE(reader->ReadBookElement(name, className, elementId, attributes, text));
    EXPECT_STREQ(name.Text(), "p");
    // A single line feed stays inside the paragraph; the next element begins after a blank line.
    EXPECT_STREQ(text.Text(), "First line\nsecond line.");

    ASSERT_TRUE(reader->ReadBookElement(name, className, elementId, attributes, text));
    EXPECT_STREQ(name.Text(), "p");
    String8 points;
    EXPECT_TRUE(reader->GetPointAttributes(points));
    // Fields are joined by a tab in the order written. I5 is left out because no column is called
    // I, and the two language attributes are not points either.
    EXPECT_STREQ(points.Text(), "D4=A\tx=1");
    const LangString& titles = reader->GetAttributeLangString("title");
    EXPECT_STREQ(titles.Get(kLanguageGerman).Text(), "Titel");
    LangString languages;
    EXPECT_TRUE(reader->GetLanguageAttributes(languages));
    // A bare language code goes to GetLanguageAttributes, while title_de above is reached through
    // its base name "title".
    EXPECT_STREQ(languages.Get(kLanguageGerman).Text(), "Deutsch");

    EXPECT_FALSE(reader->ReadBookElement(name, className, elementId, attributes, text));
}

TEST(XMLReader, BookHeaderOfLanguagesAloneIsAParagraph) {
    // Both headers have only a suffix after "::", so there is no element name to read.
    auto reader = XMLReader::InitFromText("<?dudezo version=\"1\"?>\n::_de Deutsch\n\n::_odezo x\n");
    EXPECT_FALSE(reader->NextChild(""));
    ASSERT_TRUE(reader->IsBookMode());
    String8 name, className, elementId, attributes, text;
    ASSERT_TRUE(reader->ReadBookElement(name, className, elementId, attributes, text));
    EXPECT_STREQ(name.Text(), "p");
    EXPECT_TRUE(reader->GetLanguages().Contains(kLanguageGerman));
    ASSERT_TRUE(reader->ReadBookElement(name, className, elementId, attributes, text));
    EXPECT_STREQ(name.Text(), "p") << "an unknown suffix is dropped as well";
    EXPECT_FALSE(reader->ReadBookElement(name, className, elementId, attributes, text));
}

TEST(XMLReader, SmallBookHelpers) {
    struct Case {
        const char* field;
        bool expected;
    };
    // A field needs text on both sides of "=" and no blank in the name.
    const Case fields[] = {{"a=b", true}, {"=b", false}, {"a=", false}, {"a b=c", false}, {"ab", false}};
    for (const Case& c : fields) EXPECT_EQ(XMLReader::IsNameValueField(String8(c.field)), c.expected) << c.field;

    auto reader = XMLReader::InitFromText("<?dudezo ?>=  \"quoted value\" rest");
    // Leaves the reader directly after "?>", in front of the "=".
    EXPECT_FALSE(reader->NextChild(""));
    String8 value;
    // Takes the "=", any blanks after it and the quoted text, and returns the text without its
    // quotes.
    EXPECT_TRUE(reader->ReadQuotedValue(value));
    EXPECT_STREQ(value.Text(), "quoted value");
    // Moves to "rest", so that the next call fails for want of "=" and not because of the blank.
    reader->SkipBlanks();
    EXPECT_FALSE(reader->ReadQuotedValue(value));  // "rest" has no "="

    // Sets the attributes without reading any input. Escaped quotes do not end the value of b, and
    // the two blanks before c count as one gap.
    reader->SetAttributesFromText(String8("a=1 b=\"x \\\"y\\\"\"  c=2"));
    EXPECT_STREQ(reader->GetAttribute("b").Text(), "x \"y\"");
    EXPECT_STREQ(reader->GetAttribute("c").Text(), "2");
}
