/*
 * Gives the toolbar the name and checked state of each player from the tab's game, and keeps the
 * default names in the options. Storing a default writes the option, saves the options and only
 * then runs PerformOptionsCmd on the tab.
 */
#include "core/command/player_name_commands.h"

#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/settings_commands.h"
#include "core/command/toggle_option_cmd.h"
#include "core/settings/options.h"

// ----- PlayerNameCmd -----

bool PlayerNameCmd::IsChecked() { return m_tab != nullptr && m_tab->Record().ToPlay() == m_color; }

void PlayerNameCmd::GetName(String8& name) const { name.AssignText("PlayerNameCmd"); }

void PlayerNameCmd::GetText(bool, String8& text) const {
    text.Clear();
    if (m_tab == nullptr || !m_tab->ShowPlayers()) return;
    m_tab->Record().PropertyText(m_color, text);
}

// ----- SetPlayerNameCmd -----

int SetPlayerNameCmd::OptionOfColor(int color) {
    // A colour other than 1 or 2 selects the user's own name, so 0 is a valid argument here.
    return color == 1 ? kOptBlackPlayer : color == 2 ? kOptWhitePlayer : kOptPlayer;
}

bool SetPlayerNameCmd::Perform() {
    SetOptionFromText(OptionOfColor(m_color), m_name);
    if (gOptions != nullptr) gOptions->Save();
    PerformOptionsCmd(m_tab);
    return true;
}

void SetPlayerNameCmd::GetName(String8& name) const { name.AssignText("SetPlayerNameCmd"); }

void SetPlayerNameCmd::GetText(bool, String8& text) const {
    String8 stored;
    if (!GetOptionText(OptionOfColor(m_color), stored)) {
        text.Clear();
        return;
    }
    String8 beforeSlash;
    // The slash is cut first and the bar second: "Ann|x/y" becomes "Ann|x" and then "Ann".
    stored.GetFirstField(beforeSlash, '/');
    beforeSlash.GetFirstField(text, '|');
    if (text.ContainsNoCase("Kovaldi")) {
        text.Append(" (");
        // The divisor is a floating-point number to keep the fraction: 2500 ms gives 2.5, where
        // integer division would give 2.
        text.AppendFraction(GetIntOption(kOptEngineMSec) / 1000.0);
        text.Append("s)");
    }
}

// ----- Builder -----

namespace {

Command* BuildPlayerName(const CommandBuild& b) { return new PlayerNameCmd(b.Tab(), b.Flags(), b.Int(0)); }

}  // namespace

void RegisterPlayerNameCommands() { SetCommandBuilder(CommandClass::PlayerNameCmd, BuildPlayerName); }
