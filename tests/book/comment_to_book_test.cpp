// Comment conventions into book elements: move ranges, headings, pictures, captions,
// values lines, text references, bold labels and letters for the points a line names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/book/comment_to_book.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_para.h"
#include "core/book/text_run.h"
#include "core/settings/language_ids.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"

namespace {

using Book::FlowBook;

class CommentToBookTest : public RecordTest {
protected:
    // GoogleTest builds a new fixture object for every test, so this member is constructed and
    // destroyed around each one.
    ShippedTexts texts;
};

// Each element of the book's chapter: its type and source text.
std::vector<std::string> CommentElements(FlowBook& book) {
    // A book without chapters gives an empty list, since LastChapter is not asked for then.
    std::vector<std::string> out;
    if (book.ChildCount() == 0) return out;
    for (int64_t value : book.LastChapter()->children) {
        Book::Flow* flow = Book::Flow::OfValue(value);
        std::string line = std::to_string(flow->element.type);
        // The separator shows the page break: a blank for an ordinary paragraph, "|" for one that
        // starts a page. An element that is not a paragraph gives its type number alone, as the
        // game data and the diagram do in the tests below.
        if (auto* para = dynamic_cast<Book::FlowPara*>(flow)) line += (para->pageBreak ? "|" : " ") + std::string(para->source.Text());
        out.push_back(line);
    }
    return out;
}

std::string P(const char* text) { return std::to_string(Book::kElementP) + " " + text; }
// Relies on the heading types being consecutive, with level counted from 1: H(3, "T") stands for
// kElementH1 + 2.
std::string H(int level, const char* text) { return std::to_string(Book::kElementH1 + level - 1) + " " + text; }

TEST_F(CommentToBookTest, LinesWithoutDiagram) {
    struct Case {
        const char* comment;
        std::vector<std::string> elements;
    };
    // Near misses sit beside the forms that are recognised. A range needs its dash, so "12 20 x"
    // stays whole; six hashes, a lone hash or a hash without a blank after it leave plain text;
    // and a .gif is no picture line. Without a diagram, the picture, caption and values lines add
    // no element. A label turns bold at its first use alone: the second "Black:" stays plain.
    const Case cases[] = {
        {"12-20. Black wins", {P("Black wins")}},
        {"12 - 20: x", {P("x")}},
        {"12 \xE2\x80\x93 20 x", {P("x")}},
        {"12 20 x", {P("12 20 x")}},
        {"### T", {H(3, "T")}},
        {"###### T", {P("###### T")}},
        {"#", {P("#")}},
        {"#x T", {P("#x T")}},
        {"(x.png)", {}},
        {"(x.jpg \"A title\")", {}},
        {"(x.gif)", {P("(x.gif)")}},
        {"\"caption\"", {}},
        {"|A=1|", {}},
        {"  \n\t\nline\n", {P("line")}},
        {"Black: Kim, White: Lee. Black: again", {P("**Black:** Kim, **White:** Lee. Black: again")}},
        {"Date: 1950", {P("**Date:** 1950")}},
        {"\xE2\x88\x86 marks", {P("^T marks")}},
        {"^307 and ^360", {P("^ moves and ^")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        FlowBook book;
        book.AddChapter();
        bool pageBreak = false;
        Book::AddCommentToBook(String8(c.comment), &book, nullptr, pageBreak);
        EXPECT_EQ(CommentElements(book), c.elements);
        EXPECT_FALSE(pageBreak);
    }
}

TEST_F(CommentToBookTest, LinesWithDiagram) {
    // The moves pd and dp are Q16 and D4 in the coordinates the comment uses.
    Node* root = ReadOne("(;SZ[19];B[pd];W[dp])");
    FlowBook book;
    Book::FlowGoData* game = book.AddGameGoData(root);
    Book::FlowDiagram* d = book.AddRangeDiagram(game, root->FirstSon(), 1, 2, nullptr);
    // The figure flag and the German caption are set so that the checks below can see them go: the
    // comment must clear the one and replace the other.
    d->isFigure = true;
    d->goDiagram.caption.Add(kLanguageGerman, String8("Bild"));
    d->goDiagram.AddLabel('A', Point(3 * 20 + 16));  // Q16
    d->goDiagram.viewRect.InitFromSides(1, 16, 1, 19);
    bool pageBreak = false;
    Book::AddCommentToBook(String8("Para one\n### Head\n\"Figure 1\"\nQ16, D4, C3 and R3 matter\n|A=1|\nAfter"), &book,
                           d, pageBreak);
    // The caption is English only.
    EXPECT_EQ(d->goDiagram.caption.Count(), 1);
    EXPECT_STREQ(d->goDiagram.caption.Get(kLanguageEnglish).Text(), "Figure 1");
    // Q16 already had A, D4 shows the diagram's move 2 and R3 lies outside the shown
    // part: only C3 gets a letter.
    EXPECT_STREQ(d->goDiagram.labels.Text(), "A=Q16\tB=C3");
    EXPECT_TRUE(d->isProblem);
    EXPECT_FALSE(d->isFigure);
    EXPECT_FALSE(d->goDiagram.valuesText.IsEmpty());
    // After the first paragraph the heading goes to the end; the line after the values
    // starts the new page.
    std::vector<std::string> got = CommentElements(book);
    // The game data and the diagram take the first two places, so the comment's own elements start
    // at index 2. Its six lines give four of them, because the caption line and the values line go
    // into the diagram.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[2], P("Para one"));
    EXPECT_EQ(got[3], H(3, "Head"));
    EXPECT_EQ(got[4], P("Q16, D4, C3 and R3 matter"));
    EXPECT_EQ(got[5], std::to_string(Book::kElementP) + "|After");
    // The break that the values line asked for was used up by "After", so none is left for the
    // caller.
    EXPECT_FALSE(pageBreak);
    auto* para = dynamic_cast<Book::FlowPara*>(book.LastChapter()->ChildAt(4));
    EXPECT_EQ(para->diagram, d);
}

TEST_F(CommentToBookTest, HeadingBeforeAnyParagraphGoesBeforeTheDiagram) {
    Node* root = ReadOne("(;SZ[19];B[pd])");
    FlowBook book;
    Book::FlowGoData* game = book.AddGameGoData(root);
    Book::FlowDiagram* d = book.AddRangeDiagram(game, root->FirstSon(), 1, 1, nullptr);
    // Starts as a pending page break. The heading has to take it over and clear it, so that the
    // break comes before the heading and not between it and the diagram. The game data keeps index
    // 0, the heading gets 1 and the diagram moves to 2.
    bool pageBreak = true;
    Book::AddCommentToBook(String8("## Opening"), &book, d, pageBreak);
    auto* heading = dynamic_cast<Book::FlowPara*>(book.LastChapter()->ChildAt(1));
    ASSERT_NE(heading, nullptr);
    EXPECT_STREQ(heading->source.Text(), "Opening");
    EXPECT_TRUE(heading->pageBreak);
    EXPECT_FALSE(pageBreak);
    EXPECT_EQ(book.LastChapter()->ChildAt(2), d);
}

// Comments come from files: markup of elements stays text.
TEST_F(CommentToBookTest, ElementMarkupInCommentsStaysText) {
    FlowBook book;
    book.AddChapter();
    bool pageBreak = false;
    Book::AddCommentToBook(String8("see <img url=/etc/passwd> and <a href=kovaldi://quit>here</a>"), &book, nullptr,
                           pageBreak);
    auto* para = dynamic_cast<Book::FlowPara*>(book.LastChapter()->ChildAt(0));
    ASSERT_NE(para, nullptr);
    EXPECT_NE(std::string(para->paragraph.Text().Text()).find("<img"), std::string::npos);
    // Finding "<img" in the text is not enough: the runs must hold neither an image nor a link.
    for (Book::TextRun* run : para->paragraph.Runs()) {
        EXPECT_EQ(dynamic_cast<Book::TextRunWithImage*>(run), nullptr);
        EXPECT_EQ(dynamic_cast<Book::TextRunWithLink*>(run), nullptr);
    }
}

// A reference reads at most five digits: a longer number neither overflows nor vanishes.
TEST_F(CommentToBookTest, LongTextReferenceKeepsTheRestOfTheNumber) {
    // The first reference becomes "^ moves". The second takes 12345 from its 20 digits, so the
    // other 15 must still end the text. What 12345 itself turns into is left open.
    String8 text("^307^12345678901234567890");
    Book::ExpandTextReferences(text);
    std::string got = text.Text();
    EXPECT_EQ(got.rfind("^ moves", 0), 0u) << got;
    EXPECT_EQ(got.substr(got.size() - 15), "678901234567890") << got;
}

TEST_F(CommentToBookTest, MoveRangeReader) {
    struct Case {
        const char* line;
        bool ok;
        int first, last, pos;
    };
    // pos is the byte offset just after the range with its punctuation and blanks. In "12-20. x"
    // the range takes 5 bytes and ". " two more, which gives 7. In the third case the blank, the
    // 5, a dash of three bytes and the 9 make 6. Its literal is split so that the 9 is not read as
    // part of the hex escape before it.
    const Case cases[] = {
        {"12-20. x", true, 12, 20, 7},   {"12 - 20: x", true, 12, 20, 9}, {" 5\xE2\x80\x93" "9", true, 5, 9, 6},
        {"12 20 x", false, 0, 0, 0},     {"x 12-20", false, 0, 0, 0},    {"51-100", true, 51, 100, 6},
        {"12-", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        int first = 0, last = 0, pos = 0;
        EXPECT_EQ(Book::ParseMoveRange(String8(c.line), first, last, pos), c.ok);
        // For a line without a range, what the outputs hold is not checked.
        if (!c.ok) continue;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(pos, c.pos);
    }
}

}  // namespace

TEST_F(CommentToBookTest, LettersRunOutWithoutRepeating) {
    Node* root = ReadOne("(;SZ[19];B[pd])");
    FlowBook book;
    Book::FlowGoData* game = book.AddGameGoData(root);
    Book::FlowDiagram* d = book.AddRangeDiagram(game, root->FirstSon(), 1, 1, nullptr);
    // 30 points on rows 1 and 2: A to Z go to the first 26, the rest get none.
    std::string line;
    for (int row = 1; row <= 2; ++row)
        for (int column = 0; column < 15; ++column) line += std::string(1, "ABCDEFGHJKLMNOP"[column]) + std::to_string(row) + " ";
    bool pageBreak = false;
    Book::AddCommentToBook(String8(line.c_str()), &book, d, pageBreak);
    std::map<std::string, int> letters;
    std::string labels = d->goDiagram.labels.Text();
    // Labels are separated by tabs, as in "A=Q16\tB=C3", and the part before "=" is the letter.
    // The last entry has no tab after it, so the end of the string closes it.
    for (size_t start = 0; start < labels.size();) {
        size_t end = labels.find('\t', start);
        if (end == std::string::npos) end = labels.size();
        ++letters[labels.substr(start, labels.find('=', start) - start)];
        start = end + 1;
    }
    // Together with the count of 1 for each letter, this means that exactly 26 of the 30 points
    // are labelled.
    EXPECT_EQ(letters.size(), 26u);
    for (const auto& [letter, count] : letters) EXPECT_EQ(count, 1) << letter;
}
