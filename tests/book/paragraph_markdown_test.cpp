// Paragraphs as Markdown: markers in the order of starts before ends, links and grey
// text for missing targets, line breaks, stone icon pictures, and escaping of text and
// targets that come from game files.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "book/paragraph_test_support.h"
#include "core/book/paragraph.h"

namespace {

using namespace Book;

// Paragraphs are built from a text and hand-made runs, exported, and compared with the exact
// Markdown expected. The icon pictures are then checked as strings, by fragments that tell one
// from another, and one colour variant is derived from the other. A last test starts from inline
// markup instead, so that the parser and the export are run one after the other. Style numbers
// decide what is written: 1 gives bold markers, 2 italic, 3 both, and 11 turns the character into
// a picture.
const char kBlackStoneSvg[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"12\" height=\"12\">"
    "<circle cx=\"6\" cy=\"6.5\" r=\"5.0\" fill=\"black\" stroke=\"black\" stroke-width=\"1\"/></svg>";

struct MarkdownCase {
    const char* name;
    std::string text;
    // Offsets count characters and the end is exclusive. The runs are handed to the paragraph
    // through AddRun, and the test does not delete them afterwards.
    std::vector<TextRun*> runs;
    // When true, a tilde is written on both sides of icon pictures and of the grey spans for
    // missing targets. Ordinary links and bold text get none.
    bool separator;
    std::string markdown;
};

// Where one run ends and another starts, the start marker comes first: bold over [0,1) and italic
// over [1,2) of "ab" give "**a_**b_". Style 3 inside a bold run adds just the italic marker,
// because bold is already open. Blanks at the edge of a run are moved outside, since Markdown does
// not accept "** bold **" as emphasis: the run [1,7) of "a bold b" includes both blanks, yet the
// markers enclose "bold" alone. Each call allocates new runs, so a list must not be handed to two
// paragraphs.
std::vector<MarkdownCase> MarkdownCases() {
    return {
        {"bold over the whole text", "bold", {new TextRunWithStyle(0, 4, 1, 1.0)}, false, "**bold**"},
        {"starts before ends", "ab", {new TextRunWithStyle(0, 1, 1, 1.0), new TextRunWithStyle(1, 2, 2, 1.0)}, false,
         "**a_**b_"},
        {"bold italic inside bold", "abc", {new TextRunWithStyle(0, 3, 1, 1.0), new TextRunWithStyle(1, 2, 3, 1.0)},
         false, "**a_b_c**"},
        {"bold italic alone", "ab", {new TextRunWithStyle(0, 2, 3, 1.0)}, false, "_**ab**_"},
        {"underline and captions write nothing", "ab", {new TextRunWithStyle(0, 2, 19, 1.0), new TextRunWithStyle(0, 1, 12, 1.0)},
         false, "ab"},
        {"black stone icon", "z", {new TextRunWithStyle(0, 1, 11, 1.0)}, true, std::string("~") + kBlackStoneSvg + "~"},
        {"icon without separator", "a z", {new TextRunWithStyle(2, 3, 11, 1.0)}, false, std::string("a ") + kBlackStoneSvg},
        {"lone cross leaves nothing", "a\u2715", {new TextRunWithStyle(1, 2, 11, 1.0)}, true, "a"},
        {"link inside the book", "see here", {new TextRunWithLink(4, 8, String8("r12"), true)}, false,
         "see [here](#r12)"},
        {"external link", "here", {new TextRunWithLink(0, 4, String8("http://example.org/a"), true)}, false,
         "[here](http://example.org/a)"},
        {"missing target", "here", {new TextRunWithLink(0, 4, String8("r99"), false)}, true,
         "~<span style=\"color:gray\">here</span>~"},
        {"icon right after a missing target", "abz",
         {new TextRunWithLink(0, 2, String8("r99"), false), new TextRunWithStyle(2, 3, 11, 1.0)}, true,
         std::string("~<span style=\"color:gray\">ab</span>~~") + kBlackStoneSvg + "~"},
        {"link next to a missing target", "abcd",
         {new TextRunWithLink(0, 2, String8("r1"), true), new TextRunWithLink(2, 4, String8("r2"), false)}, true,
         "[ab](#r1)~<span style=\"color:gray\">cd</span>~"},
        {"two links side by side", "abcd",
         {new TextRunWithLink(0, 2, String8("r1"), true), new TextRunWithLink(2, 4, String8("r2"), true)}, false,
         "[ab](#r1)[cd](#r2)"},
        {"link inside a link", "abcd",
         {new TextRunWithLink(0, 4, String8("r1"), true), new TextRunWithLink(1, 2, String8("r2"), true)}, false,
         "[a[b](#r2)cd](#r1)"},
        {"line separator", "a\u2028b\nc", {}, false, "a<br />b<br />c"},
        {"text cannot open a tag", "a<b>&c", {}, false, "a&lt;b&gt;&amp;c"},
        {"markdown markers in text", "2*3_x [y] `z` \\", {}, false, "2\\*3\\_x \\[y\\] \\`z\\` \\\\"},
        {"target cannot end the link", "x", {new TextRunWithLink(0, 1, String8("a b)<c>"), true)}, false,
         "[x](#a%20b%29%3Cc%3E)"},
        {"blanks go outside the markers", "a bold b", {new TextRunWithStyle(1, 7, 1, 1.0)}, false, "a **bold** b"},
        {"a blank run writes no markers", "a  b", {new TextRunWithStyle(1, 3, 2, 1.0)}, false, "a  b"},
        {"no list item", "- x", {}, false, "\\- x"},
        {"no heading", "# x", {}, false, "\\# x"},
        {"no ordered list", "12. x", {}, false, "12\\. x"},
        {"no code block", "    x", {}, false, "&#32;   x"},
        {"umlauts pass", "\u00FCber", {new TextRunWithStyle(0, 4, 2, 1.0)}, false, "_\u00FCber_"},
    };
}

TEST(ParagraphMarkdown, Cases) {
    for (const MarkdownCase& c : MarkdownCases()) {
        SCOPED_TRACE(c.name);
        Paragraph paragraph(String8(c.text.c_str()), {});
        for (TextRun* run : c.runs) paragraph.AddRun(run);
        // The old content must be gone afterwards: the export replaces the string, while
        // AppendIconSvg, as its use here shows, adds to the one it is given.
        String8 out("old");
        GetTextAsMarkdown(paragraph, out, c.separator);
        EXPECT_EQ(std::string(out.Text()), c.markdown);
    }
}

TEST(ParagraphMarkdown, EveryIconHasItsPicture) {
    // Each row holds the icon's code, the fill of its stone, and a piece of the SVG that
    // identifies the mark.
    const std::tuple<uint64_t, const char*, const char*> icons[] = {
        {'|', "white", "<polygon stroke=\"black\" stroke-width=\"1\" fill=\"none\" points=\"6,2 2,9 10,9\"/>"},
        {'\\', "black", "<polygon stroke=\"white\" stroke-width=\"1\" fill=\"none\" points=\"6,2 2,9 10,9\"/>"},
        {'?', "white", "points=\"3,3.5 3,9.5 9,9.5 9,3.5\""},
        {'/', "black", "<polygon stroke=\"white\""},
        {0x105, "white", "<line x1=\"3\" y1=\"3.5\" x2=\"9\" y2=\"9.5\" stroke=\"black\" stroke-width=\"1\"/>"},
        {0x106, "black", "<line x1=\"3\" y1=\"9.5\" x2=\"9\" y2=\"3.5\" stroke=\"white\" stroke-width=\"1\"/>"},
        {0x107, "black", "points=\"6,3.5 3,6.5 6,9.5 9,6.5\""},
        {0x108, "white", "<polygon stroke=\"black\" stroke-width=\"1\" fill=\"none\" points=\"6,3.5"},
        {'Z', "white", "</circle>"},
        {'z', "black", "</circle>"},
    };
    for (const auto& [code, fill, mark] : icons) {
        SCOPED_TRACE(code);
        String8 svg;
        ASSERT_TRUE(AppendIconSvg(code, svg));
        const std::string text = svg.Text();
        // The stone's circle has its fill directly followed by the stroke, whereas the marks put
        // the stroke first. Searching for both attributes together therefore finds the stone's
        // colour and not that of a mark.
        EXPECT_NE(text.find(std::string("fill=\"") + fill + "\" stroke=\"black\""), std::string::npos);
        // Plain stones are recognised by what is absent: neither a polygon nor a line may appear.
        if (code == 'Z' || code == 'z') {
            EXPECT_EQ(text.find("<polygon"), std::string::npos);
            EXPECT_EQ(text.find("<line"), std::string::npos);
        } else {
            EXPECT_NE(text.find(mark), std::string::npos);
        }
        EXPECT_EQ(text.substr(text.size() - 6), "</svg>");
    }
    String8 none;
    // A character that is no icon is refused, and the string stays untouched.
    EXPECT_FALSE(AppendIconSvg('a', none));
    EXPECT_TRUE(none.IsEmpty());
}

TEST(ParagraphMarkdown, WhiteStoneIsTheBlackOneRecoloured) {
    String8 black, white;
    AppendIconSvg('z', black);
    AppendIconSvg('Z', white);
    std::string expected = black.Text();
    // Both attribute texts are 12 characters long, quotes included. If the two pictures differed
    // in anything but this fill, the comparison would fail.
    expected.replace(expected.find("fill=\"black\""), 12, "fill=\"white\"");
    EXPECT_EQ(std::string(white.Text()), expected);
}

TEST(ParagraphMarkdown, ParsedMarkupExports) {
    Paragraph paragraph(String8("A **bold** move at ^Tw, then __play__ elsewhere"));
    // With null for both arguments there is no board to look coordinates up on, and error messages
    // are not collected.
    paragraph.ParseMarkup(nullptr, nullptr);
    String8 out;
    GetTextAsMarkdown(paragraph, out, true);
    const std::string text = out.Text();
    // The 23 characters end just inside the svg tag, which shows the tilde directly before the
    // picture without repeating the whole picture here.
    EXPECT_EQ(text.substr(0, 23), "A **bold** move at ~<sv");
    EXPECT_NE(text.find("</svg>~, then _play_ elsewhere"), std::string::npos);
}

}  // namespace
