// File > Pro Library as a new user opens it: the library made at build time holds every
// game of the records it was made of once, saves them whole, and its players list sums
// them up as the records give them.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "shipped_data_fixture.h"

namespace {

TEST_F(ShippedDataTest, ProLibraryShowsEveryProfessionalGame) {
    const size_t records = ReadRecordGames().size();
    ASSERT_GE(records, 592u) << "the library is made of the records of goban-original-games, cgoban and mgt (592 "
                                "games) and more";
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    RecordProperty("library_window_ms", int(clock.elapsed()));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->tab()->Games().VisibleCount(), int(records));
    EXPECT_EQ(ShownGameCount(library), QString::number(records));
    // The window shows a game of the library on its board.
    Node* shown = library->tab()->Record().CurrentNode();
    ASSERT_NE(shown, nullptr);
    String8 black;
    shown->Root()->GetText(kIdPB, black);
    EXPECT_FALSE(black.IsEmpty());
}

// Two records of one game under other spellings of its players: the same 252 moves as
// Sakata Eio-Takagawa Kaku and as Sakata Eio-Takagawa Shukaku, the same 271 as
// "Sakata"-"Rin" and as Sakata Eio-Rin Kaiho. File > Pro Library holds every game once
// (592 games of Debian's records), under the names the rest of the library gives its
// players, and its players list counts each game once, under those names.
TEST_F(ShippedDataTest, ProLibraryHoldsEachGameOnceUnderTheNamesTheRestUses) {
    struct Copies {
        const char* kept;
        const char* left;
        size_t moves;
    };
    const Copies copies[] = {
        {"/usr/share/goban/Hon-61-3.mgt", "/usr/share/goban/Hon-61-5.sgf", 252},
        {"/usr/share/goban/M-66-3.sgf", "/usr/share/goban/M-66-3.mgt", 271},
    };
    std::vector<RecordGame> kept;
    for (const Copies& c : copies) {
        const std::vector<RecordGame> a = ReadSavedGames(c.kept), b = ReadSavedGames(c.left);
        ASSERT_EQ(a.size(), 1u) << c.kept;
        ASSERT_EQ(b.size(), 1u) << c.left;
        ASSERT_EQ(a[0].moves.size(), c.moves) << c.kept;
        ASSERT_EQ(a[0].key, b[0].key) << "the records hold two games, not two copies of one";
        ASSERT_NE(a[0].black + a[0].white, b[0].black + b[0].white);
        kept.push_back(a[0]);
    }

    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    GamesArray& games = library->tab()->Games();
    std::map<std::string, std::vector<RecordGame>> byMainLine;
    std::map<std::string, int> gamesOfName;
    int named = 0;
    for (int i = 0; i < games.Count(); ++i) {
        Node* root = games.At(i)->Root();
        if (root->FirstSon() == nullptr) root->LoadStoredMoves(false);
        RecordGame game = RecordGameOf(root);
        for (const std::string& name : {game.black, game.white}) {
            if (name.empty()) continue;
            ++gamesOfName[name];
            ++named;
        }
        byMainLine[game.key].push_back(std::move(game));
    }
    RecordProperty("library_games", games.Count());
    int repeated = 0;
    for (const auto& [key, held] : byMainLine) {
        if (held.size() > 1 && ++repeated <= 3)
            ADD_FAILURE() << held.size() << " copies of the game of " << held[0].black << " and " << held[0].white
                          << ": " << held[1].black << " and " << held[1].white;
    }
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(size_t(games.Count()), byMainLine.size());
    // Debian's records alone (no other collection installed among the build's list).
    const std::vector<std::string> files = LibraryRecordFiles();
    const bool debianRecords = std::all_of(files.begin(), files.end(), [](const std::string& file) {
        return file.rfind("/usr/share/goban/", 0) == 0 || file == "/usr/share/doc/cgoban/examples/seigen-minoru.sgf" ||
               file == "/usr/lib/games/mgt/Sample.02";
    });
    if (debianRecords) EXPECT_EQ(games.Count(), 592);

    for (const RecordGame& game : kept) {
        const auto held = byMainLine.find(game.key);
        ASSERT_NE(held, byMainLine.end()) << game.black << " - " << game.white;
        EXPECT_EQ(held->second[0].black, game.black);
        EXPECT_EQ(held->second[0].white, game.white);
    }

    // The players list: each game once per player, under the names of the games held; no
    // player of the copies left out ("Sakata" and "Rin" of the game above count only their
    // other games).
    const PlayerArray& players = library->tab()->Group().players;
    std::map<std::string, int> listed;
    int counted = 0;
    for (int i = 0; i < players.Count(); ++i) {
        String8 name;
        players.PlayerName(i, name);
        listed[Text(name)] = players.StatsAt(i).games;
        counted += players.StatsAt(i).games;
    }
    EXPECT_EQ(listed, gamesOfName);
    EXPECT_EQ(counted, named);
    RecordProperty("sakata_games", listed["Sakata"]);
    RecordProperty("rin_games", listed["Rin"]);
    RecordProperty("sakata_eio_games", listed["Sakata Eio"]);
}

