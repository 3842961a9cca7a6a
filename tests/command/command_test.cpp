// Commands as the user interface runs them: the enable and check tests by flags,
// performing with its steps and error reports, auto replay and solve mode, and
// composite commands.
#include <algorithm>

#include "command/command_fixture.h"
#include "core/record/game_record.h"

namespace {

// Runs probe commands through the interface's enable test, check test and Perform, then compares
// what was recorded: the probes' shared log, the recording interface's calls and the system hooks'
// log. A test that compares a whole log clears it after its setup, so that only the step under
// test is in it. Table-driven tests build a new command for each case but reuse their tabs, so any
// tab state a case depends on is set again inside the loop. Composite tests join two probes in a
// Command2 and send it through the same entry points.
const char* const kTwoGames = "(;GN[first];B[aa];W[bb];B[cc])(;GN[second];B[dd];W[ee])";

// The situations the enable and check tests tell apart: no tab at all, a tab with no current node,
// and a tab showing a node.
enum class Where { kNoTab, kNoNode, kNode };

// ownEnabled and ownChecked are what the probe would answer, enabled and checked what the
// interface must return, and the two asks fields whether the probe is consulted at all.
struct FlagCase {
    const char* name;
    uint32_t flags;
    Where where;
    bool ownEnabled;
    bool ownChecked;
    bool enabled;
    bool checked;
    bool asksEnabled;
    bool asksChecked;
};

// Where the probe must not be asked, its own answer is often the opposite of the expected one, so
// that asking it by mistake shows. In the first row it would say true twice, yet both results are
// false. The 0x68 row ends disabled but checked, so the check does not depend on the enable
// answer.
const FlagCase kFlagCases[] = {
    {"no tab, no 0x08: disabled unasked", 0x60, Where::kNoTab, true, true, false, false, false, false},
    {"tab without node, no 0x08: disabled unasked", 0x60, Where::kNoNode, true, true, false, false, false, false},
    {"0x40 without 0x08 at no node: unchecked unasked", 0x40, Where::kNoNode, true, true, false, false, false, false},
    {"no 0x20: enabled whatever the command says", 0x00, Where::kNode, false, true, true, false, false, false},
    {"0x20 asks the command", 0x20, Where::kNode, false, false, false, false, true, false},
    {"0x40 asks the command", 0x40, Where::kNode, true, true, true, true, false, true},
    {"0x08 with no tab: enabled", 0x08, Where::kNoTab, false, true, true, false, false, false},
    {"0x48 with no tab asks the check", 0x48, Where::kNoTab, true, true, true, true, false, true},
    {"0x68 at no node asks both", 0x68, Where::kNoNode, false, true, false, true, true, true},
    {"no context point: disabled and unchecked unasked", 0x68 | kLacksContextPoint, Where::kNode, true, true, false,
     false, false, false},
};

TEST_F(CommandTest, EnableAndCheckFollowTheFlags) {
    // Stays without games, and so without a current node, for the kNoNode rows.
    GamesTab* noNode = NewTab();
    GamesTab* withNode = NewTab();
    Load(withNode, kTwoGames);
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GamesTab* tab = c.where == Where::kNoTab ? nullptr : c.where == Where::kNoNode ? noNode : withNode;
        ProbeCmd command(tab, c.flags, &log);
        command.enabled = c.ownEnabled;
        command.checked = c.ownChecked;
        EXPECT_EQ(UserInterface::IsEnabled(&command), c.enabled);
        EXPECT_EQ(UserInterface::IsChecked(&command), c.checked);
        // An exact count also catches a probe that is asked twice, or asked by the other of the
        // two tests.
        EXPECT_EQ(std::count(log.begin(), log.end(), "ProbeCmd.IsEnabled"), c.asksEnabled ? 1 : 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "ProbeCmd.IsChecked"), c.asksChecked ? 1 : 0);
    }
}

