/*
 * Clears marks, territory or labels from the current node, and tells the interface when a record
 * is entered. The two deleting commands work alike: they find the current node, remove properties
 * inside a GameInfoChangeScope, and mark the tab as changed once that scope has closed. Their
 * IsEnabled looks for the properties that Perform would remove. The builders at the end connect
 * these classes, and the colour and mouse-mode commands, to the command factory.
 */
#include "core/command/mark_commands.h"

#include "core/base/string8.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_mode_commands.h"
#include "core/command/set_to_play_command.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

DeleteAllMarksCmd::DeleteAllMarksCmd(GamesTab* tab, uint32_t flags, bool territory)
    : Command(tab, flags), territory(territory) {}

bool DeleteAllMarksCmd::Perform() {
    Node* node = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (node == nullptr) return false;
    {
        GameInfoChangeScope scope(node);
        // TB and TW must be tested while they still exist, so the score and labels go first and
        // the group last. In a node with neither, V and LB are not removed by these two lines.
        if (territory) {
            // The score and the counting labels belong to the territory being removed.
            if (node->HasProperty(kIdTB) || node->HasProperty(kIdTW)) {
                node->RemovePropertyId(kIdV);
                node->RemovePropertyId(kIdLB);
            }
            node->RemovePropertyId(kIdTerritoryGroup);
        } else {
            node->RemovePropertyId(kIdMarkupGroup);
        }
    }
    m_tab->SetDirty(true);
    return true;
}

bool DeleteAllMarksCmd::IsEnabled() {
    Node* node = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    return node != nullptr && node->GetProperty(territory ? kIdTerritoryGroup : kIdMarkupGroup) != nullptr;
}

void DeleteAllMarksCmd::GetName(String8& name) const { name.AssignText("DeleteAllMarksCmd"); }

DeleteLabelsCmd::DeleteLabelsCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}

bool DeleteLabelsCmd::Perform() {
    Node* node = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (node == nullptr) return false;
    {
        GameInfoChangeScope scope(node);
        // LB is one property holding all labels of the node, so a single removal clears them.
        // Having none is no failure: the command still returns true.
        node->RemovePropertyId(kIdLB);
    }
    m_tab->SetDirty(true);
    return true;
}

bool DeleteLabelsCmd::IsEnabled() {
    Node* node = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    return node != nullptr && node->HasProperty(kIdLB);
}

void DeleteLabelsCmd::GetName(String8& name) const { name.AssignText("DeleteLabelsCmd"); }

EnterGameRecordCmd::EnterGameRecordCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}

bool EnterGameRecordCmd::Perform() {
    // The record itself is not changed here. Without an interface nobody is told, and the command
    // still succeeds.
    if (m_interface != nullptr) m_interface->MouseModeChanged(m_tab, 1, String8(), 0);
    return true;
}

bool EnterGameRecordCmd::IsEnabled() { return m_tab != nullptr && m_tab->Record().CurrentNode() != nullptr; }

void EnterGameRecordCmd::GetName(String8& name) const { name.AssignText("EnterGameRecordCmd"); }

namespace {

Command* BuildSetToPlay(const CommandBuild& b) { return new SetToPlayCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildOpponentToPlay(const CommandBuild& b) { return new OpponentToPlayCmd(b.Tab(), b.Flags()); }
Command* BuildSetMouseMode(const CommandBuild& b) { return new SetMouseModeCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildDeleteAllMarks(const CommandBuild& b) {
    // The argument picks the group: true for territory, false for markup.
    return new DeleteAllMarksCmd(b.Tab(), b.Flags(), b.Bool(0));
}
Command* BuildDeleteLabels(const CommandBuild& b) { return new DeleteLabelsCmd(b.Tab(), b.Flags()); }
Command* BuildEnterGameRecord(const CommandBuild& b) { return new EnterGameRecordCmd(b.Tab(), b.Flags()); }

}  // namespace

// Classes and builders are paired by hand, so a new marking command needs its own line here.
void RegisterMarkCommands() {
    SetCommandBuilder(CommandClass::SetToPlayCmd, BuildSetToPlay);
    SetCommandBuilder(CommandClass::OpponentToPlayCmd, BuildOpponentToPlay);
    SetCommandBuilder(CommandClass::SetMouseModeCmd, BuildSetMouseMode);
    SetCommandBuilder(CommandClass::DeleteAllMarksCmd, BuildDeleteAllMarks);
    SetCommandBuilder(CommandClass::DeleteLabelsCmd, BuildDeleteLabels);
    SetCommandBuilder(CommandClass::EnterGameRecordCmd, BuildEnterGameRecord);
}
