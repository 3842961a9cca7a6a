// Solving a problem in its window by clicks on the board: a click off the problem's tree
// on an empty point is a failed try and marks the problem; a right move does not; a right
// answer of the file that the rules refuse is not played and solves nothing, and the
// program answers with a move the rules allow beside it.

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

// A problem file whose right answer the rules refuse: the click plays nothing, and the
// problem is never marked solved (nor failed: the try was the file's).
TEST_F(SolveModeClickTest, AnAnswerAgainstTheRulesIsNeverMarkedRight) {
    struct Case {
        const char* name;
        const char* sgf;
        Point first;  // a right move the program answers before the refused one; kNullPoint for none
        Point refused;
    };
    // The ko: White's d4 takes the black stone at e4, which Black takes back at once.
    const Case cases[] = {
        {"onto a stone", "(;GM[1]FF[4]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[dd]C[RIGHT])", kNullPoint, MakePoint(3, 3)},
        {"a suicide", "(;GM[1]FF[4]SZ[9]GN[p]AB[ee]AW[ab][ba]PL[B];B[aa]C[RIGHT])", kNullPoint, MakePoint(0, 0)},
        {"a ko taken back at once",
         "(;GM[1]FF[4]SZ[9]GN[p]AB[dc][cd][ed][de]AW[ec][fd][ee]PL[B];B[gg];W[dd];B[ed]C[RIGHT])", MakePoint(6, 6),
         MakePoint(3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KovaldiDocument* document = OpenProblem(c.sgf);
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        ASSERT_TRUE(tab->IsSolving());
        Node* root = tab->Record().CurrentNode()->Root();
        if (c.first != kNullPoint) {
            Click(Board(document), c.first);
            ASSERT_TRUE(RunUntil([&] {
                Node* now = tab->Record().CurrentNode();
                return now->HasMove() && now->Move().GetPlayer() == kWhite;
            })) << "the program did not answer";
            Settle();
        }
        Node* before = tab->Record().CurrentNode();
        Click(Board(document), c.refused);
        Settle();
        EXPECT_EQ(tab->Record().CurrentNode(), before) << "the refused answer was played";
        EXPECT_FALSE(root->HasProperty(kIdCH)) << "marked solved";
        EXPECT_FALSE(root->HasProperty(kIdHO));
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

// The program's answer in the file is a move onto a stone: it is not played (the timer's
// step, run here once, finds it refused), so the line cannot go on to a solve.
TEST_F(SolveModeClickTest, TheProgramPlaysNoAnswerAgainstTheRules) {
    KovaldiDocument* document = OpenProblem("(;GM[1]FF[4]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[ee];W[cc];B[ff]C[RIGHT])");
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Click(Board(document), MakePoint(4, 4));
    Settle();
    Node* played = tab->Record().CurrentNode();
    ASSERT_EQ(played->MovePoint(), MakePoint(4, 4));
    ASSERT_EQ(tab->Record().ToPlay(), tab->ProgramColor());
    tab->PlayComputerReplyIfDue();
    Settle();
    EXPECT_EQ(tab->Record().CurrentNode(), played);
    EXPECT_EQ(tab->Board().GetColor(MakePoint(2, 2)), kBlack);
    document->setDirty(false);
}

// The program's right answer in the file is a move onto a stone, its other answer an
// empty point: the document's timer plays the other one.
TEST_F(SolveModeClickTest, TheProgramAnswersWithTheMoveTheRulesAllow) {
    KovaldiDocument* document =
        OpenProblem("(;GM[1]FF[4]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[ee](;W[cc];B[ff]C[RIGHT])(;W[gg];B[ff]))");
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ASSERT_TRUE(tab->IsSolving());
    Click(Board(document), MakePoint(4, 4));
    ASSERT_TRUE(RunUntil([&] {
        Node* now = tab->Record().CurrentNode();
        return now->HasMove() && now->Move().GetPlayer() == kWhite;
    })) << "the program did not answer";
    Settle();
    EXPECT_EQ(tab->Record().CurrentNode()->MovePoint(), MakePoint(6, 6));
    EXPECT_EQ(tab->Board().GetColor(MakePoint(2, 2)), kBlack);
    EXPECT_EQ(tab->Board().GetColor(MakePoint(6, 6)), kWhite);
    document->setDirty(false);
}

}  // namespace
