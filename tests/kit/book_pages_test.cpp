// Books made from real games (kigo's Honinbo-51-5.sgf, scripts/fetch-sgf-corpus) laid
// out into pages by the deterministic back end and by the Qt back end, in one and three
// columns: the layout's invariants hold for both, and the Qt pages are drawn (golden
// images of page 1 and of the page with "Figure 2", and of a three-column page whose
// small figures keep their numbers inside the stones). Also the pictures the Qt back end
// may open.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "book/book_layout_test_support.h"
#include "core/book/book_block.h"
#include "core/book/book_frame.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"
#include "core/book/lumbook_section.h"
#include "core/settings/language_ids.h"
#include "golden_image.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"
#include "kit/kit_fonts.h"
#include "kit/qt_book_layout.h"
#include "kit_test_app.h"
#include "record/record_test_support.h"
#include "support/fixed_metrics_book_layout.h"
#include "support/shipped_texts.h"

namespace {

using Book::BookFrame;
using Book::FlowBook;
using Book::LumbookFormat;

class BookPages : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        TestApp();
        // Pictures and stones come from the shipped resources.
        core.files.resourceFolder = String8(std::getenv("KOVALDI_RESOURCES"));
        const char* folder = std::getenv("KV_SGF_CORPUS");
        ASSERT_NE(folder, nullptr) << "KV_SGF_CORPUS is not set";
        games = record_test::ReadFile(std::string(folder) + "/kigo/Honinbo-51-5.sgf");
        ASSERT_EQ(games.size(), 1u);
        ListOf<Node> list;
        list.Append(games[0]);
        book.reset(FlowBook::FromGames(list, kLanguageEnglish));
    }
    void TearDown() override {
        book.reset();
        record_test::FreeGames(games);
        RecordTest::TearDown();
    }
    ShippedTexts texts;
    std::vector<Node*> games;
    std::unique_ptr<FlowBook> book;
};

LumbookFormat PageFormat(int columns, int fontSize) {
    LumbookFormat f = book_layout_test::Format(columns, fontSize, 800, 1100);
    f.hasHeader = f.hasFooter = true;
    f.headerHeight = 20;
    f.footerHeight = 36;
    return f;
}

// The width of the font's letters in percent (a font not made narrower asks for any width,
// and gets the full one).
int LetterWidth(const QFont& font) { return font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch(); }

bool IsBesideText(const BookFrame* frame) {
    return dynamic_cast<const Book::BookFrameBox*>(frame) || dynamic_cast<const Book::BookFrameImageBullet*>(frame);
}

KvRect PageRect(const LumbookFormat& f, int index, const BookFrame* frame) {
    KvRect r = frame->rect;
    const bool inStrip = dynamic_cast<const Book::BookFrameDiagram*>(frame) ||
                         dynamic_cast<const Book::BookFrameImage*>(frame) ||
                         dynamic_cast<const Book::BookFrameCaption*>(frame);
    if (inStrip && f.ColumnCount() >= 2) r.x -= index * f.pageWidth;
    return r;
}

