// The fixture of the shipped-data tests and what they share.

#include "shipped_data_fixture.h"

#include <QApplication>
#include <QTableView>
#include <filesystem>

#include "app/games_and_board_view.h"
#include "app/games_filter_readout.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_list_view.h"
#include "core/board/point.h"
#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/nsui_label.h"

namespace fs = std::filesystem;

// Helpers and fixture methods that tests use to drive the application and read back what it shows.
// SetUp checks that the build's library index exists, then points HOME at a temporary folder
// before the base fixture starts, and TearDown puts HOME back. The free functions search a
// document's window or tab and hand back plain values, with null or an empty string when nothing
// is found, so a test can compare them with what the records give.
std::string BuiltResources() {
    const char* folder = std::getenv("KOVALDI_RESOURCES");
    return folder != nullptr ? folder : "";
}

// Returns the first match in the controller's order; documents that have no tab are skipped.
KovaldiDocument* DocumentOfType(KovaldiDocumentController& controller, int type) {
    for (KovaldiDocument* document : controller.documents())
        if (document->tab() != nullptr && document->tab()->TabType() == type) return document;
    return nullptr;
}

QString ShownGameCount(KovaldiDocument* document) {
    QWidget* window = document->documentWindow();
    if (window == nullptr) return QString();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        auto* readout = dynamic_cast<GamesFilterReadout*>(widget);
        if (readout != nullptr && readout->labelTotal() != nullptr) return readout->labelTotal()->text();
    }
    return QString();
}

QTableView* GamesTable(KovaldiDocument* document) {
    if (document->gamesWithBoard() == nullptr) return nullptr;
    QWidget* window = document->documentWindow();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* list = dynamic_cast<MgGamesList*>(widget)) return list->tableView();
    }
    return nullptr;
}

// A null node and a node without a comment both give an empty string.
std::string Comment(Node* node) {
    String8 text;
    if (node != nullptr) node->GetText(kIdC, text);
    return Text(text);
}

std::map<std::string, PlayerCount> PlayerCountsOf(const std::vector<const RecordGame*>& games) {
    std::map<std::string, PlayerCount> counts;
    for (const RecordGame* game : games) {
        for (int colour : {kBlack, kWhite}) {
            const std::string& name = colour == kBlack ? game->black : game->white;
            if (name.empty()) continue;
            PlayerCount& count = counts[name];
            ++count.games;
            if (game->winner == colour) ++count.wins;
            // The colours are 1 for Black and 2 for White, so 3 - colour is the opponent. With
            // winner 2, Black's pass sees 3 - 1 = 2 and counts a loss; an unknown winner, 0,
            // equals neither side and adds only to games.
            if (game->winner == 3 - colour) ++count.losses;
        }
    }
    return counts;
}

std::map<std::string, PlayerCount> ListedPlayerCounts(KovaldiDocument* document) {
    const PlayerArray& players = document->tab()->Group().players;
    std::map<std::string, PlayerCount> listed;
    for (int i = 0; i < players.Count(); ++i) {
        String8 name;
        players.PlayerName(i, name);
        const PlayerStats& stats = players.StatsAt(i);
        listed[Text(name)] = {stats.games, stats.wins, stats.losses};
    }
    return listed;
}

void ShippedDataTest::SetUp() {
    // GTEST_FAIL returns from SetUp, so the application is not started and m_home stays empty,
    // which makes TearDown leave HOME alone.
    if (BuiltResources().empty() || !fs::exists(BuiltResources() + "/kovaldi.index.kvd"))
        GTEST_FAIL() << "the build made no library in " << BuiltResources()
                     << " (scripts/install-deps installs the records it is made of)";
    StartWithFreshHome();
}

void ShippedDataTest::TearDown() {
    AppTest::TearDown();
    if (!m_home.empty()) setenv("HOME", m_home.c_str(), 1);
}

void ShippedDataTest::StartWithFreshHome() {
    const char* home = std::getenv("HOME");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    m_home = home != nullptr ? home : "";
    setenv("HOME", m_freshHome.Path().c_str(), 1);
    AppTest::SetUp();
}

std::vector<RecordGame> ShippedDataTest::SaveEveryListedGame(KovaldiDocument* document) {
    document->gamesWithBoard()->gamesList()->selectAllForModel();
    Settle();
    // ASSERT macros need a void function, so the checks here are EXPECT and the save goes on after
    // a failure.
    EXPECT_EQ(document->tab()->Games().SelectedCount(), document->tab()->Games().VisibleCount());
    // The counter gives each save in a test its own file: saved1.sgf, then saved2.sgf.
    const std::string path = m_files.File(("saved" + std::to_string(++m_saves) + ".sgf").c_str());
    // Must be alive when the menu item is chosen: its constructor installs it as the file panels
    // and its destructor removes it.
    SavePanelAnswer panel(path);
    EXPECT_TRUE(ChooseMenuItemIn(document, kSaveSelectedGamesItem));
    std::string text = TempFolder::Read(path);
    EXPECT_EQ(text.find("FO["), std::string::npos) << "an offset into the move list was written";
    return ReadSavedGames(path);
}

KovaldiDocument* ShippedDataTest::OpenAtMove(const char* path, int moves) {
    KovaldiDocument* document = Open(path);
    if (document == nullptr) return nullptr;
    GamesTab* tab = document->tab();
    Node* node = tab->Record().CurrentNode()->Root();
    // Steps count nodes along the first sons, and a shorter game stops at its last node.
    for (int i = 0; i < moves && node->FirstSon() != nullptr; ++i) node = node->FirstSon();
    tab->GoToNode(node, true, -1);
    tab->AfterNodeChanged();
    Settle();
    return document;
}
