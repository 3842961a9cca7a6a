// The players list: numbers counted from game results and dates, cell texts, the
// sort and its gaps, the players filter and what observers hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "collection/filter_test_support.h"
#include "core/base/list_of.h"
#include "core/collection/player_array.h"
#include "core/collection/player_array_observer.h"
#include "core/collection/player_filter.h"
#include "core/settings/string_store.h"
#include "core/settings/text_tables.h"

namespace {

using collection_test::CollectionTest;

// Writes every notice into a log.
class LoggingObserver : public PlayerArrayObserver {
public:
    void PlayerChanged(int entry) override { log.push_back("changed " + std::to_string(entry)); }
    void RangeChanged(int first, int last) override {
        log.push_back("rows " + std::to_string(first) + "-" + std::to_string(last));
    }
    void CountChanged(int count) override { log.push_back("count " + std::to_string(count)); }
    // The list asks this back from FirstSelectedRow and IsRowSelected, so a test fills the set to
    // stand in for a view with a selection.
    bool IsPlayerSelected(int row) override { return selected.count(row) > 0; }
    void Updating(bool begins) override { log.push_back(begins ? "begin" : "end"); }
    void PlayerRemoved(int entry) override { log.push_back("removed " + std::to_string(entry)); }
    void PlayerInserted(int entry) override { log.push_back("inserted " + std::to_string(entry)); }

    std::vector<std::string> log;
    std::set<int> selected;
};

// Hides the players whose names are in the set.
class HidingFilter : public PlayerFilter {
public:
    HidingFilter(const PlayerArray* players, std::set<std::string> hidden)
        : m_players(players), m_hidden(std::move(hidden)) {}
    bool IsShown(int entry) const override {
        String8 name;
        m_players->PlayerName(entry, name);
        return m_hidden.count(name.Text()) == 0;
    }

private:
    const PlayerArray* m_players;
    std::set<std::string> m_hidden;
};

// A name becomes a store index first, through Add or Find, and IndexOfPlayer turns that into a
// place in the list. Places change with sorting, filtering and insertion, so the helpers look them
// up by name at each call instead of keeping them.
class PlayerArrayTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The environment must name the resource folder, since a std::string can't be built from a
        // null pointer. The onomasticon loaded here supplies the translated names, life dates and
        // origins that the name columns are checked against.
        std::string resources = std::getenv("KOVALDI_RESOURCES");
        InitTextTables(kLanguageEnglish, String8((resources + "/language.tmx").c_str()), String8(),
                       String8((resources + "/onomasticon.xml").c_str()));
    }

    Node* Played(const char* black, const char* white, const char* result, const char* date = "") {
        return Game({{kIdPB, black}, {kIdPW, white}, {kIdRE, result}, {kIdDT, date}});
    }
    int Name(const char* name) { return store->Add(String8(name)); }
    int Entry(const char* name) { return players.IndexOfPlayer(store->Find(String8(name))); }
    // Keeps three outcomes apart: a player missing from the list, a column for which CellText
    // returns false, and a text, which may be empty.
    std::string Cell(const char* name, int column) {
        int entry = Entry(name);
        if (entry < 0) return "(no player)";
        String8 text;
        return players.CellText(entry, column, text) ? text.Text() : "(none)";
    }
    // The shown names in order.
    std::string Shown() {
        // The shown players stand in front of the hidden ones, so the first VisibleCount places
        // are the rows on view.
        std::string out;
        for (int i = 0; i < players.VisibleCount(); ++i) {
            String8 name;
            players.PlayerName(i, name);
            out += (i ? " " : "") + std::string(name.Text());
        }
        return out;
    }
    void CountIn(std::initializer_list<Node*> games) {
        ListOf<Node> list;
        for (Node* game : games) list.Append(game);
        players.AddGames(list, true);
        players.Sort();
    }

    StringStore* store = GetGameInfoStore();
    PlayerArray players{GetGameInfoStore()};
};