// Every block that counts as a position shows, in order; frames stay on their page and
// in their column and do not overlap; each page's position leads back to it.
void ExpectPagesHold(Book::LumbookLayout& layout, const LumbookFormat& f, int& textFrames) {
    std::vector<Book::BookBlock*> expected, shown;
    for (int s = 0; s < layout.SectionCount(); ++s)
        for (Book::BookBlock* block : layout.SectionAt(s)->blocks)
            if (block->countsAsPosition) expected.push_back(block);
    for (int page = 1; page <= layout.PageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        List frames;
        layout.GetPageFrames(page, 0, frames);
        int index = 0;
        layout.SectionOfPage(page, index);
        std::vector<KvRect> placed;
        for (int64_t value : frames) {
            auto* frame = reinterpret_cast<BookFrame*>(value);
            if (IsBesideText(frame)) continue;
            if (frame->block->countsAsPosition && (shown.empty() || shown.back() != frame->block))
                shown.push_back(frame->block);
            textFrames += dynamic_cast<Book::BookFrameText*>(frame) != nullptr;
            const KvRect r = PageRect(f, index, frame);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.Right(), f.pageWidth);
            EXPECT_LE(r.Bottom(), f.pageHeight);
            const KvRect column = f.GetColumnRect(book_layout_test::ColumnOf(f, index, frame) % f.ColumnCount());
            const int slack = dynamic_cast<Book::BookFrameCaption*>(frame) ? f.margin : 0;
            EXPECT_GE(r.x, column.x - slack);
            EXPECT_LE(r.Right(), column.Right() + slack);
            for (const KvRect& other : placed) EXPECT_FALSE(r.Intersects(other));
            placed.push_back(r);
        }
        EXPECT_EQ(layout.PageOf(layout.PositionOfPage(page)), page);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(BookPages, BothBackEndsKeepTheLayoutInvariants) {
    for (int columns : {1, 3}) {
        SCOPED_TRACE(std::to_string(columns) + " columns");
        List serials;
        FixedMetricsBookLayout fixed(book.get(), true, false, false, book_layout_test::English());
        fixed.SetFormat(PageFormat(columns, 20), serials);
        fixed.RelayoutAll();
        int fixedText = 0;
        ExpectPagesHold(fixed, PageFormat(columns, 20), fixedText);
        QtBookLayout qt(book.get(), book_layout_test::English());
        qt.SetFormat(PageFormat(columns, 20), serials);
        qt.RelayoutAll();
        int qtText = 0;
        ExpectPagesHold(qt, PageFormat(columns, 20), qtText);
        EXPECT_GT(qt.PageCount(), 3);
        EXPECT_GT(qtText, 5);
    }
}

QImage DrawnPage(QtBookLayout& layout, int page) {
    QImage image = WhiteImage(layout.format.pageWidth, layout.format.pageHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    layout.DrawBookPage(painter, page);
    return image;
}

TEST_F(BookPages, PagesDrawnWithQt) {
    QtBookLayout layout(book.get(), book_layout_test::English());
    List serials;
    // The pinned face: the images must not depend on the fonts a machine has.
    LumbookFormat f = PageFormat(1, 16);
    f.fontName.SetText("DejaVu Serif");
    layout.SetFormat(f, serials);
    layout.RelayoutAll();
    int figurePage = 0;
    for (int page = 1; page <= layout.PageCount() && figurePage == 0; ++page) {
        List frames;
        layout.GetPageFrames(page, 0, frames);
        for (int64_t value : frames) {
            auto* caption = dynamic_cast<Book::BookFrameCaption*>(reinterpret_cast<BookFrame*>(value));
            auto* block = caption ? dynamic_cast<Book::BookBlockWithCaption*>(caption->block) : nullptr;
            if (block && std::string(block->GetCaption().Text()).find("Figure 2") != std::string::npos) figurePage = page;
        }
    }
    ASSERT_GT(figurePage, 1);
    EXPECT_TRUE(MatchesGolden(DrawnPage(layout, 1), "book-page-honinbo-1"));
    EXPECT_TRUE(MatchesGolden(DrawnPage(layout, figurePage), "book-page-honinbo-figure-2"));
}

// In three columns of an 800-pixel page a whole board's cells would be about 11 pixels:
// a figure shows the part around its moves with cells of the minimum size where that
// part is small enough, and its numbers are set small enough to stay inside their
// stones, three digits and all.
TEST_F(BookPages, NumbersOfSmallFiguresFitTheirStones) {
    QtBookLayout layout(book.get(), book_layout_test::English());
    List serials;
    LumbookFormat f = PageFormat(3, 16);
    f.fontName.SetText("DejaVu Serif");
    layout.SetFormat(f, serials);
    layout.RelayoutAll();
    int figures = 0, small = 0, readable = 0, threeDigits = 0, drawnPage = 0;
    for (int page = 1; page <= layout.PageCount(); ++page) {
        List frames;
        layout.GetPageFrames(page, 0, frames);
        for (int64_t value : frames) {
            auto* frame = dynamic_cast<Book::BookFrameDiagram*>(reinterpret_cast<BookFrame*>(value));
            auto* block = frame ? dynamic_cast<Book::BookBlockDiagram*>(frame->block) : nullptr;
            if (!block || !block->diagram || frame->rect.IsEmpty()) continue;
            ViewData view(block->diagram->boardSize);
            block->diagram->FillViewData(view, book_layout_test::English(), -1, nullptr);
            const QtBookLayout::FigureGeometry drawn =
                layout.FigureInFrame(*block, frame->rect.width, frame->rect.height);
            const PointRect shown = drawn.lines;
            const int cell = drawn.cell;
            // A whole board would get cells of about 11 pixels here. The board view keeps
            // a pixel of margin on each side.
            if (block->diagram->ViewWidth() == 19 && frame->rect.width / 19 < QtBookLayout::kMinimumCell) {
                ++small;
                if (shown.Width() * QtBookLayout::kMinimumCell + 2 <= frame->rect.width &&
                    shown.Height() * QtBookLayout::kMinimumCell + 2 <= frame->rect.height) {
                    EXPECT_GE(cell, QtBookLayout::kMinimumCell);
                    ++readable;
                }
            }
            // Measured with their natural spacing: full-width letters keep a pixel to spare.
            QFont font = drawn.font;
            const int spare = LetterWidth(font) < QFont::Unstretched ? 0 : 1;
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
            const QFontMetrics metrics(font);
            EXPECT_LE(metrics.ascent(), cell - 2);
            String8 label;
            for (Point p = 1; p <= LastPoint(view.BoardSize()); ++p) {
                if (!IsOnBoard(p, view.BoardSize()) || !view.GetLabelTextAt(p, label)) continue;
                EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(label.Text())) + spare, cell - 2) << label.Text();
                if (label.Length() == 3) {
                    ++threeDigits;
                    if (drawnPage == 0) drawnPage = page;
                }
            }
            ++figures;
        }
    }
    EXPECT_GT(figures, 3);
    EXPECT_GT(small, 3);
    EXPECT_GT(readable, 0);
    EXPECT_GT(threeDigits, 10);
    ASSERT_GT(drawnPage, 0);
    EXPECT_TRUE(MatchesGolden(DrawnPage(layout, drawnPage), "book-page-honinbo-3-columns"));
    // Large cells keep the board's own font size.
    ViewData view(19);
    view.SetNumberLabelAt(61, 188);
    EXPECT_EQ(QtBookLayout::LabelFont(view, 60).pixelSize(), GetIntOption(kOptBoardFontSize));
    EXPECT_EQ(LetterWidth(QtBookLayout::LabelFont(view, 60)), QFont::Unstretched);
    EXPECT_LT(QtBookLayout::LabelFont(view, 11).pixelSize(), GetIntOption(kOptBoardFontSize));
}

