// The games search bar over the real corpus: a player typed key by key leaves exactly the
// games a scan of their players finds, and the readout says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/games_and_board_view.h"
#include "app/games_filter_readout.h"
#include "app/games_search_bar.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

using SearchBarCorpusTest = AppTest;

// Games with the player on either side, read from the roots themselves.
int GamesWithPlayer(const GamesArray& games, int first, int last, const char* player) {
    int found = 0;
    for (int i = first; i < last; ++i) {
        Node* root = games.At(i)->Root();
        String8 black, white;
        root->GetText(kIdPB, black);
        root->GetText(kIdPW, white);
        if (black == String8(player) || white == String8(player)) ++found;
    }
    return found;
}

TEST_F(SearchBarCorpusTest, APlayerTypedLeavesTheGamesAScanFinds) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(CorpusPath("")));
    ASSERT_NE(document, nullptr);
    document->documentWindow()->resize(1200, 800);
    document->documentWindow()->show();
    QApplication::setActiveWindow(document->documentWindow());
    Settle();
    GamesTab* tab = document->tab();
    const GamesArray& games = tab->Games();
    const int total = games.Count();
    ASSERT_GT(total, 100);
    const int expected = GamesWithPlayer(games, 0, total, "Rin Kaiho");
    ASSERT_GT(expected, 0);

    GamesSearchBar* bar = document->gamesWithBoard()->searchBar();
    QLineEdit* field = bar->searchField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("player==Rin Kaiho"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(games.VisibleCount(), expected);
    EXPECT_EQ(GamesWithPlayer(games, 0, games.VisibleCount(), "Rin Kaiho"), expected) << "only his games are shown";
    EXPECT_EQ(bar->textField()->numAccepted(), expected);
    EXPECT_EQ(bar->textField()->numTotal(), total);

    // Emptied, every game is back.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(bar->textField()->numAccepted(), total);
}

}  // namespace
