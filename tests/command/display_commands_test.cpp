// Display, pane and tree-view commands: move numbers, tree icons and compression, the
// tree view's option, panes shown and collapsed, and the toolbar titles.
#include <memory>
#include <string>

#include "command/command_fixture.h"
#include "core/command/alert_messages.h"
#include "core/command/command_factory.h"
#include "core/command/display_commands.h"
#include "core/command/toolbar_title_commands.h"
#include "core/command/tree_view_commands.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

namespace {

// Drives display, pane and tree-view commands against a recording user interface and checks the
// options, tab state and texts they leave. Most tests load a short SGF into a tab, run a command
// by its id or as an object, then compare the stored option with the tab's own state and the
// command's check mark. Options outlive a single command, so the order of steps inside a test
// matters and several checks compare with a value read beforehand. Commands reached by id need the
// builders that the fixture installs before each test.
class DisplayCommandsTest : public CommandTest {
protected:
    // The base fixture is set up first, then the builders are installed, since the tests below
    // create and perform commands by id.
    void SetUp() override {
        CommandTest::SetUp();
        InstallCommandBuilders();
    }
    // Starts from false, so an id for which the call writes nothing reads as unchecked. The
    // enabled answer is dropped, so a false here says nothing about whether the command can run.
    bool Checked(int id, GamesTab* tab) {
        bool checked = false;
        ui->IsCommandIdEnabled(id, tab, false, &checked);
        return checked;
    }
    // A command that can't be built is reported as a failure and yields an empty title instead of
    // a null dereference. EXPECT is used because ASSERT can't return from a function with a
    // result.
    std::string Title(int id, GamesTab* tab, bool menu) {
        std::unique_ptr<Command> command = CreateCommand(id, tab, false);
        EXPECT_NE(command, nullptr) << id;
        String8 text;
        if (command != nullptr) command->GetText(menu, text);
        return text.Text();
    }
};

// The rows run in order and build on each other's options. "Off" only clears the switch: its
// expected count 1 and mark 1 are what the "marked, not numbered" row left behind, so moving rows
// changes the expected values.
TEST_F(DisplayCommandsTest, MoveNumbers) {
    struct Case {
        const char* name;
        int id;
        int shown;     // option 49 after
        int count;     // option 86 after
        int markOnly;  // option 64 after
    };
    const Case cases[] = {
        {"the last move", 4206, 1, 1, 0},
        {"two moves", 4207, 1, 2, 0},
        {"all moves", 4208, 1, 1000, 0},
        {"marked, not numbered", 4327, 1, 1, 1},
        {"off", 4205, 0, 1, 1},
    };
    // With the warning off, numbering all moves must raise no alert; the empty alert list further
    // down covers every command up to that point.
    SetIntOption(kOptWarnNumberAllMoves, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ui->PerformCommandId(c.id, nullptr, false));
        EXPECT_EQ(GetIntOption(kOptShowMoveNumber), c.shown);
        EXPECT_EQ(GetIntOption(kOptMoveNumbersToShow), c.count);
        EXPECT_EQ(GetIntOption(kOptMarkNotNumber), c.markOnly);
        EXPECT_TRUE(Checked(c.id, nullptr));
    }
    // "All moves" is checked for any count above 999, and not with the mark.
    ASSERT_TRUE(ui->PerformCommandId(4208, nullptr, false));
    // Writes the option directly, past the 1000 that the command itself stores, so the check mark
    // has to come from a range and not from equality.
    SetIntOption(kOptMoveNumbersToShow, 1500);
    EXPECT_TRUE(Checked(4208, nullptr));
    EXPECT_FALSE(Checked(4206, nullptr));
    EXPECT_FALSE(Checked(4327, nullptr));
    EXPECT_TRUE(Checked(302, nullptr)) << "the switch: numbers are on";
    // Numbers are on at this point, so the switch has to turn them off.
    EXPECT_TRUE(ui->PerformCommandId(4142, nullptr, false));
    EXPECT_EQ(GetIntOption(kOptShowMoveNumber), 0);
    EXPECT_TRUE(TakeAlerts().empty());
    // Numbering all moves warns while the warning is on.
    SetIntOption(kOptWarnNumberAllMoves, 1);
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    ASSERT_TRUE(ui->PerformCommandId(4208, tab, false));
    std::vector<int> ids;
    TakeAlerts(&ids);
    // The alert comes although the command has answered true, so the warning informs and does not
    // block.
    EXPECT_EQ(ids, std::vector<int>{kMessageNumberAllMoves});
    EXPECT_EQ(Title(4206, nullptr, true), std::string(GetLangText(4206).Text()));
    EXPECT_EQ(Title(4327, nullptr, true), std::string(GetLangText(4327).Text()));
    // The "off" command takes its menu text from entry 324, not from its own id as the two above
    // do.
    EXPECT_EQ(Title(4205, nullptr, true), std::string(GetLangText(324).Text()));
}

