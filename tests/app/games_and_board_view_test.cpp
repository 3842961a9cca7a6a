// The main document view in a real document window: its panes where the layout puts
// them, divider drags that resize, clamp and save, and the calls it forwards.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "app/cg_player_view.h"
#include "app/cg_popovers.h"
#include "app/cg_time_left.h"
#include "app/game_info_view_controller.h"
#include "app/games_and_board_view.h"
#include "app/replay_bar.h"
#include "app/mg_list_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "app_test_fixture.h"
#include "core/board/go_board_param.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/options.h"
#include "core/tree/node.h"

namespace {

class MainViewTest : public AppTest {
protected:
    GamesAndBoardView* NewView(int width, int height) {
        SetIntOption(73, 1);
        SetIntOption(288, 1);
        SetIntOption(381, 1);
        SetIntOption(74, 1);
        QString error;
        KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, &error);
        if (document == nullptr) return nullptr;
        GamesAndBoardView* view = document->gamesWithBoard();
        // One game: the window hides the games list; these tests want it.
        document->tab()->ShowPanes(1ULL << kPaneGames, false);
        view->resize(width, height);
        view->layoutIfNeeded();
        return view;
    }
    // Drags a divider by dx, dy in view coordinates.
    static void Drag(GamesAndBoardView* view, int slot, int dx, int dy, bool release) {
        CgDividerView* divider = view->divider(slot);
        const QPoint at = divider->rect().center();
        QTest::mousePress(divider, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(divider, at + QPoint(dx, dy));
        if (release) QTest::mouseRelease(divider, Qt::LeftButton, Qt::NoModifier, at + QPoint(dx, dy));
    }
};

TEST_F(MainViewTest, PanesWhereTheLayoutPutsThem) {
    GamesAndBoardView* view = NewView(1200, 800);
    ASSERT_NE(view, nullptr);
    // The tree at its stored height, 130 unless changed.
    EXPECT_EQ(view->slotView(kSlotGames)->geometry(), QRect(0, 30, 450, 538));
    EXPECT_EQ(view->slotView(kSlotBoard)->geometry(), QRect(451, 40, 568, 589));
    EXPECT_EQ(view->slotView(kSlotTree)->geometry(), QRect(0, 670, 1200, 130));
    EXPECT_EQ(view->viewOfPane(14), view->boardView());
    EXPECT_EQ(view->viewOfPane(13), view->slotView(kSlotReplay));
    EXPECT_EQ(view->viewOfPane(99), nullptr);
    EXPECT_TRUE(view->isPaneVisible(4));
    EXPECT_FALSE(view->slotView(kSlotToPlay)->isVisibleTo(view));
}

TEST_F(MainViewTest, GamesDividerDrags) {
    GamesAndBoardView* view = NewView(1200, 800);
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        int to;
        double constant;
    };
    // To 70 (at least half of 120) snaps to 120, to 50 closes.
    const Case cases[] = {{"to 500", 500, 500}, {"to 70", 70, 120}, {"to 50", 50, 0}};
    for (const Case& c : cases) {
        const int from = view->slotView(kSlotGames)->width();
        Drag(view, kSlotGamesDivider, c.to - from, 0, false);
        EXPECT_EQ(view->constants().gamesWidth, c.constant) << c.name;
        Drag(view, kSlotGamesDivider, 450 - c.to, 0, true);
        view->layoutIfNeeded();
    }
}

TEST_F(MainViewTest, ReleasedBelowTheMinimumKeepsTheStoredWidth) {
    GamesAndBoardView* view = NewView(1200, 800);
    ASSERT_NE(view, nullptr);
    GamesTab* tab = view->document()->tab();
    SetIntOption(286, 450);
    Drag(view, kSlotGamesDivider, -400, 0, true);
    // Below the minimum: the stored width stays, and the pane and its option go off.
    EXPECT_EQ(GetIntOption(286), 450);
    EXPECT_EQ(GetIntOption(73), 0);
    EXPECT_EQ(tab->PaneMask() & (1ULL << kPaneGames), 0u);
    view->layoutIfNeeded();
    EXPECT_EQ(view->slotView(kSlotGames)->width(), 0);

    // A hidden players list dragged open to 80 is stored and switched on.
    tab->HidePanes(1ULL << kPanePlayers, false);
    SetIntOption(288, 0);
    view->layoutPanes(1);
    EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isAnimating(); }, 2000));
    ASSERT_EQ(view->slotView(kSlotPlayers)->height(), 0);
    Drag(view, kSlotPlayersDivider, 0, -80, true);
    EXPECT_EQ(GetIntOption(287), 80);
    EXPECT_EQ(GetIntOption(288), 1);
    EXPECT_NE(tab->PaneMask() & (1ULL << kPanePlayers), 0u);
}

