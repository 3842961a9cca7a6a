// Problems solved through commands on a problem tab: a wrong try, a retry, the program's
// answers on the tab's timer (with a fake clock), the marks on the root, the solution
// replay, the next problem in list order, and numbered labels turned into moves.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/command/game_list_commands.h"
#include "core/command/label_conversion.h"
#include "core/command/move_entry_commands.h"
#include "core/command/problem_commands.h"
#include "core/command/problem_rules.h"
#include "core/command/special_games_tabs.h"
#include "core/record/find_settings.h"
#include "core/settings/option_ids.h"
#include "core/settings/text_lookup.h"
#include "core/tree/text_list_property.h"

namespace {

// Runs a hook from inside a question, as an event loop would.
class AskingUserInterface : public RecordingUserInterface {
public:
    using RecordingUserInterface::RecordingUserInterface;
    // The hook runs before the base class gives its answer, so whatever it does happens while the
    // question is still open.
    int Ask(Frame* frame, const PendingAlert& alert) override {
        if (duringAsk) duringAsk();
        return RecordingUserInterface::Ask(frame, alert);
    }
    // Empty unless a test sets it; Ask checks first because calling an empty std::function throws.
    // A hook that captures a test's locals by reference must be cleared before those locals go out
    // of scope.
    std::function<void()> duringAsk;
};

// Replaces the fixture's user interface with one that can run code during a question, and adds
// helpers that play, tick the fake clock and read the marks on a problem's root. Time passes only
// when a test or the program's own waiting moves system.milliseconds, so waits can be measured
// exactly.
class ProblemCommandsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The old interface is destroyed before the new one is built on the same global object, so
        // the two never exist side by side.
        ui.reset();
        asking = new AskingUserInterface(global.get());
        // ui owns the object; asking is a second, typed pointer to it for reaching duringAsk and
        // must not be deleted.
        ui.reset(asking);
        // With the random options off, the tests can compare against fixed points, colours and
        // list positions taken straight from the SGF.
        SetIntOption(kOptRandomOrder, 0);
        SetIntOption(kOptRandomOrient, 0);
        SetIntOption(kOptRandomColor, 0);
        SetIntOption(kOptRandomChoice, 0);
        system.milliseconds = 100000;
    }
    ProbeTab* ProblemTab(const std::string& sgf) {
        ProbeTab* tab = NewTab(kTabProblems, true);
        Load(tab, sgf);
        return tab;
    }
    ProbeTab* FileTab() {
        // KV_TEST_DATA must be set in the environment: getenv returns null for an unset variable,
        // and a std::string cannot be built from null.
        std::ifstream in(std::string(std::getenv("KV_TEST_DATA")) + "/command/problems.sgf");
        std::stringstream text;
        text << in.rdbuf();
        return ProblemTab(text.str());
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    // Goes through the current node, so the result follows the tab to whichever game it shows.
    static Node* Root(GamesTab* tab) { return Current(tab)->Root(); }
    static std::string Name(GamesTab* tab) {
        String8 name;
        Root(tab)->GetText(kIdGN, name);
        return name.Text();
    }
    void Open(GamesTab* tab, const std::string& name) {
        // The loop does not stop at a match, so with two games of the same name the later one
        // stays open. Names should be unique in the loaded file.
        for (int i = 0; i < tab->Games().Count(); ++i) {
            String8 text;
            tab->Games().At(i)->Root()->GetText(kIdGN, text);
            if (name == text.Text()) tab->GoToNode(tab->Games().At(i)->Root(), true, i);
        }
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(Name(tab), name);
    }
    bool Play(GamesTab* tab, int row, int column) {
        // The move is made in the colour of the side to move, so callers alternate turns without
        // naming a colour. Row and column count from 0: Play(tab, 4, 4) is the SGF point "ee".
        PlayMoveCmd cmd(tab, kAsksEnabled, MakePoint(row, column), tab->Record().ToPlay(), false, false, false, true);
        return ui->Perform(&cmd);
    }
    // One timer call, after the clock moved on.
    void Tick(GamesTab* tab, int milliseconds = 200) {
        // The default of 200 ms lies above the 100 ms spacing of timer steps, so a plain Tick is
        // never too early. The clock may advance further inside OnTimer when the program waits
        // before answering.
        system.milliseconds += uint64_t(milliseconds);
        tab->OnTimer();
    }
    static std::string Marks(GamesTab* tab) {
        // CH marks a solved problem and HO a failed one. Only the presence of the property counts,
        // not its value, and the order is fixed, so a problem with both marks gives "CHHO".
        return std::string(Root(tab)->HasProperty(kIdCH) ? "CH" : "") + (Root(tab)->HasProperty(kIdHO) ? "HO" : "");
    }
    AskingUserInterface* asking = nullptr;
};

