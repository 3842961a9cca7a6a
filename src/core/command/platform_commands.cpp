/*
 * Carries out the window and file commands of a tab. Some do their work on the tab's games or the
 * options, such as reverting a file, naming a node or changing the scale; others pass the request
 * to m_interface and read the state back from it for their check marks. Either pointer may be
 * null, and each command that uses one tests it first. The placeholders have only their names and
 * one enabling test here, and the registration at the end ties command ids to constructors.
 */
#include "core/command/platform_commands.h"

#include <algorithm>

#include "core/base/string8.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/command/board_commands.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/settings_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

bool FileRevertCmd::Perform() {
    if (m_tab == nullptr) return false;
    GameRecord& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    FileGroup& files = m_tab->Files();
    // The reference is text: it outlives the nodes the reload frees.
    String8 reference;
    // Both the reference and the file index are taken from current while it is still valid; after
    // a successful reload that pointer must not be used.
    files.PositionReference(current, reference);
    const int index = files.store->FileIndexOfGame(current);
    // A game that belongs to no file of the store leaves here, before the selection has been
    // touched.
    if (index < 0) return false;
    // Nothing may stay selected during the reload, or the record would go on pointing at a freed
    // node.
    record.SelectNode(nullptr, true, -1);
    if (!files.RevertFile(index, nullptr)) {
        // The games were kept: so is the place in them.
        record.SelectNode(current, true, -1);
        return false;
    }
    // No node is selected at this point, so the position is looked up from the text among the
    // games just read. The result of the move is not checked: the revert counts as done even if
    // the old place is gone.
    GoToNodeCmd show(m_tab, kWorksWithoutGame, files.FindPositionReference(reference));
    PerformThrough(m_interface, show);
    m_tab->SetDirty(false);
    return true;
}

void FileRevertCmd::GetName(String8& name) const { name.AssignText("FileRevertCmd"); }

// ----- Toolbar, full screen and focus -----

bool ShowToolbarCmd::Perform() {
    if (m_interface == nullptr) return false;
    // The present state is asked of the window each time, so there is no copy here that could
    // drift from what is shown.
    m_interface->SetToolbarShown(m_tab, !m_interface->IsToolbarShown(m_tab));
    return true;
}

bool ShowToolbarCmd::IsChecked() { return m_interface != nullptr && m_interface->IsToolbarShown(m_tab); }

void ShowToolbarCmd::GetName(String8& name) const { name.AssignText("ShowToolbarCmd"); }

bool ShowFullScreenCmd::Perform() {
    if (m_interface == nullptr) return false;
    m_interface->SetFullScreen(m_tab, !m_interface->IsFullScreen(m_tab));
    return true;
}

bool ShowFullScreenCmd::IsChecked() { return m_interface != nullptr && m_interface->IsFullScreen(m_tab); }

void ShowFullScreenCmd::GetName(String8& name) const { name.AssignText("ShowFullScreenCmd"); }

bool FocusOnPaneCmd::Perform() {
    // Without an interface this does nothing yet answers true, unlike the toolbar and full screen
    // commands, which answer false.
    if (m_interface != nullptr) m_interface->FocusPane(m_tab, m_pane);
    return true;
}

bool FocusOnPaneCmd::IsChecked() { return m_interface != nullptr && m_interface->IsPaneFocused(m_tab, m_pane); }

void FocusOnPaneCmd::GetName(String8& name) const { name.AssignText("FocusOnPaneCmd"); }

// ----- Scale and pane status -----

namespace {

constexpr int kSmallestScale = 40;
constexpr int kLargestScale = 300;
constexpr int kScaleStep = 4;
// The panes whose visibility the window may change on its own: tree, tools, comment.
constexpr uint64_t kWindowOwnedPanes = 0x9080;

}  // namespace

bool UIScaleCmd::Perform() {
    // The clamp follows the step: 298 made larger gives 302 and is stored as 300, and 40 made
    // smaller stays 40. A stored value outside the range is pulled back in by the first step, so
    // 20 made larger becomes 40.
    const int scale = GetIntOption(kOptUIScale) + (m_larger ? kScaleStep : -kScaleStep);
    SetIntOption(kOptUIScale, std::clamp(scale, kSmallestScale, kLargestScale));
    SaveOptions();
    // Comes after the option is set, so that the layout is rebuilt with the new scale. Without an
    // interface the scale is still changed and saved.
    if (m_interface != nullptr) m_interface->RefreshLayout(m_tab);
    return true;
}

void UIScaleCmd::GetName(String8& name) const { name.AssignText("UIScaleCmd"); }

bool UpdatePaneStatusCmd::Perform() {
    if (m_tab == nullptr) return false;
    // The mask covers bits 7, 12 and 15. A request of 0x81 is cut to 0x80 and touches bit 7 alone;
    // a request with none of the three bits, such as 0x1, changes no flag, while 0 means all
    // three.
    const uint64_t panes = m_panes == 0 ? kWindowOwnedPanes : m_panes & kWindowOwnedPanes;
    uint64_t flags = m_tab->PaneFlags();
    for (int pane = 0; pane < kPaneCount; ++pane) {
        const uint64_t bit = uint64_t(1) << pane;
        if ((panes & bit) == 0) continue;
        // With no interface a pane counts as hidden, so its flag is cleared.
        const bool visible = m_interface != nullptr && m_interface->IsPaneVisible(m_tab, pane);
        flags = visible ? flags | bit : flags & ~bit;
    }
    // The flags started from the tab's own value, so the bits outside the mask go back unchanged.
    m_tab->ReplacePaneFlags(flags, false);
    return true;
}

