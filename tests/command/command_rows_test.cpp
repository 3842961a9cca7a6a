// Every id of the settings, display, tree-view, toolbar-title and platform items builds
// the class its row names, with the row's flags.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "command/command_fixture.h"
#include "core/command/command_factory.h"
#include "core/command/command_id_table.h"
#include "core/command/performance_check_command.h"

namespace {

// Walks the command id table twice, over the rows whose class is in a fixed set. The first pass
// builds each row's command through the factory, once with a tab and once without, and compares
// name, flags and tab with the row. The second performs the same ids through the recording
// interface and reads the alerts each one leaves. Both passes share one tab holding a one-move
// game, so a command performed later meets whatever state the earlier ones left in it.
class CommandRowsTest : public CommandTest {};

TEST_F(CommandRowsTest, EveryIdOfTheSettingsAndWindowItemsBuildsItsClass) {
    using C = CommandClass;
    const std::set<C> classes = {
        C::AboutDlgCmd, C::AnnotatedGamesCmd, C::BoardCoordTypeCmd, C::BoardDisplayCmd, C::BoardQualityToggleCmd,
        C::BookFontFaceCmd, C::BookFontSizeCmd, C::BookLanguageCmd, C::BookNumColumnsCmd, C::DefaultEncodingCmd,
        C::ExportBookDlgCmd, C::ExportStatisticsDlgCmd, C::FigureSplitCmd, C::FocusOnPaneCmd, C::GameInfoDlgCmd,
        C::LanguageNamesCmd, C::LaunchUrlCmd, C::LumerixCmd, C::MoveInputCmd, C::MoveNumberReadoutCmd,
        C::NewBoardWindowCmd, C::NewGameBoardSizeCmd, C::NewGameEventCmd, C::NewGameHandicapCmd,
        C::NewGamePlaceCmd, C::NewGameRulesCmd, C::NewGameSwapSidesCmd, C::NewMainWindowCmd, C::NodeNameDlgCmd,
        C::OpenFolderDlgCmd, C::PerformanceCheckCmd, C::ProblemSettingsCmd, C::ProgramHelpCmd, C::ResignQueryCmd,
        C::ScrollByPageCmd, C::ShowFullScreenCmd, C::ShowMoveNumberCmd, C::ShowPlayerNamesCmd, C::ShowToolbarCmd,
        C::ShowToolsCmd, C::StoneQualityToggleCmd, C::ToggleTreeViewCmd, C::ToolbarTitleFilesCmd,
        C::ToolbarTitleGamesCmd, C::ToolbarTitlePlayersCmd, C::TreeCompressCmd, C::TreeIconSizeCmd,
        C::TutorialCmd, C::OptionOnOffCmd, C::FindAllGamesCmd, C::LibFollowUpMovesCmd, C::LibShowContextCmd,
        C::LibSortByContextCmd,
    };
    // Items with nothing behind them ask their own enable test, which says no.
    const std::set<C> disabledItems = {C::AnnotatedGamesCmd, C::LumerixCmd};
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    int built = 0;
    for (int i = 0; i < CommandIdRowCount(); ++i) {
        const CommandIdRow& row = CommandIdRows()[i];
        if (classes.count(row.cls) == 0) continue;
        SCOPED_TRACE(row.id);
        // The casts give both entries one type, which the braced list needs. A row has to build
        // with no tab as well.
        for (GamesTab* on : {static_cast<GamesTab*>(tab), static_cast<GamesTab*>(nullptr)}) {
            std::unique_ptr<Command> command = CreateCommand(row.id, on, false);
            ASSERT_NE(command, nullptr);
            String8 name;
            command->GetName(name);
            // The library toggles keep the toggle's name.
            const bool toggle = row.cls == C::OptionOnOffCmd || row.cls == C::LibFollowUpMovesCmd ||
                                row.cls == C::LibShowContextCmd || row.cls == C::LibSortByContextCmd;
            const std::string expected = toggle ? "ToggleOptionCmd_" : CommandClassName(row.cls);
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test: a name may go on after the expected part.
            EXPECT_EQ(std::string(name.Text()).rfind(expected, 0), 0u) << name.Text();
            // Classes in disabledItems add kAsksEnabled to the row's flags; the others must carry
            // the row's flags unaltered.
            const uint32_t flags = row.flags | (disabledItems.count(row.cls) != 0 ? kAsksEnabled : 0);
            EXPECT_EQ(command->Flags(), flags);
            EXPECT_EQ(command->Tab(), on);
        }
        // Counts rows, not commands: a row built with and without a tab adds one.
        ++built;
    }
    // A lower bound, so new rows do not break it, while a filter that matches too few rows does.
    EXPECT_GE(built, 116);
    // Performed, none of them answers that it is not supported.
    PerformanceCheckCmd::SetGameCountForTesting(1);
    for (int i = 0; i < CommandIdRowCount(); ++i) {
        const CommandIdRow& row = CommandIdRows()[i];
        if (classes.count(row.cls) == 0) continue;
        SCOPED_TRACE(row.id);
        // The answer is left unchecked: a refusal passes, and only the alerts decide.
        ui->PerformCommandId(row.id, tab, false);
        std::vector<int> ids;
        TakeAlerts(&ids);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 607), 0);
    }
    // The count is set on the class, not on an object, so it would outlast this test if it were
    // not put back.
    PerformanceCheckCmd::SetGameCountForTesting(0);
}

}  // namespace