TEST_F(ProblemCommandsTest, WrongThenRetryThenSolvedTwice) {
    ProbeTab* tab = FileTab();
    Open(tab, "right");
    EXPECT_EQ(tab->ProgramColor(), 2);

    // Off the tree while a right answer exists: failed, once.
    ASSERT_TRUE(Play(tab, 8, 8));
    EXPECT_EQ(GetProblemStatus(Current(tab)), kProblemWrong);
    // The failure is recorded on the root as soon as the wrong move is played, and it stays there
    // when the player returns to the start.
    EXPECT_EQ(Marks(tab), "HO");
    Tick(tab);  // no answer to an off-tree move
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(8, 8));

    EXPECT_TRUE(ui->PerformCommandId(4356, tab, false));  // back to the start
    EXPECT_EQ(Current(tab), Root(tab));
    ASSERT_TRUE(Play(tab, 4, 4));
    uint64_t before = system.milliseconds;
    Tick(tab);
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(5, 5));  // the program's answer
    // 200 ms come from Tick itself and 250 ms from the program's pause before its answer, which
    // moves the same fake clock.
    EXPECT_EQ(system.milliseconds - before, 200u + 250u);   // it waited 250 ms
    ASSERT_TRUE(Play(tab, 6, 6));  // through the comment node
    EXPECT_EQ(GetProblemStatus(Current(tab)), kProblemSolved);
    // Solving after a failure adds CH but keeps HO, so the problem does not yet count as a clean
    // solve.
    EXPECT_EQ(Marks(tab), "CHHO");

    // The last choice is the position after the program's answer at (5, 5), so the retry needs
    // only the final move.
    EXPECT_TRUE(ui->PerformCommandId(4357, tab, false));  // back to the last choice
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(5, 5));
    ASSERT_TRUE(Play(tab, 6, 6));
    // Solving once more without a mistake in between removes the failure mark.
    EXPECT_EQ(Marks(tab), "CH");
}

TEST_F(ProblemCommandsTest, TheAnswerWaitsLongerAtAComment) {
    ProbeTab* tab = ProblemTab("(;GM[1]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[ee]C[think];W[ff];B[gg]C[RIGHT])");
    ASSERT_TRUE(Play(tab, 4, 4));
    uint64_t before = system.milliseconds;
    Tick(tab);
    // The move just played carries the comment "think", so the pause is 2000 ms where a move
    // without a comment gets 250.
    EXPECT_EQ(system.milliseconds - before, 200u + 2000u);
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(5, 5));
}

// The program's only answer in the file is a move onto a stone: the timer's steps play
// nothing and perform no command for it, so the window is not shown again at every step.
TEST_F(ProblemCommandsTest, TheTimerLeavesARefusedAnswerAlone) {
    ProbeTab* tab = ProblemTab("(;GM[1]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[ee];W[cc];B[ff]C[RIGHT])");
    ASSERT_TRUE(Play(tab, 4, 4));
    Node* played = Current(tab);
    // Makes sure it is the program's turn. Otherwise the silence checked below would prove
    // nothing, since no answer would be due.
    ASSERT_EQ(tab->Record().ToPlay(), tab->ProgramColor());
    // Drops the records of the player's own move, so the counts below hold only what the timer
    // steps cause.
    ui->Clear();
    uint64_t before = system.milliseconds;
    for (int i = 0; i < 5; ++i) Tick(tab);
    EXPECT_EQ(Current(tab), played);
    // Five ticks of 200 ms make exactly 1000. A pause before the refused answer would move the
    // clock beyond that.
    EXPECT_EQ(system.milliseconds - before, 5u * 200u) << "the program waited to answer";
    EXPECT_EQ(ui->CountOf("AfterCommand"), 0);
    EXPECT_EQ(ui->CountOf("ShowNode"), 0);
    EXPECT_EQ(Marks(tab), "");
}