TEST_F(CommandTest, ACommandTakesItsTabsInterfaceOrTheDefault) {
    GamesTab* tab = NewTab();
    ProbeCmd withTab(tab, 0, nullptr);
    ProbeCmd withoutTab(nullptr, 0, nullptr);
    EXPECT_EQ(withTab.Interface(), ui.get());
    EXPECT_EQ(withoutTab.Interface(), ui.get());
    EXPECT_EQ(UserInterface::Default(), ui.get());
}

// The tab is solving, replaying and browsing at once, so that each step of Perform leaves a trace
// to compare.
TEST_F(CommandTest, PerformRunsItsStepsInOrder) {
    ProbeTab* tab = NewTab(kTabProblems, true);
    Load(tab, kTwoGames);
    tab->SetAutoReplayOn(true);
    tab->SetSolutionReplay(true);
    tab->BrowsingInSolveMode() = true;
    ProbeCmd command(tab, kUpdatesGamesList, &log);
    ui->Clear();
    log.clear();
    // Records how many interface calls had been made when the command ran. The expected "ui: 1"
    // places the first ShowNode before Perform, and AfterCommand and the second ShowNode after it.
    command.onPerform = [&] { log.push_back("ui: " + std::to_string(ui->calls.size())); };

    EXPECT_TRUE(ui->Perform(&command));
    // There is no IsEnabled entry because the flags lack kAsksEnabled. The games list is updated
    // after the command has run.
    EXPECT_EQ(log, (CallLog{"ProbeCmd.PrepareTab", "ProbeCmd.Perform", "ui: 1", "UpdateGamesList"}));
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"ShowNode(tab,0)", "AfterCommand()", "ShowNode(tab,0)"}));
    EXPECT_FALSE(tab->AutoReplayOn());
    EXPECT_FALSE(tab->SolutionReplay());
    EXPECT_FALSE(tab->BrowsingInSolveMode());
    // Only the last entry is compared, as the system log is not cleared in this test.
    EXPECT_EQ(system.log.back(), "idle");
}

// The enable test comes before any preparation: a refused command must leave auto replay and
// browsing on, and must not reach PrepareTab, the games list or the interface.
TEST_F(CommandTest, ADisabledCommandChangesNothing) {
    ProbeTab* tab = NewTab(kTabProblems, true);
    Load(tab, kTwoGames);
    tab->SetAutoReplayOn(true);
    tab->BrowsingInSolveMode() = true;
    ProbeCmd command(tab, kAsksEnabled | kUpdatesGamesList, &log);
    command.enabled = false;
    ui->Clear();
    log.clear();

    EXPECT_FALSE(ui->Perform(&command));
    EXPECT_EQ(log, CallLog{"ProbeCmd.IsEnabled"});
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_TRUE(tab->AutoReplayOn());
    EXPECT_TRUE(tab->BrowsingInSolveMode());
}

// Answering false differs from throwing: the list update and the refresh still take place, and
// only the result tells of the failure. PrepareTab is missing from the log because this tab is not
// solving.
TEST_F(CommandTest, AFailedPerformStillRefreshes) {
    ProbeTab* tab = NewTab();
    Load(tab, kTwoGames);
    ProbeCmd command(tab, kUpdatesGamesList, &log);
    command.performAnswer = false;
    ui->Clear();
    log.clear();

    EXPECT_FALSE(ui->Perform(&command));
    EXPECT_EQ(log, (CallLog{"ProbeCmd.Perform", "UpdateGamesList"}));
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"AfterCommand()", "ShowNode(tab,0)"}));
}

