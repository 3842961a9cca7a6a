// The platform's commands: panes switched with their options, full screen and toolbar,
// focus, the interface scale, window commands, node names and the playout benchmark.
#include <memory>
#include <regex>
#include <string>

#include "command/command_fixture.h"
#include "core/command/board_commands.h"
#include "core/command/command_factory.h"
#include "core/command/performance_check_command.h"
#include "core/command/platform_commands.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

namespace {

// Adds the command builders to the base fixture, so that a test can run a command by number
// through ui->PerformCommandId, or build one by hand for ui->Perform when it needs other
// arguments.
class WindowCommandsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        InstallCommandBuilders();
    }
    void TearDown() override {
        // The game count is set through a static call, so a test's 3 would carry over into later
        // tests. Teardown also runs after a failed ASSERT, so the 0 is put back then too.
        PerformanceCheckCmd::SetGameCountForTesting(0);
        CommandTest::TearDown();
    }
    std::string NodeName(Node* node) {
        String8 name;
        node->GetText(kIdN, name);
        return name.Text();
    }
};

TEST_F(WindowCommandsTest, ShowToolsSwitchesPanesAndMirrorsTheirOptions) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    struct Case {
        const char* name;
        int id;
        int pane;
        int option;  // 0: none
    };
    const Case cases[] = {
        {"games list", 4546, 4, kOptShowGamesList},   {"players list", 4547, 5, kOptShowPlayersList},
        {"tree", 4555, 7, kOptShowTreeInLandscape},   {"comment", 4556, 15, kOptShowComments},
        {"a tools pane", 4043, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pane n is bit n of the mask, so the tree's 7 gives 0x80.
        const uint64_t bit = uint64_t(1) << c.pane;
        // Two rounds switch the pane one way and back, so the test needs no known starting state
        // and sees both directions.
        for (int round = 0; round < 2; ++round) {
            const bool before = (tab->PaneMask() & bit) != 0;
            EXPECT_TRUE(ui->PerformCommandId(c.id, tab, false));
            const bool after = (tab->PaneMask() & bit) != 0;
            EXPECT_NE(after, before);
            bool checked = false;
            ui->IsCommandIdEnabled(c.id, tab, false, &checked);
            EXPECT_EQ(checked, after);
            if (c.option != 0) EXPECT_EQ(GetIntOption(c.option) != 0, after);
        }
    }
    // A pane outside the switchable ones changes nothing, yet the options are saved.
    SetIntOption(kOptShowMarks, GetIntOption(kOptShowMarks) == 0 ? 1 : 0);
    // Read after the flip, so a settings entry saved with the earlier value would not match below.
    const std::string marks = std::to_string(GetIntOption(kOptShowMarks));
    const uint64_t mask = tab->PaneMask();
    ShowToolsCmd eight(tab, 0x40, 8);
    EXPECT_TRUE(ui->Perform(&eight));
    EXPECT_EQ(tab->PaneMask(), mask);
    EXPECT_EQ(system.settings["ShowMarks"], marks);
}

TEST_F(WindowCommandsTest, ScaleStaysWithinItsLimits) {
    struct Case {
        const char* name;
        int before;
        bool larger;
        int after;
    };
    // Plain sums would give 36, 304 and 34 in the last three cases; the nearest limit, 40 or 300,
    // is expected instead.
    const Case cases[] = {
        {"grows by 4", 100, true, 104},   {"shrinks by 4", 100, false, 96}, {"at 40 stays", 40, false, 40},
        {"at 300 stays", 300, true, 300}, {"below 40 comes up", 30, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptUIScale, c.before);
        UIScaleCmd scale(nullptr, kWorksWithoutGame, c.larger);
        EXPECT_TRUE(ui->Perform(&scale));
        EXPECT_EQ(GetIntOption(kOptUIScale), c.after);
    }
}

