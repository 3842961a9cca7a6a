// The reading position of a book layout: the saved positions of option 26, moving
// through pages and the history, chapter navigation and page labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "book/book_layout_test_support.h"
#include "core/settings/options.h"
#include "support/recording_hooks.h"

namespace {

using namespace book_layout_test;
using Book::BookPosition;

// Each test gets freshly registered options on top of recording hooks, so saved positions can be
// read back both as an option and as written settings. The tests build a book, lay it out with
// Show, move through it and compare the position or the option's text.
class ReadingPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        options = std::make_unique<Options>();
        options->Register();
    }
    // Writes out a save that is still waiting while the hooks and options of this test exist, so
    // that it cannot fall into the next test.
    void TearDown() override { Book::LumbookLayout::FlushSavedPositions(); }

    // Twelve paragraphs, each one block: "Intro n" has index n - 1 and "Body n" index n + 5. Saved
    // entries count from 1 within the chapter instead, so "#ch1,1" is index 6.
    static std::string Source(const char* bookId) {
        std::string source = "::book(#" + std::string(bookId) + ")\n\n::chapter(#intro)\n\n";
        for (int i = 1; i <= 6; ++i) source += "Intro " + std::to_string(i) + " " + Words(60) + "\n\n";
        source += "::chapter(#ch1)\n\n";
        // The chapter starts a page, and so a section of its own.
        for (int i = 1; i <= 6; ++i)
            source += std::string(i == 1 ? "::p break=page\n" : "") + "Body " + std::to_string(i) + " " + Words(60) + "\n\n";
        return source;
    }
    // Lays the book out; the tests call it before they ask for pages or positions.
    static void Show(FixedMetricsBookLayout& layout) {
        List serials;
        layout.SetFormat(Format(1, 20), serials);
        layout.RelayoutAll();
    }
    static std::string Option() { return GetStringOption(kOptBookPositions).Text(); }

    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    std::unique_ptr<Options> options;
};

TEST_F(ReadingPositionTest, EachBookKeepsItsOwnEntry) {
    // Entries are separated by tabs and their fields by commas: book, chapter, paragraph number
    // and, if it is not 0, the second number of the position. "b2,#intro,4,57" therefore restores
    // index 3 with 57.
    SetStringOption(kOptBookPositions, String8("b1,#ch1,3\tb2,#intro,4,57"));
    LaidOutBook b2(Source("b2"));
    Show(*b2.layout);
    b2.layout->RestorePosition();
    EXPECT_EQ(b2.layout->position, BookPosition(3, 57));
    EXPECT_EQ(b2.layout->BlockAt(b2.layout->position), b2.TextBlock("Intro 4"));

    // GoTo saves by itself. "Body 2" is the second paragraph of ch1, and as the second number is 0
    // the entry ends after "2".
    b2.layout->GoTo(b2.layout->PositionOfBlock(b2.TextBlock("Body 2")), true);
    EXPECT_EQ(Option(), "b1,#ch1,3\tb2,#ch1,2");
    // SetPosition only moves, so the entry changes with SavePosition. Index 1 is written as
    // paragraph 2.
    b2.layout->SetPosition(BookPosition(1, 12));
    b2.layout->SavePosition();
    EXPECT_EQ(Option(), "b1,#ch1,3\tb2,#intro,2,12");

    // A book without an entry gets one at the end, and the entries before it keep their text.
    LaidOutBook b3(Source("b3"));
    Show(*b3.layout);
    // Index 0 is reached at the book's own block: the book's location.
    b3.layout->GoTo(BookPosition(0, 0), false);
    EXPECT_EQ(Option(), "b1,#ch1,3\tb2,#intro,2,12\tb3,#b3,0");
}

TEST_F(ReadingPositionTest, RestoringOlderAndVanishedPositions) {
    const struct {
        const char* option;
        BookPosition restored;
    } cases[] = {
        {"b2,7,31", {7, 31}},               // an older numeric entry
        {"b2,#ch1,1", {6, 0}},
        {"b2,#gone,2", {-1, 0}},           // the chapter is no longer in the book
        {"b2", {4, 4}},                      // no "," : the position stays
        {"b1,#ch1,1", {4, 4}},              // no entry for the book
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        SetStringOption(kOptBookPositions, String8(c.option));
        LaidOutBook b(Source("b2"));
        Show(*b.layout);
        // A marker that no entry names: where {4, 4} is expected, RestorePosition must have left
        // the position alone.
        b.layout->SetPosition(BookPosition(4, 4));
        b.layout->RestorePosition();
        EXPECT_EQ(b.layout->position, c.restored);
    }
}

