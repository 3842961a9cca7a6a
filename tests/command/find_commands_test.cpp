// The find commands on small games: the scope cycle, finding again without criteria,
// collecting every match into the matching tab, and auto replay from match to match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/command_fixture.h"
#include "core/base/clock.h"
#include "core/collection/game_group.h"
#include "core/command/find_commands.h"
#include "core/record/find_settings.h"
#include "core/record/game_record.h"
#include "core/record/search_criteria.h"
#include "core/settings/option_ids.h"

namespace {

// A game of moves 1 to n on the first row and below, each with the comment "x", and
// one comment "y" at move 5.
std::string CommentedGame(int n) {
    // The root has a name but no comment, so a search for "x" finds exactly n nodes, one for each
    // move, and the tests count on that.
    std::string sgf = "(;GN[c]SZ[19]";
    for (int i = 1; i <= n; ++i) {
        const char color = i % 2 == 1 ? 'B' : 'W';
        sgf += ";";
        sgf += color;
        sgf += "[";
        // The points fill the board row by row, so none is used twice: move 19 is "sa", and move
        // 20, with 19 % 19 = 0 and 19 / 19 = 1, is "ab". Beyond n = 361 the row letter would leave
        // the 19 by 19 board.
        sgf += char('a' + (i - 1) % 19);
        sgf += char('a' + (i - 1) / 19);
        sgf += i == 5 ? "]C[x y]" : "]C[x]";
    }
    return sgf + ")";
}

// Fixture for the find commands. A test loads a game into a tab, gives the tab its search with
// SearchFor, and runs commands by id through ui; Find All also needs RegisterMatchingTab first.
class FindCommandsTest : public CommandTest {
protected:
    void TearDown() override {
        if (matching != nullptr) global->Tabs().Remove(matching);
        CommandTest::TearDown();
    }
    // Find All takes its target from the registry, so the tab has to be added there and not just
    // created. Call this once per test: a second call would overwrite the pointer, and TearDown
    // would remove only the later tab.
    GamesTab* RegisterMatchingTab() {
        matching = GameTabs::CreateTab(kTabMatching);
        global->Tabs().Add(matching);
        return matching;
    }
    // The tab searches for the text from now on.
    static void SearchFor(GamesTab* tab, const char* text) {
        FindSpec spec;
        spec.propertyId = FindSpec::kTextSearchId;
        spec.text = String8(text);
        // No ready criteria are passed, so the tab works them out from the spec. Text that is a
        // number, such as "7", becomes a move number target instead and leaves the earlier
        // criteria in place.
        tab->SetSearchCriteria(spec, nullptr, FindScope());
    }
    // The search of a property whose criteria are built elsewhere: the tab has none.
    static void ForgetCriteria(GamesTab* tab) {
        FindSpec spec;
        spec.propertyId = 162;
        tab->SetSearchCriteria(spec, nullptr, FindScope());
    }
    // Counts since the last ui->Clear(), so a test clears the record before the step whose sound
    // it wants to count.
    int RefusedSounds() const { return int(std::count(ui->calls.begin(), ui->calls.end(), "PlaySound(0)")); }
    static int CurrentMove(GamesTab* tab) { return tab->Record().CurrentNode()->MoveNumber(false, false); }

    GamesTab* matching = nullptr;
};

}  // namespace