void UpdatePaneStatusCmd::GetName(String8& name) const { name.AssignText("UpdatePaneStatusCmd"); }

// ----- Windows -----

bool NewMainWindowCmd::Perform() { return m_interface != nullptr && m_interface->OpenTabOfType(m_tabType, nullptr); }

void NewMainWindowCmd::GetName(String8& name) const { name.AssignText("NewMainWindowCmd"); }

bool NewBoardWindowCmd::Perform() {
    if (m_interface == nullptr) return false;
    // A missing tab or an empty record gives a null node, which is passed on; only a missing
    // interface stops the command here.
    Node* node = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    return m_interface->OpenBoardWindow(m_tab, node);
}

void NewBoardWindowCmd::GetName(String8& name) const { name.AssignText("NewBoardWindowCmd"); }

// ----- Node name -----

bool NodeNameDlgCmd::Perform() {
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    // The command works as a switch: a node that has a name loses it, one without gets a numbered
    // one.
    if (current->HasProperty(kIdN)) {
        current->SetText(kIdN, String8());
    } else {
        Node* root = current->Root();
        int named = 0;
        // The walk starts at the root and covers every variation, not just the line being shown.
        // The current node has no name on this path, so it is not in the count: with two named
        // nodes elsewhere it becomes "Node Name 3".
        for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
            if (node->HasProperty(kIdN)) ++named;
        }
        String8 text("Node Name ^");
        // The caret in the text is only the place for the number.
        text.ReplaceCharWithInt('^', named + 1);
        current->SetText(kIdN, text);
    }
    // The name belongs to the game: closing must offer to save it.
    m_tab->SetDirty(true);
    return true;
}

void NodeNameDlgCmd::GetName(String8& name) const { name.AssignText("NodeNameDlgCmd"); }

// ----- Dialogs of the application -----

namespace {

bool HasCurrentGame(GamesTab* tab) { return tab != nullptr && tab->Record().CurrentNode() != nullptr; }

}  // namespace

// The window shows game information for this id before the core is asked; telling the
// user here that the feature is missing would be false.
bool GameInfoDlgCmd::Perform() { return HasCurrentGame(m_tab); }

// The same test as Perform, so the item is enabled exactly when performing it would answer true.
bool GameInfoDlgCmd::IsEnabled() { return HasCurrentGame(m_tab); }

void GameInfoDlgCmd::GetName(String8& name) const { name.AssignText("GameInfoDlgCmd"); }

// The constructor keeps the pointer and not the characters, so the name must outlive the command;
// the derived classes pass string literals.
void PlatformPlaceholderCmd::GetName(String8& name) const { name.AssignText(m_name); }

// Perform answers true whether or not there is a game, so this test alone ties the command to one.
bool ExportStatisticsDlgCmd::IsEnabled() { return HasCurrentGame(m_tab); }

// Each builder reads its row's arguments by position, in the order of the constructor's
// parameters, so the two must change together. FileRevertCmd, UIScaleCmd, UpdatePaneStatusCmd and
// MoreOptionsDlgCmd get no builder here.
void RegisterPlatformCommands() {
    SetCommandBuilder(CommandClass::ShowToolbarCmd, [](const CommandBuild& b) -> Command* {
        return new ShowToolbarCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::ShowToolsCmd, [](const CommandBuild& b) -> Command* {
        return new ShowToolsCmd(b.Tab(), b.Flags(), b.Int(0), b.Int(1));
    });
    // The argument is stored but has no effect on the command.
    SetCommandBuilder(CommandClass::GameInfoDlgCmd, [](const CommandBuild& b) -> Command* {
        return new GameInfoDlgCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::NodeNameDlgCmd, [](const CommandBuild& b) -> Command* {
        return new NodeNameDlgCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::ExportStatisticsDlgCmd, [](const CommandBuild& b) -> Command* {
        return new ExportStatisticsDlgCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::ShowFullScreenCmd, [](const CommandBuild& b) -> Command* {
        return new ShowFullScreenCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::FocusOnPaneCmd, [](const CommandBuild& b) -> Command* {
        return new FocusOnPaneCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::OpenFolderDlgCmd, [](const CommandBuild& b) -> Command* {
        return new OpenFolderDlgCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::NewMainWindowCmd, [](const CommandBuild& b) -> Command* {
        return new NewMainWindowCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::NewBoardWindowCmd, [](const CommandBuild& b) -> Command* {
        return new NewBoardWindowCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::ExportBookDlgCmd, [](const CommandBuild& b) -> Command* {
        return new ExportBookDlgCmd(b.Tab(), b.Flags());
    });
    // Either direction builds a command that does nothing and answers false.
    SetCommandBuilder(CommandClass::ScrollByPageCmd, [](const CommandBuild& b) -> Command* {
        return new ScrollByPageCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::AboutDlgCmd, [](const CommandBuild& b) -> Command* {
        return new AboutDlgCmd(b.Tab(), b.Flags());
    });
}
