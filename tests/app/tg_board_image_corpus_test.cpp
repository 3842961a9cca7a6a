// Real games drawn by the board image: stones where the document's own board view shows
// them, exactly GNU Go's stones at a bound node, and golden images of a whole board, a
// partial (VW) board and a zoomed, panned one.

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <set>
#include <string>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/mg_board_view.h"
#include "app/tg_board_image.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"
#include "../kit/golden_image.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

// Counts nodes along the first sons, not moves: 0 gives the root itself, and a line shorter than
// asked gives null, which the callers assert against.
Node* TgMainLineNode(Node* root, int moves) {
    Node* node = root;
    for (int i = 0; i < moves && node != nullptr; ++i) node = node->FirstSon();
    return node;
}

// The first node in tree order that has the property.
Node* TgFirstNodeWith(Node* node, int id) {
    // Looks at a node, then at everything below it, then at its next brother, so the first hit is
    // the earliest in tree order. The brothers of the starting node are searched too; a null start
    // gives null.
    for (; node != nullptr; node = node->NextBrother()) {
        if (node->HasProperty(id)) return node;
        if (Node* found = TgFirstNodeWith(node->FirstSon(), id)) return found;
    }
    return nullptr;
}

// What a spot inside a cell shows: 1 a black stone, 2 a white one, 0 the board.
int TgStoneAt(const QImage& image, QPointF spot) {
    // The position is rounded to a whole pixel and must lie inside the picture. Black needs its
    // strongest channel under 100, white its weakest above 170; a board colour such as 234, 199,
    // 145 meets neither and counts as 0.
    const QRgb c = image.pixel(spot.toPoint());
    if (std::max({qRed(c), qGreen(c), qBlue(c)}) < 100) return 1;
    if (std::min({qRed(c), qGreen(c), qBlue(c)}) > 170) return 2;
    return 0;
}

// The callers ask for cell rectangles only after this full pass.
QImage TgDraw(TgBoardImage& image) {
    QImage out(image.width(), image.height(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    image.drawRect(painter, image.rect());
    return out;
}

// Inside the stone, off the grid lines and away from a label in the middle.
QPointF TgSpotOf(const QRectF& cell) { return cell.center() + QPointF(cell.width() / 4, cell.height() / 4); }

class BoardImageCorpusTest : public AppTest {};

// The document's board view and the image draw the same position: at every point both
// show the same stone or none.
TEST_F(BoardImageCorpusTest, StonesWhereTheDocumentsBoardShowsThem) {
    // Without the corpus there is nothing to compare, so the test is skipped and does not fail.
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = Open(CorpusPath("goban/M-73-5.sgf"));
    ASSERT_NE(document, nullptr);
    QWidget* window = document->documentWindow();
    window->resize(900, 800);
    // The second half of the test needs labelled points, and the move numbers supply them.
    SetIntOption(kOptShowMoveNumber, 1);
    SetIntOption(kOptMoveNumbersToShow, 10);
    GamesTab* tab = document->tab();
    Node* node = TgMainLineNode(tab->Record().CurrentNode()->Root(), 120);
    ASSERT_NE(node, nullptr);
    tab->GoToNode(node, true, -1);
    Settle();
    MgBoardView* board = document->gamesWithBoard()->boardView();
    const QImage shown = board->grab().toImage();

    TgBoardImage image(QRect(QPoint(0, 0), board->size()));
    image.setDocument(document);
    const QImage drawn = TgDraw(image);
    const ViewData& content = tab->Record().View();
    int stones = 0;
    for (int row = 1; row <= 19; ++row) {
        for (int col = 1; col <= 19; ++col) {
            // Rows are 20 apart: column 1 of row 1 is point 1, column 19 of row 1 is 19, column 1
            // of row 2 is 21.
            const Point p = col + 20 * row - 20;
            KvRect cell;
            ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, cell));
            // Each picture is sampled at the cell its own view reports, so the two layouts need
            // not agree pixel for pixel.
            const int there = TgStoneAt(shown, TgSpotOf(QRectF(cell.x, cell.y, cell.width, cell.height)));
            const int here = TgStoneAt(drawn, TgSpotOf(image.getRectOfPoint(p)));
            EXPECT_EQ(here, there) << "column " << col << " row " << row;
            // The view data is the third witness: without it, both drawings could be wrong in the
            // same way and still agree.
            const int expected = (content.Flags(p) & PointFlag::Black) ? 1 : (content.Flags(p) & PointFlag::White) ? 2 : 0;
            EXPECT_EQ(here, expected) << "column " << col << " row " << row;
            stones += here != 0;
        }
    }
    // Keeps the comparison from passing on an empty board.
    EXPECT_GT(stones, 60);

    // Labels: with the labels taken away, exactly the labelled cells change in both.
    ViewData& view = tab->Record().View();
    // Collected before the labels are cleared, since the view data is the only record of which
    // points had one.
    std::set<Point> labelled;
    for (int row = 1; row <= 19; ++row) {
        for (int col = 1; col <= 19; ++col) {
            if (!view.Label(col + 20 * row - 20).IsEmpty()) labelled.insert(col + 20 * row - 20);
        }
    }
    ASSERT_FALSE(labelled.empty());
    // Changes the view data of the open document itself. The first pair of pictures is already
    // taken, and the board view is refreshed before it is grabbed again, while the image simply
    // gets a new pass.
    for (String8& label : view.m_labels) label = String8();
    view.RefreshBoardView();
    board->refreshBoard();
    const QImage shownBare = board->grab().toImage();
    const QImage drawnBare = TgDraw(image);
    // Compares the middle half of a cell, so that marks reaching over from a neighbour do not
    // count. A cell 40 wide starting at 0 is compared from about 10 to 30.
    auto changed = [](const QImage& a, const QImage& b, const QRectF& cell) {
        const QRect inner = cell.adjusted(cell.width() / 4, cell.height() / 4, -cell.width() / 4, -cell.height() / 4)
                                .toRect();
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) return true;
            }
        }
        return false;
    };
    for (int row = 1; row <= 19; ++row) {
        for (int col = 1; col <= 19; ++col) {
            const Point p = col + 20 * row - 20;
            KvRect cell;
            // The result goes unchecked here because the first loop has asserted it for the same
            // points.
            board->getTheBoardView()->CellRectOfPoint(p, cell);
            const bool label = labelled.count(p) != 0;
            EXPECT_EQ(changed(shown, shownBare, QRectF(cell.x, cell.y, cell.width, cell.height)), label)
                << "board view, column " << col << " row " << row;
            EXPECT_EQ(changed(drawn, drawnBare, image.getRectOfPoint(p)), label)
                << "board image, column " << col << " row " << row;
        }
    }
}