TEST_F(ProblemCommandsTest, TimerStepsAreAtLeastAHundredMillisecondsApart) {
    ProbeTab* tab = ProblemTab("(;GN[g];B[aa];W[bb];B[cc];W[dd];B[ee])");
    tab->SetSolving(false);
    // A replay speed of 10 ms is far below the minimum spacing, so the 100 ms limit alone decides
    // when a step happens.
    SetIntOption(kOptAutoReplaySpeedNormal, 10);
    tab->StartAutoReplay(false);
    Tick(tab);
    Node* first = Current(tab);
    EXPECT_EQ(first->MovePoint(), MakePoint(0, 0));
    // 50 ms after the first step is too early; the next tick brings the distance to 110 ms and the
    // second move is played.
    Tick(tab, 50);
    EXPECT_EQ(Current(tab), first);
    Tick(tab, 60);
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(1, 1));
    // A clock that went back starts the spacing again.
    system.milliseconds = 50;
    // The clock now reads 50 after having been above 100000. The first timer call plays nothing
    // and only takes 50 as the new starting point; at 150 exactly 100 ms have passed, which is
    // enough for a step.
    tab->StartAutoReplay(false);
    tab->OnTimer();
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(1, 1));
    system.milliseconds = 150;
    tab->OnTimer();
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(2, 2));
    // The replay ends at the last node.
    for (int i = 0; i < 5; ++i) Tick(tab);
    // Only W[dd] and B[ee] were left, so five ticks are more than needed and the replay has to
    // switch itself off at the end.
    EXPECT_EQ(Current(tab)->FirstSon(), nullptr);
    EXPECT_FALSE(tab->AutoReplayOn());
}

TEST_F(ProblemCommandsTest, ChoosingAReplaySpeedStartsTheReplayAndKeepsTheSpeed) {
    ProbeTab* tab = ProblemTab("(;GN[g];B[aa];W[bb])");
    SetIntOption(kOptAutoReplaySpeedFast, 700);
    // Cleared so that a "sync" found below can only come from choosing the speed.
    system.log.clear();
    tab->SetAutoReplaySpeed(2);
    EXPECT_TRUE(tab->AutoReplayOn());
    EXPECT_FALSE(tab->SolutionReplay());
    EXPECT_EQ(tab->ReplaySpeed(), 2);
    // Speed 2 takes its interval from the fast option. The clock has not moved since the call, so
    // the first step is due exactly 700 ms from now.
    EXPECT_EQ(tab->NextReplayStep(), system.milliseconds + 700);
    // The speed is written to the settings store at once, not at the next save.
    EXPECT_EQ(system.settings["AutoReplaySetting"], "2");
    EXPECT_NE(std::find(system.log.begin(), system.log.end(), "sync"), system.log.end());
}

TEST_F(ProblemCommandsTest, ReplayStopsAtACommentAndAFailedFindStopsWithAMessage) {
    ProbeTab* tab = ProblemTab("(;GN[g];B[aa];W[bb]C[look];B[cc];W[dd])");
    tab->SetSolving(false);
    SetIntOption(kOptAutoReplaySpeedNormal, 10);
    SetIntOption(kOptStopAtComment, 1);
    tab->StartAutoReplay(false);
    for (int i = 0; i < 4; ++i) Tick(tab);
    // Four ticks would be enough for all four moves, but the replay stops at W[bb], the node with
    // the comment, and B[cc] is not played.
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(1, 1));
    EXPECT_FALSE(tab->AutoReplayOn());

    // With "AutoReplayFind" each step finds the next match; a text no node holds fails.
    SetIntOption(kOptAutoReplayFind, 1);
    FindSpec spec;
    spec.propertyId = FindSpec::kTextSearchId;
    spec.text = String8("nowhere");
    tab->SetSearchCriteria(spec, nullptr, FindScope());
    tab->StartAutoReplay(false);
    Tick(tab);
    std::vector<int> ids;
    TakeAlerts(&ids);
    // Comparing the whole list demands exactly one message, so a replay that repeated the failed
    // search and its alert would not pass.
    EXPECT_EQ(ids, std::vector<int>{502});
    EXPECT_FALSE(tab->AutoReplayOn());
}

