// Every game of the real corpus (scripts/fetch-sgf-corpus) made into a book and laid out
// by the Qt back end in three columns of the default page, each figure measured as the
// page draws it: its numbers are set at kMinimumNumberSize pixels or more for the cell
// the board view draws, a part of the board stops at an edge or at least three lines
// before it, and every stone the figure's set-up adds or takes away (every stone, for
// the figure that shows a position from its start) is on the part it shows. Games with
// set-up after the root and inside a variation are made from the corpus games as the
// book corpus test makes them; the figure at their main line's node that takes a stone
// away shows that point empty.
#include <gtest/gtest.h>

#include <QFont>

#include <algorithm>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "book/book_layout_test_support.h"
#include "book/game_book_setup_records.h"
#include "core/book/book_block.h"
#include "core/book/book_frame.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"
#include "core/settings/language_ids.h"
#include "core/view/view_data.h"
#include "kit/qt_book_layout.h"
#include "kit_test_app.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"

namespace {

using Book::FlowBook;

class BookPagesCorpus : public RecordTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        TestApp();
    }
    ShippedTexts texts;
};

// The default page: 800 x 1100 in three columns, font 16, pinned face.
Book::LumbookFormat DefaultPage() {
    Book::LumbookFormat f = book_layout_test::Format(3, 16, 800, 1100);
    f.hasHeader = f.hasFooter = true;
    f.headerHeight = 20;
    f.footerHeight = 36;
    f.fontName.SetText("DejaVu Serif");
    return f;
}

struct Tally {
    int numbered = 0, small = 0;
    int parts = 0, short1or2 = 0;
    int withSetup = 0, hiding = 0;
    int loose = 0;
    int removals = 0;
    void Add(const Tally& o) {
        numbered += o.numbered;
        small += o.small;
        parts += o.parts;
        short1or2 += o.short1or2;
        withSetup += o.withSetup;
        hiding += o.hiding;
        loose += o.loose;
        removals += o.removals;
    }
};

// A side 1 or 2 lines before the board's edge, where the figure's own lines go further.
bool StopsShort(int side, int edge, int ownSide) {
    const int gap = side > edge ? side - edge : edge - side;
    return gap >= 1 && gap <= 2 && ownSide != side;
}

// A stone a main-line node takes away: the figure that starts there, found as the first
// one whose stones before its moves are the position at the node (a later one can start
// from the same stones after passes), shows the emptied point (empty, or numbered where a
// move of the figure is played on it).
struct MainLineRemoval {
    Point point = 0;
    BWSet position;
};