TEST_F(CommandTest, ExceptionsAreReportedWithTheCommandsName) {
    ProbeTab* tab = NewTab();
    Load(tab, kTwoGames);
    struct Case {
        const char* name;
        bool inPerform, inEnabled, inChecked;
        const char* report;
    };
    // The IsEnabled row also goes through Perform, whose enable test meets the exception. The
    // report must then name IsEnabled, not Perform.
    const Case cases[] = {
        {"Perform", true, false, false, "UserInterface::Perform.ThrowingCmd"},
        {"IsEnabled", false, true, false, "UserInterface::IsEnabled.ThrowingCmd"},
        {"IsChecked", false, false, true, "UserInterface::IsChecked.ThrowingCmd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeCmd command(tab, kAsksEnabled | kAsksChecked, &log, "ThrowingCmd");
        command.throwsInPerform = c.inPerform;
        command.throwsInEnabled = c.inEnabled;
        command.throwsInChecked = c.inChecked;
        ui->Clear();
        if (c.inChecked) {
            EXPECT_FALSE(UserInterface::IsChecked(&command));
        } else {
            EXPECT_FALSE(ui->Perform(&command));
            // No refresh after a failure.
            EXPECT_EQ(ui->CountOf("AfterCommand"), 0);
            EXPECT_EQ(ui->CountOf("ShowNode"), 0);
        }
        std::vector<int> ids;
        std::vector<std::string> alerts = TakeAlerts(&ids);
        // Exactly one report for each exception: Perform must not add its own to that of the
        // enable test. The assertion also guards the access to the first element below.
        ASSERT_EQ(alerts.size(), 1u);
        const std::string& text = alerts[0];
        // Compares only the end of the text, which names the entry point and the command.
        EXPECT_EQ(text.substr(text.size() - std::string(c.report).size()), c.report) << text;
        // Only the start is fixed; what follows the parenthesis may change without breaking the
        // test.
        EXPECT_EQ(text.find("user_interface_perform.cpp("), 0u) << text;
    }
}

TEST_F(CommandTest, AutoReplayStopsUnlessTheCommandKeepsIt) {
    ProbeTab* tab = NewTab();
    Load(tab, kTwoGames);
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "keeps" : "stops");
        // Set again in each pass, as the tab is shared and a command that does not keep auto
        // replay switches both off.
        tab->SetAutoReplayOn(true);
        tab->SetSolutionReplay(true);
        system.log.clear();
        ProbeCmd command(tab, 0, &log);
        command.keepsAutoReplay = keeps;
        EXPECT_TRUE(ui->Perform(&command));
        EXPECT_EQ(tab->AutoReplayOn(), keeps);
        EXPECT_EQ(tab->SolutionReplay(), keeps);
        // Stopping leaves one "idle" in the system log. A command that keeps auto replay must
        // leave nothing there.
        EXPECT_EQ(system.log, keeps ? std::vector<std::string>{} : std::vector<std::string>{"idle"});
    }
}

TEST_F(CommandTest, SolveModeBrowsingIsClearedBeforeEveryCommandButWalks) {
    ProbeTab* solving = NewTab(kTabProblems, true);
    ProbeTab* plain = NewTab(kTabGames, false);
    Load(solving, kTwoGames);
    Load(plain, kTwoGames);
    struct Case {
        const char* name;
        ProbeTab* tab;
        bool keepsBrowsing;
        bool browsingAfter;
    };
    // In the last row the probe would clear browsing if its PrepareTab were called, as
    // keepsBrowsing is false. The flag staying on shows that a tab that is not solving skips that
    // call.
    const Case cases[] = {
        {"solving, any command", solving, false, false},
        {"solving, a walk keeps browsing", solving, true, true},
        {"not solving: never asked", plain, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tab->BrowsingInSolveMode() = true;
        ProbeCmd command(c.tab, 0, nullptr);
        command.keepsBrowsing = c.keepsBrowsing;
        EXPECT_TRUE(ui->Perform(&command));
        EXPECT_EQ(c.tab->BrowsingInSolveMode(), c.browsingAfter);
    }
}

TEST_F(CommandTest, TheCurrentGameStaysInsideTheVisibleList) {
    ProbeTab* tab = NewTab();
    Load(tab, kTwoGames);
    GameRecord& record = tab->Record();
    Node* second = tab->Games().At(1)->Root();
    // Starts in the second game, which the next filter hides, so the current node has to move.
    record.SelectNode(second->FirstSon(), true, 1);

    NameFilter onlyFirst("first");
    tab->Games().SetFilter(&onlyFirst);
    // With kUpdatesGamesList, performing this command updates the tab's games list, after which
    // the current game is compared with the visible ones.
    ProbeCmd refilter(tab, kUpdatesGamesList, nullptr);
    EXPECT_TRUE(ui->Perform(&refilter));
    ASSERT_EQ(tab->Games().VisibleCount(), 1);
    ASSERT_NE(record.CurrentNode(), nullptr);
    EXPECT_EQ(record.CurrentNode()->Root(), tab->Games().At(0)->Root());

    // No game name contains this text, so the list becomes empty and there is no node left to
    // show.
    NameFilter none("nothing");
    tab->Games().SetFilter(&none);
    EXPECT_TRUE(ui->Perform(&refilter));
    EXPECT_EQ(record.CurrentNode(), nullptr);
    // The filters are locals of this test while the tab lives until TearDown, so the tab is left
    // without a filter before they go.
    tab->Games().SetFilter(nullptr);
}

TEST_F(CommandTest, ACommandWithoutTabShowsThroughTheDefaultInterface) {
    // kWorksWithoutGame lets the command pass the enable test with no tab. The recording interface
    // writes the absent tab as "-".
    ProbeCmd command(nullptr, kWorksWithoutGame, &log);
    ui->Clear();
    EXPECT_TRUE(ui->Perform(&command));
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"AfterCommand()", "ShowNode(-,0)"}));
}

