// Sections: laying out on demand, formats, the background protocol, pages of positions
// and content changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "book/book_layout_test_support.h"
#include "core/book/flow_para.h"
#include "core/book/lumbook_section.h"

namespace {

using namespace book_layout_test;
using Book::LumbookFormat;
using Book::LumbookSection;

// Five elements become five blocks, but only the three paragraphs count as positions.
const char* const kSectionSource =
    "::book(#b)\n\n::chapter(#c)\n\nOne word word word\n\nTwo word word word\n\nThree word word\n";

// Keeps a book together with a section made from its blocks. b is declared before section because
// the section is built from b's layout and block list; it is also destroyed after it.
struct SectionOfBook {
    explicit SectionOfBook(const std::string& source) : b(source), section(b.layout.get(), b.layout->blocks, String8("Title")) {}
    LaidOutBook b;
    LumbookSection section;
};

// State 1 means that a layout is needed and 0 that the pages are up to date. Relayout returns
// whether it laid anything out, so false stands both for a format that cannot be used and for one
// that is already current.
TEST(LumbookSectionTest, LaysOutOnlyForAUsableNewFormat) {
    SectionOfBook s(kSectionSource);
    EXPECT_EQ(s.section.State(), 1);
    EXPECT_EQ(s.section.blockCount, 5);
    EXPECT_EQ(s.section.CountPositions(), 3);
    LumbookFormat f = Format(2, 20);
    LumbookFormat noWidth = f;
    noWidth.pageWidth = 0;
    EXPECT_FALSE(s.section.Relayout(noWidth));
    // The refused format leaves no pages behind, and the header falls back on the section's title
    // even though there is no page 0.
    EXPECT_EQ(s.section.pageCount, 0);
    String8 header;
    s.section.GetPageHeader(0, header);
    EXPECT_STREQ(header.Text(), "Title");
    EXPECT_TRUE(s.section.Relayout(f));
    EXPECT_EQ(s.section.State(), 0);
    EXPECT_EQ(s.section.pageCount, 1);
    EXPECT_FALSE(s.section.Relayout(f));
    // Setting the current format again, even twice, must not discard the pages. Otherwise a caller
    // that sets it before drawing would cause a new layout each time.
    s.section.SetFormat(f);
    s.section.SetFormat(f);
    EXPECT_EQ(s.section.State(), 0);
    LumbookFormat bigger = Format(2, 24);
    s.section.SetFormat(bigger);
    EXPECT_EQ(s.section.State(), 1);
    EXPECT_TRUE(s.section.Relayout(bigger));
    EXPECT_TRUE(s.section.IsCurrentFor(bigger));
}

// A back end that changes the section's format while the section is laid out in the
// background, as another thread would.
class FormatChangingLayout : public FixedMetricsBookLayout {
public:
    using FixedMetricsBookLayout::FixedMetricsBookLayout;
    void BeginLayout() override {
        FixedMetricsBookLayout::BeginLayout();
        // Runs inside RunBackground on the same thread, so SetFormat has to be callable while the
        // section is being laid out. With section null the class behaves like its base, which lets
        // one object serve the undisturbed run as well.
        if (section) section->SetFormat(next);
    }
    LumbookSection* section = nullptr;
    LumbookFormat next;
};

// The protocol is SetFormat, RequestBackground, RunBackground, then SwapInBackground. The finished
// pages wait in backgroundPages, with state 5, until the swap moves them into pages. The swap is a
// separate step so that the visible pages do not change while the background run works.
TEST(LumbookSectionTest, BackgroundResultsAreSwappedInUnlessTheFormatChangedMeanwhile) {
    std::unique_ptr<Book::FlowBook> book(Book::FlowBook::ReadText(kSectionSource));
    FormatChangingLayout layout(book.get(), false, true, false, English());
    LumbookSection section(&layout, layout.blocks, String8());
    const LumbookFormat three = Format(3, 20), four = Format(4, 20);

    section.SetFormat(three);
    section.RequestBackground();
    section.RunBackground();
    EXPECT_EQ(section.State(), 5);
    EXPECT_TRUE(section.SwapInBackground());
    EXPECT_TRUE(section.IsCurrentFor(three));
    EXPECT_FALSE(section.pages.empty());

    section.SetFormat(four);
    // Can be set only now, since the section is constructed with a pointer to the layout.
    layout.section = &section;
    layout.next = Format(5, 20);
    section.RequestBackground();
    section.RunBackground();  // the format changes from 4 to 5 columns while it runs
    // The run began for four columns and ended with five wanted. Its result is dropped and the
    // state returns to 1, so nothing outdated can be swapped in.
    EXPECT_EQ(section.State(), 1);
    EXPECT_FALSE(section.SwapInBackground());
    EXPECT_TRUE(section.backgroundPages.empty());
    layout.section = nullptr;
    EXPECT_TRUE(section.Relayout(layout.next));
    EXPECT_TRUE(section.IsCurrentFor(layout.next));
}

TEST(LumbookSectionTest, PageOfAnOffsetInTheSecondPartOfAParagraph) {
    // "First word" is position 0 and the long paragraph position 1. Its 201 words take about 19
    // lines, more than one page holds, so it is split once.
    SectionOfBook s("::book(#b)\n\n::chapter(#c)\n\nFirst word\n\nLong " + Words(200) + "\n");
    LumbookFormat f = Format(1, 20);  // 56 code points a line, 14 lines a page
    ASSERT_TRUE(s.section.Relayout(f));
    ASSERT_EQ(s.section.pageCount, 2);
    auto frames = FramesOf(f, s.section.pages, s.b.TextBlock("Long"));
    ASSERT_EQ(frames.size(), 2u);
    // The start of the second frame is taken from the layout and not written as a number, so the
    // test does not depend on where exactly the line breaks fall.
    int split = static_cast<Book::BookFrameText*>(frames[1].frame)->start;
    const struct {
        int index, offset, page;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {1, split - 1, 0}, {1, split, 1}, {1, 999, 1}, {2, 0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(s.section.PageOfPosition(c.index, c.offset), c.page) << c.index << "," << c.offset;
    int offset = 0;
    // The way back: page 1 begins inside paragraph 1, and the offset tells how far in.
    EXPECT_EQ(s.section.GetFirstIndexOfPage(1, offset), 1);
    EXPECT_EQ(offset, split);
}

TEST(LumbookSectionTest, AnEmptyParagraphIsOnThePageOfItsFrame) {
    // Filler, an empty paragraph, then a paragraph that starts the next page.
    Book::FlowPara filler, empty, next;
    filler.SetText(String8("Filler word word"));
    empty.SetText(String8());
    next.SetText(String8("Next word word"));
    // Declared after the paragraphs they refer to, so they are destroyed first. The list holds
    // just their addresses and must not be used longer than this array.
    Book::BookBlockText blocks[3];
    Book::FlowPara* paras[3] = {&filler, &empty, &next};
    List list;
    for (int i = 0; i < 3; ++i) {
        blocks[i].SetElement(paras[i]);
        list.Append(reinterpret_cast<int64_t>(&blocks[i]));
    }
    // With one column a page, a column break is a page break too.
    blocks[2].columnBreak = true;
    FixedMetricsBookLayout layout(nullptr, false, false, false, English());
    LumbookSection section(&layout, list, String8());
    ASSERT_TRUE(section.Relayout(Format(1, 20)));
    ASSERT_EQ(section.pageCount, 2);
    // An empty paragraph covers no offsets, so a search for a frame whose text contains offset 0
    // would pass it by and end on page 1, where the next paragraph starts.
    EXPECT_EQ(section.PageOfPosition(1, 0), 0);
    EXPECT_EQ(section.PageOfPosition(2, 0), 1);
}

TEST(LumbookSectionTest, HeadingsAndNotesOfPages) {
    const std::string source = "::book(#b)\n\n::chapter(#c)\n\n::h3\nFirst part\n\nText one\n\n::h3\nSecond part\n\nText two\n";
    std::unique_ptr<Book::FlowBook> book(Book::FlowBook::ReadText(source.c_str()));
    // A note on "Text two", as attaching a notes book leaves it.
    Book::Flow* chapter = book->ChildAt(0);
    auto* note = new Book::FlowPara();
    // The chapter's children are heading, text, heading, text, so child 3 is "Text two". The note
    // has to be in the tree before the layout is created, because the blocks are built from the
    // book at that point.
    chapter->ChildAt(3)->AddChild(note);
    note->SetText(String8("A note"));
    note->SetNote(true);
    FixedMetricsBookLayout layout(book.get(), false, true, false, English());
    ASSERT_EQ(layout.SectionCount(), 1);
    LumbookSection& section = *layout.SectionAt(0);
    ASSERT_TRUE(section.Relayout(Format(1, 20)));
    // The second h3 starts a new column, here a page; the note's icon (400 × 300 in the
    // tests' back end) needs a page of its own.
    ASSERT_EQ(section.pageCount, 3);
    String8 text;
    section.GetHeadingText(0, text);
    EXPECT_STREQ(text.Text(), "First part");
    section.GetHeadingText(1, text);
    EXPECT_STREQ(text.Text(), "Second part");
    // The section counts its pages from 0, and page 1 holds "Text two" without the note's icon.
    // Page 3 of the layout, asked next, is the section's page 2, where the icon stands.
    EXPECT_FALSE(section.GetNoteText(1, text));
    ASSERT_TRUE(layout.GetNoteText(3, text));
    EXPECT_STREQ(text.Text(), "A note");
    List marked;
    section.MarkedPages(5, marked, false, false, nullptr);
    ASSERT_EQ(marked.Count(), 1);
    // The first argument is the number given to the section's first page: 5 + 2 = 7 for the page
    // with the icon.
    EXPECT_EQ(marked.Head(), 7);
}

TEST(LumbookSectionTest, RemovingABlockReleasesThePagesAndInvalidates) {
    SectionOfBook s(kSectionSource);
    LumbookFormat f = Format(1, 20);
    ASSERT_TRUE(s.section.Relayout(f));
    Book::BookBlock* two = s.b.TextBlock("Two");
    s.b.layout->ForgetCalls();
    // Frames refer to their block, so pages that show it cannot be kept. They go at once, with a
    // single release call to the back end, and not at the next layout.
    s.section.RemoveBlock(two);
    EXPECT_FALSE(s.section.Contains(two));
    EXPECT_EQ(s.section.CountPositions(), 2);
    EXPECT_TRUE(FramesOf(f, s.section.pages, two).empty());
    auto calls = s.b.layout->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, FixedMetricsBookLayout::kReleasePageData);
    EXPECT_EQ(calls[0].a, -1);
    EXPECT_EQ(s.section.State(), 1);
    // The format is the one already used. Relayout still has to work because the removal, and not
    // a new format, made the section outdated.
    EXPECT_TRUE(s.section.Relayout(f));
}

}  // namespace
