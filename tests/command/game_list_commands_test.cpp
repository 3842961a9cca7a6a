// Game list commands: next, previous and random games, marks, the start node of a game,
// and deleting games after the question even when the list was filtered meanwhile, with
// no way back into a deleted game.

#include "command/command_fixture.h"
#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
#include "core/command/game_list_commands.h"
#include "core/command/global_data.h"
#include "core/command/navigation_commands.h"
#include "support/selected_games.h"
#include "support/temp_folder.h"

namespace {

class GameListTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf, int type = kTabGames) {
        ProbeTab* tab = NewTab(type);
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static std::string Name(GamesTab* tab) {
        String8 name;
        Current(tab)->Root()->GetText(kIdGN, name);
        return name.Text();
    }
    // The list's own order, which need not be the order of the file.
    static std::string NameAt(GamesTab* tab, int index) {
        String8 name;
        tab->Games().At(index)->Root()->GetText(kIdGN, name);
        return name.Text();
    }
    // Gives -1 for a name that is not in the list.
    static int IndexOfName(GamesTab* tab, const std::string& name) {
        for (int i = 0; i < tab->Games().Count(); ++i) {
            if (NameAt(tab, i) == name) return i;
        }
        return -1;
    }
    // The command is performed directly and not through the fixture's ui, and its result is
    // dropped, so a failed step shows only in the checks that follow.
    static void GoTo(GamesTab* tab, int index) {
        GoToGameCmd go(tab, kWorksWithoutGame, nullptr, index, false, false, false);
        go.Perform();
    }
};

constexpr const char* kThreeGames = "(;GN[a];B[aa])(;GN[b];B[bb])(;GN[c];B[cc])";

// Stepping works on positions in the list: from 2 the next game is 0, and from 0 the previous one
// is 2. The expected name is looked up by position, because the list may order the games
// differently from the text.
TEST_F(GameListTest, NextAndPreviousWrapAroundTheVisibleGames) {
    ProbeTab* tab = TabWith(kThreeGames);
    struct Case {
        const char* name;
        int from;
        int id;
        int expected;
    };
    const Case cases[] = {
        {"next", 0, 4386, 1},
        {"next on the last", 2, 4386, 0},
        {"previous", 1, 4385, 0},
        {"previous on the first", 0, 4385, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoTo(tab, c.from);
        EXPECT_TRUE(ui->PerformCommandId(c.id, tab, false));
        EXPECT_EQ(Name(tab), NameAt(tab, c.expected));
    }
}

TEST_F(GameListTest, WithOneVisibleGameNextPreviousAndRandomAreDisabled) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa])");
    // The ids are previous, next and random. Each needs a second visible game to go to.
    for (int id : {4385, 4386, 79}) EXPECT_FALSE(ui->IsCommandIdEnabled(id, tab, false, nullptr)) << id;
}

TEST_F(GameListTest, PreviousWithTheCurrentGameFilteredOutGoesNowhere) {
    ProbeTab* tab = TabWith(kThreeGames);
    GoTo(tab, 1);
    std::string current = Name(tab);
    // The filter must hide whichever game is current. It keeps "a" unless that is the current one,
    // and then "c", so one other game stays visible.
    tab->SetFilterFromText(String8(current == "a" ? "c" : "a"));
    tab->UpdateGamesList();
    ASSERT_EQ(tab->Games().VisibleCount(), 1);
    // Both targets lie outside the list: -2 is below the -1 used for a game not found, and 3 is
    // one past the last of three games. Perform must refuse them and leave the record where it is,
    // without wrapping round.
    GoToGameCmd outside(tab, kWorksWithoutGame, nullptr, -2, false, false, true);
    EXPECT_FALSE(outside.Perform());
    GoToGameCmd beyond(tab, kWorksWithoutGame, nullptr, 3, false, false, true);
    EXPECT_FALSE(beyond.Perform());
    EXPECT_EQ(Name(tab), current);
}