// Three columns of the default page, for the fixture's game and for seigen-minoru (cgoban's
// record with a figure for nearly every move): every figure prints its numbers at least
// kMinimumNumberSize pixels high, showing fewer lines where its whole part would need
// smaller cells; where its moves, labels and marks alone span more lines than readable
// cells leave room for (the whole-board figures of 50 moves), in narrower letters. The
// frame holds the lines drawn, and no move or label is left out.
TEST_F(BookPages, ThreeColumnFiguresAreReadable) {
    std::vector<Node*> seigen = record_test::ReadFile(std::string(std::getenv("KV_SGF_CORPUS")) + "/cgoban/seigen-minoru.sgf");
    ASSERT_EQ(seigen.size(), 1u);
    ListOf<Node> list;
    list.Append(seigen[0]);
    std::unique_ptr<FlowBook> seigenBook(FlowBook::FromGames(list, kLanguageEnglish));
    for (FlowBook* laidOut : {book.get(), seigenBook.get()}) {
        QtBookLayout layout(laidOut, book_layout_test::English());
        List serials;
        LumbookFormat f = PageFormat(3, 16);
        f.fontName.SetText("DejaVu Serif");
        layout.SetFormat(f, serials);
        layout.RelayoutAll();
        int readable = 0, tooWide = 0, fewer = 0, narrower = 0;
        for (int page = 1; page <= layout.PageCount(); ++page) {
            List frames;
            layout.GetPageFrames(page, 0, frames);
            for (int64_t value : frames) {
                auto* frame = dynamic_cast<Book::BookFrameDiagram*>(reinterpret_cast<BookFrame*>(value));
                auto* block = frame ? dynamic_cast<Book::BookBlockDiagram*>(frame->block) : nullptr;
                if (!block || !block->diagram || frame->rect.IsEmpty()) continue;
                SCOPED_TRACE(std::string("page ") + std::to_string(page) + " " + block->GetCaption().Text());
                const int size = block->diagram->BoardSizeForPlay();
                ViewData view(size);
                block->diagram->FillViewData(view, book_layout_test::English(), -1, nullptr);
                // As the page draws it: the cells of the board view, whose margins lie
                // inside the frame, and the font its numbers are drawn in.
                const QtBookLayout::FigureGeometry drawn =
                    layout.FigureInFrame(*block, frame->rect.width, frame->rect.height);
                const PointRect shown = drawn.lines;
                const int cell = drawn.cell;
                const int margins = 2 * std::max(1, cell / 50);
                EXPECT_GE(frame->rect.width, cell * shown.Width());
                EXPECT_GE(frame->rect.height, cell * shown.Height());
                EXPECT_LE(frame->rect.width, cell * shown.Width() + margins);
                EXPECT_LE(frame->rect.height, cell * shown.Height() + margins);
                // The moves, labels and marks, and the stones the set-up puts on its part.
                PointSet setup;
                block->GetFlowDiagram()->GetSetupPoints(setup);
                PointRect marked;
                bool numbers = false;
                String8 label;
                for (Point p = 1; p <= LastPoint(size); ++p) {
                    if (!IsOnBoard(p, size)) continue;
                    const bool labelled = view.GetLabelTextAt(p, label);
                    numbers = numbers || labelled;
                    if (labelled || (view.Flags(p) & PointFlag::Shapes) != 0 || setup.Contains(p)) marked.Include(p);
                }
                if (!numbers) continue;
                EXPECT_TRUE(shown.ContainsRect(marked));
                const QFont& font = drawn.font;
                EXPECT_GE(font.pixelSize(), QtBookLayout::kMinimumNumberSize);
                EXPECT_GE(LetterWidth(font), QtBookLayout::kNarrowestStretch);
                const int readableCell = QtBookLayout::ReadableCell(view);
                if (marked.Width() * readableCell + margins > frame->rect.width ||
                    marked.Height() * readableCell + margins > frame->rect.height) {
                    ++tooWide;
                    narrower += LetterWidth(font) < QFont::Unstretched;
                    continue;
                }
                ++readable;
                // A part whose readable lines would stop 1 or 2 lines short of the board's
                // edge reaches it, in cells a little smaller (the numbers keep their size).
                const auto reaches = [&](int markedSide, int shownSide, int edge) {
                    return shownSide == edge && std::abs(markedSide - edge) >= 1 && std::abs(markedSide - edge) <= 3;
                };
                if (!reaches(marked.m_left, shown.m_left, 1) && !reaches(marked.m_right, shown.m_right, size) &&
                    !reaches(marked.m_top, shown.m_top, 1) && !reaches(marked.m_bottom, shown.m_bottom, size)) {
                    EXPECT_GE(cell, readableCell);
                    EXPECT_EQ(LetterWidth(font), QFont::Unstretched);
                }
                const int size9 = std::min(9, size);
                fewer += shown.Width() < size9 || shown.Height() < size9;
            }
        }
        EXPECT_GT(readable, 10);
        EXPECT_GT(fewer, 0);
        if (laidOut == seigenBook.get()) {
            EXPECT_LT(tooWide * 20, readable);
            EXPECT_GT(narrower, 0);
        }
    }
    record_test::FreeGames(seigen);
}