TEST_F(ProblemCommandsTest, SolutionReplayMarksFailedAndPlaysTheRightLine) {
    ProbeTab* tab = FileTab();
    Open(tab, "right");
    SetIntOption(kOptSolutionSpeed, 10);
    EXPECT_TRUE(ui->PerformCommandId(4359, tab, false));
    // Asking for the solution counts as a failure at once, before the replay has made a step.
    EXPECT_EQ(Marks(tab), "HO");
    EXPECT_TRUE(tab->SolutionReplay());
    for (int i = 0; i < 6; ++i) Tick(tab);
    // (6, 6) is the same point that solves this problem in the retry test. The replay plays both
    // sides up to it and then stops.
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(6, 6));
    EXPECT_FALSE(tab->AutoReplayOn());
}

TEST_F(ProblemCommandsTest, NextProblemInListOrderAndItsTitle) {
    std::string sgf;
    for (int i = 0; i < 10; ++i) sgf += "(;GM[1]SZ[9]GN[p" + std::to_string(i) + "]AB[cc]AW[dd]PL[B];B[ee]C[RIGHT])";
    ProbeTab* tab = ProblemTab(sgf);
    GamesArray& games = tab->Games();
    tab->GoToNode(games.At(0)->Root(), true, 0);
    // Marks on list entries 2, 3 and 0: the next unsolved after entry 0 is entry 1, then 4.
    games.At(2)->Root()->SetInt(kIdCH, 1);
    games.At(3)->Root()->SetInt(kIdCH, 1);
    // Entry 1 is unmarked and comes next. Once it is marked too, the search from there passes over
    // the solved entries 2 and 3 and lands on entry 4.
    EXPECT_TRUE(ui->PerformCommandId(4355, tab, false));
    EXPECT_EQ(Root(tab), games.At(1)->Root());
    Root(tab)->SetInt(kIdCH, 1);
    EXPECT_TRUE(ui->PerformCommandId(4355, tab, false));
    EXPECT_EQ(Root(tab), games.At(4)->Root());

    // Wrapping from the last entry to the first unsolved one.
    tab->GoToNode(games.At(9)->Root(), true, 9);
    games.At(9)->Root()->SetInt(kIdCH, 1);
    // Nothing after entry 9 is left to search, so the command goes on at the top of the list,
    // where entry 0 has no solved mark.
    EXPECT_TRUE(ui->PerformCommandId(4355, tab, false));
    EXPECT_EQ(Root(tab), games.At(0)->Root());

    // Seven clean solves of ten attempted.
    for (int i = 0; i < 10; ++i) {
        Node* root = games.At(i)->Root();
        // All ten games get CH and the first three also HO. A game with both marks counts as
        // attempted but not as a clean solve, hence 7 / 10.
        root->RemovePropertyId(kIdHO);
        root->SetInt(kIdCH, 1);
        if (i < 3) root->SetInt(kIdHO, 1);
    }
    NextProblemCmd title(tab, 0);
    String8 text;
    title.GetText(false, text);
    EXPECT_EQ(std::string(text.Text()), "7 / 10");

    // With repetition off and all ten games solved there is no problem to go to: the command
    // returns false and shows alert 509.
    SetIntOption(kOptRepeatProblems, 0);
    EXPECT_FALSE(ui->PerformCommandId(4355, tab, false));
    std::vector<int> ids;
    TakeAlerts(&ids);
    EXPECT_EQ(ids, std::vector<int>{509});
}

TEST_F(ProblemCommandsTest, ProblemCommandsAnswerFalseOutsideProblemTabs) {
    ProbeTab* tab = NewTab(kTabGames);
    Load(tab, "(;GN[g];B[aa])");
    NextProblemCmd next(tab, 0);
    // Called directly rather than through the user interface, so it is the command's own check of
    // the tab that is tested.
    EXPECT_FALSE(next.Perform());
    String8 text;
    next.GetText(false, text);
    EXPECT_TRUE(text.IsEmpty());
}

