// The delegate: files and links from the command line or a second start, the untitled
// document at launch, and menu commands the application handles.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QUrl>
#include <filesystem>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"
#include "support/temp_folder.h"

namespace {

using DelegateTest = AppTest;

TEST_F(DelegateTest, OpensFilesAndFileURLsAndIgnoresEverythingElse) {
    const std::string path = TestDataPath("app/one_game.sgf");
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(TestDataPath("app/two_games.sgf")))
                                .toString(QUrl::FullyEncoded)
                                .toStdString();
    delegate().openItems({path, url, "http://example.org/game.sgf", "KOVALDI://games?x", "kovaldi://elsewhere?x",
                          "kovaldi://games?x#1;rm"});
    Settle();
    ASSERT_EQ(controller().documents().size(), 2);
    EXPECT_EQ(controller().documents()[0]->tab()->Games().Count(), 1);
    EXPECT_EQ(controller().documents()[1]->tab()->Games().Count(), 2);
    // The same file again only brings its window forward.
    delegate().openItems({path});
    Settle();
    EXPECT_EQ(controller().documents().size(), 2);
}

// A pipe or a device handed over as a record (command line, a second start, File > Open
// all come here) is refused at once with a message: opening a pipe for reading would
// wait for a writer for good, and /dev/zero never ends. A folder opens as a collection
// of its game files.
TEST_F(DelegateTest, PipesAndDevicesAreRefusedAndFoldersOpenAsCollections) {
    TempFolder files;
    const std::string fifo = files.File("pipe.sgf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(files.File("games"));
    std::filesystem::copy_file(TestDataPath("app/one_game.sgf"), files.File("games/one.sgf"));
    std::filesystem::copy_file(TestDataPath("app/two_games.sgf"), files.File("games/two.sgf"));
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        QString error;
        controller().openDocumentWithContentsOfURL(QString::fromStdString(path), true,
                                                   [&error](KovaldiDocument* document, bool, const QString& text) {
                                                       EXPECT_EQ(document, nullptr);
                                                       error = text;
                                                   });
        EXPECT_TRUE(error.contains(QString::fromStdString(path))) << error.toStdString();
        EXPECT_TRUE(error.startsWith(QStringFromString8(GetLangText(4958)))) << error.toStdString();
    }
    delegate().openItems({fifo, "/dev/zero", files.File("games")});
    Settle();
    ASSERT_EQ(controller().documents().size(), 1);
    EXPECT_EQ(controller().documents()[0]->tab()->Games().Count(), 3);
}

// A folder given to the program opens as one collection of the games below it, as the
// Open Folder item does; a file of it still opens on its own.
TEST_F(DelegateTest, AFolderOnTheCommandLineOpensAsOneCollection) {
    TempFolder files;
    std::filesystem::create_directories(files.File("games/more"));
    std::filesystem::copy_file(TestDataPath("app/one_game.sgf"), files.File("games/one_game.sgf"));
    std::filesystem::copy_file(TestDataPath("app/two_games.sgf"), files.File("games/more/two_games.sgf"));
    delegate().openItems({files.File("games"), files.File("games/one_game.sgf")});
    Settle();
    ASSERT_EQ(controller().documents().size(), 2);
    KovaldiDocument* folder = controller().documents()[0];
    EXPECT_EQ(folder->tab()->Games().Count(), 3);
    EXPECT_NE(folder->tab()->Record().CurrentNode(), nullptr);
    EXPECT_EQ(controller().documents()[1]->tab()->Games().Count(), 1);
    TakeExpectedAlerts({});  // nothing failed to open
}

TEST_F(DelegateTest, AnUntitledDocumentOnlyWhenLaunchingLeftNone) {
    delegate().openNewDocumentIfNeeded();
    EXPECT_EQ(controller().documents().size(), 1);
    delegate().openNewDocumentIfNeeded();
    EXPECT_EQ(controller().documents().size(), 1);
    EXPECT_FALSE(delegate().applicationShouldOpenUntitledFile());
}

TEST_F(DelegateTest, LaunchingWithAFileOpensNoUntitledDocument) {
    delegate().openItems({TestDataPath("app/one_game.sgf")});
    delegate().applicationDidFinishLaunching();
    Settle();
    ASSERT_EQ(controller().documents().size(), 1);
    EXPECT_FALSE(controller().documents()[0]->fileURL().isEmpty());
    delegate().stopTimer();
}

TEST_F(DelegateTest, ACommandTheFactoryDoesNotKnowPostsAMessage) {
    QAction unknown;
    unknown.setData(4548);  // an id without a row
    delegate().menuCommand(&unknown);
    TakeExpectedAlerts({607});
    // Anything but a menu or toolbar item is ignored.
    delegate().menuCommand(nullptr);
    TakeExpectedAlerts({});
}

TEST_F(DelegateTest, MenuValidationOfUntaggedItemsAndSubmenus) {
    QAction plain;
    EXPECT_TRUE(delegate().validateMenuItem(&plain));
    QAction* annotations = MacMenu::actionForCommand(3477);
    ASSERT_NE(annotations, nullptr);
    EXPECT_TRUE(delegate().validateMenuItem(annotations));
}

}  // namespace
