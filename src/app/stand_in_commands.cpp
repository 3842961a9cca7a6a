#include "app/stand_in_commands.h"

#include "core/base/string8.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"

namespace {

class StandInNewMainWindow : public Command {
public:
    StandInNewMainWindow(GamesTab* tab, uint32_t flags, int tabType) : Command(tab, flags), m_tabType(tabType) {}
    bool Perform() override { return m_interface != nullptr && m_interface->OpenTabOfType(m_tabType, nullptr); }
    void GetName(String8& name) const override { name.AssignText("NewMainWindowCmd"); }

private:
    int m_tabType;
};

void InstallWhereMissing(CommandClass cls, CommandBuilder builder) {
    if (GetCommandBuilder(cls) == nullptr) SetCommandBuilder(cls, builder);
}

}  // namespace

StandInGoToNode::StandInGoToNode(GamesTab* tab, Node* node, uint32_t flags) : Command(tab, flags), m_node(node) {}

bool StandInGoToNode::Perform() {
    if (m_tab == nullptr || m_node == nullptr) return false;
    m_tab->Record().SelectNode(m_node, true, -1);
    return true;
}

void StandInGoToNode::GetName(String8& name) const { name.AssignText("GoToNodeCmd"); }

void InstallStandInCommandBuilders() {
    // The families first, so that a real builder is never replaced.
    InstallCommandBuilders();
    InstallWhereMissing(CommandClass::NewMainWindowCmd, [](const CommandBuild& build) -> Command* {
        return new StandInNewMainWindow(build.Tab(), build.Flags(), build.Int(0));
    });
}
