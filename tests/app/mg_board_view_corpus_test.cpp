// The first moves of a professional game clicked onto the board of a new document.

#include "board_view_test_fixture.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"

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

}  // namespace