// Honinbo Shusaku wins by 3.5, by 0.5 and by resignation, and loses once by resignation: 3 of 4 is
// 75 percent, 1 of 3 wins is 33, 1 of 1 losses is 100. The undated game stays out of the average
// year, 5548 / 3 = 1849.33, cut to 1849. Resignations add 0 to the margins but count in the
// divisor: 4.0 / 4 = 1.0.
TEST_F(PlayerArrayTest, NumbersOfResultsMarginsAndYears) {
    CountIn({Played("Honinbo Shusaku", "Ota Yuzo", "B+3.5", "1853-03-01"),
             Played("Honinbo Shusaku", "Ota Yuzo", "B+0.5", "1846"),
             Played("Ota Yuzo", "Honinbo Shusaku", "W+R", "1849"),
             Played("Ota Yuzo", "Honinbo Shusaku", "B+R", ""),
             Played("Ota Yuzo", "Yasui Sanchi", "", "Spring 1850")});
    struct Case {
        const char* player;
        int column;
        const char* text;
    };
    // The mean square margin (12.25 + 0.25) / 4 = 3.125 less the squared mean 1.0 leaves 2.125,
    // whose root 1.46 shows as 1.5. Ota Yuzo has 1 win in 4 decided games, 25 percent: a game
    // without a result counts as a game but not in the win rate. The year 1850 is picked out of
    // "Spring 1850", and 7398 / 4 = 1849.5 is cut, not rounded.
    const Case cases[] = {
        {"Honinbo Shusaku", PlayerArray::kColumnGames, "4"},
        {"Honinbo Shusaku", PlayerArray::kColumnWins, "3"},
        {"Honinbo Shusaku", PlayerArray::kColumnLosses, "1"},
        {"Honinbo Shusaku", PlayerArray::kColumnWinRate, "75"},
        {"Honinbo Shusaku", PlayerArray::kColumnResignationWins, "33"},
        {"Honinbo Shusaku", PlayerArray::kColumnResignationLosses, "100"},
        {"Honinbo Shusaku", PlayerArray::kColumnAverageYear, "1849"},
        {"Honinbo Shusaku", PlayerArray::kColumnFirstYear, "1846"},
        {"Honinbo Shusaku", PlayerArray::kColumnLastYear, "1853"},
        {"Honinbo Shusaku", PlayerArray::kColumnAverageMargin, "1.0"},  // 3.5, 0.5, 0, -0
        {"Honinbo Shusaku", PlayerArray::kColumnMarginDeviation, "1.5"},  // the square root of 2.125
        {"Ota Yuzo", PlayerArray::kColumnGames, "5"},
        {"Ota Yuzo", PlayerArray::kColumnWinRate, "25"},
        {"Ota Yuzo", PlayerArray::kColumnAverageYear, "1849"},  // 1853, 1846, 1849, 1850
        {"Yasui Sanchi", PlayerArray::kColumnGames, "1"},      // its only game has no result
        {"Yasui Sanchi", PlayerArray::kColumnWins, "0"},
        {"Yasui Sanchi", PlayerArray::kColumnLosses, "0"},
        {"Yasui Sanchi", PlayerArray::kColumnWinRate, "0"},
        {"Yasui Sanchi", PlayerArray::kColumnResignationWins, "0"},
        {"Yasui Sanchi", PlayerArray::kColumnAverageMargin, "0.0"},
        {"Yasui Sanchi", PlayerArray::kColumnName, "Yasui Sanchi"},
        {"Yasui Sanchi", 194, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " column " + std::to_string(c.column));
        EXPECT_EQ(Cell(c.player, c.column), c.text);
    }
    EXPECT_EQ(Shown(), "Ota Yuzo Honinbo Shusaku Yasui Sanchi") << "most games first";
}

TEST_F(PlayerArrayTest, MarginAverageAndDeviation) {
    // Margins are signed from the player's own side, so the loser of the first game has -3.5.
    // Winner averages (3.5 + 0.5) / 2 = 2.0, and the deviation is the root of 12.5 / 2 - 4.0 =
    // 2.25.
    CountIn({Played("Winner", "A", "B+3.5"), Played("Winner", "B", "B+0.5")});
    EXPECT_EQ(Cell("Winner", PlayerArray::kColumnAverageMargin), "2.0");
    EXPECT_EQ(Cell("Winner", PlayerArray::kColumnMarginDeviation), "1.5");
    EXPECT_EQ(Cell("A", PlayerArray::kColumnAverageMargin), "-3.5");

    // Three equal margins of 0.1 leave the variance a hair below zero in doubles.
    PlayerStats stats;
    for (int i = 0; i < 3; ++i) stats.AddGame(1, 0.1, false, 0);
    // Asserts the premise first: if rounding did not push this variance below zero, the next check
    // would show nothing. The square root of a negative number is NaN, so MarginDeviation has to
    // give 0 instead.
    ASSERT_LT(stats.marginSquareSum / 3 - (stats.marginSum / 3) * (stats.marginSum / 3), 0);
    EXPECT_EQ(stats.MarginDeviation(), 0);
    int entry = players.AddPlayer(Name("Tiny margins"), false, false, stats);
    String8 text;
    ASSERT_TRUE(players.CellText(entry, PlayerArray::kColumnMarginDeviation, text));
    EXPECT_STREQ(text.Text(), "0.0");
}

