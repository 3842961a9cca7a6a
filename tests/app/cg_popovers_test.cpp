// The popover manager over real widgets: one popover tracked at a time, dismissal that
// answers whether one was shown, tear-off into a floating panel for the tools panel only,
// and the semi-transient close when the user works in the document window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/cg_popovers.h"
#include "app/game_info_view_controller.h"
#include "app/tools_panel_controller.h"
#include "app_test_fixture.h"
#include "kit/nsui_view.h"

namespace {

class CgPopoversTest : public testing::Test {
protected:
    CgPopoversTest() {
        m_window.resize(400, 300);
        m_view = new NSUIView(QRect(0, 0, 400, 300), &m_window);
        m_window.show();
    }
    ~CgPopoversTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void Present(KitViewController* controller, const QString& id = QString()) {
        m_popovers.presentPopoverWith(controller, m_view, QRect(10, 10, 20, 20), false, true, true, nullptr, id);
    }

    QApplication& m_app = AppTestApplication();
    QWidget m_window;
    NSUIView* m_view;
    CgPopovers m_popovers;
};

TEST_F(CgPopoversTest, TheLastMadeIsShared) {
    EXPECT_EQ(CgPopovers::popovers(), &m_popovers);
    {
        CgPopovers later;
        EXPECT_EQ(CgPopovers::popovers(), &later);
    }
    EXPECT_EQ(CgPopovers::popovers(), nullptr);
    EXPECT_TRUE(m_popovers.popoverID().isEmpty());
    EXPECT_FALSE(m_popovers.tearOffWindowVisible());
}

TEST_F(CgPopoversTest, PresentAndDismiss) {
    auto* controller = new GameInfoViewController();
    Present(controller, "info");
    ASSERT_NE(m_popovers.popover(), nullptr);
    EXPECT_TRUE(m_popovers.popover()->isShown());
    EXPECT_EQ(m_popovers.popover()->behavior(), PopoverBehavior::Semitransient);
    EXPECT_EQ(m_popovers.currentViewControllerInPopover(), controller);
    EXPECT_EQ(m_popovers.currentViewInPopoverOrDetachedWindow(), controller->view());
    EXPECT_EQ(m_popovers.prevSenderView(), m_view);
    EXPECT_EQ(m_popovers.popoverID(), "info");
    // Below the anchor: the vertical-arrows flag.
    EXPECT_GE(m_popovers.popover()->window()->y(), m_view->mapToGlobal(QPoint(0, 30)).y());

    EXPECT_TRUE(m_popovers.dismissPopoverAnimated(false));
    EXPECT_EQ(m_popovers.currentViewControllerInPopover(), nullptr);
    EXPECT_EQ(m_popovers.prevSenderView(), nullptr);
    EXPECT_TRUE(m_popovers.popoverID().isEmpty());
    // Nothing shown: false, and the manager is cleared all the same.
    Present(nullptr, "other");
    EXPECT_EQ(m_popovers.popoverID(), "other");
    EXPECT_FALSE(m_popovers.dismissPopoverAnimated(true));
    EXPECT_TRUE(m_popovers.popoverID().isEmpty());
    EXPECT_EQ(m_popovers.prevSenderView(), nullptr);
}

TEST_F(CgPopoversTest, PresentingTwiceLeavesTheFirstShownAndUntracked) {
    Present(new GameInfoViewController());
    QPointer<KitPopover> first = m_popovers.popover();
    auto* second = new GameInfoViewController();
    Present(second);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(m_popovers.currentViewControllerInPopover(), second);
    EXPECT_TRUE(m_popovers.dismissPopoverAnimated(false));
    EXPECT_TRUE(first->isShown());
    first->performClose();
}

TEST_F(CgPopoversTest, AClickInTheDocumentWindowClosesIt) {
    Present(new GameInfoViewController());
    ASSERT_NE(m_popovers.popover(), nullptr);
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_EQ(m_popovers.popover(), nullptr);
    EXPECT_EQ(m_popovers.prevSenderView(), nullptr);
}

TEST_F(CgPopoversTest, ATornOffToolsPanelGetsAFloatingPanel) {
    auto* tools = new ToolsPanelController();
    tools->setTarget(&m_window);
    tools->view()->resize(120, 200);
    Present(tools);
    KitPopover* popover = m_popovers.popover();
    ASSERT_NE(popover, nullptr);
    popover->detach();
    EXPECT_TRUE(m_popovers.tearOffWindowVisible());
    EXPECT_EQ(m_popovers.popover(), nullptr);
    QWidget* panel = m_popovers.detachedHUDPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(120, 200));
    auto* copy = panel->findChild<ToolsPanelController*>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->target(), &m_window);
    EXPECT_EQ(m_popovers.currentViewInPopoverOrDetachedWindow(), copy->view());
    EXPECT_TRUE(m_popovers.switchToDetachedWindow());

    // While torn off a tools panel is not shown again, though the call is recorded.
    Present(new ToolsPanelController(), "tools");
    EXPECT_EQ(m_popovers.popover(), nullptr);
    EXPECT_EQ(m_popovers.popoverID(), "tools");
    EXPECT_EQ(m_popovers.prevSenderView(), m_view);

    // A closed panel stays with the manager but is no longer offered.
    panel->close();
    EXPECT_EQ(m_popovers.detachedHUDPanel(), panel);
    EXPECT_EQ(m_popovers.currentViewInPopoverOrDetachedWindow(), nullptr);
    EXPECT_FALSE(m_popovers.switchToDetachedWindow());
    // Closing it ends the torn-off state: the next tools panel shows as a popover again.
    EXPECT_FALSE(m_popovers.tearOffWindowVisible());
    Present(new ToolsPanelController(), "tools");
    ASSERT_NE(m_popovers.popover(), nullptr);
    EXPECT_TRUE(m_popovers.popover()->isShown());
    EXPECT_TRUE(m_popovers.dismissPopoverAnimated(false));
}

TEST_F(CgPopoversTest, OtherPopoversTearOffAsThemselves) {
    Present(new GameInfoViewController());
    KitPopover* popover = m_popovers.popover();
    ASSERT_NE(popover, nullptr);
    popover->detach();
    EXPECT_EQ(m_popovers.detachedHUDPanel(), nullptr);
    EXPECT_TRUE(m_popovers.tearOffWindowVisible());
    EXPECT_EQ(m_popovers.popover(), nullptr);
    ASSERT_TRUE(popover->isShown());
    EXPECT_TRUE(popover->isDetached());
    // Detached, a click in the document window leaves it; closing it is a standard close.
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_TRUE(popover->isShown());
    popover->window()->close();
    EXPECT_FALSE(m_popovers.tearOffWindowVisible());
}

TEST_F(CgPopoversTest, AWindowThatGoesTakesItsPopoverAlong) {
    auto* window = new QWidget();
    auto* view = new NSUIView(QRect(0, 0, 200, 200), window);
    window->show();
    m_popovers.presentPopoverWith(new GameInfoViewController(), view, QRect(), true, false, false, nullptr, {});
    ASSERT_NE(m_popovers.popover(), nullptr);
    delete window;
    EXPECT_EQ(m_popovers.popover(), nullptr);
    EXPECT_EQ(m_popovers.prevSenderView(), nullptr);
}

}  // namespace