// A point from its SGF letters.
Point PointOfSgf(const char* sgf) { return Point(20 * (sgf[1] - 'a') + (sgf[0] - 'a') + 1); }

// A game of 100 moves in columns K to T (black in K to M, white in P to R, so that
// nothing is captured), its root holding `rootSetUp`, whose main line has a node of
// `setUp` after move `after`.
std::string SetUpFarFromTheMoves(const std::string& rootSetUp, int after, const std::string& setUp) {
    std::string sgf = "(;GM[1]FF[4]SZ[19]" + rootSetUp;
    for (int i = 0; i < 100; ++i) {
        if (i == after) sgf += ";" + setUp;
        const int column = (i % 2 == 0 ? 9 : 14) + (i / 2) / 19, row = (i / 2) % 19;
        sgf += std::string(i % 2 == 0 ? ";B[" : ";W[") + char('a' + column) + char('a' + row) + "]";
    }
    return sgf + ")";
}

// A game of 140 moves in the lower right (black in columns H to M, white in N to T, rows
// 1 to 12, so that nothing is captured), its root holding `rootSetUp`, whose main line
// has a node of `setUp` after move 120: the figure of moves 121-140 needs the larger cells
// of three-digit numbers.
std::string SetUpFarFromACorner(const std::string& rootSetUp, const std::string& setUp) {
    std::string sgf = "(;GM[1]FF[4]SZ[19]" + rootSetUp;
    for (int i = 0; i < 140; ++i) {
        if (i == 120) sgf += ";" + setUp;
        const int column = (i % 2 == 0 ? 7 : 13) + (i / 2) / 12, row = 7 + (i / 2) % 12;
        sgf += std::string(i % 2 == 0 ? ";B[" : ";W[") + char('a' + column) + char('a' + row) + "]";
    }
    return sgf + ")";
}