TEST_F(GameListTest, RandomGameStaysWhenEveryGameIsSolved) {
    ProbeTab* tab = TabWith("(;GN[a]CH[1];B[aa])(;GN[b]CH[1];B[bb])(;GN[c]CH[1];B[cc])");
    GoTo(tab, 1);
    std::string current = Name(tab);
    // The result of the command is not checked, only that the tab has not moved: with CH on all
    // the games there is no unsolved one to pick.
    ui->PerformCommandId(79, tab, false);
    EXPECT_EQ(Name(tab), current);
}

TEST_F(GameListTest, RandomGamePicksAnUnsolvedGame) {
    ProbeTab* tab = TabWith("(;GN[a]CH[1];B[aa])(;GN[b];B[bb])(;GN[c]CH[1];B[cc])");
    // Only "b" lacks CH, so the outcome is certain although the choice is random. Several rounds
    // from either neighbour make a wrong pick that succeeds by luck unlikely.
    for (int i = 0; i < 8; ++i) {
        GoTo(tab, IndexOfName(tab, i % 2 == 0 ? "a" : "c"));
        ui->PerformCommandId(79, tab, false);
        EXPECT_EQ(Name(tab), "b");
    }
}

TEST_F(GameListTest, AGameOpensAtItsStartNode) {
    struct Case {
        const char* name;
        const char* sgf;
        // Counted in steps from the node shown up to the root: 0 is the root itself, 1 a son of
        // it.
        int expectedDepth;
    };
    const Case cases[] = {
        {"header root above a set-up son", "(;GN[x];AB[aa][bb]AW[cc];B[dd])", 1},
        {"set-up on the root", "(;GN[x]AB[aa]AW[cc];B[dd])", 0},
        {"plain game", "(;GN[x];B[dd];W[ee])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra game gives the tab somewhere else to stand, so that going to "x" is a real
        // change of game.
        ProbeTab* tab = TabWith(std::string("(;GN[first];B[aa])") + c.sgf);
        int x = NameAt(tab, 0) == "x" ? 0 : 1;
        // With two games 1 - x is the other one: 1 for 0 and 0 for 1.
        GoTo(tab, 1 - x);
        GoTo(tab, x);
        int depth = 0;
        for (Node* n = Current(tab); !n->IsRoot(); n = n->Father()) ++depth;
        EXPECT_EQ(depth, c.expectedDepth);
    }
}

TEST_F(GameListTest, TheTwoMarksExcludeEachOtherAndToggle) {
    ProbeTab* tab = TabWith("(;GN[a]CH[1];B[aa])(;GN[b];B[bb])");
    int a = NameAt(tab, 0) == "a" ? 0 : 1;
    Node* root = tab->Games().At(a)->Root();
    struct Step {
        int property;
        bool ch;
        bool ho;
    };
    // The steps build on each other, starting from CH. HO replaces it, HO again removes itself, CH
    // is then set on a game without marks, and property 0 takes it off without setting another.
    // Reordering them changes the expected values.
    const Step steps[] = {{kIdHO, false, true}, {kIdHO, false, false}, {kIdCH, true, false}, {0, false, false}};
    for (const Step& s : steps) {
        MarkGameCmd mark(tab, 0, a, s.property, false);
        EXPECT_TRUE(ui->Perform(&mark));
        EXPECT_EQ(root->HasProperty(kIdCH), s.ch);
        EXPECT_EQ(root->HasProperty(kIdHO), s.ho);
    }
}

TEST_F(GameListTest, AGameListedTwiceIsMarkedOnce) {
    // As a matching list does for a game matching in two corners.
    ProbeTab* tab = TabWith("(;GN[a];B[aa])(;GN[b];B[bb])");
    // The same root is about to be listed twice. In a list that owned its trees, two entries would
    // stand for one tree to free.
    ASSERT_FALSE(tab->Games().OwnsTrees());
    Node* a = tab->Games().At(IndexOfName(tab, "a"))->Root();
    Node* b = tab->Games().At(IndexOfName(tab, "b"))->Root();
    Node* again = a;
    tab->Games().Append(again);
    // The visible games are worked out anew, so that the appended row counts as visible and can be
    // part of the selection.
    tab->Games().ApplyFilter();
    ASSERT_EQ(tab->Games().VisibleCount(), 3);
    SelectedGames selection(&tab->Games(), true);
    // Here -1 with true means the selected games and not one row, unlike the single index used in
    // the test above.
    MarkGameCmd mark(tab, 0, -1, kIdHO, true);
    EXPECT_TRUE(ui->Perform(&mark));
    // Marking toggles, so handling the doubled game once per row would set HO and take it off
    // again. The mark is present only if the game was treated once.
    EXPECT_TRUE(a->HasProperty(kIdHO));
    EXPECT_TRUE(b->HasProperty(kIdHO));
}

TEST_F(GameListTest, TheDeleteQuestionDeletesExactlyTheGamesAskedAbout) {
    ProbeTab* tab = TabWith(kThreeGames);
    GoTo(tab, 0);
    DeleteGameCmd ask(tab, kAsksEnabled | kUpdatesGamesList, 1, false, false);
    ASSERT_TRUE(ui->IsEnabled(&ask));
    // Performing the command only asks: one alert is raised and all three games are still there.
    // The deletion waits for the command fetched below.
    EXPECT_TRUE(ui->Perform(&ask));
    std::vector<int> ids;
    TakeAlerts(&ids);
    EXPECT_EQ(ids, std::vector<int>{596});
    EXPECT_EQ(tab->Games().Count(), 3);

    // Before the answer the list changes order: index 1 now names game "c".
    Node* b = tab->Games().At(1);
    // Taking the game out and appending it turns the order 0, 1, 2 into 0, 2, 1. An answer that
    // remembered only index 1 would now delete the wrong game.
    tab->Games().RemoveAt(1);
    tab->Games().Append(b);
    tab->Games().ApplyFilter();

    std::unique_ptr<Command> answer = CommandForDeleteAnswer(tab);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(ui->Perform(answer.get()));
    ASSERT_EQ(tab->Games().Count(), 2);
    // Only the pointer is compared, so the check does not depend on whether the deleted game's
    // nodes still exist.
    EXPECT_EQ(tab->Games().IndexOf(b, true, -1), -1);
    // The question is used up by its answer; a second request must not yield another deletion.
    EXPECT_EQ(CommandForDeleteAnswer(tab), nullptr);
}

TEST_F(GameListTest, WithoutTheQuestionTheCurrentGameIsDeletedAndLeft) {
    ProbeTab* tab = TabWith(kThreeGames);
    // With the question switched off the deletion happens within Perform, and no answer has to be
    // fetched.
    tab->SetConfirmDelete(false);
    GoTo(tab, 1);
    std::string deleted = NameAt(tab, 1);
    DeleteOneGameCmd one(tab, kAsksEnabled, 1);
    EXPECT_TRUE(ui->Perform(&one));
    EXPECT_EQ(tab->Games().Count(), 2);
    // Which game follows is left open; the record may also be empty. The null test has to come
    // first, because Name reads through the current node.
    EXPECT_TRUE(Current(tab) == nullptr || Name(tab) != deleted);
}

// A game of a file is freed when it is deleted: the steps back through the record's
// history must not lead into it.
TEST_F(GameListTest, GoingBackAfterDeletingTheGamePlayedThroughReachesNoFreedNode) {
    TempFolder folder;
    const std::string path = folder.Write("games.sgf", "(;GN[a];B[aa];W[bb])(;GN[b];B[cc];W[dd];B[ee])");
    ProbeTab* tab = NewTab();
    ASSERT_GE(tab->Files().AddFile(String8(path.c_str()), nullptr, true), 0);
    ASSERT_TRUE(tab->OpenFilesAndPosition(false));
    tab->SetConfirmDelete(false);
    const int index = IndexOfName(tab, "b");
    ASSERT_GE(index, 0);
    Node* b = tab->Games().At(index)->Root();
    // These two moves put nodes of "b" into the record's history, which is what the steps back
    // could run into after the deletion.
    for (Node* node : {b->FirstSon(), b->FirstSon()->FirstSon()}) {
        GoToNodeCmd go(tab, kWorksWithoutGame, node);
        ASSERT_TRUE(ui->Perform(&go));
    }
    DeleteOneGameCmd remove(tab, kAsksEnabled, index);
    ASSERT_TRUE(ui->Perform(&remove));
    ASSERT_EQ(tab->Games().Count(), 1);
    // Three steps back are one more than the moves made above, so the attempt also goes past them.
    // Whether a step succeeds does not matter, only where the tab stands afterwards.
    for (int i = 0; i < 3; ++i) {
        UndoGoToCmd back(tab, kWorksWithoutGame);
        ui->Perform(&back);
        EXPECT_TRUE(Current(tab) == nullptr || Name(tab) == "a");
    }
    TakeAlerts();
}

// A game the matching list shows in two rows, on the matching tab's board, deleted in
// the list it came from: the matching list, which holds no file of it, loses its rows
// and its players, and the matching tab's record leaves the game before its tree goes.
TEST_F(GameListTest, AGameDeletedInItsListLeavesTheMatchingList) {
    TempFolder folder;
    const std::string path =
        folder.Write("games.sgf", "(;GN[a]PB[Ann];B[aa];W[bb])(;GN[b]PB[Bo];B[cc];W[dd];B[ee])(;GN[c];B[ff])");
    ProbeTab* tab = NewTab();
    ASSERT_GE(tab->Files().AddFile(String8(path.c_str()), nullptr, true), 0);
    ASSERT_TRUE(tab->OpenFilesAndPosition(false));
    tab->SetConfirmDelete(false);
    // The tab itself stands in "c", so when "b" is deleted it is only the matching tab that has to
    // leave the game.
    GoTo(tab, IndexOfName(tab, "c"));
    GamesTab* matching = GameTabs::CreateTab(kTabMatching);
    global->Tabs().Add(matching);
    Node* a = tab->Games().At(IndexOfName(tab, "a"))->Root();
    Node* b = tab->Games().At(IndexOfName(tab, "b"))->Root();
    MatchInGame match;
    // The two rows of "b" surround "a", so removing them must skip over a row that stays, and a
    // removal that stops at the first hit leaves one behind.
    for (Node* root : {b, a, b}) matching->Group().AddMatchedGame(root, match);
    Node* shown = b->FirstSon()->FirstSon();
    matching->GoToNode(shown, true, -1);
    ASSERT_EQ(Current(matching), shown);
    // Held by reference, so the checks after the deletion see the changed players and not a copy
    // from before. "b" has two rows, yet only Ann and Bo are counted.
    const PlayerArray& players = matching->Group().players;
    ASSERT_EQ(players.Count(), 2);

    DeleteOneGameCmd remove(tab, kAsksEnabled, IndexOfName(tab, "b"));
    ASSERT_TRUE(ui->Perform(&remove));
    ASSERT_EQ(tab->Games().Count(), 2);
    ASSERT_EQ(matching->Games().Count(), 1);
    EXPECT_EQ(matching->Games().At(0), a);
    ASSERT_EQ(players.Count(), 1) << "the deleted game's player is still counted";
    // The one player left must be Ann with her single game; her count must not suffer from the
    // removal of the rows around hers.
    EXPECT_EQ(players.StatsAt(0).games, 1);
    // Compared, not read: the game's nodes are gone.
    EXPECT_NE(Current(matching), shown) << "the matching tab still shows the deleted game";
    global->Tabs().Remove(matching);
    TakeAlerts();
}

}  // namespace
