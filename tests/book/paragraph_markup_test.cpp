// The inline markup of paragraphs: markers, stone icons, board coordinates and elements,
// with the messages of faulty markup, and markup written back and read again.
#include <gtest/gtest.h>

#include <string>

#include "book/go_diagram_fixture.h"
#include "book/paragraph_test_support.h"
#include "core/book/paragraph.h"
#include "core/settings/language.h"

namespace {

using namespace Book;
using paragraph_test::RunsText;
using paragraph_test::Utf8;

struct MarkupCase {
    const char* name;
    std::string source;
    std::string text;
    const char* runs;
    const char* errors;
};

// Bold and italic combine by splitting, so the cd inside "**ab __cd__ ef**" becomes its own BI run
// between two B runs. Underline is laid over as a separate run and leaves the bold run whole. A
// marker that is never closed still disappears from the text, but it produces no run, just a
// message.
const MarkupCase kMarkers[] = {
    {"bold word", "a **w** b", "a w b", "B[2,3)", ""},
    {"three stars are no marker", "a ***w*** b", "a ***w*** b", "", ""},
    {"lone three stars", "***", "***", "", ""},
    {"italic inside bold", "**ab __cd__ ef**", "ab cd ef", "B[0,3) BI[3,5) B[5,8)", ""},
    {"underline inside bold keeps the bold start", "**ab==cd==ef**", "abcdef", "B[0,6) U[2,4)", ""},
    {"underline inside italic keeps the italic start", "__ab==cd==ef__", "abcdef", "I[0,6) U[2,4)", ""},
    {"bold inside underline", "==ab**cd**ef==", "abcdef", "U[0,6) B[2,4)", ""},
    {"italic then bold", "__a__**b**", "ab", "I[0,1) B[1,2)", ""},
    {"empty bold", "a****b", "a****b", "", ""},
    {"bold left open", "**ab", "ab", "", "bold not terminated properly"},
    {"italic left open", "x __ab", "x ab", "", "italic not terminated properly"},
    {"underline left open", "==ab", "ab", "", "underline not terminated properly"},
    {"bold reported before an open element", "**a<b>c", "ac", "", "bold not terminated properly\n<> element not terminated properly"},
};

const MarkupCase kIcons[] = {
    {"escape triangle white", "^Tw", "|", "S11[0,1)", ""},
    {"marker triangle white", "\u25B3w", "|", "S11[0,1)", ""},
    {"escape triangle black", "x ^Tb y", "x \\ y", "S11[2,3)", ""},
    {"escape square", "^Sw^Sb", "?/", "S11[0,1) S11[1,2)", ""},
    {"escape stone", "^Ow ^Ob", "Z z", "S11[0,1) S11[2,3)", ""},
    {"escape cross", "^Xw^Xb", Utf8(0x105) + Utf8(0x106), "S11[0,1) S11[1,2)", ""},
    {"escape diamond", "^Dw^Db", Utf8(0x108) + Utf8(0x107), "S11[0,1) S11[1,2)", ""},
    {"marker square and diamond", "\u25FBb \u25C7w", "/ " + Utf8(0x108), "S11[0,1) S11[2,3)", ""},
    {"marker cross", "\u2715b", Utf8(0x106), "S11[0,1)", ""},
    {"escape without colour", "^T ^S ^O ^X ^D", "\u25B3 \u25A1 \u25CB \u2715 \u25C7", "", ""},
    {"other letter stays", "^Q", "^Q", "", ""},
    {"lone cross", "a \u2715 b", "a \u2715 b", "S11[2,3)", ""},
    {"white square and circle symbols stay", "\u25A1w \u25CBb", "\u25A1w \u25CBb", "", ""},
};

// The part before the bar is the element's name, the part after it the attributes with their
// leading blank. Elements do not nest: the inner tag of "<a>x<b>y</a>" stays as text and counts
// towards the range [0,5). A closing tag with the wrong name still ends the element, though it is
// reported.
const MarkupCase kElements[] = {
    {"link element", "<a href=x>here</a>", "here", "E(a| href=x)[0,4)", ""},
    {"empty element", "x<dia ref=d1></dia>y", "xy", "E(dia| ref=d1)[1,1)", ""},
    {"names differ", "<a>x</b> y", "x y", "E(a|)[0,1)", "open/close tags don't match: a/b"},
    {"line break tag stays", "a<br>b", "a<br>b", "", ""},
    {"nested", "<a>x<b>y</a>", "x<b>y", "E(a|)[0,5)", "nested <> elements not allowed yet"},
    {"closing without opening", "x</a> y", "x</a> y", "", "closing </> element without opening element"},
    {"closing messed up", "<a>x</a", "x</a", "E(a|)[0,1)", "closing </> element messed up"},
    {"never closed", "<a>x", "x", "", "<> element not terminated properly"},
    {"tag without end", "x<a href", "x", "", "<> element not terminated properly"},
    {"less than before a digit", "1<2", "1<2", "", ""},
};

// A null diagram switches the replacement of coordinates off. Each case gets its own paragraph and
// error string, so messages cannot carry over into the next.
void CheckCases(const MarkupCase* cases, size_t count, GoDiagram* diagram) {
    for (size_t k = 0; k < count; ++k) {
        const MarkupCase& c = cases[k];
        SCOPED_TRACE(c.name);
        Paragraph paragraph(String8(c.source.c_str()));
        String8 errors;
        paragraph.ParseMarkup(diagram, &errors);
        EXPECT_EQ(std::string(paragraph.Text().Text()), c.text);
        EXPECT_EQ(RunsText(paragraph), c.runs);
        EXPECT_STREQ(errors.Text(), c.errors);
    }
}

TEST(ParagraphMarkup, Markers) { CheckCases(kMarkers, std::size(kMarkers), nullptr); }

TEST(ParagraphMarkup, StoneIcons) { CheckCases(kIcons, std::size(kIcons), nullptr); }

TEST(ParagraphMarkup, Elements) { CheckCases(kElements, std::size(kElements), nullptr); }

TEST(ParagraphMarkup, BoardCoordinates) {
    GoDiagram diagram;
    // The label is what makes D4 replaceable: the coordinate gives way to the letter at that
    // point, and a point run keeps the position.
    diagram.AddLabel('a', 304);
    ASSERT_EQ(diagram_test::Pt("D4"), 304);
    // Replacing "D4" by "a" shortens the text by one, and a bold run around it must shrink too,
    // from two characters to one. A point on the board without a letter leaves the text as it is
    // and adds a message.
    const MarkupCase cases[] = {
        {"coordinate", "see D4.", "see a.", "P304[4,5)", ""},
        {"lower case", "(d4)", "(a)", "P304[1,2)", ""},
        {"letter before", "xD4", "xD4", "", ""},
        {"letter after", "D4x", "D4x", "", ""},
        {"two-digit rows begin with 1", "T20", "T20", "", ""},
        {"no column i", "i5", "i5", "", ""},
        {"label empty", "Q16", "Q16", "", "coordinate in text without letter on board"},
        {"inside bold", "**D4**", "a", "P304[0,1) B[0,1)", ""},
    };
    CheckCases(cases, std::size(cases), &diagram);
    Paragraph plain(String8("D4"));
    plain.ParseMarkup(nullptr, nullptr);
    EXPECT_STREQ(plain.Text().Text(), "D4");
}

TEST(ParagraphMarkup, CoordinateOutOfRangeStaysSilently) {
    GoDiagram diagram;
    // Column letters skip I, so K is the tenth column and lies beyond a board of nine.
    diagram.boardSize = 9;
    const MarkupCase cases[] = {
        {"column beyond the board", "K5", "K5", "", ""},
        {"row beyond the board", "C12", "C12", "", ""},
    };
    CheckCases(cases, std::size(cases), &diagram);
}

TEST(ParagraphMarkup, WithoutErrorTextNothingIsCollected) {
    Paragraph paragraph(String8("**open <a>x"));
    paragraph.ParseMarkup(nullptr, nullptr);
    EXPECT_STREQ(paragraph.Text().Text(), "open x");
    // Neither the open bold nor the open element leaves a run behind, although their markers are
    // gone from the text.
    EXPECT_TRUE(paragraph.Runs().empty());
}

TEST(ParagraphMarkup, MessagesFollowEarlierErrorText) {
    Paragraph paragraph(String8("**x"));
    String8 errors("earlier");
    paragraph.ParseMarkup(nullptr, &errors);
    // New messages are appended after a line break, so one string can collect the errors of
    // several paragraphs.
    EXPECT_STREQ(errors.Text(), "earlier\nbold not terminated properly");
}

TEST(ParagraphMarkup, RunsFromBeforeFollowTheText) {
    // A paragraph link over the whole source and a picture at its start, as the paragraph
    // element sets them before reading the markup.
    Paragraph paragraph(String8("**ab** ^Tw <a href=x>cd</a>"));
    // The source has 27 characters and the parsed text "ab | cd" has 7, so the link's end must
    // move from 27 to 7.
    paragraph.AddRun(new TextRunWithLink(0, 27, String8("r1"), true));
    // An empty run at the start stays at 0, even though the two stars right there are removed.
    paragraph.AddRun(new TextRunWithImage(0, 0, Image(String8("tabmenu-hint.png"))));
    // By offset 21 the markup has lost 16 characters, which moves this run to [5,7).
    paragraph.AddRun(new TextRunWithPoint(21, 23, 5));  // over "cd"
    paragraph.ParseMarkup(nullptr, nullptr);
    EXPECT_STREQ(paragraph.Text().Text(), "ab | cd");
    EXPECT_EQ(RunsText(paragraph), "L(r1)[0,7) B[0,2) Img[0,0) S11[3,4) P5[5,7) E(a| href=x)[5,7)");
}

TEST(ParagraphMarkup, WrittenBackReadsToTheSameRuns) {
    const char* const sources[] = {
        "a **w** b", "**ab __cd__ ef**", "__it__ and **bo**", "**a**__b__", "x __**both**__ y", "**ab** cd",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        // Braces are needed: with parentheses, this line would declare a function taking a
        // parameter called source.
        Paragraph first(String8{source});
        first.ParseMarkup(nullptr, nullptr);
        String8 markup;
        first.WriteMarkup(markup);
        Paragraph second(markup);
        second.ParseMarkup(nullptr, nullptr);
        // Text and runs are compared rather than the markup itself, so the writer is free to nest
        // its markers differently from the source.
        EXPECT_STREQ(second.Text().Text(), first.Text().Text());
        EXPECT_EQ(RunsText(second), RunsText(first));
    }
}

TEST(ParagraphMarkup, WriteMarkupClosesRunsWhereTheyEnd) {
    // More nested runs than a fixed stack of ten holds, and a bold run that ends early.
    Paragraph paragraph(String8("abcdefghijklmnopqrstuvwxyz0123"));
    paragraph.AddRun(new TextRunWithStyle(0, 2, 1, 1.0));
    // The point runs nest from [2,28) down to [13,17) and write no markup of their own. The italic
    // run added next lies inside all twelve, and its markers must still land exactly around "op".
    for (int k = 0; k < 12; ++k) paragraph.AddRun(new TextRunWithPoint(2 + k, 28 - k, k));
    paragraph.AddRun(new TextRunWithStyle(14, 16, 2, 1.0));
    String8 markup;
    paragraph.WriteMarkup(markup);
    EXPECT_STREQ(markup.Text(), "**ab**cdefghijklmn__op__qrstuvwxyz0123");
}

TEST(ParagraphMarkup, LongTextsStayLinear) {
    // A megabyte of markers and tags: each is read once.
    std::string source;
    while (source.size() < 1000000) source += "**a** __b__ ==c== ^Tw <a x>d</a> <br <b ";
    Paragraph paragraph(String8(source.c_str()));
    String8 errors;
    paragraph.ParseMarkup(nullptr, &errors);
    paragraph.SetTypographicPunctuation(kLanguageEnglish);
    // The bound asks for fewer than one run per repetition; it shows that the input was really
    // parsed, not how many runs are correct.
    EXPECT_GT(paragraph.Runs().size(), 20000u);
}

}  // namespace
