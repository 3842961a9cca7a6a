// The page layout with the deterministic back end: breaks, text beside figures, headings
// kept with their text, spacing of text runs, boxes, empty sections and back ends that
// set no text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "book/book_layout_test_support.h"
#include "core/book/go_diagram.h"
#include "core/book/lumbook_page_layout.h"
#include "support/recording_hooks.h"
#include "support/temp_folder.h"

namespace {

using namespace book_layout_test;
using Book::BookBlock;
using Book::LumbookFormat;
using Book::LumbookPageLayout;
using Book::LumbookPageList;

// Lays out one list of blocks and keeps the result, so that a test can ask where a block's frames
// ended up. The page layout is a local of the constructor: Layout has to run before TakePages, and
// TakePages moves the pages into this object before the local one is destroyed. The placed frames
// that Frames returns point at frames of these pages, so they may be used only while the run
// lives.
struct PageLayoutRun {
    PageLayoutRun(FixedMetricsBookLayout* layout, const std::vector<BookBlock*>& blocks, const LumbookFormat& f)
        : format(f) {
        LumbookPageLayout pageLayout(layout, f);
        pageLayout.Layout(blocks, String8("Section"));
        pageCount = pageLayout.TakePages(pages);
    }
    std::vector<PlacedFrame> Frames(const BookBlock* block) const { return FramesOf(format, pages, block); }
    // Kept beside the pages because FramesOf needs the same format again to tell the column and
    // page of a frame.
    LumbookFormat format;
    LumbookPageList pages;
    int pageCount = 0;
};

// Put in front of the sources so that their paragraphs stand inside a chapter of a book. The blank
// line at its end separates the chapter element from whatever is appended.
const std::string kHead = "::book(#b)\n\n::chapter(#c)\n\n";

// A column break acts only when the column already holds something. Columns count from 0, so the
// first case would give 1 if the break were obeyed in an empty column, leaving a blank column
// before the text.
TEST(LumbookPageLayoutTest, ColumnBreaks) {
    const struct {
        const char* name;
        std::string source;
        int column;
    } cases[] = {
        {"at the top of an empty column it stays", kHead + "::p break=column\nBroken " + Words(10) + "\n", 0},
        {"after some text it starts the next column",
         kHead + "Before " + Words(10) + "\n\n::p break=column\nBroken " + Words(10) + "\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutBook b(c.source);
        PageLayoutRun run(b.layout.get(), b.Blocks(), Format(2, 20));
        auto frames = run.Frames(b.TextBlock("Broken"));
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].column, c.column);
    }
}

// Columns are numbered through the whole section, not per page: with three columns a page, column
// 3 is the first one of page 1 (3 / 3 = 1). "Second" stands in column 1, so the page break has to
// skip the unused column 2. Were it treated as a column break, "Third" would land in column 2 of
// page 0.
TEST(LumbookPageLayoutTest, PageBreakInTheMiddleColumnGoesToTheNextPage) {
    LaidOutBook b(kHead + "First " + Words(5) + "\n\n::p break=column\nSecond " + Words(5) +
                  "\n\n::p break=page\nThird " + Words(5) + "\n");
    PageLayoutRun run(b.layout.get(), b.Blocks(), Format(3, 12, 900));
    EXPECT_EQ(run.Frames(b.TextBlock("Second"))[0].column, 1);
    auto third = run.Frames(b.TextBlock("Third"));
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third[0].column, 3);
    EXPECT_EQ(third[0].page, 1);
    EXPECT_EQ(run.pageCount, 2);
}

// A position of a few stones; a diagram of it shows the whole board and has no caption.
const std::string kStones = "::go(#g) ab=dd,pp aw=dp,pd\n\n";

