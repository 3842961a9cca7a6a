// A book made from games, saved and read back: text from the games stays text, and a
// paragraph linked to no diagram stays unlinked, so every paragraph keeps its runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "book/book_paragraph_runs.h"
#include "book/paragraph_test_support.h"
#include "core/book/flow_book.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"

namespace {

using Book::FlowBook;
using Book::FlowPara;

class SavedGameBook : public RecordTest {
protected:
    std::unique_ptr<FlowBook> Convert(const std::string& sgf) {
        ListOf<Node> list;
        list.Append(ReadOne(sgf));
        return std::unique_ptr<FlowBook>(FlowBook::FromGames(list, kLanguageEnglish));
    }
    // The saved text, checked to read back with the same paragraph runs.
    std::string SaveAndReadBack(FlowBook& book) {
        String8 saved;
        EXPECT_TRUE(FlowBook::SourceTextOf(&book, saved));
        std::unique_ptr<FlowBook> again(FlowBook::ReadText(saved.Text()));
        EXPECT_NE(again, nullptr);
        if (again) book_runs_test::ExpectSameParagraphRuns(book, *again);
        return saved.Text();
    }
    ShippedTexts texts;
};

FlowPara* ParagraphStarting(Book::Flow* flow, const char* start) {
    if (auto* para = dynamic_cast<FlowPara*>(flow); para && para->source.StartsWith(start, true)) return para;
    for (int64_t value : flow->children)
        if (FlowPara* found = ParagraphStarting(Book::Flow::OfValue(value), start)) return found;
    return nullptr;
}

TEST_F(SavedGameBook, TagsInAGameCommentStayText) {
    auto book = Convert(
        "(;GM[1]FF[4]SZ[9];B[cc]C[See <a href=http://example.com>this link</a> and <img url=pic.png></img> "
        "here.];W[gg]C[A <b>bold</b> claim, 3 < 4, **really**.])");
    FlowPara* link = ParagraphStarting(book.get(), "See");
    FlowPara* bold = ParagraphStarting(book.get(), "A <b>");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(bold, nullptr);
    link->PrepareText(book->GetLanguages());
    bold->PrepareText(book->GetLanguages());
    EXPECT_STREQ(link->paragraph.Text().Text(),
                 "See <a href=http://example.com>this link</a> and <img url=pic.png></img> here.");
    EXPECT_EQ(paragraph_test::RunsText(link->paragraph), "");
    // The comment's own markup still counts.
    EXPECT_EQ(paragraph_test::RunsText(bold->paragraph), "B[28,34)");
    const std::string saved = SaveAndReadBack(*book);
    EXPECT_NE(saved.find("elements=0"), std::string::npos) << saved;
}

// A comment as its player wrote it, and the paragraph the book sets: a backslash or a
// "<br>" in it is no tab or line break, in the book made from the game and in the book
// read from its saved source.
struct OutsideTextCase {
    const char* name;
    const char* comment;
    const char* shown;  // text | runs
};

const OutsideTextCase kOutsideTexts[] = {
    {"backslash n", "Saved in C:\\new folder", "Saved in C:\\new folder | "},
    {"backslash n and a <", "Path C:\\new < here", "Path C:\\new < here | "},
    {"backslash n and a coordinate", "Line with D16 and \\n not a newline",
     "Line with A and \\n not a newline | P64[10,11)"},  // D16 is lettered on the figure
    {"backslash t", "Saved in C:\\temp\\games today", "Saved in C:\\temp\\games today | "},
    {"backslash at the end", "The folder is C:\\", "The folder is C:\\ | "},
    {"double backslash", "A share \\\\server\\new and \\\\n", "A share \\\\server\\new and \\\\n | "},
    {"backslash first", "\\x=1 is no attribute", "\\x=1 is no attribute | "},
    {"backslash and a blank first", "\\ nothing after it", "\\ nothing after it | "},
    {"tab codes", "Columns\\tone\\t\\ttwo", "Columns\\tone\\t\\ttwo | "},
    {"br tags", "One<br>line<br />only", "One<br>line<br />only | "},
};

// The comment as an SGF text value.
std::string SgfText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ']') out += '\\';
        out += c;
    }
    return out;
}

TEST_F(SavedGameBook, BackslashesInAGameCommentStayAsWritten) {
    for (const auto& c : kOutsideTexts) {
        SCOPED_TRACE(c.name);
        auto book = Convert("(;GM[1]FF[4]SZ[19];B[pd]C[" + SgfText(c.comment) + "])");
        EXPECT_EQ(book_runs_test::ParagraphRuns(*book), std::vector<std::string>{c.shown});
        String8 saved;
        ASSERT_TRUE(FlowBook::SourceTextOf(book.get(), saved));
        std::unique_ptr<FlowBook> again(FlowBook::ReadText(saved.Text()));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(book_runs_test::ParagraphRuns(*again), std::vector<std::string>{c.shown}) << saved.Text();
        // Saved again, the source is the same.
        String8 resaved;
        ASSERT_TRUE(FlowBook::SourceTextOf(again.get(), resaved));
        EXPECT_STREQ(resaved.Text(), saved.Text());
    }
}

TEST_F(SavedGameBook, TagsInABooksOwnTextStillMakeRuns) {
    auto book = std::unique_ptr<FlowBook>(FlowBook::ReadText(
        "::book(#b)\n\n::chapter(#c)\n\n::p\nSee <a href=c>this</a>.\n\n::p elements=0\nSee <a href=c>this</a>.\n"));
    ASSERT_NE(book, nullptr);
    std::vector<std::string> runs = book_runs_test::ParagraphRuns(*book);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], "See this. | L(c)[4,8)");
    EXPECT_EQ(runs[1], "See <a href=c>this</a>. | ");
    String8 saved;
    ASSERT_TRUE(FlowBook::SourceTextOf(book.get(), saved));
    const std::string text = saved.Text();
    EXPECT_EQ(text.find("elements"), text.rfind("elements")) << text;
    EXPECT_NE(text.find("::p elements=0"), std::string::npos) << text;
}

// A variation that begins with a commented node without a move, as in seigen-minoru's
// "After W [P14]...": the comment is linked to no diagram, so its coordinate stays as
// written, also when the saved book is read again (a reader would otherwise link it to
// the figure before it and print that figure's label instead).
TEST_F(SavedGameBook, UnlinkedParagraphStaysUnlinked) {
    // The figure before it, the first variation's, shows 1 on C5.
    auto book = Convert("(;GM[1]FF[4]SZ[9];B[cc];W[gg](;B[ce];W[ec])(;C[Not B [C5\\] but...];B[ee];W[ce]))");
    FlowPara* after = ParagraphStarting(book.get(), "Not");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->diagram, nullptr);
    after->PrepareText(book->GetLanguages());
    EXPECT_STREQ(after->paragraph.Text().Text(), "Not B [C5] but …");
    const std::string saved = SaveAndReadBack(*book);
    EXPECT_NE(saved.find("ref=none"), std::string::npos) << saved;
}

}  // namespace