// Four problems p0 to p3, each solved by one move.
std::string FourProblems(const char* prefix = "p") {
    // The default prefix names the games p0 to p3. Two calls with different prefixes give eight
    // games that a filter text can split into equal halves.
    std::string sgf;
    for (int i = 0; i < 4; ++i) {
        sgf += std::string("(;GM[1]SZ[9]GN[") + prefix + std::to_string(i) + "]AB[cc]AW[dd]PL[B];B[ee]C[RIGHT])";
    }
    return sgf;
}

TEST_F(ProblemCommandsTest, TheNextProblemTitleFollowsMarksAndTheFilter) {
    ProbeTab* tab = ProblemTab(FourProblems("keep") + FourProblems("hide"));
    GamesArray& games = tab->Games();
    tab->GoToNode(games.At(0)->Root(), true, 0);
    // The same command object answers for the whole test, so its counts have to follow changes to
    // the marks and the filter without a new command being made.
    NextProblemCmd next(tab, 0);
    auto title = [&next] {
        String8 text;
        next.GetText(false, text);
        return std::string(text.Text());
    };
    EXPECT_EQ(title(), "0 / 0");
    ASSERT_TRUE(Play(tab, 8, 8));  // off the tree: failed
    // The title reads clean solves / attempted problems. A failure raises only the second number;
    // marking a second game as solved then raises both, to 1 / 2.
    EXPECT_EQ(title(), "0 / 1");
    MarkGameCmd mark(tab, 0, 1, kIdCH, false);
    EXPECT_TRUE(ui->Perform(&mark));
    EXPECT_EQ(title(), "1 / 2");
    // Two filters showing as many games: the counts follow the games shown.
    tab->SetFilterFromText(String8("keep"));
    tab->UpdateGamesList();
    EXPECT_EQ(title(), "1 / 2");
    tab->SetFilterFromText(String8("hide"));
    tab->UpdateGamesList();
    // Both marked games are named "keep", so none of the four games shown now has been attempted.
    EXPECT_EQ(title(), "0 / 0");
    tab->SetFilterFromText(String8(""));
    tab->UpdateGamesList();
    EXPECT_EQ(title(), "1 / 2");
    tab->GoToNode(games.At(0)->Root(), true, 0);
    EXPECT_TRUE(ui->PerformCommandId(4376, tab, false));
    EXPECT_EQ(title(), "0 / 0");
}

TEST_F(ProblemCommandsTest, PreviousProblemGoesBackThroughTheHistoryKeepingMarks) {
    // A ProblemGamesTab built and owned by this test, in place of a ProbeTab from NewTab; tab is
    // only a plain pointer to it.
    auto problems = std::make_unique<ProblemGamesTab>(kTabProblems);
    GamesTab* tab = problems.get();
    Load(tab, FourProblems());
    GamesArray& games = tab->Games();
    tab->GoToNode(games.At(0)->Root(), true, 0);

    // Without a history, the list is stepped backward: from the first to the last.
    EXPECT_TRUE(ui->IsCommandIdEnabled(4354, tab, false, nullptr));
    EXPECT_TRUE(ui->PerformCommandId(4354, tab, false));
    EXPECT_EQ(Name(tab), "p3");

    tab->GoToNode(games.At(0)->Root(), true, 0);
    ASSERT_TRUE(ui->PerformCommandId(4355, tab, false));
    ASSERT_EQ(Name(tab), "p1");
    // The marks are set by hand: HO on p1 and CH on p2. They show later whether moving through the
    // history leaves them alone.
    Root(tab)->SetInt(kIdHO, 1);
    ASSERT_TRUE(ui->PerformCommandId(4355, tab, false));
    ASSERT_EQ(Name(tab), "p2");
    Root(tab)->SetInt(kIdCH, 1);
    // Moves off the root, so that the return to p2 below can show the problem starting from its
    // root again.
    ASSERT_TRUE(Play(tab, 4, 4));

    EXPECT_TRUE(ui->PerformCommandId(4354, tab, false));
    EXPECT_EQ(Name(tab), "p1");
    EXPECT_EQ(Current(tab), Root(tab));
    EXPECT_EQ(Marks(tab), "HO");
    // Forward again: the problem left by going back, not reset.
    EXPECT_TRUE(ui->PerformCommandId(4355, tab, false));
    EXPECT_EQ(Name(tab), "p2");
    EXPECT_EQ(Current(tab), Root(tab));
    EXPECT_EQ(Marks(tab), "CH");
}

