// File ▸ Problems in the application as a new user has it (default options, a fresh home):
// the shipped collection opens in a problems window; a wrong try clicked on the board is
// marked failed and answered by the program, on the document's own timer, with the
// refutation the file gives, and on a later problem the right line, the program
// answering on the way, solves it.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "app/games_and_board_view.h"
#include "kit/image_button.h"
#include "app/replay_bar.h"
#include "app/zi_problem_status.h"
#include "board_view_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/temp_folder.h"

namespace {

constexpr int kProblemsMenuItem = 4530;

class ShippedProblemsWindowTest : public BoardViewTest {
protected:
    ShippedProblemsWindowTest() {
        if (const char* home = std::getenv("HOME")) m_savedHome = home;
        setenv("HOME", m_home.Path().c_str(), 1);
    }
    ~ShippedProblemsWindowTest() override { setenv("HOME", m_savedHome.c_str(), 1); }

    KovaldiDocument* ProblemsDocument() {
        for (KovaldiDocument* document : controller().documents())
            if (document->tab() != nullptr && document->tab()->TabType() == kTabProblems) return document;
        return nullptr;
    }
    // The first son of the node that the file marks right (a RIGHT comment on its line),
    // or wrong (BM).
    static Node* Answer(Node* node, bool right) {
        for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
            bool marked = false;
            for (Node* n = son; n != nullptr && !marked; n = n->FirstSon()) {
                String8 comment;
                n->GetText(kIdC, comment);
                marked = std::string(comment.Text()).find("RIGHT") != std::string::npos;
            }
            if (right ? marked : son->HasProperty(kIdBM)) return son;
        }
        return nullptr;
    }
    void Click(KovaldiDocument* document, Point p) {
        QTest::mouseClick(Board(document), Qt::LeftButton, Qt::NoModifier, CentreOf(Board(document), p));
        Settle();
    }

    TempFolder m_home;
    std::string m_savedHome;
};

TEST_F(ShippedProblemsWindowTest, TheMenuOpensTheCollectionAndItJudgesRightAndWrongMoves) {
    ASSERT_TRUE(ChooseMenuItem(kProblemsMenuItem));
    KovaldiDocument* document = ProblemsDocument();
    ASSERT_NE(document, nullptr) << "File > Problems opened no problems window";
    document->documentWindow()->resize(900, 800);
    document->documentWindow()->grab();
    GamesTab* tab = document->tab();
    EXPECT_GE(tab->Games().VisibleCount(), 60);
    ASSERT_TRUE(tab->IsSolving());
    ZIvProblemStatus* status = document->gamesWithBoard()->toPlayView();
    ASSERT_NE(status, nullptr);

    // The first problem: a wrong try, answered by the program with its refutation.
    Node* start = tab->Record().CurrentNode();
    ASSERT_NE(start, nullptr);
    Node* root = start->Root();
    String8 kind;
    EXPECT_TRUE(root->GetText(kIdGE, kind));
    EXPECT_EQ(status->toPlay(), start->ToPlay());
    Node* wrong = Answer(start, false);
    ASSERT_NE(wrong, nullptr);
    Node* refutation = wrong->FirstSon();
    ASSERT_NE(refutation, nullptr);
    Click(document, wrong->MovePoint());
    EXPECT_EQ(tab->CurrentProblemStatus(), ZIvProblemStatus::kStatusWrong);
    EXPECT_TRUE(root->HasProperty(kIdHO));
    EXPECT_FALSE(root->HasProperty(kIdCH));
    ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode() == refutation; }))
        << "the program did not answer the try";
    Settle();
    EXPECT_EQ(status->status(), ZIvProblemStatus::kStatusWrong);
    EXPECT_TRUE(root->HasProperty(kIdHO)) << "still failed";

    // On through the bar's button (each problem turned and coloured as the options say)
    // to one whose right line goes on after the program's reply.
    ImageButton* next = document->gamesWithBoard()->replayBar()->button(kRbNextProblem);
    ASSERT_NE(next, nullptr);
    Node* right = nullptr;
    for (int shown = 1; shown < tab->Games().VisibleCount(); ++shown) {
        ASSERT_TRUE(next->isVisible() && next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        Settle();
        start = tab->Record().CurrentNode();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(start->Root(), root);
        right = Answer(start, true);
        ASSERT_NE(right, nullptr);
        if (right->FirstSon() != nullptr) break;
    }
    ASSERT_NE(right->FirstSon(), nullptr) << "no problem goes on after its first move";
    root = start->Root();

    // The right line solves it, the program answering on the document's timer.
    for (;;) {
        Click(document, right->MovePoint());
        Node* reply = right->FirstSon();
        // On a busy machine the timer may have played the answer during the click already.
        Node* shown = tab->Record().CurrentNode();
        ASSERT_TRUE(shown == right || (reply != nullptr && shown == reply));
        if (reply == nullptr) break;
        EXPECT_EQ(tab->CurrentProblemStatus(), 1) << "right so far";
        EXPECT_FALSE(root->HasProperty(kIdCH));
        ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode() == reply; }))
            << "the program did not answer the right move";
        Settle();
        right = Answer(reply, true);
        ASSERT_NE(right, nullptr);
    }
    EXPECT_EQ(tab->CurrentProblemStatus(), ZIvProblemStatus::kStatusRight);
    EXPECT_EQ(status->status(), ZIvProblemStatus::kStatusRight);
    EXPECT_TRUE(root->HasProperty(kIdCH));
    EXPECT_FALSE(root->HasProperty(kIdHO));
}

}  // namespace