// The icon size moves in steps of 2 and stops at 2 and 48: 14 becomes 16 or 12, while 48 stays 48.
// At a limit the command still answers true, so its result can't tell whether the size changed.
TEST_F(DisplayCommandsTest, TreeIconsCompressionAndPlayerNames) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    struct Case {
        const char* name;
        int id;
        int before;
        int after;
    };
    const Case cases[] = {
        {"larger at 48 stays", 4972, 48, 48},
        {"smaller at 2 stays", 4971, 2, 2},
        {"larger from 14", 4972, 14, 16},
        {"smaller from 14", 4971, 14, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the size afresh for each row, so these rows don't depend on their order.
        tab->SetTreeIconSize(c.before);
        EXPECT_TRUE(ui->PerformCommandId(c.id, tab, false));
        EXPECT_EQ(tab->TreeIconSize(), c.after);
        EXPECT_EQ(GetIntOption(kOptTreeIconSize), c.after);
    }
    // The starting value is read and not assumed, because the command toggles; the option must
    // then agree with the tab.
    const bool compressed = tab->TreeCompress();
    EXPECT_TRUE(ui->PerformCommandId(4970, tab, false));
    EXPECT_NE(tab->TreeCompress(), compressed);
    EXPECT_EQ(GetIntOption(kOptTreeCompress) != 0, tab->TreeCompress());
    EXPECT_FALSE(ui->PerformCommandId(4970, nullptr, false)) << "no tab, nothing to compress";
    const bool names = tab->ShowPlayers();
    // Forgets earlier calls, so the LayoutPanes counted below belongs to the player names switch.
    ui->Clear();
    EXPECT_TRUE(ui->PerformCommandId(4975, tab, false));
    EXPECT_NE(tab->ShowPlayers(), names);
    EXPECT_EQ(Checked(4975, tab), tab->ShowPlayers());
    EXPECT_GE(ui->CountOf("LayoutPanes"), 1);
}