TEST_F(ProblemCommandsTest, PreviousProblemInATutorialStepsTheListAndResets) {
    ProbeTab* tab = NewTab(kTabTutorial, true);
    Load(tab, FourProblems());
    GamesArray& games = tab->Games();
    // Puts a failure mark on the problem about to be reached, so that its reset can be seen. On a
    // problem tab the history test expects such a mark to survive.
    games.At(3)->Root()->SetInt(kIdHO, 1);
    tab->GoToNode(games.At(0)->Root()->FirstSon(), true, 0);
    EXPECT_TRUE(ui->PerformCommandId(4354, tab, false));
    EXPECT_EQ(Name(tab), "p3");
    EXPECT_EQ(Current(tab), Root(tab));
    EXPECT_EQ(Marks(tab), "");

    ProbeTab* games0 = NewTab(kTabGames);
    Load(games0, FourProblems());
    // Built directly for a plain games tab: the command must report itself disabled and also
    // refuse when performed anyway.
    PrevProblemCmd outside(games0, 0);
    EXPECT_FALSE(outside.IsEnabled());
    EXPECT_FALSE(outside.Perform());
}

TEST_F(ProblemCommandsTest, ResetProblemsClearsTheVisibleOrAllGames) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all games" : "visible games");
        ProbeTab* tab = NewTab(kTabProblems, true);
        Load(tab, FourProblems("keep") + FourProblems("hide"));
        GamesArray& games = tab->Games();
        for (int i = 0; i < games.Count(); ++i) {
            games.At(i)->Root()->SetInt(kIdCH, 1);
            games.At(i)->Root()->SetInt(kIdHO, 1);
        }
        tab->SetFilterFromText(String8("keep"));
        tab->UpdateGamesList();
        ASSERT_EQ(games.VisibleCount(), 4);
        // Starts one move into the game, so the check that the tab is back at the root has
        // something to detect.
        tab->GoToNode(games.At(1)->Root()->FirstSon(), true, 1);
        // The command built with true clears all eight games; command id 4376 clears only the four
        // that pass the filter.
        if (all) {
            ResetProblemsCmd reset(tab, 0, true);
            EXPECT_TRUE(ui->Perform(&reset));
        } else {
            EXPECT_TRUE(ui->PerformCommandId(4376, tab, false));
        }
        EXPECT_EQ(Current(tab), games.At(1)->Root());
        for (int i = 0; i < games.Count(); ++i) {
            Node* root = games.At(i)->Root();
            String8 name;
            root->GetText(kIdGN, name);
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test.
            bool hidden = std::string(name.Text()).rfind("hide", 0) == 0;
            SCOPED_TRACE(name.Text());
            // The marks survive in just one case: the game is hidden by the filter and only the
            // visible games were reset.
            EXPECT_EQ(root->HasProperty(kIdCH), hidden && !all);
            EXPECT_EQ(root->HasProperty(kIdHO), hidden && !all);
        }
    }
}