// An image bound to a node draws the position GNU Go reaches from the same file.
TEST_F(BoardImageCorpusTest, BoundNodeShowsGnuGosStones) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning());
    for (const char* name : {"goban/M-70-6.sgf", "goban/M-73-5.sgf"}) {
        const std::string path = CorpusPath(name);
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr) << name;
        Node* root = document->tab()->Record().CurrentNode()->Root();
        for (int moves : {60, 180}) {
            SCOPED_TRACE(std::string(name) + " move " + std::to_string(moves));
            Node* node = TgMainLineNode(root, moves);
            ASSERT_NE(node, nullptr);
            // GNU Go stops before the move number it is given, so 61 loads the position after move
            // 60. That matches the node 60 first sons below the root as long as each of those
            // nodes holds one move.
            ASSERT_TRUE(gnugo.Ask("loadsgf " + path + " " + std::to_string(moves + 1)).ok);
            const std::set<std::string> black = AnswerVertices(gnugo.Ask("list_stones black").text);
            const std::set<std::string> white = AnswerVertices(gnugo.Ask("list_stones white").text);
            // Two empty answers would match an empty drawing, so a fair number of stones is
            // required first.
            ASSERT_GT(black.size() + white.size(), 40u);

            TgBoardImage image(QRect(0, 0, 400, 400));
            // Keeps all 19 lines in the layout, as the loop below asks for the cell of every
            // point.
            image.setAllPointsAreRelevant(true);
            image.setNode(node);
            ASSERT_EQ(image.getNode(), node);
            const QImage drawn = TgDraw(image);
            std::set<std::string> drawnBlack, drawnWhite;
            for (int row = 1; row <= 19; ++row) {
                for (int col = 1; col <= 19; ++col) {
                    const Point p = col + 20 * row - 20;
                    const int stone = TgStoneAt(drawn, TgSpotOf(image.getRectOfPoint(p)));
                    // Both sides are sets of vertex names, so the order in which GNU Go lists its
                    // stones does not matter.
                    if (stone == 1) drawnBlack.insert(GtpVertex(p, 19));
                    if (stone == 2) drawnWhite.insert(GtpVertex(p, 19));
                }
            }
            EXPECT_EQ(drawnBlack, black);
            EXPECT_EQ(drawnWhite, white);
        }
    }
    gnugo.Ask("quit");
}

TEST_F(BoardImageCorpusTest, GoldenBoards) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = Open(CorpusPath("kigo/Honinbo-51-5.sgf"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();

    // A whole board in the middle of the game.
    tab->GoToNode(TgMainLineNode(root, 26), true, -1);
    {
        // This image is bound to the view data of the tab, which changes when the tab goes to
        // another node, so its two pictures are taken before that.
        TgBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&tab->Record().View());
        image.setAllPointsAreRelevant(true);
        EXPECT_TRUE(MatchesGolden(TgDraw(image), "board_image_whole"));
        // Zoomed twice and panned toward the lower right.
        image.setScale(2);
        // At scale 2 the step is 42 and the board 798 wide, so offsets from 400 - 798 = -398 up to
        // 0 are allowed. Both values lie within that range, and the check after the pass shows
        // that the layout left them alone.
        image.setOffset(QPointF(-300, -250));
        const QImage zoomed = TgDraw(image);
        EXPECT_EQ(image.offset(), QPointF(-300, -250));
        EXPECT_TRUE(MatchesGolden(zoomed, "board_image_zoomed"));
    }

    // The first node that shows only part of the board.
    Node* partial = TgFirstNodeWith(root, kIdVW);
    ASSERT_NE(partial, nullptr);
    tab->GoToNode(partial, true, -1);
    // All points are not declared relevant here, so the layout follows the rectangle of the view
    // data.
    TgBoardImage image(QRect(0, 0, 400, 400));
    image.setViewContent(&tab->Record().View());
    const QImage drawn = TgDraw(image);
    const PointRect full = tab->Record().View().FullRect();
    // A node whose rectangle spans all 19 lines would make the partial picture prove nothing.
    EXPECT_FALSE(full.Width() == 19 && full.Height() == 19);
    EXPECT_EQ(image.relevant(), full);
    EXPECT_TRUE(MatchesGolden(drawn, "board_image_partial"));
}

}  // namespace