// One command id serves several options, and the tab it is given decides which one flips. The two
// problem tabs differ in the second argument of NewTab, which separates solving from replaying.
TEST_F(DisplayCommandsTest, TreeViewOptionFollowsTheSituation) {
    ProbeTab* solving = NewTab(kTabProblems, true, "problems");
    Load(solving, "(;AB[aa])");
    ProbeTab* replaying = NewTab(kTabProblems, false, "replay");
    Load(replaying, "(;AB[aa])");
    ProbeTab* games = NewTab();
    Load(games, "(;B[aa])");
    struct Case {
        const char* name;
        GamesTab* tab;
        int option;
    };
    const Case cases[] = {
        {"solving a problem", solving, kOptShowTreeInProblemSolve},
        {"replaying a problem", replaying, kOptShowTreeInProblemReplay},
        {"a games tab in landscape", games, kOptShowTreeInLandscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int others[] = {kOptShowTreeInProblemSolve, kOptShowTreeInProblemReplay, kOptShowTreeInLandscape,
                              kOptShowTreeInPortrait};
        int before[4];
        // All four options are saved first, so the test also catches a command that flips a second
        // one. The portrait option is watched although no row expects it to change.
        for (int i = 0; i < 4; ++i) before[i] = GetIntOption(others[i]);
        EXPECT_TRUE(ui->PerformCommandId(4974, c.tab, false));
        for (int i = 0; i < 4; ++i) {
            // The option for this tab must be inverted, 1 to 0 or 0 to 1, and the other three must
            // keep their saved values.
            EXPECT_EQ(GetIntOption(others[i]), others[i] == c.option ? 1 - before[i] : before[i]) << others[i];
        }
        EXPECT_EQ(Checked(4974, c.tab), GetIntOption(c.option) != 0);
    }
    EXPECT_FALSE(ui->PerformCommandId(4974, nullptr, false));
}

// Collapsed panes and shown panes are separate bit masks on the tab. Both 4933 and 4946 work on
// bit 0x10, so the second undoes the first, while 4934 and 4962 set bits 0x20 and 0x8.
TEST_F(DisplayCommandsTest, PanesCollapseAndTheReadoutSwitchesFind) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa];W[bb])");
    // The games title collapses the games pane, then expands it.
    ASSERT_EQ(tab->CollapsedPanes() & 0x10, 0u);
    EXPECT_TRUE(ui->PerformCommandId(4933, tab, false));
    EXPECT_NE(tab->CollapsedPanes() & 0x10, 0u);
    EXPECT_TRUE(ui->PerformCommandId(4946, tab, false));
    EXPECT_EQ(tab->CollapsedPanes() & 0x10, 0u);
    EXPECT_TRUE(ui->PerformCommandId(4934, tab, false));
    EXPECT_NE(tab->CollapsedPanes() & 0x20, 0u);
    EXPECT_TRUE(ui->PerformCommandId(4962, tab, false));
    EXPECT_NE(tab->CollapsedPanes() & 0x8, 0u);
    // The readout switches the find pane and answers false.
    const uint64_t find = 0x10000;
    // The find pane may start shown or hidden; only the change is checked.
    const bool shown = (tab->PaneMask() & find) != 0;
    EXPECT_FALSE(ui->PerformCommandId(4173, tab, false));
    EXPECT_NE((tab->PaneMask() & find) != 0, shown);
    // A pane shown only is never hidden.
    ShowPaneCmd show(tab, 0x68, find, true);
    EXPECT_TRUE(ui->Perform(&show));
    // The second run is the real check: a toggling command would hide the pane again here.
    EXPECT_TRUE(ui->Perform(&show));
    EXPECT_NE(tab->PaneMask() & find, 0u);
}

TEST_F(DisplayCommandsTest, ToolbarTitles) {
    ProbeTab* tab = NewTab();
    std::string sgf;
    // Seven of the 120 games are named "pick", so filtering on that word gives a visible count
    // that differs from the total.
    for (int i = 0; i < 120; ++i) sgf += "(;GN[" + std::string(i < 7 ? "pick" : "other") + "];B[aa])";
    Load(tab, sgf);
    ASSERT_TRUE(tab->SetFilterFromText(String8("pick")));
    tab->UpdateGamesList();
    ASSERT_EQ(tab->Games().VisibleCount(), 7);
    ASSERT_EQ(tab->Games().Count(), 120);
    // Expected texts are built with the same append functions, so the test doesn't fix their
    // wording.
    String8 all;
    all.AppendGameCount(120);
    String8 seven;
    seven.AppendGameCount(7);
    // While a filter hides games, the two titles share the work: the toolbar shows the visible
    // count in one and "of 120" in the other, and the menu puts both numbers into the first and
    // leaves the second empty.
    EXPECT_EQ(Title(4946, tab, false), "of 120");
    EXPECT_EQ(Title(4933, tab, true), "7/" + std::string(all.Text()));
    EXPECT_EQ(Title(4933, tab, false), seven.Text());
    EXPECT_EQ(Title(4946, tab, true), "");
    // With every game shown.
    ProbeTab* whole = NewTab();
    Load(whole, "(;B[aa])(;B[bb])");
    String8 two;
    two.AppendGameCount(2);
    EXPECT_EQ(Title(4933, whole, true), two.Text());
    // Nothing is hidden, so there is no total to add and the second title is empty.
    EXPECT_EQ(Title(4946, whole, false), "");
    // The tree's title counts the main line.
    ToolbarTitleTreeCmd tree(whole, 0);
    String8 text;
    tree.GetText(true, text);
    String8 one;
    one.AppendMoveCount(1);
    EXPECT_STREQ(text.Text(), one.Text());
    tree.GetText(false, text);
    // Outside the menu the tree's title is a single space, not an empty text.
    EXPECT_STREQ(text.Text(), " ");
}