TEST_F(ProblemCommandsTest, MarksCountedByDifficultyAndUnsolvedGamesWithTheCurrentOne) {
    ProbeTab* tab = ProblemTab(
        "(;GN[a]DI[5k];B[aa])(;GN[b]DI[5k]CH[1];B[aa])(;GN[c]DI[5k]CH[1]HO[1];B[aa])"
        "(;GN[d]DI[1d]HO[1];B[aa])(;GN[e];B[aa])");
    GamesArray& games = tab->Games();
    struct Case {
        const char* name;
        int state;  // ProblemMarkState
    };
    // The states follow the two marks: 0 for none, 2 for CH alone, 3 for HO alone and 4 for both.
    const Case cases[] = {{"a", 0}, {"b", 2}, {"c", 4}, {"d", 3}, {"e", 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ProblemMarkState(games.At(i)->Root()), cases[i].state);
    }
    int all = 0, attempted = 0, failed = 0;
    tab->CountProblemsOfDifficulty(String8("5k"), all, attempted, failed);
    // Games a, b and c have difficulty 5k. b and c carry a mark and so count as attempted, and c
    // counts as failed although it was solved as well.
    EXPECT_EQ(all, 3);
    EXPECT_EQ(attempted, 2);
    EXPECT_EQ(failed, 1);
    tab->CountProblemsOfDifficulty(String8(""), all, attempted, failed);
    EXPECT_EQ(all, 1);

    tab->GoToNode(games.At(3)->Root(), true, 3);
    List unsolved;
    // A start value that is no valid index, so a call that does not write it cannot pass.
    int current = -2;
    tab->UnsolvedGameIndices(unsolved, &current);
    // The result is the game's index in the tab's games, not its place among the unsolved ones,
    // which would be 1 here.
    EXPECT_EQ(current, 3);
    std::vector<int> indices;
    for (int i = 0; i < unsolved.Count(); ++i) indices.push_back(int(unsolved.GetAt(i)));
    // A failed problem without CH is still unsolved, so d stays in the list; b and c drop out
    // because they carry CH.
    EXPECT_EQ(indices, (std::vector<int>{0, 3, 4}));
}

// ----- Numbered labels -----

class LabelConversionTest : public ProblemCommandsTest {
protected:
    // Labels by point name ("cc") and text.
    Node* WithLabels(GamesTab* tab, std::initializer_list<std::pair<const char*, const char*>> labels) {
        // Builds a single LB property with several values, such as LB[aa:1][bb:2]. At least one
        // label is needed, since a property without a value is not valid SGF. The game has one
        // node, so the current node after loading is the one with the labels.
        std::string sgf = "(;GM[1]SZ[9]GN[l]LB";
        for (const auto& label : labels) sgf += std::string("[") + label.first + ":" + label.second + "]";
        sgf += ")";
        Load(tab, sgf);
        return Current(tab);
    }
    static std::vector<int> Numbers(const List& list) {
        std::vector<int> numbers;
        for (int i = 0; i < list.Count(); ++i) numbers.push_back(int(list.GetAt(i)));
        return numbers;
    }
};

TEST_F(LabelConversionTest, ChecksOfNumberedLabels) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> labels;
        bool found;
        std::vector<int> duplicates;
        std::vector<int> missing;
    };
    // Labels 1, 2, 4 report 3 as missing, and 1, 1, 2 report 1 as a duplicate. A single label, or
    // one number used twice, is not taken for a sequence. The label -1000000 is dropped, and 1 and
    // 2 still count without a gap being reported.
    const Case cases[] = {
        {"a gap", {{"aa", "1"}, {"bb", "2"}, {"cc", "4"}}, true, {}, {3}},
        {"a duplicate", {{"aa", "1"}, {"bb", "1"}, {"cc", "2"}}, true, {1}, {}},
        {"one label", {{"aa", "1"}}, false, {}, {}},
        {"the same number twice only", {{"aa", "1"}, {"bb", "1"}}, false, {}, {}},
        {"numbers far out of range are no move numbers", {{"aa", "1"}, {"bb", "-1000000"}, {"cc", "2"}}, true, {}, {}},
        {"letters", {{"aa", "A"}, {"bb", "B"}}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = NewTab();
        Node* node = WithLabels(tab, c.labels);
        List duplicates, illegal, inferred, missing;
        // Called with these arguments the function only reports: even for labels it accepts, the
        // node must have no son afterwards.
        EXPECT_EQ(ConvertLabelsToMoves(tab->Board(), node, 1, false, false, duplicates, illegal, inferred, missing,
                                       nullptr),
                  c.found);
        if (!c.found) continue;
        EXPECT_EQ(Numbers(duplicates), c.duplicates);
        EXPECT_EQ(Numbers(missing), c.missing);
        EXPECT_TRUE(illegal.IsEmpty());
        EXPECT_EQ(node->FirstSon(), nullptr);
    }
}