// CountGame takes the game, whether to count it out instead of in, and whether to notify. Black's
// margin sum goes from 2.5 to 1.0 and back to 2.5; sums of doubles may come back slightly off,
// hence the tolerant comparison.
TEST_F(PlayerArrayTest, CountingOutUndoesCountingIn) {
    Node* a = Played("Black", "White", "B+2.5", "1990");
    Node* b = Played("Black", "Other", "W+R", "2000");
    Node* c = Played("Black", "White", "", "1995");
    CountIn({a, b, c});
    PlayerStats before = players.StatsAt(Entry("Black"));
    Node* d = Played("Black", "White", "W+1.5", "1992");
    players.CountGame(d, false, true);
    players.CountGame(d, true, true);
    PlayerStats after = players.StatsAt(Entry("Black"));
    EXPECT_EQ(after.games, before.games);
    EXPECT_EQ(after.losses, before.losses);
    EXPECT_DOUBLE_EQ(after.marginSum, before.marginSum);
    EXPECT_DOUBLE_EQ(after.marginSquareSum, before.marginSquareSum);
    EXPECT_EQ(after.firstYear, 1990);
    EXPECT_FALSE(players.YearsDirty()) << "1992 was neither the first nor the last year";

    // The game of 1995 is still counted, yet lastYear falls to 0 instead of 1995: the running
    // numbers can't tell the next year once an end of the range goes, so the list marks its years
    // dirty.
    players.CountGame(b, true, true);
    EXPECT_TRUE(players.YearsDirty()) << "2000 was the last year";
    EXPECT_EQ(players.StatsAt(Entry("Black")).lastYear, 0);
    EXPECT_EQ(Entry("Other"), -1) << "a player counted out to no games leaves the list";
    players.CountGame(a, true, false);
    players.CountGame(c, true, false);
    EXPECT_EQ(players.Count(), 0);
    EXPECT_EQ(players.VisibleCount(), 0);
}

TEST_F(PlayerArrayTest, YearsOfOneYearStayWhenOneOfThemGoes) {
    PlayerStats stats;
    stats.AddGame(0, 0, false, 1990);
    stats.AddGame(0, 0, false, 1990);
    // RemoveGame returns false while the years still hold. With first and last year both 1990, the
    // game that remains must be of 1990 too. Once no dated game is left, a first year of 0 is
    // valid, not lost.
    EXPECT_FALSE(stats.RemoveGame(0, 0, false, 1990));
    EXPECT_EQ(stats.firstYear, 1990);
    EXPECT_FALSE(stats.RemoveGame(0, 0, false, 1990));
    EXPECT_EQ(stats.firstYear, 0) << "the last dated game gone";
    EXPECT_TRUE(stats.YearsValid());
}