TEST_F(FindCommandsTest, FindWhereCyclesWholeTreeAndTheRestrictedScope) {
    struct Case {
        const char* name;
        int whereIsMain;
        int mainLine;
        int variations;
    };
    const Case cases[] = {
        {"main line when 254 is on", 1, 1, 0},
        {"variations when 254 is off", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Options keep their values from case to case, so both scopes are reset here. With both at
        // 0 the whole tree is searched, and the first 4323 has to switch the restricted scope on.
        SetIntOption(kOptFindOnMainLine, 0);
        SetIntOption(kOptFindInVariations, 0);
        SetIntOption(kOptFindWhereIsMain, c.whereIsMain);
        EXPECT_TRUE(ui->PerformCommandId(4323, nullptr, false));
        EXPECT_EQ(GetIntOption(kOptFindOnMainLine), c.mainLine);
        EXPECT_EQ(GetIntOption(kOptFindInVariations), c.variations);
        bool checked = false;
        EXPECT_TRUE(ui->IsCommandIdEnabled(4323, nullptr, false, &checked));
        EXPECT_TRUE(checked);
        EXPECT_TRUE(ui->PerformCommandId(4323, nullptr, false));
        EXPECT_EQ(GetIntOption(kOptFindOnMainLine), 0);
        EXPECT_EQ(GetIntOption(kOptFindInVariations), 0);
        ui->IsCommandIdEnabled(4277, nullptr, false, &checked);
        EXPECT_TRUE(checked) << "whole tree";
    }
}

TEST_F(FindCommandsTest, FindAgainWithoutCriteriaSoundsAndStays) {
    GamesTab* tab = NewTab();
    Load(tab, CommentedGame(8));
    ForgetCriteria(tab);
    ASSERT_EQ(tab->SearchCriteria(), nullptr);
    Node* before = tab->Record().CurrentNode();
    for (int id : {4096, 4097}) {
        SCOPED_TRACE(id);
        ui->Clear();
        EXPECT_FALSE(ui->PerformCommandId(id, tab, false));
        EXPECT_EQ(RefusedSounds(), 1);
        EXPECT_EQ(tab->Record().CurrentNode(), before);
    }
}

TEST_F(FindCommandsTest, FindAgainStepsForwardAndBackToTheMatches) {
    GamesTab* tab = NewTab();
    Load(tab, CommentedGame(8));
    SearchFor(tab, "y");
    EXPECT_TRUE(ui->PerformCommandId(4097, tab, false));
    EXPECT_EQ(CurrentMove(tab), 5);
    // The only match is where the search stands: found nowhere else.
    EXPECT_FALSE(ui->PerformCommandId(4096, tab, false));
    EXPECT_EQ(CurrentMove(tab), 5);
    // The new search starts from the current node, move 5, which matches "x" itself: forward must
    // pass on to 6 and not report 5 again, and backward then returns to 5.
    SearchFor(tab, "x");
    EXPECT_TRUE(ui->PerformCommandId(4097, tab, false));
    EXPECT_EQ(CurrentMove(tab), 6);
    EXPECT_TRUE(ui->PerformCommandId(4096, tab, false));
    EXPECT_EQ(CurrentMove(tab), 5);
    SearchFor(tab, "nowhere");
    // The refused step back above may have left its own sound in the record.
    ui->Clear();
    EXPECT_FALSE(ui->PerformCommandId(4097, tab, false));
    EXPECT_EQ(RefusedSounds(), 1);
}

TEST_F(FindCommandsTest, FindAllCollectsTheRangeIntoTheMatchingTab) {
    GamesTab* tab = NewTab();
    Load(tab, CommentedGame(30));
    GamesTab* target = RegisterMatchingTab();
    SearchFor(tab, "x");
    SetIntOption(kOptFindInRange, 1);
    // Both ends of the range count: moves 10 to 20 give 20 - 10 + 1 = 11 matches out of the 30.
    SetIntOption(kOptFindFromNumber, 10);
    SetIntOption(kOptFindToNumber, 20);
    EXPECT_TRUE(ui->PerformCommandId(4195, tab, false));
    GamesArray& list = target->Games();
    ASSERT_EQ(list.Count(), 11);
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const MatchInGame match = list.MatchAt(i);
        EXPECT_EQ(match.value, 10 + i);
        EXPECT_EQ(list.At(i)->MoveNumber(false, false), 10 + i);
        EXPECT_TRUE(match.transform.IsIdentity());
    }
}

// Find All lists every node found, but the matching tab's players list counts only the
// games found at their root, each once however many of its nodes were found; a recount
// from the rows, of the visible games or of all, counts the same.
TEST_F(FindCommandsTest, FindAllCountsThePlayersOfGamesFoundAtTheirRootOnly) {
    GamesTab* tab = NewTab();
    // Game a matches at its root and at both moves, game b only at move 2: 3 + 1 = 4 rows. Ann and
    // Bo count once in spite of three rows, and Cy and Di do not appear, since their root has no
    // comment.
    Load(tab, "(;GN[a]PB[Ann]PW[Bo]C[x];B[aa]C[x];W[bb]C[x])(;GN[b]PB[Cy]PW[Di];B[aa];W[bb]C[x])");
    GamesTab* target = RegisterMatchingTab();
    SearchFor(tab, "x");
    SetIntOption(kOptFindInRange, 0);
    SetIntOption(kOptFindAllGames, 1);
    EXPECT_TRUE(ui->PerformCommandId(4195, tab, false));
    ASSERT_EQ(target->Games().Count(), 4);
    GameGroup& group = target->Group();
    auto players = [&group] {
        std::vector<std::string> rows;
        for (int i = 0; i < group.players.Count(); ++i) {
            String8 name;
            group.players.PlayerName(i, name);
            rows.push_back(std::string(name.Text()) + ":" + std::to_string(group.players.StatsAt(i).games));
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const std::vector<std::string> atTheRoot{"Ann:1", "Bo:1"};
    EXPECT_EQ(players(), atTheRoot);
    group.RebuildPlayers(false, true);
    EXPECT_EQ(players(), atTheRoot);
    group.RebuildPlayers(true, true);
    EXPECT_EQ(players(), atTheRoot);
    group.RecountPlayersIfNeeded(true);
    EXPECT_EQ(players(), atTheRoot);
}

TEST_F(FindCommandsTest, FindAllInTheMatchingTabItselfEnds) {
    GamesTab* target = RegisterMatchingTab();
    Load(target, CommentedGame(6));
    SearchFor(target, "x");
    SetIntOption(kOptFindInRange, 0);
    // Source and target are the same list, so it grows while it is searched. The search must not
    // go on into the rows it adds: exactly six come on top of those counted here.
    const int before = target->Games().Count();
    EXPECT_TRUE(ui->PerformCommandId(4195, target, false));
    EXPECT_EQ(target->Games().Count(), before + 6);
}

TEST_F(FindCommandsTest, FindAllNeedsCriteriaAndAMatchingTab) {
    GamesTab* tab = NewTab();
    Load(tab, CommentedGame(6));
    ForgetCriteria(tab);
    EXPECT_FALSE(ui->PerformCommandId(4195, tab, false)) << "no criteria";
    SearchFor(tab, "x");
    EXPECT_FALSE(ui->PerformCommandId(4195, tab, false)) << "no matching tab";
    GamesTab* target = RegisterMatchingTab();
    SearchFor(tab, "7");  // a move number, not criteria: the target is cleared first
    EXPECT_EQ(tab->MoveNumberTarget(), 7);
    EXPECT_TRUE(ui->PerformCommandId(4195, tab, false));
    EXPECT_EQ(tab->MoveNumberTarget(), -1);
    // Were "7" searched as text, none of the nodes would match; six rows show that the "x"
    // criteria were still in place.
    EXPECT_EQ(target->Games().Count(), 6) << "the criteria of the text search before";
}

TEST_F(FindCommandsTest, AutoReplayWithFindGoesFromMatchToMatch) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[r];B[aa];W[bb]C[here];B[cc];W[dd];B[ee]C[here];W[ff])");
    SearchFor(tab, "here");
    SetIntOption(kOptAutoReplayFind, 1);
    ASSERT_TRUE(ui->PerformCommandId(4162, tab, false));
    ASSERT_TRUE(tab->AutoReplayOn());
    // The steps are made by hand, each with the step the tab itself proposes. The first skips move
    // 1 to reach 2, the second skips 3 and 4 to reach 5.
    tab->AutoReplayStep(tab->NextReplayStep());
    EXPECT_EQ(CurrentMove(tab), 2);
    tab->AutoReplayStep(tab->NextReplayStep());
    EXPECT_EQ(CurrentMove(tab), 5);
    std::vector<int> alerts;
    TakeAlerts(&alerts);
    EXPECT_TRUE(alerts.empty());
    // Reaching the last match does not by itself end the replay or post a message.
    EXPECT_TRUE(tab->AutoReplayOn());
}