TEST_F(DisplayCommandsTest, MoveNumberReadout) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa];W[bb](;B[cc])(;B[dd];W[ee]))");
    GameContest& record = tab->Record();
    // The root already holds B[aa], so this path goes to W[bb], then B[cc], across to its brother
    // B[dd], and down to W[ee].
    Node* variation = record.CurrentNode()->Root()->FirstSon()->FirstSon()->NextBrother()->FirstSon();
    ASSERT_NE(variation, nullptr);
    tab->GoToNode(variation, true, -1);
    SetIntOption(kOptStartBranchesAt1, 0);
    // Counted from the start of the game, aa, bb, dd and ee make W[ee] move 4.
    EXPECT_EQ(Title(4173, tab, true), "4");
    SetIntOption(kOptStartBranchesAt1, 1);
    // Two moves lead up to the branch and W[ee] is the second move inside it, hence "2+2".
    EXPECT_EQ(Title(4173, tab, true), "2+2");
}

TEST_F(DisplayCommandsTest, MarkupStyleWritesTheRootsStyle) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    MarkupStyleCmd save(tab, 0x08, false, true, true, true, true);
    EXPECT_TRUE(ui->Perform(&save));
    Node* root = tab->Record().CurrentNode()->Root();
    // The style is a sum of bits, 1 + 2 + 4 = 7, and the root's ST and the tab's own style must
    // agree on it.
    EXPECT_EQ(root->GetInt(kIdST), 1 | 2 | 4);
    EXPECT_EQ(tab->MarkupStyle(), 7);
    EXPECT_EQ(GetIntOption(kOptAutoMarkup), 0);
    MarkupStyleCmd drop(tab, 0x08, true, false, false, true, false);
    EXPECT_TRUE(ui->Perform(&drop));
    // The property has to be gone, not written as 0, while the tab's style reads 0.
    EXPECT_FALSE(root->HasProperty(kIdST));
    EXPECT_EQ(tab->MarkupStyle(), 0);
}

// The display commands no menu item builds.
TEST_F(DisplayCommandsTest, CommandsOfTheViews) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    SetIntOption(kOptShowLookahead, 0);
    SetDisplayModeCmd lookahead(tab, 0x28, 4);
    EXPECT_FALSE(lookahead.IsEnabled()) << "only while lookahead is shown";
    SetIntOption(kOptShowLookahead, 1);
    // The same command object is asked again, so being enabled must follow the option at the time
    // of the call, not at construction.
    EXPECT_TRUE(lookahead.IsEnabled());
    tab->Record().SetDisplayMode(1);
    EXPECT_TRUE(ui->Perform(&lookahead));
    // The command's 4 is combined with the mode already set: 1 and 4 give 5, so mode 1 survives.
    EXPECT_EQ(tab->Record().DisplayMode(), 5);
    EXPECT_TRUE(lookahead.IsChecked());

    const int bar = GetIntOption(kOptShowStatusBar);
    StatusBarCmd status(tab, 0x48);
    ui->Clear();
    EXPECT_TRUE(ui->Perform(&status));
    // The option holds 0 or 1, so 1 - bar is the toggled value whatever the start was.
    EXPECT_EQ(GetIntOption(kOptShowStatusBar), 1 - bar);
    EXPECT_EQ(status.IsChecked(), bar == 0);
    EXPECT_GE(ui->CountOf("LayoutPanes"), 1);

    const KvColor red = PackRGBA(200, 0, 0);
    TabColorCmd color(tab, 0x48, red);
    EXPECT_FALSE(color.IsChecked());
    EXPECT_TRUE(ui->Perform(&color));
    EXPECT_EQ(tab->Color(), red);
    EXPECT_TRUE(color.IsChecked());
    PortraitLayoutCmd portrait(tab, 0x48, true);
    EXPECT_TRUE(ui->Perform(&portrait));
    EXPECT_TRUE(tab->Portrait());
    CenterNavigationCmd centre(tab, 0x48, false);
    EXPECT_TRUE(ui->Perform(&centre));
    EXPECT_FALSE(tab->CenterNavigation());
    // Without a tab they do nothing.
    EXPECT_FALSE(TabColorCmd(nullptr, 0x48, red).Perform());
    // Perform is called on the command itself, not through the interface, so the false is the
    // command's own answer to a null tab.
    EXPECT_FALSE(CollapsePaneCmd(nullptr, 0x48, 0x10).Perform());
}

}  // namespace
