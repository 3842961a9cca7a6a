// The games and players tables of a real document window (offscreen): columns from the
// tab's column lists, sorting only through the list model, clicks and double clicks,
// the current game's row kept selected and shown across reloads, cells asked for the
// shown rows only, and teardown with the models detached first.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/mg_list_view.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/lists/kv_games_view.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "kit/list_table_model.h"
#include "kit/string_bridge.h"
#include "support/temp_folder.h"

namespace {

class ListTableTest : public AppTest {
protected:
    // The document of a file with its games list shown in a 1200 x 800 view.
    GamesAndBoardView* OpenShown(const std::string& path) {
        KovaldiDocument* document = Open(path);
        if (document == nullptr) return nullptr;
        document->tab()->ShowPanes((1ULL << kPaneGames) | (1ULL << kPanePlayers), false);
        GamesAndBoardView* view = document->gamesWithBoard();
        view->window()->resize(1200, 800);
        view->window()->show();
        view->resize(1200, 800);
        view->layoutIfNeeded();
        Settle();
        return view;
    }
    static QTableView* Games(GamesAndBoardView* view) { return view->gamesList()->tableView(); }
    static QTableView* Players(GamesAndBoardView* view) { return view->playersList()->tableView(); }
    static GamesTab* Tab(GamesAndBoardView* view) { return view->document()->tab(); }
    static int ColumnOf(QTableView* table, const QString& title) {
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            if (table->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title) return c;
        }
        return -1;
    }
    static QStringList ColumnTexts(QTableView* table, int column) {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            texts << table->model()->data(table->model()->index(row, column), Qt::DisplayRole).toString();
        }
        return texts;
    }
    static void ClickRow(QTableView* table, int row, bool twice = false) {
        const QRect rect = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        if (twice) QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    static void ClickHeader(QTableView* table, int column) {
        QHeaderView* header = table->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    }
    static int CurrentRow(GamesAndBoardView* view) {
        GamesTab* tab = Tab(view);
        return tab->Games().IndexOf(tab->Record().CurrentNode(), false, -1);
    }
    // The current game's row is the only selected row, and it lies in the viewport.
    static void ExpectCurrentRowSelectedAndShown(GamesAndBoardView* view) {
        QTableView* table = Games(view);
        const int row = CurrentRow(view);
        ASSERT_GE(row, 0);
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().row(), row);
        EXPECT_TRUE(table->viewport()->rect().intersects(table->visualRect(table->model()->index(row, 0))));
    }
};

