// The toolbar of a game window, clicked as the user clicks it: every item does what its
// menu item does, none answers that the feature is missing, and Save saves, asking where
// for a game that has no file yet.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cg_popovers.h"
#include "app/game_info_view_controller.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "app/mg_new_game_sheet.h"
#include "app_test_fixture.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "kit/file_panels.h"
#include "support/temp_folder.h"

namespace {

constexpr int kNewGameItem = 4800;
constexpr int kOpenItem = 4910;
constexpr int kSaveItem = 4911;
constexpr int kGameInfoItem = 4072;
constexpr int kPreviousMoveItem = 4089;
constexpr int kNextMoveItem = 4090;

// Answers the open panel with nothing and the save panel with a path (empty: cancelled),
// and counts how often each was asked.
class CountingPanels : public FilePanels {
public:
    explicit CountingPanels(std::string savePath) : m_savePath(std::move(savePath)) { SetFilePanels(this); }
    ~CountingPanels() override { SetFilePanels(nullptr); }
    QStringList ChooseFilesToOpen(QWidget*, const QString&, const QString&) override {
        ++opens;
        return {};
    }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&) override {
        ++saves;
        return QString::fromStdString(m_savePath);
    }
    QString ChooseFolder(QWidget*, const QString&) override { return {}; }
    int opens = 0;
    int saves = 0;

private:
    std::string m_savePath;
};

class ToolbarItemsTest : public AppTest {
protected:
    static KovaldiWindow* WindowOf(KovaldiDocument* document) {
        return dynamic_cast<KovaldiWindow*>(document->documentWindow());
    }
    // The window in front with its items brought up to date, then a click on the item's
    // button; false when the button is not there or not enabled.
    bool ClickItem(KovaldiDocument* document, QAction* item) {
        QApplication::setActiveWindow(document->documentWindow());
        Settle();
        delegate().validateAllMenuItems();
        QWidget* button = WindowOf(document)->toolbar()->widgetForAction(item);
        if (button == nullptr || !item->isEnabled()) return false;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        Settle();
        return true;
    }
    QAction* Item(KovaldiDocument* document, int id) {
        for (QAction* item : WindowOf(document)->toolbarActions())
            if (CommandIdOfAction(item) == id) return item;
        return nullptr;
    }
    // A click on the board of the window.
    static void Play(KovaldiDocument* document, Point p) {
        MgBoardView* board = document->gamesWithBoard()->boardView();
        KvRect cell;
        ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, cell));
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
        Settle();
        ASSERT_EQ(document->tab()->Record().CurrentNode()->MovePoint(), p) << "the click played nothing";
    }
    static std::string FileText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static GameInfoViewController* ShownGameInfo() {
        CgPopovers* popovers = CgPopovers::popovers();
        return popovers != nullptr ? dynamic_cast<GameInfoViewController*>(popovers->currentViewControllerInPopover())
                                   : nullptr;
    }

    TempFolder m_files;
};

