// Solving a problem in its window by clicks on the board: a click off the problem's tree
// on an empty point is a failed try and marks the problem; a right move does not.

#include "board_view_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/temp_folder.h"

namespace {

class SolveModeClickTest : public BoardViewTest {
protected:
    KovaldiDocument* OpenProblem(const char* sgf) {
        KovaldiDocument* document = Open(m_files.Write("problem.prb", sgf));
        if (document == nullptr) return nullptr;
        QWidget* window = document->documentWindow();
        window->resize(900, 800);
        window->grab();
        return document;
    }
    static void Click(MgBoardView* board, Point p) {
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, CentreOf(board, p));
    }
    TempFolder m_files;
};

TEST_F(SolveModeClickTest, ATryOffTheTreeOnAnEmptyPointIsRecordedAsFailed) {
    struct Case {
        const char* name;
        Point click;
        bool marked;
    };
    // Black to play at e5 (row 4, column 4); c3 and d4 hold stones.
    const Case cases[] = {
        {"the right move", MakePoint(4, 4), false},
        {"a stone: no try", MakePoint(2, 2), false},
        {"an empty point off the tree", MakePoint(6, 6), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KovaldiDocument* document =
            OpenProblem("(;GM[1]FF[4]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[ee]C[RIGHT])");
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        ASSERT_EQ(tab->TabType(), kTabProblems);
        ASSERT_TRUE(tab->IsSolving());
        Node* start = tab->Record().CurrentNode();
        ASSERT_NE(start, nullptr);
        Node* root = start->Root();
        ASSERT_FALSE(root->HasProperty(kIdHO));
        Click(Board(document), c.click);
        EXPECT_EQ(root->HasProperty(kIdHO), c.marked);
        Node* now = tab->Record().CurrentNode();
        EXPECT_EQ(now != start && now->MovePoint() == c.click, c.click == MakePoint(4, 4));
        if (c.marked) {
            EXPECT_FALSE(start->HasProperty(65)) << "the try's feedback marks are cleared";
        }
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

}  // namespace
