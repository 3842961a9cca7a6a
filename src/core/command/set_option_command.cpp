/*
 * Stores an int option first and performs the OptionsCmd second, so that its save includes the new
 * value.
 */
#include "core/command/set_option_command.h"

#include "core/base/string8.h"
#include "core/command/settings_commands.h"
#include "core/settings/options.h"

bool SetOptionCmd::Perform() {
    SetIntOption(m_option, m_value);
    PerformOptionsCmd(m_tab, m_interface);
    return true;
}

void SetOptionCmd::GetName(String8& name) const {
    name.AssignText("SetOptionCmd_");
    name.AppendInt(m_option);
}
