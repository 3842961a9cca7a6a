// Performing commands and command ids, and the enable and check tests.
#include <exception>

#include "core/base/hooks.h"
#include "core/collection/file_store.h"
#include "core/command/command.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"

namespace {

// "operation.CommandName" as an error report; reporting must not throw again.
void ReportCommandFailure(const char* operation, Command* command, unsigned line) {
    // A failing tree compression, for instance, is reported as
    // "UserInterface::Perform.TreeCompressCmd".
    String8 message(operation);
    message.AppendChar('.');
    try {
        // GetName is the command's own code and may throw too; the report then goes out with the
        // operation and the dot alone.
        String8 name;
        command->GetName(name);
        message.Append(name);
    } catch (...) {
    }
    // The line comes from the caller, since __LINE__ here would give the same number for every
    // failed operation.
    ReportError(0, message.Text(), __FILE__, line);
}

bool HasCurrentGame(Command* command) {
    GamesTab* tab = command->Tab();
    return tab != nullptr && tab->Record().CurrentNode() != nullptr;
}

// While a game against the computer runs, only the user's move in turn and the engines'
// answers change its position or whose turn it is.
bool WaitsForGameInPlay(Command* command) {
    GamesTab* tab = command->Tab();
    // A command without a tab is never held back here, nor is one that doesn't declare that it
    // changes the game.
    return tab != nullptr && tab->Record().ComputerGameRunning() && command->ChangesGameInPlay();
}

// In a game against the computer, running, paused or over, its stones stay its colour.
bool SwapsComputersColor(Command* command) {
    GamesTab* tab = command->Tab();
    if (tab == nullptr || !command->SwapsColors()) return false;
    const GameContest& record = tab->Record();
    // Both colours are asked, because the computer may hold either one.
    return record.ComputerHoldsColorInGameShown(1) || record.ComputerHoldsColorInGameShown(2);
}

}  // namespace

bool UserInterface::IsEnabled(Command* command) {
    uint32_t flags = command->Flags();
    // Outranks the other flags: even a command that works without a game is refused when its
    // context point is lacking.
    if ((flags & kLacksContextPoint) != 0) return false;
    if ((flags & kWorksWithoutGame) == 0 && !HasCurrentGame(command)) return false;
    try {
        // Tested before kAsksEnabled, so these two rules also hold for commands without a test of
        // their own, and a command's IsEnabled can't overrule them.
        if (WaitsForGameInPlay(command) || SwapsComputersColor(command)) return false;
        if ((flags & kAsksEnabled) == 0) return true;
        return command->IsEnabled();
    } catch (...) {
        ReportCommandFailure("UserInterface::IsEnabled", command, __LINE__);
        // A test that throws counts as disabled, and Perform then refuses the command as well.
        return false;
    }
}

bool UserInterface::IsChecked(Command* command) {
    uint32_t flags = command->Flags();
    // The rules for games against the computer are not asked here, so a command they disable can
    // still show its check mark.
    if ((flags & kAsksChecked) == 0 || (flags & kLacksContextPoint) != 0) return false;
    if ((flags & kWorksWithoutGame) == 0 && !HasCurrentGame(command)) return false;
    try {
        return command->IsChecked();
    } catch (...) {
        ReportCommandFailure("UserInterface::IsChecked", command, __LINE__);
        return false;
    }
}

bool UserInterface::Perform(Command* command) {
    // The caller gets false both for a refused command and for one whose own Perform answers
    // false.
    if (!IsEnabled(command)) return false;
    GamesTab* tab = command->Tab();
    try {
        if (tab != nullptr) {
            // Replay stops before the command runs, unless the command keeps it, as
            // ToggleTreeViewCmd does.
            if (tab->AutoReplayOn() && !command->KeepsAutoReplay()) {
                tab->SetAutoReplayOn(false);
                tab->SetSolutionReplay(false);
                if (gSystemHooks != nullptr) gSystemHooks->SetBusy(false);
                // Goes through the tab's own interface, which need not be this one and may be
                // null.
                if (tab->Interface() != nullptr) tab->Interface()->ShowNode(tab, false);
            }
            // The flag is passed by address so that the command can set it before Perform starts.
            if (tab->IsSolving()) command->PrepareTab(&tab->BrowsingInSolveMode());
        }
        // Only what this command leaves to show is shown after it: a node remembered
        // outside a command may be gone by now.
        FileStore* store = tab != nullptr ? tab->Files().store
                                          : (m_globalData != nullptr ? &m_globalData->Tabs().Store() : nullptr);
        if (store != nullptr) store->ClearNodeToShow();
        // The result is only kept for the return; the steps below run even when it is false.
        bool done = command->Perform();
        if (tab != nullptr) {
            // The tab pointer was taken before Perform, so a command must leave its own tab alive
            // until here.
            if ((command->Flags() & kUpdatesGamesList) != 0) tab->UpdateGamesList();
            tab->KeepCurrentGameVisible();
            // Leaving a game in play, or pausing it, wrote what its clock had spent.
            tab->MarkClockTimeKept();
        }
        AfterCommand();
        // Comes last, so the views are updated after the games list and the tab have settled.
        command->UpdateViews();
        return done;
    } catch (...) {
        ReportCommandFailure("UserInterface::Perform", command, __LINE__);
        // An exception skips whatever steps were left, but a replay already stopped stays stopped.
        return false;
    }
}

bool UserInterface::PerformCommandId(int id, GamesTab* tab, bool alternate) {
    std::unique_ptr<Command> command = CreateCommand(id, tab, alternate);
    if (command == nullptr) {
        PostAlert(607, kAlertError, true);
        return false;
    }
    // The command is owned here and freed on return, so nothing may keep a pointer to it after
    // Perform.
    return Perform(command.get());
}

bool UserInterface::IsCommandIdEnabled(int id, GamesTab* tab, bool alternate, bool* checked) {
    // Set first, so the early return for an unknown id also leaves a defined value.
    if (checked != nullptr) *checked = false;
    std::unique_ptr<Command> command = CreateCommand(id, tab, alternate);
    // Because such an id stays enabled, choosing it reaches the alert in PerformCommandId.
    if (command == nullptr) return true;
    bool enabled = IsEnabled(command.get());
    // Asked whatever the enable test said: a disabled command may be checked.
    if (checked != nullptr) *checked = IsChecked(command.get());
    return enabled;
}

bool UserInterface::MenuTitleForCommand(int id, GamesTab* tab, String8& title) {
    if (id != 4073) return false;
    Node* current = tab != nullptr ? tab->Record().CurrentNode() : nullptr;
    title = GetLangText(current == nullptr || current->HasMove() ? 4073 : 3006);
    return true;
}

bool UserInterface::CommandTextForId(int id, GamesTab* tab, String8& text) {
    // Built only to be asked for its short text, in its plain form rather than the alternate one;
    // it is never performed.
    std::unique_ptr<Command> command = CreateCommand(id, tab, false);
    if (command == nullptr) return false;
    CommandText(command.get(), true, text);
    return true;
}

void UserInterface::CommandName(Command* command, String8& name) { command->GetName(name); }

void UserInterface::CommandText(Command* command, bool shortForm, String8& text) { command->GetText(shortForm, text); }

bool PerformThrough(UserInterface* ui, Command& command) {
    // On its own the command gets no enable test, no stop of the replay and no UpdateViews, and an
    // exception travels on to the caller.
    return ui != nullptr ? ui->Perform(&command) : command.Perform();
}