void CheckFigures(FlowBook& book, Tally& tally, const MainLineRemoval& removal = {}) {
    bool removalFound = false;
    QtBookLayout layout(&book, book_layout_test::English());
    List serials;
    layout.SetFormat(DefaultPage(), serials);
    layout.RelayoutAll();
    for (int page = 1; page <= layout.PageCount(); ++page) {
        List frames;
        layout.GetPageFrames(page, 0, frames);
        for (int64_t value : frames) {
            auto* frame = dynamic_cast<Book::BookFrameDiagram*>(reinterpret_cast<Book::BookFrame*>(value));
            auto* block = frame ? dynamic_cast<Book::BookBlockDiagram*>(frame->block) : nullptr;
            if (!block || !block->diagram || frame->rect.IsEmpty()) continue;
            SCOPED_TRACE("page " + std::to_string(page) + " " + block->GetCaption().Text());
            const KvRect& r = frame->rect;
            const QtBookLayout::FigureGeometry drawn =
                layout.FigureInFrame(*block, r.width, r.height);
            const int size = block->diagram->BoardSizeForPlay();
            ViewData view(size);
            block->diagram->FillViewData(view, book_layout_test::English(), -1, nullptr);
            bool numbers = false;
            String8 label;
            for (Point p = 1; p <= LastPoint(size) && !numbers; ++p)
                numbers = IsOnBoard(p, size) && view.GetLabelTextAt(p, label);
            if (numbers) {
                ++tally.numbered;
                if (drawn.font.pixelSize() < QtBookLayout::kMinimumNumberSize) {
                    ++tally.small;
                    ADD_FAILURE() << "numbers at " << drawn.font.pixelSize() << " px in cells of " << drawn.cell
                                  << " px, frame " << r.width << " x " << r.height;
                }
            }
            const PointRect& lines = drawn.lines;
            // The frame was measured for the lines drawn: only the board view's margins are left.
            const int margins = 2 * std::max(1, drawn.cell / 50);
            if (r.width > drawn.cell * lines.Width() + margins || r.height > drawn.cell * lines.Height() + margins) {
                ++tally.loose;
                ADD_FAILURE() << "lines " << lines.Width() << " x " << lines.Height() << " in cells of " << drawn.cell
                              << " px leave room in a " << r.width << " x " << r.height << " frame";
            }
            PointRect own = block->diagram->viewRect;
            if (own.IsEmpty()) own.InitFullBoard(size);
            if (lines.Width() < size || lines.Height() < size) {
                ++tally.parts;
                if (StopsShort(lines.m_left, 1, own.m_left) || StopsShort(lines.m_right, size, own.m_right) ||
                    StopsShort(lines.m_top, 1, own.m_top) || StopsShort(lines.m_bottom, size, own.m_bottom)) {
                    ++tally.short1or2;
                    ADD_FAILURE() << "columns " << int(lines.m_left) << "-" << int(lines.m_right) << ", rows "
                                  << int(lines.m_top) << "-" << int(lines.m_bottom) << " of " << size << " in a "
                                  << r.width << " x " << r.height << " frame";
                }
            }
            if (removal.point != 0 && !removalFound && block->diagram->displayMode == 0 &&
                block->diagram->setup == removal.position) {
                removalFound = true;
                ++tally.removals;
                EXPECT_TRUE(lines.Contains(removal.point))
                    << "the point taken away is outside columns " << int(lines.m_left) << "-" << int(lines.m_right)
                    << ", rows " << int(lines.m_top) << "-" << int(lines.m_bottom);
                // Empty, or holding a move of the figure played there later.
                EXPECT_TRUE((view.Flags(removal.point) & PointFlag::Empty) != 0 ||
                            view.GetLabelTextAt(removal.point, label));
            }
            PointSet setup;
            if (Book::FlowDiagram* element = block->GetFlowDiagram()) element->GetSetupPoints(setup);
            if (setup.IsEmpty()) continue;
            ++tally.withSetup;
            int hidden = 0;
            for (Point p = 1; p <= LastPoint(size); ++p)
                hidden += IsOnBoard(p, size) && setup.Contains(p) && !lines.Contains(p);
            if (hidden > 0) {
                ++tally.hiding;
                ADD_FAILURE() << hidden << " set-up points outside columns " << int(lines.m_left) << "-"
                              << int(lines.m_right) << ", rows " << int(lines.m_top) << "-" << int(lines.m_bottom)
                              << " own " << int(own.m_left) << "-" << int(own.m_right) << "," << int(own.m_top) << "-"
                              << int(own.m_bottom);
            }
        }
    }
}

constexpr int kParts = 4;

TEST_P(BookPagesCorpus, ThreeColumnFiguresShowTheirSetupReachEdgesAndPrintReadableNumbers) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    Tally read, changed;
    for (size_t f = size_t(GetParam()); f < files.size(); f += kParts) {
        for (bool setupVariant : {false, true}) {
            std::vector<Node*> games = record_test::ReadFile(files[f]);
            for (Node* root : games) {
                SCOPED_TRACE(files[f] + (setupVariant ? " with set-up after the root and in a variation" : ""));
                MainLineRemoval removal;
                if (setupVariant) {
                    if (!game_book_test::MakeSetupAfterTheRoot(root, &removal.point)) continue;
                    for (Node* n = root; n; n = n->FirstSon()) {
                        if (!n->HasProperty(kIdAE)) continue;
                        PlayoutBoard board(Book::ClampBoardSize(root->GetInt(kIdSZ)));
                        n->SetupBoard(board);
                        removal.position = board.stones;
                        break;
                    }
                }
                ListOf<Node> list;
                list.Append(root);
                std::unique_ptr<FlowBook> book(FlowBook::FromGames(list, kLanguageEnglish));
                Tally& tally = setupVariant ? changed : read;
                const int removals = tally.removals;
                CheckFigures(*book, tally, removal);
                if (setupVariant) EXPECT_EQ(tally.removals - removals, 1) << "figures at the node taking a stone away";
            }
            record_test::FreeGames(games);
        }
        if (HasFailure()) break;
    }
    for (const Tally* t : {&read, &changed}) {
        std::cout << (t == &read ? "as read" : "with set-up") << ": numbered frames " << t->numbered
                  << ", numbers under " << QtBookLayout::kMinimumNumberSize << " px " << t->small
                  << "; part boards " << t->parts << ", 1-2 lines short of an edge " << t->short1or2
                  << "; figures with set-up points " << t->withSetup << ", hiding some " << t->hiding
                  << "; frames larger than their lines " << t->loose
                  << "; figures at a main-line node taking a stone away " << t->removals << "\n";
    }
    EXPECT_GT(read.numbered, 500);
    EXPECT_GT(read.parts, 100);
    EXPECT_GT(changed.withSetup, 300);
}

INSTANTIATE_TEST_SUITE_P(Parts, BookPagesCorpus, ::testing::Range(0, kParts));

}  // namespace