// In the untitled window of a new game and in the window of a file: each item, after a
// move played there, with no message of any kind.
TEST_F(ToolbarItemsTest, EveryItemDoesWhatItsMenuItemDoes) {
    UntimedNewGames();
    KovaldiDocument* untitled = Launch();
    ASSERT_NE(untitled, nullptr);
    const std::string gamePath = m_files.Write("game.sgf", "(;GM[1]FF[4]SZ[19];B[pd];W[dp])");
    KovaldiDocument* opened = Open(gamePath);
    ASSERT_NE(opened, nullptr);
    struct Row {
        const char* name;
        KovaldiDocument* document;
        Point move;
        const char* moveText;  // as the saved file writes it
    };
    const Row rows[] = {
        {"a new game", untitled, MakePoint(2, 2), "[cc]"},
        {"an opened file", opened, MakePoint(15, 15), "[pp]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KovaldiDocument* document = row.document;
        GamesTab* tab = document->tab();
        const bool hadFile = !document->fileURL().isEmpty();
        const std::string savePath = hadFile ? document->fileURL().toStdString() : m_files.File("untitled.sgf");
        Play(document, row.move);
        Node* played = tab->Record().CurrentNode();
        ASSERT_TRUE(document->isDocumentEdited());
        TakeExpectedAlerts({});
        const QList<QAction*> items = WindowOf(document)->toolbarActions();
        ASSERT_FALSE(items.isEmpty());
        for (QAction* item : items) {
            const int id = CommandIdOfAction(item);
            SCOPED_TRACE(id);
            CountingPanels panels(savePath);
            bool sheetShown = false;
            if (id == kNewGameItem) AnswerNextNewGameSheet(false, [&sheetShown](MgNewGameSheet*) { sheetShown = true; });
            const int documents = int(controller().documents().size());
            ASSERT_TRUE(ClickItem(document, item)) << "the item is not enabled";
            TakeExpectedAlerts({});
            switch (id) {
                case kNewGameItem:
                    EXPECT_TRUE(sheetShown) << "no new-game sheet";
                    EXPECT_EQ(int(controller().documents().size()), documents) << "cancelled, yet a window opened";
                    break;
                case kOpenItem: EXPECT_EQ(panels.opens, 1); break;
                case kSaveItem:
                    EXPECT_EQ(panels.saves, hadFile ? 0 : 1) << "only a game without a file asks where";
                    EXPECT_EQ(document->fileURL().toStdString(), savePath);
                    EXPECT_FALSE(document->isDocumentEdited());
                    EXPECT_NE(FileText(savePath).find(row.moveText), std::string::npos) << FileText(savePath);
                    break;
                case kGameInfoItem:
                    ASSERT_NE(ShownGameInfo(), nullptr) << "no game information";
                    EXPECT_EQ(ShownGameInfo()->rootNode(), played->Root());
                    // The same item closes it.
                    ASSERT_TRUE(ClickItem(document, item));
                    EXPECT_EQ(ShownGameInfo(), nullptr);
                    break;
                case kPreviousMoveItem: EXPECT_EQ(tab->Record().CurrentNode(), played->Father()); break;
                case kNextMoveItem: EXPECT_EQ(tab->Record().CurrentNode(), played->Father()->FirstSon()); break;
                default: ADD_FAILURE() << "an item this test does not know"; break;
            }
        }
    }
}

// Save in the toolbar and File > Save on a new game: both ask where, and write the game
// there; a cancelled panel writes nothing and leaves the game changed.
TEST_F(ToolbarItemsTest, SaveAsksWhereForANewGameLikeTheMenu) {
    UntimedNewGames();
    KovaldiDocument* first = Launch();
    ASSERT_NE(first, nullptr);
    struct Row {
        const char* name;
        bool toolbar;
        const char* file;  // empty: the panel is cancelled
    };
    const Row rows[] = {
        {"File > Save", false, "menu.sgf"},
        {"the toolbar", true, "toolbar.sgf"},
        {"the toolbar, cancelled", true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnswerNextNewGameSheet(true);
        ASSERT_TRUE(ChooseMenuItemIn(first, kNewGameItem));
        KovaldiDocument* document = controller().documents().last();
        ASSERT_NE(document, first);
        Play(document, MakePoint(3, 15));
        const std::string path = *row.file != 0 ? m_files.File(row.file) : std::string();
        CountingPanels panels(path);
        TakeExpectedAlerts({});
        if (row.toolbar) {
            QAction* save = Item(document, kSaveItem);
            ASSERT_NE(save, nullptr);
            ASSERT_TRUE(ClickItem(document, save));
        } else {
            ASSERT_TRUE(ChooseMenuItemIn(document, kSaveItem));
        }
        TakeExpectedAlerts({});
        EXPECT_EQ(panels.saves, 1) << "Save did not ask where";
        EXPECT_EQ(document->fileURL().toStdString(), path);
        EXPECT_EQ(document->isDocumentEdited(), path.empty());
        if (!path.empty()) EXPECT_NE(FileText(path).find("B[pd]"), std::string::npos) << FileText(path);
    }
}

}  // namespace