// Games whose figures start where set-up adds or takes away stones far from the moves, or
// show a position with stones on one edge: in one, two and three columns every figure
// of such a node draws the changed points with their stones, and a position's figure
// every stone of it. A main-line node's figure is found by its caption, the others by
// the set-up points they report.
TEST_F(BookPages, FiguresShowThePointsTheirSetUpChanges) {
    struct Case {
        const char* name;
        std::string sgf;
        std::vector<std::pair<const char*, PointFlags>> points;  // SGF point and the stone drawn
        const char* caption = nullptr;                           // the figure's, when given
    } const cases[] = {
        {"stone taken off in a variation",
         "(;GM[1]FF[4]SZ[19];B[dd];W[pp](;B[dp];W[pd])(;B[qq];W[qp];B[pq];W[op];AE[dd]C[The black stone at D16 is "
         "taken off.]))",
         {{"dd", PointFlag::Empty}}},
        {"stone added in a variation",
         "(;GM[1]FF[4]SZ[19];B[dd];W[pp](;B[dp];W[pd])(;B[qq];W[qp];AB[cc]C[A black stone is added.];W[pq]))",
         {{"cc", PointFlag::Black}}},
        {"stones added on the main line after move 80",
         SetUpFarFromTheMoves("", 80, "AB[aa][ba]C[Two black stones are added.]"),
         {{"aa", PointFlag::Black}, {"ba", PointFlag::Black}},
         "Moves 81-100"},
        // The emptied point is no stone of the figure's position: only the node's AE tells.
        // The comments name no point, whose label would keep it on the part anyway.
        {"stone taken off on the main line after move 120",
         SetUpFarFromACorner("AB[aa]", "AE[aa]C[The black stone in the corner is taken off.]"),
         {{"aa", PointFlag::Empty}},
         "Moves 121-140"},
        {"stones taken off in two corners on the main line after move 120",
         SetUpFarFromACorner("AB[aa]AW[as]", "AE[aa][as]C[Two stones are taken off.]"),
         {{"aa", PointFlag::Empty}, {"as", PointFlag::Empty}},
         "Moves 121-140"},
        {"white stone added on the main line after move 120",
         SetUpFarFromACorner("", "AW[aa]C[A white stone is added.]"),
         {{"aa", PointFlag::White}},
         "Moves 121-140"},
        {"position with stones on one edge",
         "(;GM[1]FF[4]SZ[19]AB[jo][jp][jq][jr][js]AW[ko][kp][kq]PL[B];B[nq];W[oq];B[np];W[op];B[no];W[oo])",
         {{"jo", PointFlag::Black}, {"js", PointFlag::Black}, {"ko", PointFlag::White}}},
    };
    for (const Case& c : cases) {
        Node* root = ReadOne(c.sgf);
        ListOf<Node> list;
        list.Append(root);
        std::unique_ptr<FlowBook> changed(FlowBook::FromGames(list, kLanguageEnglish));
        for (int columns : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(columns) + " columns");
            QtBookLayout layout(changed.get(), book_layout_test::English());
            List serials;
            LumbookFormat f = PageFormat(columns, 16);
            f.fontName.SetText("DejaVu Serif");
            layout.SetFormat(f, serials);
            layout.RelayoutAll();
            int showing = 0;
            for (int page = 1; page <= layout.PageCount(); ++page) {
                List frames;
                layout.GetPageFrames(page, 0, frames);
                for (int64_t value : frames) {
                    auto* frame = dynamic_cast<Book::BookFrameDiagram*>(reinterpret_cast<BookFrame*>(value));
                    auto* block = frame ? dynamic_cast<Book::BookBlockDiagram*>(frame->block) : nullptr;
                    if (!block || !block->diagram || frame->rect.IsEmpty()) continue;
                    PointSet setup;
                    block->GetFlowDiagram()->GetSetupPoints(setup);
                    const Point first = PointOfSgf(c.points.front().first);
                    if (c.caption ? std::string(block->GetCaption().Text()).rfind(c.caption, 0) != 0
                                  : !setup.Contains(first))
                        continue;
                    ++showing;
                    const PointRect lines = layout.FigureInFrame(*block, frame->rect.width, frame->rect.height).lines;
                    ViewData view(19);
                    block->diagram->FillViewData(view, book_layout_test::English(), -1, nullptr);
                    for (const auto& [sgf, stone] : c.points) {
                        const Point p = PointOfSgf(sgf);
                        EXPECT_TRUE(lines.Contains(p)) << sgf;
                        EXPECT_NE(view.Flags(p) & stone, 0u) << sgf;
                    }
                    // A position's figure: every stone.
                    for (Point p = 1; p <= LastPoint(19); ++p)
                        if (IsOnBoard(p, 19) && setup.Contains(p)) EXPECT_TRUE(lines.Contains(p)) << int(p);
                }
            }
            EXPECT_GE(showing, 1);
        }
    }
}

