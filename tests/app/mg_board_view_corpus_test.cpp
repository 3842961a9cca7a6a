// The first moves of a professional game clicked onto the board of a new document, and
// Backspace on the board of a whole professional game, inside its line and at its end.

#include "board_view_test_fixture.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"

#include <QApplication>

namespace {

TEST_F(BoardViewTest, ClickedMovesOfARealGame) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    const std::vector<SgfMove> moves = FirstMoves(CorpusPath("goban/M-73-5.sgf"), 40);
    ASSERT_EQ(moves.size(), 40u);
    KovaldiDocument* document = NewDocument();
    ASSERT_NE(document, nullptr);
    MgBoardView* board = Board(document);
    GamesTab* tab = document->tab();
    const Point captured = MakePoint(11, 3);  // W D8, taken by move 17
    QRgb whiteStone = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(tab->Record().ToPlay(), moves[i].color);
        if (i == 16) whiteStone = StonePixel(board, captured);
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, CentreOf(board, moves[i].point));
        ASSERT_EQ(tab->Record().CurrentNode()->MovePoint(), moves[i].point);
        if (i == 16) {
            EXPECT_EQ(tab->Board().GetColor(captured), 0);
            // A white stone is much bluer than the wood under it.
            const QRgb wood = StonePixel(board, captured);
            EXPECT_GT(qBlue(whiteStone), qBlue(wood) + 40) << "the white stone is gone";
        }
    }
    // The main line holds exactly the clicked moves.
    Node* node = tab->Record().CurrentNode();
    for (size_t i = moves.size(); i-- > 0; node = node->Father()) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->MovePoint(), moves[i].point) << i + 1;
        EXPECT_EQ(node->Move().GetPlayer(), moves[i].color) << i + 1;
    }
}

// The moves of the main line, from the root.
std::vector<Point> MainLine(Node* root) {
    std::vector<Point> points;
    for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) points.push_back(node->MovePoint());
    return points;
}

// A user steps to a move with the arrow keys and presses Backspace on the board: inside the
// line the move shown goes and the moves after it follow on; at the line's end the last one.
TEST_F(BoardViewTest, BackspaceDeletesTheMoveShown) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = Open(CorpusPath("sabaki/utf8bom.sgf"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    const std::vector<Point> read = MainLine(root);
    ASSERT_EQ(read.size(), 164u);
    QApplication::setActiveWindow(document->documentWindow());
    MgBoardView* board = Board(document);
    board->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), board);

    for (int i = 0; i < 30; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    Node* shown = tab->Record().CurrentNode();
    ASSERT_EQ(MainLine(root).size() - MainLine(shown).size(), 30u) << "move 30 is shown";
    ASSERT_EQ(shown->MovePoint(), read[29]);
    Node* before = shown->Father();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    std::vector<Point> expected = read;
    expected.erase(expected.begin() + 29);
    EXPECT_EQ(MainLine(root), expected) << "move 30 is gone, move 31 follows move 29";
    EXPECT_EQ(tab->Record().CurrentNode(), before) << "move 29 is shown";
    EXPECT_EQ(tab->Board().GetColor(read[29]), 0) << "the stone of move 30 is off the board";
    EXPECT_TRUE(document->isDocumentEdited());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    ASSERT_EQ(tab->Record().CurrentNode()->FirstSon(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    expected.pop_back();
    EXPECT_EQ(MainLine(root), expected) << "at the line's end the last move goes";
    EXPECT_EQ(tab->Record().CurrentNode()->MovePoint(), expected.back());
}

}  // namespace