TEST_F(ReadingPositionTest, BookIdsCannotSplitOrOverwriteOtherEntries) {
    SetStringOption(kOptBookPositions, String8("b1,#ch1,3"));
    // The ids contain the tab and comma that separate entries and fields. Taken as they are, the
    // first two would read as an entry of "b1".
    for (const char* id : {"b1\tb9", "b1,#ch1,3", "x,y\tz"}) {
        SCOPED_TRACE(id);
        LaidOutBook b(Source("b2"));
        Show(*b.layout);
        b.layout->bookId.SetText(id);
        // Saves under the key made from the id, which the next checks require to be free of both
        // separators.
        b.layout->GoTo(BookPosition(2, 0), false);
        String8 key = b.layout->PositionKey();
        EXPECT_LT(key.FindChar('\t'), 0);
        EXPECT_LT(key.FindChar(','), 0);
        const String8& text = GetStringOption(kOptBookPositions);
        EXPECT_EQ(text.FindFieldByKey(String8("b1"), '\t', ','), 0);
        String8 first;
        text.GetField(0, first, '\t');
        EXPECT_STREQ(first.Text(), "b1,#ch1,3");
        // Moves away first, so that (2, 0) can only come back from the entry just saved.
        b.layout->SetPosition(BookPosition(-1, 0));
        b.layout->RestorePosition();
        EXPECT_EQ(b.layout->position, BookPosition(2, 0));
    }
    // The option is not reset between the ids: "b1" and one entry for each of the three make 4.
    // Two ids with the same key would leave fewer.
    EXPECT_EQ(GetStringOption(kOptBookPositions).CountFields('\t'), 4);
}

TEST_F(ReadingPositionTest, BackAndForwardThroughJumps) {
    LaidOutBook b(Source("b2"));
    FixedMetricsBookLayout& layout = *b.layout;
    Show(layout);
    const BookPosition P(1, 0), Q(5, 0), R(9, 0);
    // With false the jump leaves nothing to go back to, so P is where going back ends. The two
    // jumps with true remember P and then Q.
    layout.GoTo(P, false);
    layout.GoTo(Q, true);
    layout.GoTo(R, true);
    EXPECT_TRUE(layout.CanGoBack());
    layout.GoBack();
    EXPECT_EQ(layout.position, Q);
    layout.GoBack();
    EXPECT_EQ(layout.position, P);
    EXPECT_FALSE(layout.CanGoBack());
    layout.GoForward();
    EXPECT_EQ(layout.position, Q);
    EXPECT_EQ(layout.ForwardTop(), R);
    // A new jump from Q drops R from the places ahead and remembers Q, whose page the back label
    // then shows.
    layout.GoTo(BookPosition(11, 0), true);
    EXPECT_FALSE(layout.CanGoForward());
    EXPECT_TRUE(layout.historyChanged);
    String8 label;
    layout.AppendBackLabel(label);
    EXPECT_EQ(std::to_string(layout.PageOf(Q)), label.Text());
}

TEST_F(ReadingPositionTest, ChapterNavigationStaysOnTheFirstAndLastPages) {
    LaidOutBook b(Source("b2"));
    FixedMetricsBookLayout& layout = *b.layout;
    Show(layout);
    const int last = layout.PageCount();
    // Enough pages that page 2 is neither the first nor the last in the cases below.
    ASSERT_GE(last, 4);
    // Pages count from 1. From the last page, the previous chapter command leads to the page where
    // ch1 opens, not back to the intro. The book has no marks, so asking for the next one stays on
    // page 2.
    const struct {
        int from, command, to;
    } cases[] = {
        {1, Book::kNavPreviousChapter, 1},
        {last, Book::kNavNextChapter, last},
        {1, Book::kNavNextChapter, layout.PageOf(layout.PositionOfBlock(b.TextBlock("Body 1")))},
        {last, Book::kNavPreviousChapter, layout.PageOf(layout.PositionOfBlock(b.TextBlock("Body 1")))},
        {2, Book::kNavFirstPage, 1},
        {2, Book::kNavLastPage, last},
        {2, Book::kNavNextMark, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.command));
        layout.GoToPage(c.from, false);
        EXPECT_EQ(layout.CurrentPage(), c.from);
        EXPECT_EQ(layout.PageOf(layout.Navigate(c.command)), c.to);
    }
    EXPECT_EQ(layout.Navigate(Book::kNavNone), BookPosition());
}