TEST_F(MainViewTest, NarrowWindowClampsTheGamesWidth) {
    GamesAndBoardView* view = NewView(400, 800);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sizes().gamesViewWidth, 400);
    view->resize(1200, 800);
    view->layoutPanes(1);
    EXPECT_EQ(view->slotView(kSlotGames)->width(), 400);
}

TEST_F(MainViewTest, APaneSwitchedOffMovesAwayAndComesBackAtItsSize) {
    GamesAndBoardView* view = NewView(1200, 800);
    ASSERT_NE(view, nullptr);
    view->document()->tab()->HidePanes(1ULL << kPaneGames, true);
    EXPECT_TRUE(view->isAnimating());
    EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isAnimating(); }, 2000));
    EXPECT_EQ(view->slotView(kSlotGames)->width(), 0);
    EXPECT_EQ(view->slotView(kSlotBoard)->x(), 1);
    view->document()->tab()->ShowPanes(1ULL << kPaneGames, true);
    // A resize ends the move at once.
    view->resize(1100, 800);
    EXPECT_FALSE(view->isAnimating());
    view->layoutIfNeeded();
    EXPECT_EQ(view->slotView(kSlotGames)->width(), 450);
    // Nothing to move: no animation.
    view->layoutPanes(1);
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(MainViewTest, TheRequiredMinimumsBoundTheWindow) {
    GamesAndBoardView* view = NewView(1200, 800);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->minimumSize(), QSize(302, 381));
    EXPECT_GE(view->window()->minimumSizeHint().width(), 302);
}

TEST_F(MainViewTest, RefreshCallsReachThePanes) {
    GamesAndBoardView* view = NewView(1200, 800);
    ASSERT_NE(view, nullptr);
    // The replay bar follows the node it is given; a null node leaves it as it was.
    GamesTab* tab = view->document()->tab();
    Node* current = tab->Record().CurrentNode();
    view->setNode(current);
    EXPECT_EQ(view->replayBar()->node(), current);
    EXPECT_EQ(view->replayBar()->gamesTab(), tab);
    view->setNode(nullptr);
    EXPECT_EQ(view->replayBar()->node(), current);
    // The idle tick reaches the player bar, which reads the clock afresh.
    view->document()->tab()->Record().clock.timeLeft[1] = 65000;
    view->onIdle();
    EXPECT_EQ(view->playerView()->whiteTimeLeft()->text(), " 1:05");
    // The vibrancy option switches the selection look of both lists at once.
    for (int value : {0, 1}) {
        SetIntOption(275, value);
        EXPECT_EQ(view->gamesList()->selectionHighlightStyle(), value);
        EXPECT_EQ(view->playersList()->selectionHighlightStyle(), value);
    }
    // The search field's text goes to the tab as a quick filter: the new game holds no
    // "Honinbo", so the list shows none; an empty field shows it again.
    GamesTab* filtered = view->document()->tab();
    view->controlTextDidChange(QStringLiteral("Honinbo"));
    EXPECT_TRUE(filtered->ActiveFilter().IsActive());
    EXPECT_EQ(filtered->Games().VisibleCount(), 0);
    view->controlTextDidChange(QString());
    EXPECT_EQ(filtered->Games().VisibleCount(), 1);
    EXPECT_FALSE(view->controlTextViewDoCommandBySelector());
}

TEST_F(MainViewTest, GameInformationPopoverToggles) {
    GamesAndBoardView* view = NewView(1200, 800);
    ASSERT_NE(view, nullptr);
    // Launching has finished: the shared manager is there.
    delegate().applicationDidFinishLaunching();
    CgPopovers* popovers = CgPopovers::popovers();
    ASSERT_NE(popovers, nullptr);
    GamesTab* tab = view->document()->tab();
    Node* root = tab->Record().CurrentNode()->Root();

    view->executeUICmd(4072);
    auto* info = dynamic_cast<GameInfoViewController*>(popovers->currentViewControllerInPopover());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->rootNode(), root);
    EXPECT_EQ(info->tab(), tab);
    EXPECT_EQ(popovers->prevSenderView(), view);
    // A second request closes it.
    view->executeUICmd(4072);
    EXPECT_EQ(popovers->currentViewControllerInPopover(), nullptr);

    // Another game shown: an open popover is rebuilt for it; a closed one stays closed.
    view->executeUICmd(4072);
    tab->Record().NewGame(GoBoardParam(), true);
    tab->Games().NotifyCurrentNodeChanged(tab->Record().CurrentNode());
    info = dynamic_cast<GameInfoViewController*>(popovers->currentViewControllerInPopover());
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->rootNode(), root);
    EXPECT_EQ(info->rootNode(), tab->Record().CurrentNode()->Root());
    popovers->dismissPopoverAnimated(false);
    tab->Record().NewGame(GoBoardParam(), true);
    tab->Games().NotifyCurrentNodeChanged(tab->Record().CurrentNode());
    EXPECT_EQ(popovers->currentViewControllerInPopover(), nullptr);
}

}  // namespace
