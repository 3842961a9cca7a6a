// The settings, display and window items of a real document window's menus, chosen as
// the user chooses them: each acts (none answers that it is not supported), the checks
// follow full screen, the toolbar and the panes, and the settings are in the store on disk.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QToolBar>

#include <string>
#include <vector>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app/preferences_window.h"
#include "app/main_view.h"
#include "app_test_fixture.h"
#include "core/base/hooks.h"
#include "core/command/games_tab.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "platform/settings_store.h"
#include "platform/system_hooks_linux.h"

namespace {

class WindowMenuItemsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        document = Open(TestDataPath("app/two_games.sgf"));
        ASSERT_NE(document, nullptr);
        TakeExpectedAlerts({});
    }
    bool Checked(int id) {
        delegate().validateAllMenuItems();
        QAction* item = MacMenu::actionForCommand(id);
        return item != nullptr && item->isChecked();
    }
    // The panes move over a short animation.
    void WaitForLayout() {
        QDeadlineTimer deadline(5000);
        while (document->gamesWithBoard()->isAnimating() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        Settle();
    }
    // The value the settings file on disk holds for the key; empty when none.
    static std::string Stored(const char* key) {
        gSystemHooks->SynchronizeSettings();
        auto* hooks = dynamic_cast<SystemHooksLinux*>(gSystemHooks);
        if (hooks == nullptr) return "no store";
        SettingsStore store(hooks->SettingsPath());
        SettingsStore::Value value;
        return store.Get(key, value) ? value.text : std::string();
    }

    KovaldiDocument* document = nullptr;
};

TEST_F(WindowMenuItemsTest, EveryItemActsWithoutSayingItIsUnsupported) {
    // The items of these menus that change settings, panes or the view.
    const int ids[] = {4546, 4547, 4556, 4555, 4318, 4316, 4317, 4308, 315, 316, 4146, 3951, 3953, 3952, 3964,
                       3965, 4205, 4327, 4206, 4207, 4208, 318, 319, 322, 366, 4817, 4818, 4083, 4032, 4282};
    for (int id : ids) {
        SCOPED_TRACE(id);
        if (MacMenu::actionForCommand(id) == nullptr) continue;  // not in this build's menus
        EXPECT_TRUE(ChooseMenuItemIn(document, id));
        // Two items ask first (numbering every move, resigning); none says it is unsupported (607).
        TakeExpectedAlerts(id == 4208 ? std::vector<int>{508} : id == 4083 ? std::vector<int>{545} : std::vector<int>());
    }
    // Choosing full screen and the toolbar twice leaves the window as it was.
    EXPECT_TRUE(ChooseMenuItemIn(document, 4282));
    EXPECT_TRUE(ChooseMenuItemIn(document, 4032));
}

TEST_F(WindowMenuItemsTest, ChecksFollowTheWindow) {
    KovaldiWindow* window = static_cast<KovaldiWindow*>(document->documentWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isFullScreen());
    EXPECT_FALSE(Checked(4282));
    ASSERT_TRUE(ChooseMenuItemIn(document, 4282));
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_TRUE(Checked(4282));
    ASSERT_TRUE(ChooseMenuItemIn(document, 4282));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_FALSE(Checked(4282));

    const bool toolbar = !window->toolbar()->isHidden();
    EXPECT_EQ(Checked(4032), toolbar);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4032));
    EXPECT_EQ(!window->toolbar()->isHidden(), !toolbar);
    EXPECT_EQ(Checked(4032), !toolbar);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4032));
    EXPECT_EQ(!window->toolbar()->isHidden(), toolbar);

    // The games list: the pane, its check and its option move together.
    const bool games = document->isPaneVisible(kPaneGames);
    EXPECT_EQ(Checked(4546), games);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4546));
    WaitForLayout();
    EXPECT_EQ(document->isPaneVisible(kPaneGames), !games);
    EXPECT_EQ(Checked(4546), !games);
    EXPECT_EQ(GetIntOption(kOptShowGamesList) != 0, !games);
    EXPECT_EQ(Stored("ShowGamesList"), IsOptionAtDefault(kOptShowGamesList) ? "" : games ? "0" : "1");
    ASSERT_TRUE(ChooseMenuItemIn(document, 4546));
    WaitForLayout();
    EXPECT_EQ(document->isPaneVisible(kPaneGames), games);
}

TEST_F(WindowMenuItemsTest, SettingsReachTheStoreOnDisk) {
    // A toggle of the View menu.
    const int marks = GetIntOption(kOptShowMarks);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4810));
    EXPECT_EQ(GetIntOption(kOptShowMarks), 1 - marks);
    EXPECT_EQ(Stored("ShowMarks"), IsOptionAtDefault(kOptShowMarks) ? "" : std::to_string(1 - marks));
    EXPECT_EQ(Checked(4810), marks == 0);

    SetIntOption(kOptWarnNumberAllMoves, 0);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4208));
    EXPECT_EQ(Stored("MoveNumbersToShow"), "1000");
    EXPECT_TRUE(Checked(4208));
    EXPECT_FALSE(Checked(4207));

    ASSERT_TRUE(ChooseMenuItemIn(document, 3953));
    EXPECT_EQ(GetIntOption(kOptBoardCoordType), 3);
    EXPECT_TRUE(Checked(3953));
    EXPECT_TRUE(Checked(4146));
    ASSERT_TRUE(ChooseMenuItemIn(document, 4146));
    EXPECT_FALSE(Checked(4146)) << "the coordinates are off";
    EXPECT_FALSE(Checked(3953));
}

// The preference panes' items open the preferences window from a document's menus.
TEST_F(WindowMenuItemsTest, PreferencePanesOpenThePreferences) {
    for (int id : {368, 369, 370}) {
        SCOPED_TRACE(id);
        PreferencesWindow* before = PreferencesWindow::current();
        QAction item;
        item.setData(id);
        document->menuCommand(&item);
        Settle();
        ASSERT_NE(PreferencesWindow::current(), nullptr);
        EXPECT_NE(PreferencesWindow::current(), before);
        EXPECT_TRUE(PreferencesWindow::current()->isVisible());
        PreferencesWindow::current()->close();
        TakeExpectedAlerts({});
    }
}

}  // namespace
