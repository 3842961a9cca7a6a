/*
 * Flips or steps the display settings of a games tab and registers builders that create these
 * commands by class. Compression and icon size change the tab first, then refresh its tree pane,
 * then store the tab's value as an option. The tree toggle writes only an option, picked by the
 * tab's situation, while the player names change only the tab and lay out its panes again. Without
 * a tab the commands do nothing and answer false.
 */
#include "core/command/tree_view_commands.h"

#include <algorithm>

#include "core/base/hooks.h"
#include "core/base/string8.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

namespace {

constexpr int kSmallestTreeIcon = 2;
constexpr int kLargestTreeIcon = 48;

void RefreshTreePane(GamesTab* tab) {
    // A tab may have no interface; the command then still changes the tab and the option, and only
    // the redraw is left out.
    if (tab->Interface() != nullptr) tab->Interface()->RefreshPane(tab, kPaneTree, 0);
}

}  // namespace

// ----- TreeCompressCmd -----

bool TreeCompressCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->SetTreeCompress(!m_tab->TreeCompress());
    RefreshTreePane(m_tab);
    SetIntOption(kOptTreeCompress, m_tab->TreeCompress() ? 1 : 0);
    return true;
}

bool TreeCompressCmd::IsChecked() { return m_tab != nullptr && m_tab->TreeCompress(); }

void TreeCompressCmd::GetName(String8& name) const { name.AssignText("TreeCompressCmd"); }

// ----- TreeIconSizeCmd -----

bool TreeIconSizeCmd::Perform() {
    if (m_tab == nullptr) return false;
    // The sum may leave the range and is clamped below: 48 + 2 = 50 goes back to 48, and 3 - 2 = 1
    // becomes 2.
    const int size = m_tab->TreeIconSize() + (m_smaller ? -2 : 2);
    m_tab->SetTreeIconSize(std::clamp(size, kSmallestTreeIcon, kLargestTreeIcon));
    RefreshTreePane(m_tab);
    // Read back from the tab, because size still holds the sum before clamping.
    SetIntOption(kOptTreeIconSize, m_tab->TreeIconSize());
    return true;
}

void TreeIconSizeCmd::GetName(String8& name) const { name.AssignText("TreeIconSizeCmd"); }

// ----- ToggleTreeViewCmd -----

int ToggleTreeViewCmd::TreeOption() const {
    // -1 marks "no option"; Perform and IsChecked test for it before they touch the options.
    if (m_tab == nullptr) return -1;
    const int type = m_tab->TabType();
    // Problem and tutorial tabs ignore the orientation; solving and replaying have separate
    // options, so hiding the tree in one leaves the other as it was.
    if (type == kTabProblems || type == kTabTutorial) {
        return m_tab->IsSolving() ? kOptShowTreeInProblemSolve : kOptShowTreeInProblemReplay;
    }
    // Without system hooks the orientation counts as landscape.
    const bool portrait = gSystemHooks != nullptr && gSystemHooks->IsPortrait();
    return portrait ? kOptShowTreeInPortrait : kOptShowTreeInLandscape;
}

bool ToggleTreeViewCmd::Perform() {
    const int option = TreeOption();
    if (option < 0) return false;
    // Any value other than 0 counts as shown, here and in IsChecked, so a stored 2 switches to 0.
    SetIntOption(option, GetIntOption(option) == 0 ? 1 : 0);
    return true;
}

bool ToggleTreeViewCmd::IsChecked() {
    const int option = TreeOption();
    return option >= 0 && GetIntOption(option) != 0;
}

void ToggleTreeViewCmd::GetName(String8& name) const { name.AssignText("ToggleTreeViewCmd"); }

// ----- ShowPlayerNamesCmd -----

bool ShowPlayerNamesCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->SetShowPlayers(!m_tab->ShowPlayers());
    m_tab->LayoutPanes(kAllPanes);
    return true;
}

bool ShowPlayerNamesCmd::IsChecked() { return m_tab != nullptr && m_tab->ShowPlayers(); }

void ShowPlayerNamesCmd::GetName(String8& name) const { name.AssignText("ShowPlayerNamesCmd"); }

void RegisterTreeViewCommands() {
    SetCommandBuilder(CommandClass::TreeCompressCmd, [](const CommandBuild& b) -> Command* {
        return new TreeCompressCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::TreeIconSizeCmd, [](const CommandBuild& b) -> Command* {
        return new TreeIconSizeCmd(b.Tab(), b.Flags(), b.Bool(0));
    });
    SetCommandBuilder(CommandClass::ToggleTreeViewCmd, [](const CommandBuild& b) -> Command* {
        return new ToggleTreeViewCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::ShowPlayerNamesCmd, [](const CommandBuild& b) -> Command* {
        return new ShowPlayerNamesCmd(b.Tab(), b.Flags());
    });
}
