/*
 * Registers a small window-opening command with the command factory when its class is still
 * without a builder, after the regular builders have had their chance to claim it.
 */
#include "app/stand_in_commands.h"

#include "core/base/string8.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"

namespace {

class StandInNewMainWindow : public Command {
public:
    StandInNewMainWindow(GamesTab* tab, uint32_t flags, int tabType) : Command(tab, flags), m_tabType(tabType) {}
    // Without an interface the command reports failure; otherwise its result is whatever
    // OpenTabOfType returns.
    bool Perform() override { return m_interface != nullptr && m_interface->OpenTabOfType(m_tabType, nullptr); }
    void GetName(String8& name) const override { name.AssignText("NewMainWindowCmd"); }

private:
    int m_tabType;
};

// A builder already present is left alone, so a second call changes nothing.
void InstallWhereMissing(CommandClass cls, CommandBuilder builder) {
    if (GetCommandBuilder(cls) == nullptr) SetCommandBuilder(cls, builder);
}

}  // namespace

void InstallStandInCommandBuilders() {
    // The families first, so that a real builder is never replaced.
    InstallCommandBuilders();
    InstallWhereMissing(CommandClass::NewMainWindowCmd, [](const CommandBuild& build) -> Command* {
        return new StandInNewMainWindow(build.Tab(), build.Flags(), build.Int(0));
    });
}
