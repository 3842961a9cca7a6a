/*
 * Supplies what board tests share: an untitled document laid out at a fixed size, ways from a
 * board point to a pixel in its window, and a reader of moves that does not go through the
 * program's own parser. A test calls NewDocument first and checks it for null, then takes the
 * board from it for CentreOf and StonePixel.
 */
#pragma once
// A new untitled document whose board the tests drive with offscreen mouse and key events.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "app_test_fixture.h"
#include "core/board/point.h"

struct SgfMove {
    int color;
    Point point;
};

// The first moves of a record's main line, read straight from its text.
inline std::vector<SgfMove> FirstMoves(const std::string& path, size_t count) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::vector<SgfMove> moves;
    // The text is scanned, not parsed: a move counts only when it comes first in its node and has
    // two letters from a to s. An empty pass is skipped, and variations would be read along with
    // the main line.
    const std::regex move(";\\s*([BW])\\[([a-s])([a-s])\\]");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), move); it != std::sregex_iterator() && moves.size() < count;
         ++it) {
        const auto& m = *it;
        // SGF writes the column first, MakePoint takes the row first: B[pd] becomes MakePoint(3,
        // 15) with colour 1.
        moves.push_back({m.str(1) == "B" ? 1 : 2, MakePoint(m.str(3)[0] - 'a', m.str(2)[0] - 'a')});
    }
    return moves;
}

class BoardViewTest : public AppTest {
protected:
    KovaldiDocument* NewDocument() {
        UntimedNewGames();
        QString error;
        KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, &error);
        if (document == nullptr) return nullptr;
        QWidget* window = document->documentWindow();
        window->resize(900, 800);
        // Rendering once makes the window lay itself out before cell rectangles are asked for.
        window->grab();
        return document;
    }
    static MgBoardView* Board(KovaldiDocument* document) { return document->gamesWithBoard()->boardView(); }
    static QPoint CentreOf(MgBoardView* board, Point p) {
        KvRect cell;
        EXPECT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, cell)) << p;
        return QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
    }
    // A spot inside the stone at p but off the grid lines.
    static QRgb StonePixel(MgBoardView* board, Point p) {
        KvRect cell;
        board->getTheBoardView()->CellRectOfPoint(p, cell);
        const QImage image = board->grab().toImage();
        // For a cell 30 wide at x 100 this reads x 121.
        return image.pixel(cell.x + cell.width / 2 + cell.width / 5, cell.y + cell.height / 2 + cell.height / 5);
    }
};

