/*
 * Exercises a games tab from opening files to listing, duplicate checking, player counts, deletion
 * and saving. Small SGF texts are written to a test folder and opened through a file group into a
 * shared store; the tab is then read back as sorted names and "player:count" rows. Two groups,
 * each with its own tab, share that store, so a change made through one tab can be checked in the
 * other. The duplicate mode or filter is usually set before the files are opened, so that games
 * are judged as they arrive. Matching lists are filled by hand, with games whose trees belong to
 * the other tab's files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/base/progress_dialog.h"
#include "core/board/hash_code.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_filter.h"
#include "core/collection/game_group.h"
#include "core/record/games_array_observer.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "support/selected_games.h"

namespace {

// An opening of twelve moves as SGF points; its mirror image and its colour swap.
const char* const kOpening[] = {"pd", "dp", "pp", "dd", "qf", "fq", "nc", "cn", "jj", "jd", "dj", "pj"};
// Shares no point with kOpening or its mirror image, so the two can be listed together as
// different games.
const char* const kOtherOpening[] = {"qd", "dc", "pq", "cp", "oc", "ed", "qo", "do", "kk", "kc", "ck", "qk"};

// The tests expect a mirrored copy to be a duplicate and a colour-swapped one to be a game of its
// own.
enum class Copy { kAsIs, kMirrored, kColoursSwapped };

// Writes the points as alternating moves, Black first unless the colours are swapped.
std::string Moves(const char* const (&moves)[12], Copy copy) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        std::string point = moves[i];
        // Flips the column letter within a to s, the 19 columns of the board: "pd" becomes "dd",
        // and "jj" on the middle column stays. The row letter is left alone.
        if (copy == Copy::kMirrored) point[0] = char('s' - (point[0] - 'a'));
        // The inequality flips the colour when swapping: move 0 is Black as it stands, but true !=
        // true gives false, so White, in the swapped copy.
        bool black = (i % 2 == 0) != (copy == Copy::kColoursSwapped);
        text += std::string(";") + (black ? "B" : "W") + "[" + point + "]";
    }
    return text;
}

std::string Game(const std::string& header, const std::string& moves) { return "(;" + header + moves + ")"; }

// Goes through Root(), so a row that stands for a node inside a game gives that game's name too. A
// game without GN gives an empty string.
std::string Name(const Node* entry) {
    String8 name;
    entry->Root()->GetText(kIdGN, name);
    return name.Text();
}

// Reads the mark that the duplicate check leaves on a root; an empty string means that the game
// carries none.
std::string Tag(const Node* root) {
    String8 value;
    root->AsRoot()->GetText(Property::DynamicId(String8("Dup:")), value, false);
    return value.Text();
}

// Passes the games whose name starts with the prefix.
class NamePrefixFilter : public GameFilter {
public:
    explicit NamePrefixFilter(std::string prefix) : m_prefix(std::move(prefix)) {}
    GameFilter* Clone() const override { return new NamePrefixFilter(*this); }
    // With a start position of 0, rfind can match at the front alone, so this is a prefix test
    // that does not search the rest of the name. An empty prefix passes every game.
    bool Accepts(const Node* root) const override { return Name(root).rfind(m_prefix, 0) == 0; }
    // Claims no relation to another filter, even one with a shorter prefix.
    bool IsNarrowingOf(const GameFilter&) const override { return false; }

private:
    std::string m_prefix;
};

// Lets the work run to its end; the tests then read the counters inherited from the base class,
// such as duplicates.
class CountingProgress : public FileProgressDialog {
public:
    bool IsCancelled() override { return false; }
};

// The user has asked to stop from the start.
class CancelledProgress : public FileProgressDialog {
public:
    bool IsCancelled() override { return true; }
};

// Both tabs stand on one store, so a file shown in both is the same set of trees, and what one tab
// deletes the other must lose as well.
class GameGroupTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        // The alert queue lives outside the fixture, so an alert left by an earlier test would
        // otherwise be the first one taken here.
        ClearAlerts();
        // After the game-information store exists: the players lists are built on it.
        store = std::make_unique<FileStore>();
        files = std::make_unique<FileGroup>(store.get());
        otherFiles = std::make_unique<FileGroup>(store.get());
        tab = std::make_unique<GameGroup>(files.get());
        otherTab = std::make_unique<GameGroup>(otherFiles.get());
    }
    void TearDown() override {
        // Reverse of the order in SetUp: tabs before the groups they point to, groups before the
        // store, and the base class last.
        otherTab.reset();
        tab.reset();
        otherFiles.reset();
        files.reset();
        store.reset();
        CollectionTest::TearDown();
    }

    String8 Write(const char* name, const std::string& text) { return String8(folder.Write(name, text).c_str()); }
    // Writes the text to the test folder and adds that file to the group. The index returned is
    // the one that store->At() takes.
    int Open(FileGroup& group, const char* name, const std::string& text, ProgressDialog* progress = nullptr) {
        return group.AddFile(Write(name, text), progress, true);
    }
    // The names of the listed games in list order.
    static std::vector<std::string> Listed(const GameGroup& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.games.Count(); ++i) names.push_back(Name(list.games.At(i)));
        return names;
    }
    // Takes the names by value and sorts that copy. Used where a test is about which games are
    // listed and not about their order.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
    // Each player's game count, "name:count", by name.
    static std::vector<std::string> Players(const GameGroup& list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list.players.Count(); ++i) {
            String8 name;
            list.players.PlayerName(i, name);
            rows.push_back(std::string(name.Text()) + ":" + std::to_string(list.players.StatsAt(i).games));
        }
        return Sorted(rows);
    }
    // A file that cannot be opened reads as an empty string, so comparing with the expected text
    // still fails.
    std::string ReadFile(const String8& path) {
        std::ifstream in(path.Text());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::unique_ptr<FileStore> store;
    std::unique_ptr<FileGroup> files;
    std::unique_ptr<FileGroup> otherFiles;
    std::unique_ptr<GameGroup> tab;
    std::unique_ptr<GameGroup> otherTab;
};

TEST_F(GameGroupTest, DiscardListsOneCopyAndDisablingItsFileBringsTheOtherBack) {
    tab->SetDuplicateMode(GameGroup::kDuplicatesDiscard, nullptr);
    CountingProgress progress;
    Open(*files, "a.sgf", Game("GN[first]PB[Cho]PW[Lee]", Moves(kOpening, Copy::kAsIs)), &progress);
    Open(*files, "b.sgf",
         Game("GN[mirror]PB[Cho]PW[Lee]", Moves(kOpening, Copy::kMirrored)) +
             Game("GN[other]PB[Cho]PW[Kim]", Moves(kOtherOpening, Copy::kAsIs)),
         &progress);
    // The mirror image of the opening is left out because "first" was listed before it; the other
    // opening stays.
    EXPECT_EQ(Sorted(Listed(*tab)), (std::vector<std::string>{"first", "other"}));
    EXPECT_EQ(progress.duplicates, 1);
    // The game left out does not count: with it Cho would have 3 and Lee 2.
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Cho:2", "Kim:1", "Lee:1"}));

    // Takes a.sgf, the first file of the group, out of the list. With "first" gone, the mirrored
    // game repeats nothing that is listed and returns. Its players are the same two, so the counts
    // do not change.
    files->SetEnabledAt(0, false, nullptr);
    EXPECT_EQ(Sorted(Listed(*tab)), (std::vector<std::string>{"mirror", "other"}));
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Cho:2", "Kim:1", "Lee:1"}));
}

TEST_F(GameGroupTest, MarkListsBothAndTagsEachWithTheOthersName) {
    tab->SetDuplicateMode(GameGroup::kDuplicatesMark, nullptr);
    Open(*files, "a.sgf", Game("GN[Meijin game 1]", Moves(kOpening, Copy::kAsIs)));
    // Without a name the file name stands for the game (opened by index: opening by path
    // would name the game).
    bool found = false;
    // Opened in the store alone, which gives an index but shows the game in no tab; the next line
    // puts it into the group.
    int index = store->OpenFile(Write("second copy.sgf", Game("", Moves(kOpening, Copy::kMirrored))), nullptr, found);
    files->AddFileIndex(index, nullptr, true, true);
    Open(*files, "swap.sgf", Game("GN[swapped]", Moves(kOpening, Copy::kColoursSwapped)));
    ASSERT_EQ(tab->games.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Node* root = tab->games.At(i)->Root();
        std::string name = Name(root);
        // Names are written into the tag with underscores for blanks: "second copy.sgf" becomes
        // "second_copy.sgf". The tag names the other copy, so the two point at each other.
        if (name == "Meijin game 1") EXPECT_EQ(Tag(root), "second_copy.sgf");
        else if (name.empty()) EXPECT_EQ(Tag(root), "Meijin_game_1");
        else EXPECT_EQ(Tag(root), "") << "a colour swap is another game";
    }
}

TEST_F(GameGroupTest, LargeBoardsAreNotListedWhileDuplicatesAreChecked) {
    Open(*files, "big.sgf", Game("GN[big]SZ[21]", ";B[aa];W[bb];B[cc]") + Game("GN[small]", Moves(kOpening, Copy::kAsIs)));
    // No duplicate mode is set yet, so the 21-line board is listed like the rest.
    EXPECT_EQ(Sorted(Listed(*tab)), (std::vector<std::string>{"big", "small"}));
    tab->SetDuplicateMode(GameGroup::kDuplicatesDiscard, nullptr);
    // The large game goes although it repeats nothing: it is outside what the check compares.
    // Turning the mode off below brings it back.
    EXPECT_EQ(Listed(*tab), (std::vector<std::string>{"small"}));
    tab->SetDuplicateMode(GameGroup::kDuplicatesOff, nullptr);
    EXPECT_EQ(tab->games.Count(), 2);
}

TEST_F(GameGroupTest, ShortGamesAreNeverDuplicates) {
    tab->SetDuplicateMode(GameGroup::kDuplicatesDiscard, nullptr);
    // The same two moves twice, yet both are listed. The twelve moves of kOpening are enough for a
    // match, so the shortest length checked lies between the two.
    Open(*files, "a.sgf", Game("GN[a]", ";B[pd];W[dp]") + Game("GN[b]", ";B[pd];W[dp]"));
    EXPECT_EQ(tab->games.Count(), 2);
}

// The check asks for a cancel every 256 games; from then on the rest is listed unchecked.
TEST_F(GameGroupTest, ACancelStopsTheCheckingButListsTheRest) {
    std::string text;
    // Even numbers are plain and odd ones mirrored, so the 300 games are all copies of a single
    // one.
    for (int i = 0; i < 300; ++i) {
        text += Game("GN[copy " + std::to_string(i) + "]", Moves(kOpening, i % 2 ? Copy::kMirrored : Copy::kAsIs));
    }
    Open(*files, "copies.sgf", text);
    // Checking is still off here, so the later fall to 45 comes from the change of mode.
    ASSERT_EQ(tab->games.Count(), 300);
    CancelledProgress progress;
    tab->SetDuplicateMode(GameGroup::kDuplicatesDiscard, &progress);
    // Copies 0 to 255 are checked before the first question about cancelling: copy 0 is kept and
    // the other 255 are duplicates.
    EXPECT_EQ(progress.duplicates, 255);
    // Progress counts the games listed unchecked as well, so it still reaches the total.
    EXPECT_EQ(progress.gamesDone, 300);
    std::vector<std::string> listed = Listed(*tab);
    // Copy 0 plus the 44 unchecked games from 256 to 299. The rows keep the order of the file,
    // which the next three checks rely on.
    ASSERT_EQ(listed.size(), 45u);
    EXPECT_EQ(listed[0], "copy 0");
    EXPECT_EQ(listed[1], "copy 256");
    EXPECT_EQ(listed.back(), "copy 299");
}

TEST_F(GameGroupTest, HiddenGamesDoNotCountForPlayersUntilAllGamesAreCounted) {
    NamePrefixFilter filter("keep");
    // Set before the file is opened, so the hidden game enters the list without having been
    // counted for its players.
    tab->games.SetFilter(&filter);
    Open(*files, "a.sgf",
         Game("GN[keep 1]PB[Cho]PW[Lee]RE[B+3.5]", "") + Game("GN[drop]PB[Cho]PW[Kim]", "") +
             Game("GN[keep 2]PB[Lee]PW[Cho]RE[W+0.5]", ""));
    EXPECT_EQ(tab->games.VisibleCount(), 2);
    // Cho and Lee meet in both visible games. The hidden one would add a third to Cho and a row
    // for Kim.
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Cho:2", "Lee:2"}));
    // With false as the first argument the hidden game counts too; with true, further down, the
    // visible games alone are counted.
    tab->RebuildPlayers(false, false);
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Cho:3", "Kim:1", "Lee:2"}));
    tab->RebuildPlayers(true, false);
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Cho:2", "Lee:2"}));
    // The filter is a local variable and the tab lives on until TearDown, so it is taken off
    // before the variable goes.
    tab->games.SetFilter(nullptr);
}

TEST_F(GameGroupTest, ChangedGameInformationMovesTheGameBetweenPlayers) {
    Open(*files, "a.sgf", Game("GN[g]PB[Cho]PW[Lee]", "") + Game("GN[h]PB[Cho]PW[Kim]", ""));
    Node* root = tab->games.At(0)->Root();
    // Which game comes first is not assumed: the player about to be replaced is worked out from
    // the name of the row.
    std::string other = Name(root) == "g" ? "Lee" : "Kim";
    // The change stands between two notices: the first goes out while PW still holds the old name,
    // the second once it holds the new one. Both are needed for the old player to be counted out
    // and the new one in.
    store->NotifyGameInfoWillChange(root);
    root->SetText(kIdPW, String8("Park"));
    store->NotifyGameInfoChanged(root);
    // If "g" was changed, Lee disappears and Kim keeps 1; if "h", the other way round. Cho has 2
    // in either case.
    std::vector<std::string> expected{"Cho:2", "Park:1", other == "Lee" ? "Kim:1" : "Lee:1"};
    EXPECT_EQ(Players(*tab), Sorted(expected));
}

TEST_F(GameGroupTest, DeletingAFilesOnlyGameRemovesTheFileAndLeavesItOnDisk) {
    std::string text = Game("GN[only]", Moves(kOpening, Copy::kAsIs));
    int index = Open(*files, "only.sgf", text);
    Open(*files, "two.sgf", Game("GN[x]", "") + Game("GN[y]", ""));
    String8 path = store->At(index)->path;
    // Row 0 is taken only if the list is exactly only, x, y. Otherwise the entry is -1 and the
    // assertion stops the test before a wrong game is deleted.
    int entry = Listed(*tab) == std::vector<std::string>{"only", "x", "y"} ? 0 : -1;
    ASSERT_EQ(entry, 0);
    tab->DeleteGames(List::InitWithValue(entry));
    // A file left without games leaves the group instead of staying as an empty one; the copy on
    // disk keeps its text, as the last check shows.
    EXPECT_FALSE(files->HasFile(index));
    EXPECT_EQ(Sorted(Listed(*tab)), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ReadFile(path), text);
}

TEST_F(GameGroupTest, DeletingAFewGamesRemovesThemFromTheirFile) {
    int index = Open(*files, "a.sgf", Game("GN[x]PB[Cho]", "") + Game("GN[y]PB[Lee]", "") + Game("GN[z]PB[Lee]", ""));
    // Rows are picked by name, so the test does not depend on the order of the list.
    List entries;
    for (int i = 0; i < tab->games.Count(); ++i)
        if (Name(tab->games.At(i)) != "z") entries.Append(i);
    tab->DeleteGames(entries);
    EXPECT_EQ(Listed(*tab), (std::vector<std::string>{"z"}));
    EXPECT_EQ(store->At(index)->games.Count(), 1);
    // The deletion changes the trees in memory and marks the file as having unsaved changes.
    EXPECT_TRUE(store->At(index)->modified);
    // Cho's only game is gone, and the row goes with it instead of staying with a count of 0.
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Lee:1"}));
}

// Twelve deletions take the bulk path: both tabs showing the file rebuild, and a copy this
// tab left out as a duplicate stays in its file.
TEST_F(GameGroupTest, DeletingTwelveGamesRebuildsEveryTabAndKeepsCopiesLeftOut) {
    std::string many = Game("GN[copy]", Moves(kOpening, Copy::kMirrored));
    // These thirteen have no moves, so the duplicate check lets them all through.
    for (int i = 0; i < 13; ++i) many += Game("GN[g" + std::to_string(i) + "]", "");
    tab->SetDuplicateMode(GameGroup::kDuplicatesDiscard, nullptr);
    Open(*files, "first.sgf", Game("GN[original]", Moves(kOpening, Copy::kAsIs)));
    int index = Open(*files, "many.sgf", many);
    // The second tab shows the same file with checking off, so "copy" is listed there and not in
    // the first tab.
    otherFiles->AddFileIndex(index, nullptr, true, true);
    // The first tab has "original" and g0 to g12; the second has "copy" and g0 to g12. Both come
    // to 14, but for different games.
    ASSERT_EQ(tab->games.Count(), 14);
    ASSERT_EQ(otherTab->games.Count(), 14);

    List entries;
    for (int i = 0; i < tab->games.Count(); ++i) {
        std::string name = Name(tab->games.At(i));
        // Leaves out two of the 14 rows, so g0 to g11 are deleted: the twelve that the bulk path
        // needs.
        if (name != "original" && name != "g12") entries.Append(i);
    }
    ASSERT_EQ(entries.Count(), 12);
    tab->DeleteGames(entries);
    EXPECT_EQ(Sorted(Listed(*tab)), (std::vector<std::string>{"g12", "original"}));
    EXPECT_EQ(Sorted(Listed(*otherTab)), (std::vector<std::string>{"copy", "g12"}));
    // "copy" and g12 remain. "copy" had no row in the first tab, so deleting by rows must not take
    // it along with its neighbours.
    EXPECT_EQ(store->At(index)->games.Count(), 2);
    EXPECT_TRUE(store->At(index)->modified);
}

TEST_F(GameGroupTest, RemovingAFilesGamesInBulkDropsExactlyThem) {
    std::string many;
    for (int i = 0; i < 12; ++i) many += Game("GN[g" + std::to_string(i) + "]PB[Cho]", "");
    Open(*files, "keep.sgf", Game("GN[kept]PB[Lee]", ""));
    int index = Open(*files, "many.sgf", many);
    ASSERT_EQ(tab->games.Count(), 13);
    // Takes the file out of the group, and twelve games leave the list at once; the row of the
    // other file and its player must survive.
    EXPECT_TRUE(files->RemoveFileAt(index));
    EXPECT_EQ(Listed(*tab), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Lee:1"}));
}

TEST_F(GameGroupTest, SavingTheSelectionOntoAnOpenFileFailsAndWritesNothing) {
    std::string text = Game("GN[x]", "") + Game("GN[y]", "");
    int index = Open(*files, "a.sgf", text);
    SelectedGames selection(&tab->games);
    selection.selected = {1};
    String8 openPath = store->At(index)->path;
    // The target is the file that the selected game came from. Writing there would replace two
    // games with one, so the save is refused.
    EXPECT_FALSE(tab->SaveSelectedAs(openPath, 4, nullptr));
    PendingAlert alert;
    // The refusal is also queued as an alert, not just given as the return value.
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_EQ(alert.textId, 562);
    RemoveFirstAlert();
    EXPECT_EQ(ReadFile(openPath), text);

    String8 path(folder.File("selected.sgf").c_str());
    EXPECT_TRUE(tab->SaveSelectedAs(path, 4, nullptr));
    std::string saved = ReadFile(path);
    // Row 1 was selected, so its name is in the new file and that of row 0 is not.
    EXPECT_NE(saved.find(Name(tab->games.At(1))), std::string::npos);
    EXPECT_EQ(saved.find(Name(tab->games.At(0))), std::string::npos);
    EXPECT_LT(store->IndexOfPath(path), 0) << "the file record goes again";
    // Saving a selection copies the games: the source file still holds both.
    EXPECT_EQ(store->At(index)->games.Count(), 2);
}

// A matching list has a row per match: a game found in two corners, or at two nodes,
// is listed twice. Its players count it once, recounted too, and saving the selected
// rows writes it once.
TEST_F(GameGroupTest, AMatchingListCountsAndSavesEachGameOnce) {
    Open(*otherFiles, "library.sgf",
         Game("GN[g]PB[Cho]PW[Lee]RE[B+3.5]", ";B[pd];W[dp]") + Game("GN[h]PB[Cho]PW[Kim]RE[W+R]", ";B[qd];W[dc]"));
    ASSERT_EQ(otherTab->games.Count(), 2);
    Node* g = otherTab->games.At(0)->Root();
    Node* h = otherTab->games.At(1)->Root();
    // Makes g and h certain whatever the order of the list, since the results expected below
    // differ for the two.
    if (Name(g) != "g") std::swap(g, h);
    MatchInGame match;
    // Four rows for two games: g twice at its root, h once at its root and once at its first move.
    // Telling rows apart by node would still count h twice.
    for (Node* entry : {g, g, h, h->FirstSon()}) {
        match.value += 1;
        tab->AddMatchedGame(entry, match);
    }
    ASSERT_EQ(tab->games.Count(), 4);
    const std::vector<std::string> once{"Cho:2", "Kim:1", "Lee:1"};
    EXPECT_EQ(Players(*tab), once);
    // Gives a player's wins and losses. A player without a row gives -1, -1, which matches no real
    // record, so the comparison fails cleanly.
    auto record = [&](const char* player) {
        for (int i = 0; i < tab->players.Count(); ++i) {
            String8 name;
            tab->players.PlayerName(i, name);
            const PlayerStats& stats = tab->players.StatsAt(i);
            if (std::string(name.Text()) == player) return std::make_pair(stats.wins, stats.losses);
        }
        return std::make_pair(-1, -1);
    };
    // Cho won g as Black and lost h as Black. Counted by rows, the record would be 2 and 2.
    EXPECT_EQ(record("Cho"), std::make_pair(1, 1));
    EXPECT_EQ(record("Lee"), std::make_pair(0, 1));
    // Rebuilding walks the rows afresh, as does the recount below, so both have to skip the second
    // row of a game just as adding did.
    tab->RebuildPlayers(true, true);
    EXPECT_EQ(Players(*tab), once);
    EXPECT_EQ(record("Cho"), std::make_pair(1, 1));
    tab->RecountPlayersIfNeeded(true);
    EXPECT_EQ(Players(*tab), once);

    // The second argument selects every row, so four rows go into the save.
    SelectedGames selection(&tab->games, true);
    String8 path(folder.File("matches.sgf").c_str());
    ASSERT_TRUE(tab->SaveSelectedAs(path, 4, nullptr));
    const std::string saved = ReadFile(path);
    std::vector<std::string> names;
    // Each game has one GN with a one-letter name, so collecting the letter after each "GN[" gives
    // the games written, in order, with repeats showing up.
    for (size_t at = saved.find("GN["); at != std::string::npos; at = saved.find("GN[", at + 1))
        names.push_back(saved.substr(at + 3, 1));
    EXPECT_EQ(names, (std::vector<std::string>{"g", "h"}));

    // A new search starts the count afresh.
    tab->Clear();
    // The match was counted before Clear; if that were remembered, g would be taken for a repeat
    // and its players left without a count.
    tab->AddMatchedGame(g, match);
    EXPECT_EQ(Players(*tab), (std::vector<std::string>{"Cho:1", "Lee:1"}));
}

// Games deleted from a matching list, a few (one at a time) or many (in one pass), each
// shown in two rows: every row of theirs goes, their players are counted out once, and
// saving every row left writes the games left; the library list, which holds their file,
// loses them too. A game taken out and found again by the next match is counted again,
// as nothing of it stays behind.
TEST_F(GameGroupTest, GamesDeletedFromAMatchingListLeaveNoRowAndNoCountBehind) {
    // One round below the bulk limit and one at it, so that both ways of deleting meet the same
    // checks.
    for (const int deleted : {1, GameGroup::kBulkGames}) {
        SCOPED_TRACE(deleted);
        // Two games outlive the deletion, so there are rows, players and a saved file left to
        // examine.
        const int total = deleted + 2;
        // The second round finds the two games left by the first still in the library list, so its
        // counts are taken relative to this one.
        const int before = otherTab->games.Count();
        std::string text;
        for (int i = 0; i < total; ++i)
            text += Game("GN[g" + std::to_string(i) + "]PB[P" + std::to_string(i) + "]PW[Lee]", ";B[pd];W[dp]");
        const int file = Open(*otherFiles, ("library" + std::to_string(deleted) + ".sgf").c_str(), text);
        ASSERT_EQ(otherTab->games.Count(), before + total);
        std::vector<Node*> roots;
        for (Node* root : store->At(file)->games) roots.push_back(root);
        ASSERT_EQ(int(roots.size()), total);
        tab->Clear();
        MatchInGame match;
        for (Node* root : roots)
            for (int corner = 0; corner < 2; ++corner) tab->AddMatchedGame(root, match);
        ASSERT_EQ(tab->games.Count(), 2 * total);

        // The first rows of the games to delete, one row each.
        std::set<std::string> gone;
        List rows;
        for (int i = 0; i < tab->games.Count() && int(gone.size()) < deleted; ++i) {
            // The insertion succeeds just for the first row of a name, so the second row of the
            // game is not passed on; DeleteGames has to find it itself.
            if (gone.insert(Name(tab->games.At(i))).second) rows.Append(i);
        }
        tab->DeleteGames(rows);

        std::vector<std::string> left;
        for (int i = 0; i < tab->games.Count(); ++i) {
            EXPECT_EQ(gone.count(Name(tab->games.At(i))), 0u) << "a row of a deleted game";
            left.push_back(Name(tab->games.At(i)));
        }
        EXPECT_EQ(tab->games.Count(), 2 * (total - deleted));
        const std::set<std::string> leftGames(left.begin(), left.end());
        // Lee plays in every game, so his count is the number of games left. Each Black player has
        // one game of his own: "g3" gives "P3:1".
        std::vector<std::string> players{"Lee:" + std::to_string(leftGames.size())};
        for (const std::string& name : leftGames) players.push_back("P" + name.substr(1) + ":1");
        EXPECT_EQ(Players(*tab), Sorted(players));
        // The file belongs to the other group, so a deletion made in the matching list must reach
        // the library list and the trees in the store too.
        EXPECT_EQ(otherTab->games.Count(), before + total - deleted);
        EXPECT_EQ(store->At(file)->games.Count(), total - deleted);

        SelectedGames selection(&tab->games, true);
        String8 path(folder.File(("left" + std::to_string(deleted) + ".sgf").c_str()).c_str());
        ASSERT_TRUE(tab->SaveSelectedAs(path, 4, nullptr));
        const std::string saved = ReadFile(path);
        std::set<std::string> names;
        // Counts the names found, while the set keeps the different ones: a game written twice
        // makes the count the larger of the two.
        int games = 0;
        for (size_t at = saved.find("GN["); at != std::string::npos; at = saved.find("GN[", at + 1), ++games)
            names.insert(saved.substr(at + 3, saved.find(']', at) - at - 3));
        EXPECT_EQ(games, int(names.size())) << "a game saved twice";
        EXPECT_EQ(names, leftGames);
    }

    // Taken out while its tree stays (its file told the list it left), then matched again.
    tab->Clear();
    Node* game = otherTab->games.At(0)->Root();
    MatchInGame match;
    tab->AddMatchedGame(game, match);
    tab->AddMatchedGame(game, match);
    const std::vector<std::string> once = Players(*tab);
    ASSERT_EQ(once.size(), 2u);
    // Takes the game out of this tab alone. The tree still belongs to the library, so the pointer
    // may be used again below.
    tab->RemoveGame(game);
    EXPECT_EQ(tab->games.Count(), 0) << "a row of the game stayed";
    EXPECT_TRUE(Players(*tab).empty());
    tab->AddMatchedGame(game, match);
    EXPECT_EQ(Players(*tab), once) << "the game found again is not counted";
}

TEST_F(GameGroupTest, AnUpdateBracketClearsOnceAndRebuildsOnce) {
    // Both files are written first, but just a.sgf is opened, so b.sgf can be added inside the
    // bracket.
    Write("a.sgf", Game("GN[a]", ""));
    Write("b.sgf", Game("GN[b]", ""));
    files->AddFile(String8(folder.File("a.sgf").c_str()), nullptr, true);
    {
        FileGroup::UpdateScope outer(*files, nullptr);
        EXPECT_TRUE(tab->IsBusy());
        // Opening the bracket empties the list at once; a.sgf stays in the group and comes back
        // with the rebuild.
        EXPECT_EQ(tab->games.Count(), 0);
        {
            // A nested bracket: its end does not rebuild, so the tab is still busy and b.sgf
            // appears only when the outer one closes.
            FileGroup::UpdateScope inner(*files, nullptr);
            files->AddFile(String8(folder.File("b.sgf").c_str()), nullptr, true);
        }
        EXPECT_TRUE(tab->IsBusy());
    }
    EXPECT_FALSE(tab->IsBusy());
    EXPECT_EQ(Sorted(Listed(*tab)), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