// Pro Library, every game selected, File > Save Selected Games: every game of the
// library is written with all its moves and its game information as its record has it,
// not only the one on the board.
TEST_F(ShippedDataTest, SaveSelectedGamesWritesEveryLibraryGameWhole) {
    const std::vector<RecordGame> records = ReadRecordGames();
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    std::vector<RecordGame> saved = SaveEveryListedGame(library);
    EXPECT_EQ(saved.size(), records.size());
    ExpectGamesOfTheRecords(saved, records);
}

// The players list of the library counts every game of a player and every game with a
// winner, a result without a margin ("W+") among them, as the records give them (each
// game once: the library holds one copy of a game that two record files hold).
TEST_F(ShippedDataTest, LibraryPlayersCountEveryGameAndWin) {
    const std::vector<RecordGame> games = ReadRecordGames();
    std::vector<const RecordGame*> all;
    int withoutMargin = 0;
    for (const RecordGame& game : games) {
        withoutMargin += game.result == "W+" || game.result == "B+" ? 1 : 0;
        all.push_back(&game);
    }
    std::map<std::string, PlayerCount> expected = PlayerCountsOf(all);
    ASSERT_GT(withoutMargin, 0) << "the records hold results without a margin";
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    std::map<std::string, PlayerCount> listed = ListedPlayerCounts(library);
    for (const auto& [name, count] : expected) {
        auto found = listed.find(name);
        ASSERT_NE(found, listed.end()) << name;
        EXPECT_EQ(found->second.games, count.games) << name;
        EXPECT_EQ(found->second.wins, count.wins) << name;
        EXPECT_EQ(found->second.losses, count.losses) << name;
    }
    EXPECT_EQ(listed.size(), expected.size());
    ASSERT_NE(listed.find("Rin Kaiho"), listed.end());
    RecordProperty("rin_kaiho_games", listed["Rin Kaiho"].games);
    RecordProperty("rin_kaiho_wins", listed["Rin Kaiho"].wins);
    RecordProperty("rin_kaiho_records_games", expected["Rin Kaiho"].games);
    RecordProperty("rin_kaiho_records_wins", expected["Rin Kaiho"].wins);
}

// The players list of the library gives each player the first and the last year of the
// player's games, read from every date that holds a year, also from the dates written in
// words ("Sept 8/9, 1965"); the list opens with the newest games first, those dates
// among the games of their year.
TEST_F(ShippedDataTest, LibraryYearsAreReadFromEveryDate) {
    std::map<std::string, std::pair<int, int>> expected;  // player -> first, last year
    int inWords = 0;
    for (const RecordGame& game : ReadRecordGames()) {
        const int year = YearOfDate(game.date);
        // A day or a month stands before the year.
        const size_t digit = game.date.find_first_of("0123456789");
        if (year != 0 && game.date.find_first_not_of("0123456789", digit) < digit + 3) ++inWords;
        if (year == 0) continue;
        for (const std::string& name : {game.black, game.white}) {
            if (name.empty()) continue;
            auto& years = expected.try_emplace(name, year, year).first->second;
            years.first = std::min(years.first, year);
            years.second = std::max(years.second, year);
        }
    }
    RecordProperty("records_with_a_day_before_the_year", inWords);
    ASSERT_GT(inWords, 30) << "the records write days before years";
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    const PlayerArray& players = library->tab()->Group().players;
    std::map<std::string, std::pair<int, int>> listed;
    for (int i = 0; i < players.Count(); ++i) {
        String8 name;
        players.PlayerName(i, name);
        const PlayerStats& stats = players.StatsAt(i);
        if (stats.firstYear != 0 || stats.lastYear != 0) listed[Text(name)] = {stats.firstYear, stats.lastYear};
    }
    EXPECT_EQ(listed, expected);
    RecordProperty("go_seigen_first_year", listed["Go Seigen"].first);
    RecordProperty("cho_chikun_last_year", listed["Cho Chikun"].second);
    EXPECT_EQ(listed["Go Seigen"].first, 1957);
    EXPECT_EQ(listed["Cho Chikun"].second, 1997);

    // The opening order: newest first by the year of the date.
    const GamesArray& games = library->tab()->Games();
    int previous = 9999, outOfOrder = 0;
    for (int i = 0; i < games.VisibleCount(); ++i) {
        const int year = YearOfDate(HeaderText(games.At(i)->Root(), kIdDT));
        if (year > previous && ++outOfOrder <= 3)
            ADD_FAILURE() << "row " << i << " of " << year << " after a game of " << previous;
        previous = year;
    }
    EXPECT_EQ(outOfOrder, 0);
}

}  // namespace