// A diagram whose move 6 has no label: White took Black 1 at move 4, Black 5 puts the
// white stone at B9 in atari, and White's answer is the point of label 1. With the
// options as they come (inference on), the move is inferred there; off, it is missing.
TEST_F(LabelConversionTest, AMoveWithoutLabelIsInferredByDefault) {
    SetIntOption(kOptConvertLabels, GetIntOptionDefault(kOptConvertLabels));
    // The test relies on inference being on by default; if that default changed, the first pass
    // would no longer show what it claims.
    ASSERT_EQ(GetIntOptionDefault(kOptConvertLabelsAuto), 1);
    for (int infer : {1, 0}) {
        SCOPED_TRACE(infer);
        SetIntOption(kOptConvertLabelsAuto, infer != 0 ? GetIntOptionDefault(kOptConvertLabelsAuto) : 0);
        ProbeTab* tab = NewTab();
        Node* node = WithLabels(tab, {{"aa", "1"}, {"ba", "2"}, {"ca", "3"}, {"ab", "4"}, {"bb", "5"}, {"ee", "7"}});
        // Answer 3 is the one that applies the conversion. It must be queued before Tick, because
        // the pending flag makes that timer call ask the question.
        asking->askAnswers.push_back(3);
        tab->SetLabelsPending(true);
        Tick(tab);
        Node* sixth = node;
        // Stops early when the line is too short, so the assertion below reports it instead of a
        // null pointer being followed.
        for (int k = 0; k < 6 && sixth != nullptr; ++k) sixth = sixth->FirstSon();
        ASSERT_NE(sixth, nullptr);
        String8 name;
        sixth->GetText(kIdN, name);
        if (infer != 0) {
            ASSERT_TRUE(sixth->HasMove());
            EXPECT_EQ(sixth->MovePoint(), MakePoint(0, 0));
            EXPECT_EQ(sixth->Move().GetPlayer(), kWhite);
            String8 inferred = GetLangText(3044);  // "Inferred move ^"
            // The expected name is built from the language text with 6 put in place of '^', so the
            // test does not depend on the wording.
            inferred.ReplaceCharWithInt('^', 6);
            EXPECT_EQ(name, inferred);
        } else {
            // Without inference, move 6 still gets a node of its own, only without a move. Label 7
            // is therefore the seventh node in both passes.
            EXPECT_FALSE(sixth->HasMove());
        }
        ASSERT_NE(sixth->FirstSon(), nullptr);
        EXPECT_EQ(sixth->FirstSon()->MovePoint(), MakePoint(4, 4));
    }
}

TEST_F(LabelConversionTest, OnlyAnswerThreeAppliesAndNoStepRunsWhileTheQuestionIsOpen) {
    SetIntOption(kOptConvertLabels, 1);
    SetIntOption(kOptConvertLabelsAuto, 0);
    for (int answer : {2, 3}) {
        SCOPED_TRACE(answer);
        ProbeTab* tab = NewTab();
        Node* node = WithLabels(tab, {{"aa", "1"}, {"bb", "2"}, {"cc", "3"}});
        int nested = 0;
        // Captures nested and tab by reference, so it must be removed before this pass of the loop
        // ends.
        asking->duringAsk = [&] {
            ++nested;
            // A full second is well beyond the 100 ms spacing, so the nested timer call is not
            // simply too early; only the open question can hold it back.
            system.milliseconds += 1000;
            tab->SetLabelsPending(true);
            tab->OnTimer();  // must not start a second question
        };
        asking->askAnswers.push_back(answer);
        tab->SetLabelsPending(true);
        Tick(tab);
        // A second question would run the hook again and raise the count above 1.
        EXPECT_EQ(nested, 1);
        if (answer == 3) {
            ASSERT_NE(node->FirstSon(), nullptr);
            EXPECT_EQ(node->FirstSon()->MovePoint(), MakePoint(0, 0));
            EXPECT_EQ(node->FirstSon()->FirstSon()->FirstSon()->MovePoint(), MakePoint(2, 2));
            // The three labels become a chain of three nodes, and the tab ends on the last of
            // them, not on the diagram it started from.
            EXPECT_EQ(Current(tab), node->FirstSon()->FirstSon()->FirstSon());
        } else {
            EXPECT_EQ(node->FirstSon(), nullptr);
        }
        asking->duringAsk = nullptr;
    }
}

}  // namespace