// The figures of a laid-out layout with the frames they were placed in.
struct PlacedFigure {
    Book::BookBlockDiagram* block;
    KvRect frame;
};
std::vector<PlacedFigure> PlacedFigures(QtBookLayout& layout) {
    std::vector<PlacedFigure> placed;
    for (int page = 1; page <= layout.PageCount(); ++page) {
        List frames;
        layout.GetPageFrames(page, 0, frames);
        for (int64_t value : frames) {
            auto* frame = dynamic_cast<Book::BookFrameDiagram*>(reinterpret_cast<BookFrame*>(value));
            auto* block = frame ? dynamic_cast<Book::BookBlockDiagram*>(frame->block) : nullptr;
            if (block && block->diagram && !frame->rect.IsEmpty()) placed.push_back({block, frame->rect});
        }
    }
    return placed;
}

LumbookFormat ThreeColumns() {
    LumbookFormat f = PageFormat(3, 16);
    f.fontName.SetText("DejaVu Serif");
    return f;
}

// The blocks built again: each figure is drawn with the lines a new layout of the book
// gives it, never with those measured for a block of the earlier build.
TEST_F(BookPages, FiguresOfRebuiltBlocksAreMeasuredForThemselves) {
    QtBookLayout layout(book.get(), book_layout_test::English());
    List serials;
    layout.SetFormat(ThreeColumns(), serials);
    layout.RelayoutAll();
    ASSERT_FALSE(PlacedFigures(layout).empty());
    layout.BuildBlocks(true, false, false, book_layout_test::English());
    layout.SetFormat(ThreeColumns(), serials);
    layout.RelayoutAll();
    QtBookLayout fresh(book.get(), book_layout_test::English());
    fresh.SetFormat(ThreeColumns(), serials);
    fresh.RelayoutAll();
    const std::vector<PlacedFigure> rebuilt = PlacedFigures(layout), expected = PlacedFigures(fresh);
    ASSERT_EQ(rebuilt.size(), expected.size());
    for (size_t i = 0; i < rebuilt.size(); ++i) {
        SCOPED_TRACE(i);
        const PlacedFigure& r = rebuilt[i];
        const PlacedFigure& e = expected[i];
        EXPECT_EQ(r.frame.width, e.frame.width);
        EXPECT_EQ(layout.FigureInFrame(*r.block, r.frame.width, r.frame.height).lines,
                  fresh.FigureInFrame(*e.block, e.frame.width, e.frame.height).lines);
    }
}