// "Beside" is long enough to outrun the figure, so it has to be split: its first frame takes the
// room right of the board, the later ones the whole column. "Below" then shows that the narrowing
// ended with the figure.
TEST(LumbookPageLayoutTest, TextBesideAHalfWidthDiagramThenFullWidth) {
    LaidOutBook b(kHead + kStones + "Intro\n\n::dia(#d) width=half align=left\n\nBeside " + Words(200) +
                  "\n\nBelow " + Words(60) + "\n");
    auto* figure = dynamic_cast<Book::BookBlockDiagram*>(b.BlockOf("d"));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->IsFloating());
    LumbookFormat f = Format(1, 12, 600, 800);
    PageLayoutRun run(b.layout.get(), b.Blocks(), f);
    auto figureFrames = run.Frames(figure);
    // A single frame also confirms that no caption frame was made, so the board's rectangle is the
    // full height the text has to pass.
    ASSERT_EQ(figureFrames.size(), 1u);
    KvRect board = figureFrames[0].frame->rect;
    const int colW = f.GetColumnWidth();
    // With a column of 560 the board may be 280 wide at most. It can be less, which is why the
    // checks below use the measured width and not half the column.
    EXPECT_LT(board.width, colW / 2 + 1);
    auto beside = run.Frames(b.TextBlock("Beside"));
    ASSERT_GE(beside.size(), 2u);
    KvRect first = beside[0].frame->rect;
    EXPECT_EQ(first.x, board.Right() + f.margin);
    // Board, one margin and text fill the column exactly: a board of 280 and a margin of 20 would
    // leave 560 - 280 - 20 = 260 for the text.
    EXPECT_EQ(first.width, colW - board.width - f.margin);
    EXPECT_EQ(first.y, board.y);
    // The first frame may run one line (F) past the figure's bottom, not more.
    EXPECT_LE(first.Bottom(), board.Bottom() + f.figureSpacing * f.fontSize / 10 + f.fontSize);
    // Starts at 1 since frame 0 is the narrow one. The size check above makes sure that the loop
    // has a frame to look at.
    for (size_t i = 1; i < beside.size(); ++i) EXPECT_EQ(beside[i].frame->rect.width, colW);
    auto below = run.Frames(b.TextBlock("Below"));
    ASSERT_FALSE(below.empty());
    EXPECT_EQ(below[0].frame->rect.width, colW);
    // Compared with the board and not with "Beside", so this holds even for a paragraph that
    // follows directly under the figure.
    EXPECT_GE(below[0].frame->rect.y, board.Bottom());
}