TEST_F(ListTableTest, TablesTakeTheColumnListsAndSortOnlyThroughTheModel) {
    GamesAndBoardView* view = OpenShown(TestDataPath("lists/seven_games.sgf"));
    ASSERT_NE(view, nullptr);
    QTableView* games = Games(view);
    // ",_#,60;,GN,90;,PW,90;,PB,90;,DT,90;,RE,66;,+,90;": seven columns in that order.
    auto* model = dynamic_cast<ListTableModel*>(games->model());
    ASSERT_NE(model, nullptr);  // the adapter itself: no proxy between
    const int ids[] = {166, 116, 123, 122, 120, 124, 164};
    const int widths[] = {60, 90, 90, 90, 90, 66, 90};
    ASSERT_EQ(model->columnCount(), 7);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(model->columnIdAt(c), ids[c]);
        EXPECT_EQ(games->columnWidth(c), widths[c]);
    }
    EXPECT_FALSE(games->isSortingEnabled());
    EXPECT_EQ(games->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(games->rowHeight(0), games->rowHeight(6));
    EXPECT_EQ(games->indexWidget(model->index(0, 0)), nullptr);
    ASSERT_EQ(model->rowCount(), 7);
    // Header clicks: ascending, then descending; "_#" stays 1 to 7; the shown game's row
    // stays selected.
    const int gn = ColumnOf(games, QStringFromString8(Property::Name(116)));
    ASSERT_EQ(gn, 1);
    ClickHeader(games, gn);
    Settle();
    QStringList names = ColumnTexts(games, gn);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    ExpectCurrentRowSelectedAndShown(view);
    ClickHeader(games, gn);
    Settle();
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(ColumnTexts(games, gn), sorted);
    EXPECT_EQ(ColumnTexts(games, 0), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    ExpectCurrentRowSelectedAndShown(view);
    // The players table sorts by its own header.
    QTableView* players = Players(view);
    ASSERT_EQ(players->model()->rowCount(), 4);
    ClickHeader(players, 0);
    Settle();
    EXPECT_EQ(ColumnTexts(players, 0), QStringList({"Ann", "Bob", "Cid", "Dee"}));
}

TEST_F(ListTableTest, AClickedRowShowsTheEndOfItsGame) {
    GamesAndBoardView* view = OpenShown(TestDataPath("lists/seven_games.sgf"));
    ASSERT_NE(view, nullptr);
    QTableView* games = Games(view);
    GamesTab* tab = Tab(view);
    for (int row : {4, 0, 6, 2}) {
        SCOPED_TRACE(row);
        ClickRow(games, row);
        Settle();
        Node* root = tab->Games().At(row)->Root();
        EXPECT_EQ(tab->Record().CurrentNode(), root->Step(kStepEndOfMainLine));
        ExpectCurrentRowSelectedAndShown(view);
    }
    // Below the last row: nothing changes.
    Node* current = tab->Record().CurrentNode();
    QTest::mouseDClick(games->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(10, games->viewport()->height() - 3));
    Settle();
    EXPECT_EQ(tab->Record().CurrentNode(), current);
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
}

TEST_F(ListTableTest, DoubleClicksFilterAndTheCurrentRowSurvivesEveryReload) {
    GamesAndBoardView* view = OpenShown(TestDataPath("lists/seven_games.sgf"));
    ASSERT_NE(view, nullptr);
    QTableView* games = Games(view);
    QTableView* players = Players(view);
    GamesTab* tab = Tab(view);
    // A game of Ann against Cid, double-clicked: the list keeps the games of that pair.
    ClickHeader(games, 1);
    Settle();
    const int row = ColumnTexts(games, 1).indexOf("Game E");
    ASSERT_GE(row, 0);
    ClickRow(games, row, true);
    Settle();
    EXPECT_TRUE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(games->model()->rowCount(), 1);
    ExpectCurrentRowSelectedAndShown(view);
    ClickRow(games, 0, true);
    Settle();
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(games->model()->rowCount(), 7);
    ExpectCurrentRowSelectedAndShown(view);
    // A player double-clicked twice: Ann's four games, then all seven again.
    ClickHeader(players, 0);
    Settle();
    const int ann = ColumnTexts(players, 0).indexOf("Ann");
    ASSERT_GE(ann, 0);
    ClickRow(players, ann, true);
    Settle();
    EXPECT_EQ(games->model()->rowCount(), 4);
    ExpectCurrentRowSelectedAndShown(view);
    ClickRow(players, ColumnTexts(players, 0).indexOf("Ann"), true);
    Settle();
    EXPECT_EQ(games->model()->rowCount(), 7);
    ExpectCurrentRowSelectedAndShown(view);
}

TEST_F(ListTableTest, ManyGamesAskOnlyTheShownRowsAndRepaintOneRow) {
    TempFolder folder;
    const std::string path = folder.Path() + "/many.sgf";
    {
        std::ofstream out(path);
        for (int i = 0; i < 2000; ++i) {
            out << "(;GM[1]SZ[9]GN[g" << i << "]PB[B" << i % 37 << "]PW[W" << i % 41 << "]DT[" << 1900 + i % 120
                << "];B[ee])\n";
        }
    }
    GamesAndBoardView* view = OpenShown(path);
    ASSERT_NE(view, nullptr);
    QTableView* games = Games(view);
    auto* model = static_cast<ListTableModel*>(games->model());
    ASSERT_EQ(model->rowCount(), 2000);
    const int columns = model->columnCount();
    const int shownRows = games->viewport()->height() / games->rowHeight(0) + 2;
    model->resetCellRequests();
    games->viewport()->repaint();
    EXPECT_GT(model->cellRequests(), 0);
    EXPECT_LE(model->cellRequests(), long(shownRows) * columns);
    // Scrolling a page asks for the new page only.
    model->resetCellRequests();
    games->verticalScrollBar()->setValue(games->verticalScrollBar()->value() + games->verticalScrollBar()->pageStep());
    games->viewport()->repaint();
    EXPECT_LE(model->cellRequests(), long(shownRows) * columns);
    // A changed row out of sight is not repainted; one in sight repaints that row.
    KvListView* list = view->gamesList()->coreListView();
    int first = 0, last = -1;
    view->gamesList()->visibleRows(first, last);
    ASSERT_LT(first, last);
    QApplication::processEvents();
    model->resetCellRequests();
    list->ReloadRow(last + 50);
    QApplication::processEvents();
    EXPECT_EQ(model->cellRequests(), 0);
    list->ReloadRow(first + 1);
    QApplication::processEvents();
    EXPECT_LE(model->cellRequests(), long(columns));
}

TEST_F(ListTableTest, ClosingMidReloadDetachesTheModelsFirst) {
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        GamesAndBoardView* view = OpenShown(TestDataPath("lists/seven_games.sgf"));
        ASSERT_NE(view, nullptr);
        QTableView* games = Games(view);
        QPointer<ListTableModel> model(static_cast<ListTableModel*>(games->model()));
        // A reload is under way (the filter changed, repaints are posted) when the
        // window closes.
        ClickRow(games, 1, true);
        if (pass == 1) ClickHeader(games, 1);
        if (pass == 2) {
            // The host alone: the table is left with no rows and no model behind it.
            view->gamesList()->detachFromTab();
            EXPECT_EQ(view->gamesList()->coreListView(), nullptr);
            ASSERT_FALSE(model.isNull());
            EXPECT_EQ(model->rowCount(), 0);
            games->viewport()->repaint();
        }
        view->document()->setDirty(false);
        view->window()->close();
        Settle();
        EXPECT_TRUE(model.isNull());
    }
}

}  // namespace