// A block made where a freed one was, as the allocator hands out a freed block's storage
// again, is measured for its own figure, not drawn with the lines of the figure before it;
// so is a block whose figure changed. Here the storage is the test's, to be sure of it.
TEST_F(BookPages, ABlockInAFreedBlocksPlaceGetsItsOwnLines) {
    QtBookLayout layout(book.get(), book_layout_test::English());
    List serials;
    layout.SetFormat(ThreeColumns(), serials);
    layout.RelayoutAll();
    const std::vector<PlacedFigure> placed = PlacedFigures(layout);
    ASSERT_FALSE(placed.empty());
    const auto linesOf = [](const Book::BookBlockDiagram& block, int width, int height) {
        return QtBookLayout::ShownLines(block, book_layout_test::English(), width, height);
    };

    bool replaced = false;
    alignas(Book::BookBlockDiagram) unsigned char storage[sizeof(Book::BookBlockDiagram)];
    for (size_t i = 0; i < placed.size() && !replaced; ++i) {
        auto* before = new (storage) Book::BookBlockDiagram(0);
        before->diagram = placed[i].block->diagram;
        int width = 0, height = 0;
        layout.MeasureFigure(before, placed[i].frame.width, placed[i].frame.height, width, height);
        const PointRect measured = layout.FigureInFrame(*before, width, height).lines;
        before->~BookBlockDiagram();
        // Another figure, which a frame of that size shows with other lines.
        for (const PlacedFigure& other : placed) {
            auto* after = new (storage) Book::BookBlockDiagram(0);
            after->diagram = other.block->diagram;
            const PointRect own = linesOf(*after, width, height);
            if (own != measured) {
                EXPECT_EQ(layout.FigureInFrame(*after, width, height).lines, own);
                replaced = true;
            }
            after->~BookBlockDiagram();
            if (replaced) break;
        }
    }
    EXPECT_TRUE(replaced) << "no two figures with other lines in one frame";

    // A block of the layout whose figure changes, asked before its section is laid out again.
    bool changed = false;
    for (const PlacedFigure& figure : placed) {
        const KvRect& r = figure.frame;
        const PointRect drawn = layout.FigureInFrame(*figure.block, r.width, r.height).lines;
        Book::GoDiagram* own = figure.block->diagram;
        for (const PlacedFigure& other : placed) {
            figure.block->diagram = other.block->diagram;
            const PointRect now = linesOf(*figure.block, r.width, r.height);
            if (now == drawn) continue;
            layout.UpdateBlock(figure.block);
            EXPECT_EQ(layout.FigureInFrame(*figure.block, r.width, r.height).lines, now);
            changed = true;
            break;
        }
        figure.block->diagram = own;
        if (changed) break;
    }
    EXPECT_TRUE(changed) << "no figure that another's diagram shows with other lines";
}