TEST_F(WindowCommandsTest, TheWindowsStateGoesThroughTheInterface) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    ui->Clear();
    EXPECT_TRUE(ui->PerformCommandId(4282, tab, false));
    EXPECT_TRUE(ui->PerformCommandId(4032, tab, false));
    EXPECT_TRUE(ui->PerformCommandId(4313, tab, false));
    // The order counts: each switch asks for the present state before it sets the new one.
    const std::vector<std::string> expected = {"IsFullScreen(tab)", "SetFullScreen(tab,1)", "IsToolbarShown(tab)",
                                               "SetToolbarShown(tab,1)", "FocusPane(tab,3)"};
    std::vector<std::string> calls;
    for (const std::string& call : ui->calls) {
        // Searching backwards from position 0 can match only at the start, which makes rfind a
        // prefix test. SetDocumentDirty passes it too and is dropped by name.
        if (call.rfind("Is", 0) == 0 || call.rfind("Set", 0) == 0 || call.rfind("Focus", 0) == 0) {
            if (call.rfind("SetDocumentDirty", 0) != 0) calls.push_back(call);
        }
    }
    EXPECT_EQ(calls, expected);
    // Windows of tab types, and the board window nobody offers.
    ui->Clear();
    ui->opensTabs = true;
    EXPECT_TRUE(ui->PerformCommandId(4531, nullptr, false));
    EXPECT_TRUE(ui->PerformCommandId(4896, nullptr, false));
    std::vector<std::string> opened;
    for (const std::string& call : ui->calls) {
        if (call.rfind("OpenTabOfType", 0) == 0) opened.push_back(call);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"OpenTabOfType(2)", "OpenTabOfType(3)"}));
    // A tab is passed here, so the failure cannot come from a missing one.
    EXPECT_FALSE(ui->PerformCommandId(4532, tab, false));
    // The pane flags follow what the window reports (nothing visible here).
    tab->ShowPanes(0x9080 | 0x10, false);
    UpdatePaneStatusCmd status(tab, kWorksWithoutGame, 0);
    EXPECT_TRUE(ui->Perform(&status));
    // 0x9080 is bits 15, 12 and 7, the numbers the first test gives the comment, tools and tree
    // panes; 0x10 is bit 4, its games list.
    EXPECT_EQ(tab->PaneFlags() & 0x9080, 0u);
    EXPECT_NE(tab->PaneFlags() & 0x10, 0u) << "other panes are not the window's to change";
}

TEST_F(WindowCommandsTest, NodeNames) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;N[start];B[aa];W[bb](;B[cc]N[there])(;B[dd]))");
    Node* root = tab->Record().CurrentNode()->Root();
    // The sons lead through B[aa] and W[bb] to B[cc], the first variation; its brother is B[dd],
    // which has no name yet.
    Node* unnamed = root->FirstSon()->FirstSon()->FirstSon()->NextBrother();
    tab->GoToNode(unnamed, true, -1);
    EXPECT_TRUE(ui->PerformCommandId(4076, tab, false));
    EXPECT_EQ(NodeName(unnamed), "Node Name 3");
    EXPECT_TRUE(tab->IsDirty());
    Node* named = root->FirstSon()->FirstSon()->FirstSon();
    tab->GoToNode(named, true, -1);
    // The command works as a switch: the unnamed node above gained a name, while this named one
    // loses the whole property rather than keeping an empty text.
    EXPECT_TRUE(ui->PerformCommandId(4076, tab, false));
    EXPECT_FALSE(named->HasProperty(kIdN));
    EXPECT_FALSE(ui->PerformCommandId(4076, nullptr, false));
}

TEST_F(WindowCommandsTest, PlayoutBenchmarkReportsTimeAndRatio) {
    PerformanceCheckCmd::SetGameCountForTesting(3);
    ASSERT_TRUE(ui->PerformCommandId(4383, nullptr, false));
    const std::vector<std::string> texts = TakeAlerts();
    ASSERT_EQ(texts.size(), 1u);
    // The time differs from run to run, so only its form is checked; the ratio must be a whole
    // number printed with three zeros.
    EXPECT_TRUE(std::regex_match(texts[0], std::regex(R"(Time for 3 games @ 270 moves: \d+\.\d{3}  Ratio: \d+\.000)")))
        << texts[0];
    // Random games meet stones in atari and stones that are not.
    const PlayoutCheckResult result = RunPlayoutCheck(3, 270);
    EXPECT_GT(result.inAtari, 0);
    EXPECT_GT(result.notInAtari, 0);
    // Nothing to divide by gives a ratio of 0, not a crash.
    PlayoutCheckResult empty;
    // With 5 here, the ratio of 0.000 expected below cannot come from this count being zero.
    empty.inAtari = 5;
    String8 text;
    FormatPlayoutCheck(0, 270, empty, text);
    EXPECT_STREQ(text.Text(), "Time for 0 games @ 270 moves: 0.000  Ratio: 0.000");
    // Quiet: no message.
    PerformanceCheckCmd quiet(nullptr, kWorksWithoutGame, true);
    EXPECT_TRUE(ui->Perform(&quiet));
    EXPECT_TRUE(TakeAlerts().empty());
    // The report is still written when no message appears. Only its start is compared, as the time
    // varies; the 3 set at the top of the test still applies.
    EXPECT_EQ(std::string(quiet.Report().Text()).rfind("Time for 3 games", 0), 0u);
}

TEST_F(WindowCommandsTest, DialogPlaceholders) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    EXPECT_FALSE(ui->IsCommandIdEnabled(4815, tab, false, nullptr)) << "no book to export";
    EXPECT_TRUE(ui->IsCommandIdEnabled(4159, tab, false, nullptr));
    EXPECT_FALSE(ui->IsCommandIdEnabled(4159, nullptr, false, nullptr));
    EXPECT_FALSE(ui->PerformCommandId(4320, nullptr, false));
    EXPECT_TRUE(ui->PerformCommandId(4916, nullptr, false));
    EXPECT_FALSE(ui->PerformCommandId(4817, tab, false));
    // Neither the commands that succeed nor those that fail may raise a message.
    EXPECT_TRUE(TakeAlerts().empty());
}

}  // namespace