TEST_F(CommandTest, TheDefaultInterfaceIsClearedWhenItGoes) {
    {
        // A second interface neither takes over as the default when built nor clears it when
        // destroyed; only the one that holds the place gives it up.
        RecordingUserInterface second(global.get());
        EXPECT_EQ(UserInterface::Default(), ui.get());
    }
    EXPECT_EQ(UserInterface::Default(), ui.get());
    // This test makes no tabs, which would have to be deleted before the interface.
    ui.reset();
    EXPECT_EQ(UserInterface::Default(), nullptr);
    ProbeCmd orphan(nullptr, 0, nullptr);
    EXPECT_EQ(orphan.Interface(), nullptr);
    // Once the place is empty, the next interface built takes it.
    ui = std::make_unique<RecordingUserInterface>(global.get());
    EXPECT_EQ(UserInterface::Default(), ui.get());
}

// ----- Composite commands -----

std::unique_ptr<Command2> Pair(std::unique_ptr<ProbeCmd> first, std::unique_ptr<ProbeCmd> second) {
    // Both probes move into the composite and the caller's pointers are empty afterwards, so
    // answers and flags have to be set before this call.
    return std::make_unique<Command2>(std::move(first), std::move(second));
}

TEST_F(CommandTest, CompositePerformsTheSecondOnlyAfterTheFirst) {
    ProbeTab* tab = NewTab();
    Load(tab, kTwoGames);
    for (bool firstSucceeds : {true, false}) {
        SCOPED_TRACE(firstSucceeds ? "first succeeds" : "first fails");
        auto first = std::make_unique<ProbeCmd>(tab, 0, &log, "A");
        auto second = std::make_unique<ProbeCmd>(tab, 0, &log, "B");
        first->performAnswer = firstSucceeds;
        // The second part would succeed, so a false result can only come from the first.
        second->performAnswer = true;
        auto both = Pair(std::move(first), std::move(second));
        log.clear();
        ui->Clear();
        EXPECT_EQ(ui->Perform(both.get()), firstSucceeds);
        CallLog expected{"A.Perform"};
        if (firstSucceeds) expected.push_back("B.Perform");
        EXPECT_EQ(log, expected);
        // Each part and the whole get their own refresh.
        EXPECT_EQ(ui->CountOf("AfterCommand"), firstSucceeds ? 3 : 2);
    }
}