// The lines of one direction a part-board figure shows: a line more around its marked
// lines, 9 lines at least, no side 1 or 2 lines short of an edge (the growth goes toward
// such an edge first); with fewer readable lines, the marked lines and what fits beside
// them, a reachable edge first.
TEST(ShownLinesOf, GrowsTowardEdgesAndShrinksToReadableCells) {
    struct Case {
        int lo, hi, first, last, most;
        int wantLo, wantHi;
    } const cases[] = {
        {8, 10, 1, 19, 19, 5, 13},    // 3 marked lines in the middle: 9 around them
        {5, 9, 1, 19, 19, 1, 10},     // grown in turn the low side would stop 2 short: the edge
        {6, 8, 1, 19, 19, 1, 9},      // the growth of 4 lines reaches the edge 4 lines away
        {4, 9, 1, 19, 19, 1, 10},     // widened, the low side stops 2 short: the edge
        {7, 9, 1, 19, 19, 4, 12},     // an edge 5 lines away: grown on both sides
        {11, 13, 1, 19, 19, 8, 16},   // grown on both sides, 3 lines short of the far edge
        {12, 14, 1, 19, 19, 11, 19},  // grown toward the far edge, none on the other side
        {3, 17, 1, 19, 19, 1, 19},    // wide: both edges
        {3, 17, 1, 19, 12, 3, 17},    // wider than readable: the marked lines only
        {4, 9, 1, 19, 9, 1, 9},       // fewer: the edge within reach
        {8, 12, 1, 19, 7, 7, 13},     // fewer: a line on each side
        {8, 12, 1, 19, 6, 7, 12},     // fewer: one line more
        {4, 6, 4, 12, 19, 4, 12},     // a part of a part: its own lines are the edges
    };
    // With the board's size: a side that the readable lines leave 1 or 2 lines short of
    // the board's edge reaches it; lines beyond the marked ones go on the other side.
    const Case edgeCases[] = {
        {14, 17, 13, 19, 5, 14, 19},  // two short: the edge, and the line before 14 goes
        {10, 17, 1, 19, 9, 10, 19},   // two short: the edge, and the line before 10 goes
        {3, 15, 1, 19, 13, 1, 15},    // the marked lines alone stop 2 short: the edge
        {4, 9, 1, 19, 7, 4, 9},       // a line before 4 would stop 2 short: without it 3
        {8, 12, 1, 19, 6, 7, 12},     // far from both edges: as without the size
        {5, 9, 1, 12, 6, 4, 9},       // the own lines end before the board's edge
    };
    for (const Case& c : edgeCases) {
        SCOPED_TRACE(std::to_string(c.lo) + "-" + std::to_string(c.hi) + " in " + std::to_string(c.first) + "-" +
                     std::to_string(c.last) + ", at most " + std::to_string(c.most) + ", board 19");
        const QtBookLayout::Lines got = QtBookLayout::ShownLinesOf({c.lo, c.hi}, c.first, c.last, c.most, 19);
        EXPECT_EQ(got.lo, c.wantLo);
        EXPECT_EQ(got.hi, c.wantHi);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + "-" + std::to_string(c.hi) + " in " + std::to_string(c.first) + "-" +
                     std::to_string(c.last) + ", at most " + std::to_string(c.most));
        const QtBookLayout::Lines got = QtBookLayout::ShownLinesOf({c.lo, c.hi}, c.first, c.last, c.most);
        EXPECT_EQ(got.lo, c.wantLo);
        EXPECT_EQ(got.hi, c.wantHi);
    }
}

// A paragraph's tappable runs get rectangles inside their frame.
TEST_F(BookPages, LinkRunsAreTappable) {
    std::unique_ptr<FlowBook> linked(
        FlowBook::ReadText("::book(#b)\n\n::chapter(#c)\n\n::p\nRead <a href=c>the chapter</a> again and again.\n"));
    ASSERT_NE(linked, nullptr);
    QtBookLayout layout(linked.get(), book_layout_test::English());
    List serials;
    layout.SetFormat(PageFormat(1, 20), serials);
    layout.RelayoutAll();
    List frames;
    layout.GetPageFrames(1, 0, frames);
    int rects = 0;
    for (int64_t value : frames) {
        auto* text = dynamic_cast<Book::BookFrameText*>(reinterpret_cast<BookFrame*>(value));
        if (!text) continue;
        for (const Book::TappableRunRect& r : text->tappableRects) {
            ++rects;
            EXPECT_GT(r.rect.width, 0);
            EXPECT_LE(r.rect.Right(), text->rect.width);
            KvRect bounds;
            EXPECT_EQ(text->HitTest(text->rect.x + r.rect.x + 1, text->rect.y + r.rect.y + 1, &bounds), r.run);
        }
    }
    EXPECT_GE(rects, 1);
}

TEST_F(BookPages, PicturesOnlyByRelativeNamesUnderTheFolders) {
    QtBookLayout layout(book.get(), book_layout_test::English(), String8("/tmp"));
    QString path;
    EXPECT_TRUE(layout.ResolvePicture(String8("tabmenu-hint.png"), path));
    EXPECT_TRUE(layout.ResolvePicture(String8("bookmark-icon.png"), path));
    for (const char* name : {"/etc/passwd", "../language.tmx", "http://example.com/x.png", "file:///etc/hosts",
                             "images/../../CMakeLists.txt"}) {
        EXPECT_FALSE(layout.ResolvePicture(String8(name), path)) << name;
    }
}

}  // namespace
