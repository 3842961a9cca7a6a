// The matching list of a library search: a row per match, and each game once where the
// list speaks of games (saving the selected games, the players table).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_board_view.h"
#include "core/base/point_set.h"
#include "core/board/point.h"
#include "core/collection/fuseki_annotator.h"
#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "shipped_data_fixture.h"

namespace {

constexpr int kDeleteGameItem = 4437;

// The message timer shows the next message, which the user answers with its OK button;
// the text shown, empty when nothing came.
std::string AnswerOK(KovaldiAppDelegate& delegate) {
    delegate.startTimer();
    QDeadlineTimer deadline(10000);
    QMessageBox* box = nullptr;
    while ((box = VisibleMessageBox()) == nullptr && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    delegate.stopTimer();
    if (box == nullptr) return std::string();
    const std::string text = box->text().toStdString();
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::AcceptRole) {
            button->click();
            break;
        }
    }
    return text;
}


// B Q16 and W R14, then Tools > Joseki Library Around Last Move: the matching list has a
// row per match, so a game matching in two corners is listed twice. File > Save Selected
// Games with every row selected writes each game once, and the list's players table
// counts each game once, as a scan of the records finds them.
TEST_F(ShippedDataTest, AMatchingListSavesAndCountsEachGameOnce) {
    const std::vector<RecordGame> records = ReadRecordGames();
    KovaldiDocument* game = Launch();
    ASSERT_NE(game, nullptr);
    for (Point p : {MakePoint(3, 15), MakePoint(5, 16)}) {
        Click(game, p);
        Settle();
        ASSERT_EQ(game->tab()->Record().CurrentNode()->MovePoint(), p) << "the click played nothing";
    }
    ASSERT_TRUE(ChooseMenuItemIn(game, kAroundLastMoveItem));
    auto* annotator = dynamic_cast<FusekiAnnotator*>(game->tab()->Record().GetFusekiAnnotator());
    ASSERT_NE(annotator, nullptr);
    std::vector<std::pair<int, int>> region;
    for (Point p = 0; p < kPointTableSize; ++p)
        if (annotator->CachedPattern().Region().Contains(p)) region.push_back({PointRow(p), PointColumn(p)});
    const std::vector<const RecordGame*> expected =
        ScanRegion(records, {{{3, 15}, kBlack}, {{5, 16}, kWhite}}, region, GetIntOption(kOptLibSwapColorJoseki) != 0);
    RecordProperty("records_with_the_corner", int(expected.size()));
    ASSERT_GT(expected.size(), 100u);

    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    const GamesArray& rows = matching->tab()->Games();
    ListOf<Node> listedGames;
    rows.GamesOf(rows.VisibleCount(), listedGames);
    RecordProperty("matching_rows", rows.VisibleCount());
    RecordProperty("matching_games", listedGames.Count());
    EXPECT_EQ(size_t(listedGames.Count()), expected.size());
    EXPECT_GT(rows.VisibleCount(), listedGames.Count()) << "no game matched in two corners";
    EXPECT_EQ(ShownGameCount(matching), QString::number(rows.VisibleCount())) << "a row per match";

    // The players table: each game once.
    const std::map<std::string, PlayerCount> counted = PlayerCountsOf(expected);
    std::map<std::string, PlayerCount> listed = ListedPlayerCounts(matching);
    int differing = 0;
    for (const auto& [name, count] : counted) {
        if (listed[name] == count || ++differing > 5) continue;
        ADD_FAILURE() << name << ": " << listed[name].games << " games, " << listed[name].wins << " wins, "
                      << listed[name].losses << " losses listed; the records give " << count.games << ", "
                      << count.wins << ", " << count.losses;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(listed.size(), counted.size());
    RecordProperty("rin_kaiho_matched_games", listed["Rin Kaiho"].games);

    // Every row selected and saved: each game once, whole; the rows stay.
    const int rowCount = rows.VisibleCount();
    const std::vector<RecordGame> saved = SaveEveryListedGame(matching);
    EXPECT_EQ(saved.size(), expected.size());
    ExpectGamesOfTheRecords(saved, records);
    EXPECT_EQ(rows.VisibleCount(), rowCount);
}

// A game the matching list shows in two rows (B Q16 and W R14 in two corners), on the
// matching window's board, then deleted in the Pro Library with Delete Game (the question
// answered OK): it leaves the matching list too, rows, board and players table, and Save
// Selected Games there writes the games left.
TEST_F(ShippedDataTest, AGameDeletedInTheLibraryLeavesTheMatchingList) {
    KovaldiDocument* game = Launch();
    ASSERT_NE(game, nullptr);
    for (Point p : {MakePoint(3, 15), MakePoint(5, 16)}) {
        Click(game, p);
        Settle();
    }
    ASSERT_TRUE(ChooseMenuItemIn(game, kAroundLastMoveItem));
    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    GamesTab* found = matching->tab();
    const GamesArray& rows = found->Games();
    // A game in two rows, shown on the matching window's board by a click on its row.
    std::map<const Node*, int> rowsOf;
    for (int i = 0; i < rows.VisibleCount(); ++i) ++rowsOf[rows.At(i)->Root()];
    Node* victim = nullptr;
    int victimRow = -1;
    for (int i = 0; i < rows.VisibleCount() && victim == nullptr; ++i) {
        if (rowsOf[rows.At(i)->Root()] < 2) continue;
        victim = rows.At(i)->Root();
        victimRow = i;
    }
    ASSERT_NE(victim, nullptr) << "no game matched in two corners";
    QTableView* matchedTable = GamesTable(matching);
    ASSERT_NE(matchedTable, nullptr);
    QTest::mouseClick(matchedTable->viewport(), Qt::LeftButton, {},
                      matchedTable->visualRect(matchedTable->model()->index(victimRow, 0)).center());
    Settle();
    Node* const shownBefore = found->Record().CurrentNode();
    ASSERT_EQ(shownBefore->Root(), victim);
    const int rowsBefore = rows.Count();
    const std::string black = HeaderText(victim, kIdPB);
    auto gamesOf = [found](const std::string& player) {
        const PlayerArray& players = found->Group().players;
        for (int i = 0; i < players.Count(); ++i) {
            String8 name;
            players.PlayerName(i, name);
            if (Text(name) == player) return players.StatsAt(i).games;
        }
        return 0;
    };
    const int blackGames = gamesOf(black);
    ASSERT_GT(blackGames, 0);

    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    const int libraryGames = library->tab()->Games().Count();
    const int libraryRow = library->tab()->Games().IndexOf(victim, false, -1);
    ASSERT_GE(libraryRow, 0);
    QTableView* libraryTable = GamesTable(library);
    ASSERT_NE(libraryTable, nullptr);
    libraryTable->selectRow(libraryRow);
    Settle();
    ASSERT_EQ(library->tab()->Games().SelectedCount(), 1);
    ASSERT_TRUE(ChooseMenuItemIn(library, kDeleteGameItem));
    EXPECT_FALSE(AnswerOK(delegate()).empty()) << "no question before deleting";
    Settle();
    Settle();
    ASSERT_EQ(library->tab()->Games().Count(), libraryGames - 1) << "the library kept the game";

    EXPECT_EQ(rows.Count(), rowsBefore - rowsOf[victim]);
    int left = 0;
    for (int i = 0; i < rows.Count(); ++i) left += rows.At(i)->Root() == victim ? 1 : 0;
    EXPECT_EQ(left, 0) << "rows of the deleted game stayed in the matching list";
    // Compared, not read: the deleted game's nodes are gone.
    EXPECT_NE(found->Record().CurrentNode(), shownBefore) << "the matching window still shows the game";
    EXPECT_EQ(gamesOf(black), blackGames - 1);
    matching->documentWindow()->repaint();
    Settle();

    ListOf<Node> games;
    rows.GamesOf(rows.VisibleCount(), games);
    const std::vector<RecordGame> saved = SaveEveryListedGame(matching);
    EXPECT_EQ(int(saved.size()), games.Count());
}

}  // namespace