TEST_F(FindCommandsTest, GoToMoveNumberFollowsTheMainLine) {
    GamesTab* tab = NewTab();
    // The first variation is the main line: aa, bb, cc and dd are moves 1 to 4. The other one ends
    // at move 2, so arriving at 3 shows which way was taken.
    Load(tab, "(;GN[m];B[aa](;W[bb];B[cc];W[dd])(;W[ee]))");
    GoToMoveNumberCmd go(tab, 0, 3);
    EXPECT_TRUE(ui->Perform(&go));
    EXPECT_EQ(CurrentMove(tab), 3);
    GoToMoveNumberCmd far(tab, 0, 40);
    EXPECT_TRUE(ui->Perform(&far));
    EXPECT_EQ(CurrentMove(tab), 4) << "the line ends first";
}

TEST_F(FindCommandsTest, FindWithANewSearchTakesItsCriteria) {
    GamesTab* tab = NewTab();
    Load(tab, CommentedGame(8));
    FindSpec spec;
    spec.propertyId = FindSpec::kTextSearchId;
    spec.text = String8("y");
    FindCmd find(tab, kWorksWithoutGame, new TextSearchCriteria(String8("y"), false, false, false), spec, FindScope(),
                 true);
    EXPECT_TRUE(ui->Perform(&find));
    EXPECT_EQ(CurrentMove(tab), 5);
    ASSERT_NE(tab->SearchCriteria(), nullptr);
    ui->Clear();
    FindCmd again(tab, kWorksWithoutGame, nullptr, spec, FindScope(), false);
    EXPECT_FALSE(ui->Perform(&again)) << "no other node holds the text";
    EXPECT_EQ(RefusedSounds(), 1);
    EXPECT_EQ(CurrentMove(tab), 5);
}

TEST_F(FindCommandsTest, BranchFirstVisitsAlternativesBeforeTheContinuation) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[b];B[aa]C[x](;W[bb]C[x];B[cc]C[x])(;W[dd]C[x]))");
    SearchFor(tab, "x");
    struct Case {
        const char* name;
        int branchFirst;
        std::vector<int> columns;  // of the moves found, in order
    };
    // The columns a to d give 0 to 3 and so name each move. After bb (1), tree order goes on to
    // its son cc (2) and then to dd (3); branch first takes the brother dd (3) before cc (2).
    const Case cases[] = {
        {"tree order", 0, {0, 1, 2, 3}},
        {"branch first", 1, {0, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptFindBranchFirst, c.branchFirst);
        // Each case starts over at the root, which has no comment and so is no match itself.
        tab->GoToNode(tab->Games().At(0)->Root(), true, 0);
        std::vector<int> columns;
        for (size_t i = 0; i < c.columns.size(); ++i) {
            ASSERT_TRUE(ui->PerformCommandId(4097, tab, false));
            columns.push_back(PointColumn(tab->Record().CurrentNode()->MovePoint()));
        }
        EXPECT_EQ(columns, c.columns);
    }
}