TEST_F(PlayerArrayTest, SortGaps) {
    struct Case {
        int count;
        std::vector<int> gaps;
    };
    // The gaps belong to Sedgewick's Shell sort sequence, 4^k + 3 * 2^(k-1) + 1 with 1 in front: k
    // = 1 gives 8, k = 2 gives 23, k = 3 gives 77. They come largest first and must end in 1, the
    // pass that makes the order final. A hundred players start at 23, not at 77.
    const Case cases[] = {{100, {23, 8, 1}}, {5, {1}}, {9, {8, 1}}, {10000, {4193, 1073, 281, 77, 23, 8, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        List gaps;
        PlayerArray::SortGaps(c.count, gaps);
        std::vector<int> got;
        for (int64_t g : gaps) got.push_back(int(g));
        EXPECT_EQ(got, c.gaps);
    }
}

// A hundred players sorted by three keys come out in order, whatever they started in.
TEST_F(PlayerArrayTest, SortingByKeys) {
    srand(7);
    for (int i = 0; i < 100; ++i) {
        PlayerStats stats;
        int games = 1 + rand() % 6;
        // The language leaves open in which order the rand() calls among these arguments run, so
        // the numbers may differ between compilers despite the fixed seed. The checks below
        // compare neighbours and need no particular values.
        for (int g = 0; g < games; ++g) stats.AddGame(rand() % 3 - 1, rand() % 20 / 2.0, false, 1990 + rand() % 30);
        players.AddPlayer(Name(("Player " + std::to_string(rand() % 1000) + "." + std::to_string(i)).c_str()), false,
                          false, stats);
    }
    List keys;
    // A minus sign on a key sorts its column downwards: most games first, then the lowest win
    // rate, then names from A.
    keys.Append(-PlayerArray::kColumnGames);
    keys.Append(PlayerArray::kColumnWinRate);
    keys.Append(PlayerArray::kColumnName);
    players.SetSortKeys(keys);
    LoggingObserver observer;
    observer.Attach(&players);
    // Attach itself sends the count and the rows, so the log is emptied to hold the sort's notices
    // alone.
    observer.log.clear();
    players.Sort();
    for (int i = 0; i + 1 < players.VisibleCount(); ++i) {
        const PlayerStats& a = players.StatsAt(i);
        const PlayerStats& b = players.StatsAt(i + 1);
        ASSERT_GE(a.games, b.games);
        // A later key decides just between players equal in the earlier ones, so a pair that
        // differs in games proves nothing about win rates.
        if (a.games != b.games) continue;
        ASSERT_LE(a.WinRate(), b.WinRate());
        if (a.WinRate() != b.WinRate()) continue;
        String8 x, y;
        players.PlayerName(i, x);
        players.PlayerName(i + 1, y);
        ASSERT_LE(x.CompareNoCase(y), 0);
    }
    // An assert, since log[1] is read below.
    ASSERT_GE(observer.log.size(), 3u);
    EXPECT_EQ(observer.log.front(), "begin");
    EXPECT_EQ(observer.log.back(), "end");
    EXPECT_EQ(observer.log[1].rfind("rows ", 0), 0u);
    observer.log.clear();
    players.Sort();
    EXPECT_TRUE(observer.log.empty()) << "nothing to sort";
}

// The year columns compare their cell texts: no year (0) first, then the years in order.
TEST_F(PlayerArrayTest, YearColumnsCompareTheirTexts) {
    PlayerStats none, early, late;
    early.AddGame(0, 0, false, 998);
    late.AddGame(0, 0, false, 1998);
    int a = Name("A"), b = Name("B"), c = Name("C");
    // CompareEntry takes store indexes and numbers directly, so these players need not be in the
    // list. A false flag turns the sign round. "0" sorts before "1998" because its first digit is
    // lower, and "998" after it because 9 is higher than 1.
    EXPECT_LT(players.CompareEntry(a, none, b, late, PlayerArray::kColumnFirstYear, true), 0);
    EXPECT_GT(players.CompareEntry(a, none, b, late, PlayerArray::kColumnFirstYear, false), 0);
    EXPECT_GT(players.CompareEntry(c, early, b, late, PlayerArray::kColumnLastYear, true), 0)
        << "as texts, 998 after 1998";
    EXPECT_EQ(players.CompareEntry(a, none, b, late, PlayerArray::kColumnLifeDates, true), 0)
        << "no dictionary entries: no texts, equal";
}

TEST_F(PlayerArrayTest, ANotifiedPlayerLandsAfterThoseWithAsManyGames) {
    auto withGames = [](int n) {
        PlayerStats stats;
        for (int i = 0; i < n; ++i) stats.AddGame(0, 0, false, 0);
        return stats;
    };
    players.AddPlayer(Name("Five"), false, false, withGames(5));
    players.AddPlayer(Name("Three"), false, false, withGames(3));
    players.AddPlayer(Name("One"), false, false, withGames(1));
    players.Sort();
    LoggingObserver observer;
    observer.Attach(&players);
    EXPECT_EQ(observer.log, (std::vector<std::string>{"count 3", "rows 0-2"}));
    observer.log.clear();
    // With notification the player goes straight to its place, with no Sort needed. Three has 3
    // games at row 1 and One has 1 at row 2, so the place is 2 and One moves to 3.
    int place = players.AddPlayer(Name("Another three"), false, true, withGames(3));
    EXPECT_EQ(place, 2);
    EXPECT_EQ(Shown(), "Five Three Another three One");
    EXPECT_EQ(observer.log, (std::vector<std::string>{"begin", "inserted 2", "count 4", "end"}));
    EXPECT_EQ(Entry("One"), 3) << "the lookup follows the move";
    place = players.AddPlayer(Name("Nine"), false, true, withGames(9));
    EXPECT_EQ(place, 0);

    observer.log.clear();
    EXPECT_TRUE(players.RemovePlayer(String8("Three")));
    // On removal the count goes out before the row notice, on insertion after it. Three is at row
    // 2 by now, because Nine went in at row 0 and pushed it down.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"begin", "count 4", "removed 2", "end"}));
    EXPECT_FALSE(players.RemovePlayer(String8("Nobody at all")));
    EXPECT_EQ(Shown(), "Nine Five Another three One");
}

// A game counted in with notification brings a new player in at the place its numbers
// sort to, the game already counted.
TEST_F(PlayerArrayTest, ANewPlayerIsPlacedByItsGame) {
    List byYear;
    byYear.Append(PlayerArray::kColumnAverageYear);
    players.SetSortKeys(byYear);
    CountIn({Played("Early", "Late", "B+1", "1990")});
    CountIn({Played("Late", "Early", "B+1", "2000")});
    EXPECT_EQ(Shown(), "Early Late");
    // Middle averages 2005 and goes last. Early's average rises from 1995 to 5995 / 3 = 1998.33,
    // past Late's 1995, yet Early keeps its row: counting in places the new player and does not
    // sort the others again.
    players.CountGame(Played("Early", "Middle", "W+R", "2005"), false, true);
    EXPECT_EQ(Shown(), "Early Late Middle") << "Middle's only game is of 2005; with no year it would come first";
}

// A player added without the filter's say is shown: it takes the boundary, and the
// hidden player that stood there stays hidden.
TEST_F(PlayerArrayTest, AnUnfilteredPlayerIsTheOneShown) {
    players.AddPlayer(Name("Shown"), false, false, PlayerStats());
    players.AddPlayer(Name("Hidden"), false, false, PlayerStats());
    HidingFilter filter(&players, {"Hidden", "Also hidden"});
    players.SetFilter(&filter);
    players.ApplyFilter();
    ASSERT_EQ(Shown(), "Shown");
    // The second argument asks the filter; false shows the player without asking. The places go
    // from Shown | Hidden to Shown, New | Hidden, the bar being the visible count.
    players.AddPlayer(Name("New"), false, false, PlayerStats());
    EXPECT_EQ(players.VisibleCount(), 2);
    EXPECT_EQ(Shown(), "Shown New");
    players.AddPlayer(Name("Also hidden"), true, false, PlayerStats());
    EXPECT_EQ(Shown(), "Shown New") << "with the flag the filter decides";
    EXPECT_EQ(players.Count(), 4);
    players.BuildLookup();
    // Hidden players stay in the list and the lookup, so all four are found. Reading the name back
    // at the found place catches a lookup that still holds a place from before a move.
    for (const char* name : {"Shown", "Hidden", "New", "Also hidden"}) {
        int entry = Entry(name);
        ASSERT_GE(entry, 0) << name;
        String8 stored;
        players.PlayerName(entry, stored);
        EXPECT_STREQ(stored.Text(), name);
    }
}

TEST_F(PlayerArrayTest, ApplyingTheFilterTellsTheChangedRows) {
    for (const char* name : {"A", "B", "C", "D"}) players.AddPlayer(Name(name), false, false, PlayerStats());
    List byName;
    byName.Append(PlayerArray::kColumnName);
    players.SetSortKeys(byName);
    players.Sort();
    LoggingObserver observer;
    observer.Attach(&players);
    observer.log.clear();
    HidingFilter filter(&players, {"B"});
    players.SetFilter(&filter);
    players.ApplyFilter();
    EXPECT_EQ(Shown(), "A C D");
    // Row 0 is A before and after, so it is not reported; rows 1 and 2 change from B and C to C
    // and D. The count goes out before the rows, so an observer knows the new length first.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"begin", "end", "count 3", "rows 1-2"}));
    observer.selected = {2};
    EXPECT_EQ(players.FirstSelectedRow(), 2);
    EXPECT_TRUE(players.IsRowSelected(2));
    // B stands behind the shown rows while hidden, and has to come back between A and C, not at
    // the end.
    KvPlayerFilter everyone(&players);
    players.SetFilter(&everyone);
    players.ApplyFilter();
    EXPECT_EQ(Shown(), "A B C D") << "all shown again, and sorted";
    everyone.ToggleStrength();
    EXPECT_TRUE(everyone.ByStrength());
    EXPECT_TRUE(everyone.IsShown(3)) << "whatever its flags say";
    observer.Detach();
    observer.log.clear();
    players.ApplyFilter();
    EXPECT_TRUE(observer.log.empty());
}

TEST_F(PlayerArrayTest, NameColumnsAndTheDictionary) {
    CountIn({Played("Cho Chikun", "Kobayashi Koichi", "B+R"), Played("Go Seigen", "Kitani Minoru", "B+2")});
    struct Case {
        const char* player;
        int column;
        const char* text;
    };
    // Kitani Minoru has no dictionary entry: the Japanese name is then an empty text, while the
    // life dates and the note report no text at all.
    const Case cases[] = {
        {"Cho Chikun", PlayerArray::kColumnJapaneseName, "趙治勲"},
        {"Cho Chikun", PlayerArray::kColumnKoreanName, "조치훈"},
        {"Cho Chikun", PlayerArray::kColumnEnglishName, "Cho Chikun"},
        {"Cho Chikun", PlayerArray::kColumnLifeDates, "1956 ~"},
        {"Cho Chikun", PlayerArray::kColumnOrigin, "Korea"},
        {"Go Seigen", PlayerArray::kColumnLifeDates, "1914 ~ 2014"},
        {"Kitani Minoru", PlayerArray::kColumnJapaneseName, ""},
        {"Kitani Minoru", PlayerArray::kColumnLifeDates, "(none)"},
        {"Kitani Minoru", PlayerArray::kColumnNote, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " column " + std::to_string(c.column));
        EXPECT_EQ(Cell(c.player, c.column), c.text);
    }
    String8 name;
    players.TranslatedName(Entry("Cho Chikun"), kLanguageJapanese, name);
    EXPECT_STREQ(name.Text(), "趙治勲");
    players.DisplayName(Entry("Cho Chikun"), name);
    EXPECT_STREQ(name.Text(), "Cho Chikun (趙治勲)");

    int cho = store->Find(String8("Cho Chikun"));
    int go = store->Find(String8("Go Seigen"));
    int kitani = store->Find(String8("Kitani Minoru"));
    const PlayerStats none;
    EXPECT_LT(players.CompareEntry(cho, none, go, none, PlayerArray::kColumnEnglishName, true), 0);
    // The first characters decide: 趙 is U+8D99 and 呉 is U+5449, so the Japanese order is the
    // reverse of the English one, where C precedes G.
    EXPECT_GT(players.CompareEntry(cho, none, go, none, PlayerArray::kColumnJapaneseName, true), 0)
        << "趙治勲 against 呉清源";
    EXPECT_EQ(players.CompareEntry(store->Add(String8("kitani MINORU")), none, kitani, none, PlayerArray::kColumnName,
                                   true),
              0)
        << "names compare without case";
    EXPECT_NE(players.CompareEntry(store->Add(String8("cho chikun")), none, cho, none, PlayerArray::kColumnName, true),
              0)
        << "the whole stored text, translations included";
}

TEST_F(PlayerArrayTest, NameLists) {
    String8 a("Alpha"), b("Beta");
    players.AddToFirstList(a);
    players.AddToFirstList(b);
    // The repeated add must not leave a copy of Alpha behind in the first list when it moves to
    // the second. A name is in one list at a time, and "Bet" shows that whole names are matched.
    players.AddToFirstList(a);
    EXPECT_TRUE(players.IsInList(0, a));
    players.AddToSecondList(a);
    EXPECT_FALSE(players.IsInList(0, a));
    EXPECT_TRUE(players.IsInList(1, a));
    EXPECT_TRUE(players.IsInList(0, b));
    EXPECT_FALSE(players.IsInList(0, String8("Bet")));
    players.RemoveFromLists(a);
    EXPECT_FALSE(players.IsInList(1, a));
}

TEST_F(PlayerArrayTest, ObserversOfAGoneListAreLetGo) {
    LoggingObserver observer;
    {
        // The inner scope ends the list before the observer. The list's end has to clear the
        // observer's pointer, or it would dangle.
        PlayerArray shortLived(store);
        observer.Attach(&shortLived);
        EXPECT_EQ(observer.Players(), &shortLived);
    }
    EXPECT_EQ(observer.Players(), nullptr);
}

}  // namespace