TEST_F(ReadingPositionTest, ADiagramInsideAParagraphStandsForTheElementAfterIt) {
    // A figure in the text of "Intro 2": with inline diagrams, its block follows the
    // paragraph's text block.
    LaidOutBook b("::book(#b2)\n\n::chapter(#intro)\n\n::go(#g) ab=dd,pp aw=dp\n\n::dia(#d)\n\nIntro 1 " +
                      Words(60) + "\n\nIntro 2 look <fig at=1>here</fig>.\n\nIntro 3 " + Words(60) + "\n",
                  true);
    FixedMetricsBookLayout& layout = *b.layout;
    Book::BookBlockText* owner = b.TextBlock("Intro 2");
    ASSERT_NE(owner, nullptr);
    Book::BookBlockDiagram* inline_ = nullptr;
    for (Book::BookBlock* block : b.Blocks()) {
        auto* diagram = dynamic_cast<Book::BookBlockDiagram*>(block);
        if (diagram && diagram->inParagraph) inline_ = diagram;
    }
    ASSERT_NE(inline_, nullptr);
    // The diagram's block shares the element of its paragraph, so the element alone cannot tell
    // the two blocks apart.
    EXPECT_EQ(inline_->element, owner->element);
    Show(layout);
    BookPosition onDiagram = layout.PositionOfBlock(inline_);
    ASSERT_EQ(onDiagram, BookPosition(layout.PositionOfBlock(owner).index + 1, 0));
    Book::PositionInFlow where, after, own;
    // The block has an index of its own but no number in the chapter. It takes that of the next
    // element, so it equals "Intro 3" and is one more than its owner's.
    layout.ToPositionInFlow(onDiagram, where);
    layout.ToPositionInFlow(layout.PositionOfBlock(b.TextBlock("Intro 3")), after);
    layout.ToPositionInFlow(layout.PositionOfBlock(owner), own);
    EXPECT_STREQ(where.id.Text(), "intro");
    EXPECT_EQ(where, after);
    EXPECT_EQ(where.number, own.number + 1);
}

TEST_F(ReadingPositionTest, PageLabels) {
    const struct {
        const char* heading;
        const char* label;
    } cases[] = {{"", "12"}, {"::h1\nOpenings\n\n", "12 (Openings)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string source = "::book(#b)\n\n::chapter(#c)\n\n" + std::string(c.heading);
        // Far more lines than needed, so that page 12 exists; the check below stops the test if it
        // does not.
        for (int i = 0; i < 200; ++i) source += "Line " + std::to_string(i) + "\n\n";
        LaidOutBook b(source);
        Show(*b.layout);
        ASSERT_GE(b.layout->PageCount(), 12);
        String8 label;
        b.layout->AppendPageLabel(b.layout->PositionOfPage(12), label);
        EXPECT_STREQ(label.Text(), c.label);
    }
}

TEST_F(ReadingPositionTest, TheSettingsAreWrittenAtMostOnceASecond) {
    LaidOutBook b(Source("b2"));
    Show(*b.layout);
    // Clears any save left waiting by the layout, so that the count taken next covers the five
    // jumps only.
    Book::LumbookLayout::FlushSavedPositions();
    int before = system.syncCount;
    for (int i = 1; i <= 5; ++i) {
        b.layout->GoTo(BookPosition(i, 0), false);
        // The option itself follows every jump at once; only writing the settings is held back.
        // Index i is paragraph i + 1.
        EXPECT_EQ(Option(), "b2,#intro," + std::to_string(i + 1));
    }
    // The jumps take far less than a second. None may have been written yet, hence no exact count.
    EXPECT_LE(system.syncCount - before, 1);
    b.layout.reset();  // the reader closes: a waiting save is written
    // Reads the stored settings, not the option: the last jump, index 5, arrives as paragraph 6.
    EXPECT_EQ(system.settings["BookPositions"], "b2,#intro,6");
}

}  // namespace
