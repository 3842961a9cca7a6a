/*
 * Stores 0 or 1 in one int option, then runs an OptionsCmd through the interface so that the new
 * value is applied.
 */
#include "core/command/toggle_option_cmd.h"

#include "core/base/string8.h"
#include "core/command/games_tab.h"
#include "core/command/settings_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/options.h"

bool ToggleOptionCmd::Perform() {
    // Any non-zero value counts as on, so flipping 5 stores 0 and flipping 0 stores 1.
    const int value = m_fixed ? (m_value ? 1 : 0) : (GetIntOption(m_option) == 0 ? 1 : 0);
    SetIntOption(m_option, value);
    OptionsCmd options(m_tab, kWorksWithoutGame);
    PerformThrough(m_interface, options);
    return true;
}

bool ToggleOptionCmd::IsChecked() {
    const bool on = GetIntOption(m_option) != 0;
    return m_fixed ? on == m_value : on;
}

void ToggleOptionCmd::GetName(String8& name) const {
    name.AssignText("ToggleOptionCmd_");
    name.AppendInt(m_option);
}