TEST_F(CommandTest, CompositeJoinsFlagsNamesAndTests) {
    ProbeTab* tab = NewTab();
    Load(tab, kTwoGames);
    auto first = std::make_unique<ProbeCmd>(tab, kAsksEnabled, &log, "A");
    auto second = std::make_unique<ProbeCmd>(tab, kUpdatesGamesList | kAsksChecked, &log, "B");
    first->enabled = true;
    second->enabled = false;  // never asked: B lacks 0x20
    second->checked = true;
    first->checked = true;    // never asked: A lacks 0x40
    auto both = Pair(std::move(first), std::move(second));

    // The composite carries the union of its parts' flags, but each part is still tested by its
    // own. B is therefore enabled without being asked, although its own answer would be no.
    EXPECT_EQ(both->Flags(), kAsksEnabled | kUpdatesGamesList | kAsksChecked);
    EXPECT_EQ(both->Tab(), tab);
    EXPECT_EQ(both->Interface(), ui.get());
    String8 name;
    both->GetName(name);
    EXPECT_STREQ(name.Text(), "A & B");

    log.clear();
    EXPECT_TRUE(UserInterface::IsEnabled(both.get()));
    EXPECT_EQ(log, CallLog{"A.IsEnabled"});
    // A is never checked (no 0x40), so neither part's own IsChecked is asked.
    log.clear();
    // B has 0x40 and would answer yes, so the empty log shows that the composite's check is
    // settled by A alone.
    EXPECT_FALSE(UserInterface::IsChecked(both.get()));
    EXPECT_TRUE(log.empty());
}

// While a game against the computer runs, a command that would change its position or
// whose turn it is waits, whatever its flags; paused, the game takes it again. A composite
// waits when either part would.
TEST_F(CommandTest, CommandsThatChangeAGameAgainstTheComputerWaitWhileItRuns) {
    ProbeTab* tab = NewTab();
    Load(tab, kTwoGames);
    GameContest& record = tab->Record();
    // White is the computer's in the game shown.
    record.AddGameInPlay(record.CurrentNode()->Root(), 2);
    struct Case {
        const char* name;
        uint32_t flags;
        bool firstChanges;
        bool secondChanges;  // with a second part
        bool composite;
        bool enabledWhileRunning;
    };
    // The probes keep their default answer of enabled, so a refusal in these cases comes from the
    // running game, not from the probe's own test. The third row shows that kWorksWithoutGame
    // gives no way round the wait.
    const Case cases[] = {
        {"a change, enabled by its flags", 0x00, true, false, false, false},
        {"a change that asks its own test", kAsksEnabled, true, false, false, false},
        {"a change that works without a game", kWorksWithoutGame, true, false, false, false},
        {"a command that leaves the game alone", 0x00, false, false, false, true},
        {"a composite whose second part is a change", 0x00, false, true, true, false},
        {"a composite whose first part is a change", kAsksEnabled, true, false, true, false},
        {"a composite of two that leave it alone", 0x00, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = std::make_unique<ProbeCmd>(tab, c.flags, &log, "A");
        first->changesGame = c.firstChanges;
        std::unique_ptr<Command> command;
        if (c.composite) {
            auto second = std::make_unique<ProbeCmd>(tab, 0, &log, "B");
            second->changesGame = c.secondChanges;
            command = Pair(std::move(first), std::move(second));
        } else {
            command = std::move(first);
        }
        // Each case starts the game again, because the one before left it paused.
        tab->SetContestMode(kModePlaying, false);
        ASSERT_TRUE(record.ComputerGameRunning());
        EXPECT_EQ(UserInterface::IsEnabled(command.get()), c.enabledWhileRunning);
        log.clear();
        // Perform must agree with the enable test: a command that waits is refused and A never
        // runs.
        EXPECT_EQ(ui->Perform(command.get()), c.enabledWhileRunning);
        EXPECT_EQ(std::count(log.begin(), log.end(), "A.Perform"), c.enabledWhileRunning ? 1 : 0);
        tab->SetContestMode(kModeReplaying, false);
        ASSERT_FALSE(record.ComputerGameRunning());
        EXPECT_TRUE(UserInterface::IsEnabled(command.get())) << "the paused game";
    }
}

TEST_F(CommandTest, CompositeDeletesTheSecondFirst) {
    auto both =
        Pair(std::make_unique<ProbeCmd>(nullptr, 0, &log, "A"), std::make_unique<ProbeCmd>(nullptr, 0, &log, "B"));
    // The probes log their own destruction. Clearing here leaves just the entries made by deleting
    // the composite.
    log.clear();
    both.reset();
    EXPECT_EQ(log, (CallLog{"B.~", "A.~"}));
}

}  // namespace
