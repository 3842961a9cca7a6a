// The book layout: languages, sections of a book, page numbers over sections and
// content changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "book/book_layout_test_support.h"
#include "core/book/flow_para.h"
#include "core/book/lumbook_section.h"

namespace {

using namespace book_layout_test;
using Book::LumbookFormat;

// Builds small books from source text and checks how the layout divides them into sections and
// pages, and which sections an edit makes stale. Most tests follow one path: set a format, call
// RelayoutAll so that nothing is stale, make one change, then read StaleSections or the recorded
// calls. That order matters, because a section still stale from the format would hide the effect
// of the change. Chapter supplies numbered paragraphs whose texts differ, so single blocks can be
// found again.
std::string Chapter(int n, int paragraphs, const char* firstAttributes = nullptr) {
    std::string source = "::chapter(#ch" + std::to_string(n) + ")\n\n";
    for (int i = 0; i < paragraphs; ++i) {
        // The attributes go on the first paragraph only, not on the chapter, which is how a break
        // comes to sit on the first block of a chapter.
        if (i == 0 && firstAttributes) source += std::string("::p ") + firstAttributes + "\n";
        source += "Chapter " + std::to_string(n) + " paragraph " + std::to_string(i) + "\n\n";
    }
    return source;
}

TEST(LumbookLayoutTest, LanguagesSharedWithTheBookElseEnglish) {
    LaidOutBook b("::book(#b)\n\n::chapter(#c)\n\nText\n");
    LanguageSet german;
    german.Add(kLanguageGerman);
    // German is asked for, but the book does not share it, so the layout falls back to English and
    // still has text to show.
    FixedMetricsBookLayout layout(b.book.get(), false, true, false, german);
    EXPECT_TRUE(layout.languages.Contains(kLanguageEnglish));
    EXPECT_FALSE(layout.languages.Contains(kLanguageGerman));
    String8 all;
    layout.GetAllText(all);
    EXPECT_STREQ(all.Text(), "Text\n\n");
}

TEST(LumbookLayoutTest, AnswersTheFlagTheBookSets) {
    LaidOutBook b("::book(#b)\n\n::chapter(#c)\n\nText\n");
    FixedMetricsBookLayout layout(b.book.get(), false, true, false, LanguageSet());
    EXPECT_FALSE(layout.GetBookLayoutFlag());
    b.book->SetLayoutFlag(true);
    // The flag is set on the book after the layout was made, so the layout must look it up there
    // and not keep its earlier value.
    EXPECT_TRUE(layout.GetBookLayoutFlag());
    b.book->SetLayoutFlag(false);
    EXPECT_FALSE(layout.GetBookLayoutFlag());
}

TEST(LumbookLayoutTest, SectionsBreakAtPageBreaks) {
    const struct {
        const char* name;
        std::string source;
        int sections;
        bool chapterBlockInSecond;
    } cases[] = {
        {"break inside chapter 3",
         "::book(#b)\n\n" + Chapter(1, 3) + Chapter(2, 3) + "::chapter(#ch3)\n\nText\n\n::p break=page\nBroken\n", 2,
         false},
        {"break on the first block of chapter 3",
         "::book(#b)\n\n" + Chapter(1, 3) + Chapter(2, 3) + Chapter(3, 2, "break=page"), 2, true},
        {"no break", "::book(#b)\n\n" + Chapter(1, 3) + Chapter(2, 3), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutBook b(c.source);
        ASSERT_EQ(b.layout->SectionCount(), c.sections);
        EXPECT_EQ(b.layout->PageCount(), c.sections);
        // The remaining checks need a second section.
        if (c.sections < 2) continue;
        Book::LumbookSection* second = b.layout->SectionAt(1);
        // A break on the first paragraph of chapter 3 pulls the chapter's own block into the new
        // section. A break further inside leaves that block behind in the first section.
        bool chapterBlock = second->blocks[0]->element == b.book->ChildAt(2);
        EXPECT_EQ(chapterBlock, c.chapterBlockInSecond);
        // The break itself is recorded on the paragraph, which stands at index 1 when the chapter
        // block comes first and at index 0 otherwise.
        EXPECT_TRUE(second->blocks[chapterBlock ? 1 : 0]->pageBreak);
    }
}

TEST(LumbookLayoutTest, ColumnBreaksSplitOnlyLongSections) {
    for (int at : {50, 120}) {
        SCOPED_TRACE(at);
        std::string source = "::book(#b)\n\n::chapter(#c)\n\n";
        // Only the paragraph at index "at" carries the column break. After 50 paragraphs it leaves
        // one section, after 120 it starts a second.
        for (int i = 0; i < 150; ++i) source += std::string(i == at ? "::p break=column\n" : "") + "P" + std::to_string(i) + "\n\n";
        LaidOutBook b(source);
        EXPECT_EQ(b.layout->SectionCount(), at == 120 ? 2 : 1);
    }
}

TEST(LumbookLayoutTest, PagesOverSections) {
    LaidOutBook b("::book(#b)\n\n" + Chapter(1, 40) + Chapter(2, 40, "break=page"));
    FixedMetricsBookLayout& layout = *b.layout;
    ASSERT_EQ(layout.SectionCount(), 2);
    EXPECT_EQ(layout.PageCount(), 2);
    LumbookFormat f = Format(1, 20, 700, 400);
    List serials;
    EXPECT_TRUE(layout.SetFormat(f, serials));
    // Setting a new format reports the serials of the sections it makes stale, here both. Setting
    // the same format again reports nothing and returns false.
    EXPECT_EQ(serials.Count(), 2);
    layout.RelayoutAll();
    EXPECT_FALSE(layout.SetFormat(f, serials));
    EXPECT_TRUE(serials.IsEmpty());
    EXPECT_FALSE(layout.AnyStale());
    int first = layout.SectionAt(0)->pageCount;
    ASSERT_GE(first, 2);
    EXPECT_EQ(layout.PageCount(), first + layout.SectionAt(1)->pageCount);
    // Pages count from 1 through the whole book, so the second section begins right after the last
    // page of the first.
    EXPECT_EQ(layout.FirstPageOfSection(layout.SectionAt(1)), first + 1);
    // An offset belongs to the nearest page start. With pages 700 wide the change comes halfway:
    // 349 is still page 1, 350 is page 2, and 1050 = 700 + 350 is page 3.
    const struct {
        int x, page;
    } offsets[] = {{0, 1}, {349, 1}, {350, 2}, {1049, 2}, {1050, 3}};
    for (const auto& c : offsets) EXPECT_EQ(layout.PageAtOffset(c.x), c.page) << c.x;
    // Going from a page to its position and back must give the same page, also across the border
    // between the sections.
    for (int page = 1; page <= layout.PageCount(); ++page) EXPECT_EQ(layout.PageOf(layout.PositionOfPage(page)), page);
    List chapters;
    layout.ChapterPages(chapters, false);
    ASSERT_EQ(chapters.Count(), 2);
    EXPECT_EQ(chapters.Head(), 1);
    EXPECT_EQ(chapters.Tail(), first + 1);
}

TEST(LumbookLayoutTest, RemovingABlockRelaysOnlyItsSection) {
    LaidOutBook b("::book(#b)\n\n" + Chapter(1, 5) + Chapter(2, 5, "break=page"));
    FixedMetricsBookLayout& layout = *b.layout;
    List serials;
    layout.SetFormat(Format(2, 20), serials);
    layout.RelayoutAll();
    Book::BookBlock* gone = b.TextBlock("Chapter 2 paragraph 3");
    ASSERT_NE(gone, nullptr);
    // Drops the calls recorded during the first layout, so the counts below cover the removal
    // alone.
    layout.ForgetCalls();
    layout.RemoveBlock(gone);
    EXPECT_EQ(layout.Count(FixedMetricsBookLayout::kBlockChanged), 1);
    EXPECT_EQ(layout.Count(FixedMetricsBookLayout::kReleasePageData), 1);
    EXPECT_EQ(layout.Calls().back().a, -1);
    // The paragraph is still in the book at its old place; only its block has gone from the
    // layout.
    EXPECT_EQ(layout.FindBlockOfElement(b.book->ChildAt(1)->ChildAt(3)), nullptr);
    ASSERT_TRUE(layout.StaleSections(serials));
    EXPECT_EQ(serials.Count(), 1);
    // The first section keeps its pages because nothing in it moved.
    EXPECT_EQ(serials.Head(), layout.SectionAt(1)->serial);
    layout.ForgetCalls();
    layout.RelayoutFirstStale();
    // A single layout run is enough to leave nothing stale.
    EXPECT_EQ(layout.Count(FixedMetricsBookLayout::kBeginLayout), 1);
    EXPECT_FALSE(layout.AnyStale());
}

TEST(LumbookLayoutTest, TitleAndMarkedPages) {
    std::string source = "::book(#b) title=\"Go Proverbs\"\n\n::chapter(#c)\n\n";
    // One remark among 60 paragraphs, at index 45, puts the only possible mark well past the first
    // page.
    for (int i = 0; i < 60; ++i) source += (i == 45 ? "::c\nRemark " : "Text ") + Words(20) + "\n\n";
    std::unique_ptr<Book::FlowBook> book(Book::FlowBook::ReadText(source.c_str()));
    FixedMetricsBookLayout layout(book.get(), false, true, true, English());
    String8 title;
    layout.GetTitle(title);
    EXPECT_STREQ(title.Text(), "Go Proverbs");
    List serials;
    layout.SetFormat(Format(1, 20), serials);
    layout.RelayoutAll();
    List marked;
    // Starts at -1 so that the 0 expected below can only come from the call.
    int counter = -1;
    layout.MarkedPages(marked, false, false, &counter);
    EXPECT_TRUE(marked.IsEmpty());
    EXPECT_EQ(counter, 0);
    // The same call with its third argument true finds the remark; with false it found no page.
    layout.MarkedPages(marked, false, true, &counter);
    ASSERT_EQ(marked.Count(), 1);
    EXPECT_EQ(counter, 1);
    int page = int(marked.Head());
    EXPECT_GT(page, 1);
    layout.GoToPage(1, false);
    // The mark is reached from both ends of the book: forward from page 1 and backward from the
    // last page.
    EXPECT_EQ(layout.PageOf(layout.Navigate(Book::kNavNextMark)), page);
    layout.GoToPage(layout.PageCount(), false);
    EXPECT_EQ(layout.PageOf(layout.Navigate(Book::kNavPreviousMark)), page);
}

// Blocks rebuilt for other languages come with new sections; the earlier blocks are
// told gone.
TEST(LumbookLayoutTest, BuildingTheBlocksAgain) {
    LaidOutBook b("::book(#b)\n\n" + Chapter(1, 3) + Chapter(2, 3, "break=page"));
    List serials;
    b.layout->SetFormat(Format(1, 20), serials);
    b.layout->RelayoutAll();
    // Taken before the rebuild, since BuildBlocks replaces the blocks and their count.
    const int earlier = b.layout->blocks.Count();
    b.layout->ForgetCalls();
    b.layout->BuildBlocks(false, true, false, English());
    // What a layout kept for each earlier block goes with it.
    EXPECT_EQ(b.layout->Count(FixedMetricsBookLayout::kBlockChanged), earlier);
    EXPECT_EQ(b.layout->SectionCount(), 2);
    // One block for the book, two for the chapters and six for the paragraphs.
    EXPECT_EQ(b.layout->blocks.Count(), 1 + 2 + 6);
    // The new sections have not been laid out yet, although the earlier ones were.
    EXPECT_TRUE(b.layout->AnyStale());
}

TEST(LumbookLayoutTest, AnInsertedElementJoinsTheSectionOfItsChapter) {
    LaidOutBook b("::book(#b)\n\n" + Chapter(1, 3) + Chapter(2, 3, "break=page"));
    FixedMetricsBookLayout& layout = *b.layout;
    List serials;
    layout.SetFormat(Format(1, 20), serials);
    layout.RelayoutAll();
    Book::Flow* chapter = b.book->ChildAt(0);
    auto* added = new Book::FlowPara();
    chapter->AddChild(added);
    added->SetText(String8("Added"));
    // The paragraph must already hang in its chapter when the layout is told, because the chapter
    // decides which section receives the block.
    layout.ElementInserted(added);
    Book::BookBlock* block = layout.FindBlockOfElement(added);
    ASSERT_NE(block, nullptr);
    Book::LumbookSection* first = layout.SectionAt(0);
    EXPECT_EQ(first->blocks.back(), block);
    // Three paragraphs and the new one; the blocks of the book and the chapter add no positions.
    EXPECT_EQ(first->CountPositions(), 4);
    EXPECT_EQ(layout.blocks.Count(), 1 + 2 + 6 + 1);
    ASSERT_TRUE(layout.StaleSections(serials));
    // The second section stays valid, as the new block joined only the first.
    EXPECT_EQ(serials.Count(), 1);
    layout.RelayoutFirstStale();
    List frames;
    layout.GetPageFrames(1, 0, frames);
    // The list holds frame pointers as integers, hence the cast. The last frame of page 1 belongs
    // to the new block, which shows that it was placed after the chapter's other paragraphs.
    EXPECT_EQ(reinterpret_cast<Book::BookFrame*>(frames.Tail())->block, block);
    // An element outside the book's chapters makes no block.
    Book::FlowPara stray;
    stray.SetText(String8("Stray"));
    layout.ElementInserted(&stray);
    // Still the ten blocks from before.
    EXPECT_EQ(layout.blocks.Count(), 10);
}

// The page header's move number: the first move of the last figure of a game (a base of
// more than 9 moves) on the pages so far; diagrams and figures of short games do not count.
TEST(LumbookLayoutTest, PageHeadersCarryTheFirstMoveOfTheLastGameFigure) {
    LaidOutBook b("::book(#b)\n\n::chapter(#c)\n\n"
                  "::go(#g) mv=pd,dp,qp,dd,fq,cn,jp,qj,nc,pf,kc,ec,fc,df,qm,cc,oq,pn,nq,cj\n\n"
                  "Opening\n\n::p break=column\nBefore\n\n::fig(#f1) at=1 to=10\n\n"
                  "::p break=column\nMiddle\n\n::fig(#f2) at=11 to=20\n\n"
                  "::p break=column\nEnd\n\n::dia(#d) at=15\n\n::go(#s) mv=pd,dp\n\n::fig(#f3) at=1\n");
    FixedMetricsBookLayout& layout = *b.layout;
    // The three column breaks come early in a short chapter, so they start new pages but no new
    // sections.
    ASSERT_EQ(layout.SectionCount(), 1);
    List serials;
    // Tall pages: the last one holds two whole boards.
    LumbookFormat f = Format(1, 12, 600, 1400);
    layout.SetFormat(f, serials);
    layout.RelayoutAll();
    ASSERT_EQ(layout.PageCount(), 4);
    // Gives the page of the block's first frame, counted from 1 where the frame counts from 0, or
    // -1 if the block has no frame.
    auto pageOf = [&](const char* id) {
        auto frames = FramesOf(f, layout.SectionAt(0)->pages, b.BlockOf(id));
        return frames.empty() ? -1 : frames[0].page + 1;
    };
    ASSERT_EQ(pageOf("f1"), 2);
    ASSERT_EQ(pageOf("f2"), 3);
    ASSERT_EQ(pageOf("f3"), 4);
    // Page 1 has no figure yet and gives 0. Page 2 shows moves 1 to 10 and page 3 moves 11 to 20.
    // Page 4 adds only a diagram and a figure of a two-move game, so it keeps 11.
    const int expected[] = {0, 1, 11, 11};
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        String8 header;
        int moveNumber = -1;
        layout.GetPageHeader(page, header, &moveNumber);
        EXPECT_EQ(moveNumber, expected[page - 1]);
    }
}

TEST(LumbookLayoutTest, AChangedPictureRelaysOnlyTheSectionsShowingIt) {
    LaidOutBook b("::book(#b)\n\n" + Chapter(1, 3) + "::img(#i) url=photo.png\n\n" + Chapter(2, 3, "break=page") +
                  "::img(#j) url=other.png\n\n" + Chapter(3, 3, "break=page") + "::img(#k) url=photo.png\n\n");
    FixedMetricsBookLayout& layout = *b.layout;
    ASSERT_EQ(layout.SectionCount(), 3);
    EXPECT_TRUE(layout.SectionAt(0)->HasImage(String8("photo.png")));
    EXPECT_FALSE(layout.SectionAt(1)->HasImage(String8("photo.png")));
    // The whole name must match; a part of it is not enough.
    EXPECT_FALSE(layout.SectionAt(0)->HasImage(String8("photo")));
    List serials;
    layout.SetFormat(Format(2, 20), serials);
    layout.RelayoutAll();
    ASSERT_FALSE(layout.AnyStale());
    layout.ImageChanged(String8("photo.png"));
    ASSERT_TRUE(layout.StaleSections(serials));
    // Sections 0 and 2 show the picture and become stale in book order. Section 1 shows another
    // one and keeps its pages.
    ASSERT_EQ(serials.Count(), 2);
    EXPECT_EQ(serials.Head(), layout.SectionAt(0)->serial);
    EXPECT_EQ(serials.Tail(), layout.SectionAt(2)->serial);
}

}  // namespace