// Only a diagram element with its own alignment floats: a second half-width diagram that
// floats stands in the row of the first, one without alignment goes below it.
TEST(LumbookPageLayoutTest, FloatingDiagramsShareARow) {
    const struct {
        const char* name;
        const char* second;
        bool floats;
    } cases[] = {
        {"aligned right", "::dia(#e) width=half align=right", true},
        {"no alignment", "::dia(#e) width=half", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutBook b(kHead + kStones + "::dia(#d) width=half align=left\n\n" + c.second + "\n\nAfter " + Words(40) +
                      "\n");
        auto* first = dynamic_cast<Book::BookBlockWithCaption*>(b.BlockOf("d"));
        auto* second = dynamic_cast<Book::BookBlockWithCaption*>(b.BlockOf("e"));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(first->IsFloating());
        EXPECT_EQ(second->IsFloating(), c.floats);
        // The page is tall enough for two half-width boards under each other. If the second one
        // moved to a new page, its y would start from the top again and the comparison with the
        // first one's bottom would mean nothing.
        LumbookFormat f = Format(1, 12, 600, 1200);
        PageLayoutRun run(b.layout.get(), b.Blocks(), f);
        KvRect left = run.Frames(first).at(0).frame->rect;
        KvRect right = run.Frames(second).at(0).frame->rect;
        if (c.floats) {
            // Same top edge and no horizontal overlap together make a shared row. Without
            // alignment the half width alone must not bring the second diagram up beside the
            // first.
            EXPECT_EQ(right.y, left.y);
            EXPECT_GE(right.x, left.Right());
        } else {
            EXPECT_GE(right.y, left.Bottom());
        }
    }
}

// The board-size divisor and the width kind come from the diagram element: a diagram
// inside a paragraph is sized as a 19-line board of no width kind, whatever its own data.
TEST(LumbookPageLayoutTest, DiagramWidthLimitsFollowTheElement) {
    const LumbookFormat f = Format(1, 12, 600, 800);  // column 560 × 740
    const struct {
        const char* name;
        std::string source;
        bool inParagraph;
        // The limit is the smaller of the allowed width and cell size times lines. For the
        // element, 53 × 9 = 477 is more than 420, so 420 stays. In the paragraph, 31 × 9 = 279 is
        // less than 448, so the cells decide. Both products use the cell size after it is cut to a
        // whole number.
        int widthLimit;
    } cases[] = {
        // "dia" width in one column: 0.75 × 560 = 420; 9 lines of int(1.15 × 420 / 9) = 53
        // leave the whole 420.
        {"a 9-line diagram element", kHead + "::go(#g) sz=9 ab=cc aw=gg\n\n::dia(#d)\n\nText\n", false, 420},
        // In a paragraph: 0.8 × 560 = 448; cells of int(1.35 × 448 / 19) = 31 over the
        // figure's 9 lines: 279.
        {"a figure of the same board inside a paragraph",
         kHead + "::go(#g) sz=9 ab=cc aw=gg\n\n::dia(#d)\n\n::p(#p)\nLook <fig at=1>here</fig>.\n", true, 279},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutBook b(c.source, true);
        Book::BookBlockDiagram* figure = nullptr;
        for (BookBlock* block : b.Blocks()) {
            auto* diagram = dynamic_cast<Book::BookBlockDiagram*>(block);
            // The second source holds a diagram element as well as the figure in the paragraph,
            // and both are diagram blocks, so the type alone does not tell them apart.
            if (diagram && diagram->inParagraph == c.inParagraph) figure = diagram;
        }
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(figure->diagram, nullptr);
        // Both cases show the same 9-line board. The different limits therefore come from where
        // the diagram stands and not from its data.
        EXPECT_EQ(figure->diagram->boardSize, 9);
        // Drops what was recorded while the book was built, so the limit found below belongs to
        // this layout run.
        b.layout->ForgetCalls();
        PageLayoutRun run(b.layout.get(), b.Blocks(), f);
        // No width limit is -1, so the check fails if the figure was not measured. With several
        // measurements the last one counts.
        int limit = -1;
        for (const auto& call : b.layout->Calls())
            if (call.op == FixedMetricsBookLayout::kMeasureFigure && call.subject == figure) limit = int(call.a);
        EXPECT_EQ(limit, c.widthLimit);
    }
}

// Picture elements whose files lie in a resources folder.
struct PictureFolder {
    PictureFolder() : resources(root.File("resources")) {
        std::filesystem::create_directory(resources);
        root.Write("resources/photo.png", "not decoded by the tests' back end");
        hooks = std::make_unique<RecordingFileHooks>(resources.c_str());
    }
    TempFolder root;
    std::string resources;
    std::unique_ptr<RecordingFileHooks> hooks;
};

TEST(LumbookPageLayoutTest, PicturesAreScaledIntoTheirColumnWithTheCaptionBelow) {
    PictureFolder folder;
    const struct {
        const char* name;
        const char* attributes;
        int columns;
        // Expected size of the picture, which the back end reports as 400 × 300. The proportions
        // are kept: a column of 160 gives 160 × 300 / 400 = 120. A scale is a share of the column
        // and not of the picture, so 0.5 of 560 gives 280 and not 200, and the height becomes 280
        // × 3 / 4 = 210.
        int width, height;
    } cases[] = {
        {"one wide column", "", 1, 400, 300},
        // Three columns of 160: the picture is scaled down to the column.
        {"three narrow columns", "", 3, 160, 120},
        // Half of the column's 560 at most.
        {"scale 0.5", " scale=0.5", 1, 280, 210},
        {"a scale above 1 does not enlarge", " scale=2", 1, 400, 300},
        {"scale 0.5 in narrow columns", " scale=0.5", 3, 80, 60},
        {"a file the resources folder lacks takes no room", " url=missing.png", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string attributes = c.attributes;
        // The case of the missing file brings its own url; the others get the photo. Adding it in
        // both would give the element two url attributes.
        if (attributes.find("url=") == std::string::npos) attributes = " url=photo.png" + attributes;
        LaidOutBook b(kHead + "Before\n\n::img(#i)" + attributes + " ca=\"A picture\"\n\nAfter " + Words(10) + "\n");
        auto* picture = dynamic_cast<Book::BookBlockImage*>(b.BlockOf("i"));
        ASSERT_NE(picture, nullptr);
        LumbookFormat f = Format(c.columns, 12, 600, 800);
        PageLayoutRun run(b.layout.get(), b.Blocks(), f);
        auto frames = run.Frames(picture);
        // Picture frame first, caption frame second, also for the missing file: its picture frame
        // is 0 × 0, and the caption then starts where the picture would have.
        ASSERT_EQ(frames.size(), 2u);
        auto* image = dynamic_cast<Book::BookFrameImage*>(frames[0].frame);
        auto* caption = dynamic_cast<Book::BookFrameCaption*>(frames[1].frame);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(image->rect.width, c.width);
        EXPECT_EQ(image->rect.height, c.height);
        EXPECT_EQ(caption->rect.y, image->rect.Bottom());
        // One line at font size 12: the caption's short text does not wrap, even in the columns of
        // 160.
        EXPECT_EQ(caption->rect.height, FixedMetricsBookLayout::LineHeight(12));
        KvRect after = run.Frames(b.TextBlock("After"))[0].frame->rect;
        EXPECT_GE(after.y, caption->rect.Bottom());
    }
}

// A centred figure has a free strip on both sides, and the text goes into the right one. With a
// column of 560 and a figure 186 wide, each strip is (560 - 186) / 2 = 187, less whatever gap the
// layout keeps.
TEST(LumbookPageLayoutTest, CentredThirdWidthFigureLetsTextRunOnItsRight) {
    PictureFolder folder;
    LaidOutBook b(kHead + "Intro\n\n::img(#i) url=photo.png width=third align=center\n\nBeside " + Words(40) + "\n");
    BookBlock* picture = b.BlockOf("i");
    ASSERT_NE(picture, nullptr);
    LumbookFormat f = Format(1, 12, 600, 800);
    PageLayoutRun run(b.layout.get(), b.Blocks(), f);
    KvRect figure = run.Frames(picture).at(0).frame->rect;
    KvRect column = f.GetColumnRect(0);
    // A picture that was not found has width 0 and would still pass the centring check below, so
    // the width is tested first.
    EXPECT_GT(figure.width, 0);
    EXPECT_EQ(figure.x, column.x + (column.width - figure.width) / 2);
    KvRect text = run.Frames(b.TextBlock("Beside"))[0].frame->rect;
    EXPECT_GE(text.x, figure.Right());
    // The text starts level with the figure's top, not under "Intro" at full width and not below
    // the figure.
    EXPECT_EQ(text.y, figure.y);
}

TEST(LumbookPageLayoutTest, BulletImageStandsBeforeTheFirstFrameOnly) {
    LaidOutBook b(kHead + "::p hint=1\nHint " + Words(600) + "\n\nAfter\n");
    Book::BookBlockText* hint = b.TextBlock("Hint");
    ASSERT_NE(hint, nullptr);
    LumbookFormat f = Format(2, 12, 600, 800);
    PageLayoutRun run(b.layout.get(), b.Blocks(), f);
    auto frames = run.Frames(hint);
    // The bullet and at least two text frames: the paragraph has to continue in another column for
    // the loop below to show that the bullet is not repeated there.
    ASSERT_GE(frames.size(), 3u);
    auto* bullet = dynamic_cast<Book::BookFrameImageBullet*>(frames[0].frame);
    ASSERT_NE(bullet, nullptr);
    // Both frames share their top left corner, so the text frame includes the room for the label.
    // The indent is made inside it by labelWidth and not by moving the frame.
    EXPECT_EQ(bullet->rect.x, frames[1].frame->rect.x);
    EXPECT_EQ(bullet->rect.y, frames[1].frame->rect.y);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(dynamic_cast<Book::BookFrameImageBullet*>(frames[i].frame), nullptr);
    // The hanging label: the image's width and half a font size, at most half a column.
    EXPECT_EQ(hint->labelWidth, f.GetColumnWidth() / 2);
}

TEST(LumbookPageLayoutTest, HeadingKeptWithItsText) {
    // Fillers of 1 to 13 lines: the heading never stays at a column's foot without the
    // first lines of its paragraph, and it moves for some of them.
    LumbookFormat f = Format(2, 20);
    int moved = 0;
    for (int lines = 1; lines <= 13; ++lines) {
        SCOPED_TRACE(lines);
        // Eleven words fill a line. "Filler" itself is one of them, so lines × 11 - 1 more are
        // needed: three lines take 32 words and "Filler".
        LaidOutBook b(kHead + "Filler " + Words(lines * 11 - 1) + "\n\n::h4\nHeading\n\nText " + Words(40) + "\n");
        PageLayoutRun run(b.layout.get(), b.Blocks(), f);
        auto heading = run.Frames(b.TextBlock("Heading"));
        auto text = run.Frames(b.TextBlock("Text"));
        ASSERT_FALSE(heading.empty());
        ASSERT_FALSE(text.empty());
        // Compared with the first frame of the text only, since the paragraph may well run on into
        // the next column.
        EXPECT_EQ(heading[0].column, text[0].column);
        // Counts the fillers after which the heading left the column where the filler ended.
        // Without this count the loop would also pass if no filler ever brought the heading near a
        // column's foot.
        if (heading[0].column > run.Frames(b.TextBlock("Filler")).back().column) ++moved;
    }
    EXPECT_GT(moved, 0);
    // In the last column of a page the whole paragraph counts; one taller than a column
    // would not fit an empty column either, so the heading stays.
    LumbookFormat one = Format(1, 20);
    LaidOutBook b(kHead + "Filler " + Words(10 * 11 - 1) + "\n\n::h4\nHeading\n\nText " + Words(400) + "\n");
    PageLayoutRun run(b.layout.get(), b.Blocks(), one);
    // One column a page makes column 0 the last of its page. "Text" has 401 words, about 37 lines,
    // and a page at this size holds 14, so moving the heading would leave a gap and gain nothing.
    EXPECT_EQ(run.Frames(b.TextBlock("Heading"))[0].column, 0);
}

TEST(LumbookPageLayoutTest, TextRunParagraphsStandTwoAndAHalfApart) {
    const struct {
        const char* name;
        std::string source;
        bool textRun;
    } cases[] = {
        {"text style", kHead + "::p style=text\nOne " + Words(3) + "\n\n::p\nTwo " + Words(3) + "\n", true},
        {"normal style", kHead + "One " + Words(3) + "\n\nTwo " + Words(3) + "\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutBook b(c.source);
        // Only "One" carries the style in the first source, yet "Two" is expected to belong to the
        // run too. Checked first, because the distance measured below depends on this flag.
        ASSERT_EQ(b.TextBlock("Two")->inTextRun, c.textRun);
        PageLayoutRun run(b.layout.get(), b.Blocks(), Format(1, 20));
        KvRect one = run.Frames(b.TextBlock("One"))[0].frame->rect;
        KvRect two = run.Frames(b.TextBlock("Two"))[0].frame->rect;
        if (c.textRun)
            EXPECT_EQ(two.y - one.Bottom(), 2);  // 2.5, kept in whole units
        else
            EXPECT_GT(two.y - one.Bottom(), 2);
    }
}

TEST(LumbookPageLayoutTest, BoxedParagraphOverTwoColumnsGetsTwoBoxes) {
    LaidOutBook b(kHead + "::p box=1\nBoxed " + Words(300) + "\n\nAfter " + Words(3) + "\n");
    LumbookFormat f = Format(2, 12);
    PageLayoutRun run(b.layout.get(), b.Blocks(), f);
    // The boxes are frames of the same block as the text they surround, so they are told apart by
    // type. Both lists keep the order of placement, which lets box i be compared with text i.
    std::vector<PlacedFrame> boxes, texts;
    for (const PlacedFrame& placed : run.Frames(b.TextBlock("Boxed"))) {
        if (dynamic_cast<Book::BookFrameBox*>(placed.frame)) boxes.push_back(placed);
        if (dynamic_cast<Book::BookFrameText*>(placed.frame)) texts.push_back(placed);
    }
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(boxes.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes[i].column, texts[i].column);
        KvRect box = boxes[i].frame->rect, text = texts[i].frame->rect;
        EXPECT_LE(box.y, text.y);
        EXPECT_GE(box.Bottom(), text.Bottom());
        // The box reaches past its text, so the room for its lower edge must be reserved when the
        // text is split, or it would run off the page.
        EXPECT_LE(box.Bottom(), f.pageHeight);
        EXPECT_GE(static_cast<Book::BookFrameBox*>(boxes[i].frame)->lineWidth, 1.0f);
    }
}

TEST(LumbookPageLayoutTest, EmptySectionGivesOneEmptyPage) {
    FixedMetricsBookLayout layout(nullptr, false, false, false, English());
    for (int columns : {1, 3}) {
        // The same back end serves both passes. Without this the second pass would count two
        // content size calls.
        layout.ForgetCalls();
        LumbookFormat f = Format(columns, 20);
        PageLayoutRun run(&layout, {}, f);
        ASSERT_EQ(run.pages.size(), 1u);
        EXPECT_TRUE(run.pages[0]->frames.empty());
        EXPECT_EQ(run.pageCount, 1);
        auto calls = layout.Calls();
        ASSERT_EQ(layout.Count(FixedMetricsBookLayout::kSetContentSize), 1);
        // Reads the last recorded call, so setting the content size has to be the final thing the
        // layout does. The content is one page wide, also with three columns.
        EXPECT_EQ(calls.back().a, f.pageWidth);
    }
}

// A back end that sets no text of one paragraph, or hands back frames that take no text.
class StubbornLayout : public FixedMetricsBookLayout {
public:
    using FixedMetricsBookLayout::FixedMetricsBookLayout;
    Book::BookFrameText* LayoutText(Book::BookBlockText* block, int width, int heightLimit,
                                    Book::BookFrameText* previous, int& usedHeight) override {
        // The base class does the real work first, so other blocks are set as usual and usedHeight
        // is filled in even when the result is then spoiled.
        Book::BookFrameText* frame = FixedMetricsBookLayout::LayoutText(block, width, heightLimit, previous, usedHeight);
        if (block != stubborn || !frame) return frame;
        if (mode == kNoFrame) {
            // The frame was made for the caller. As the caller gets null instead, it has to be
            // freed here.
            delete frame;
            return nullptr;
        }
        // Claims that text is left although the frame took none of it. A layout that just asks
        // again until last is true would go on forever.
        frame->end = frame->start;
        frame->last = false;
        return frame;
    }
    enum { kNoFrame, kNoProgress } mode = kNoFrame;
    Book::BookBlockText* stubborn = nullptr;
};

TEST(LumbookPageLayoutTest, ParagraphsTheBackEndCannotSetAreLeftOut) {
    const std::string source = kHead + "Before " + Words(30) + "\n\nStuck " + Words(30) + "\n\nAfter " + Words(5) + "\n";
    for (auto mode : {StubbornLayout::kNoFrame, StubbornLayout::kNoProgress}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<Book::FlowBook> book(Book::FlowBook::ReadText(source.c_str()));
        StubbornLayout layout(book.get(), false, true, false, English());
        std::vector<BookBlock*> blocks;
        // The list stores block addresses as 64-bit integers, so each one is cast back before use.
        for (int64_t value : layout.blocks) blocks.push_back(reinterpret_cast<BookBlock*>(value));
        for (BookBlock* block : blocks) {
            auto* text = dynamic_cast<Book::BookBlockText*>(block);
            if (text && text->GetParagraph()->Text().StartsWith("Stuck", true)) layout.stubborn = text;
        }
        layout.mode = mode;
        LumbookFormat f = Format(2, 20);
        PageLayoutRun run(&layout, blocks, f);
        EXPECT_TRUE(run.Frames(layout.stubborn).empty());
        // "After" is the last paragraph of the source and thus the last block. Finding it placed
        // shows that the layout carried on behind the paragraph it gave up.
        auto after = run.Frames(blocks.back());
        ASSERT_FALSE(after.empty());
        // One try in the column it reached, one in the next, empty one.
        EXPECT_LE(after[0].column, 1);
    }
}

// Columns lower than a line, or narrower than nothing, take no text: the layout ends
// instead of moving on to new columns without end.
TEST(LumbookPageLayoutTest, ColumnsTooSmallForALineEndTheLayout) {
    LaidOutBook b(kHead + "One " + Words(50) + "\n\n::h4\nHeading\n\nTwo " + Words(50) + "\n");
    const struct {
        const char* name;
        int width, height, fontSize;
    } cases[] = {
        {"lower than a line", 600, 70, 20},
        {"no height", 600, 60, 20},
        {"narrower than the margins", 30, 400, 20},
        {"no font size", 600, 400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LumbookFormat f = Format(2, c.fontSize, c.width, c.height);
        PageLayoutRun run(b.layout.get(), b.Blocks(), f);
        // The exact number of pages does not matter here. A small bound shows that the layout gave
        // up on the paragraphs and the heading instead of opening columns for them.
        EXPECT_LE(run.pageCount, 4);
        int texts = 0;
        for (const PlacedFrame& placed : run.Frames(nullptr)) texts += dynamic_cast<Book::BookFrameText*>(placed.frame) != nullptr;
        EXPECT_EQ(texts, 0);
    }
}

TEST(LumbookPageLayoutTest, ColumnsSetToZeroCountAsOne) {
    LaidOutBook b(kHead + "Text " + Words(200) + "\n");
    LumbookFormat f = Format(1, 20);
    // Changed after Format has worked out the rest for one column, so the number of columns is the
    // one unusual value.
    f.columns = 0;
    PageLayoutRun run(b.layout.get(), b.Blocks(), f);
    // "Text" and 200 words take 19 lines at eleven words a line, and a page holds 14, so a second
    // page is needed.
    EXPECT_GE(run.pageCount, 2);
    EXPECT_EQ(run.pageCount, int(run.pages.size()));
}

}  // namespace
