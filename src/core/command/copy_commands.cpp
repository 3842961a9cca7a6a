/*
 * Builds a text from the tab's current node or shown board and hands it to the user interface as
 * the clipboard's new content. The three commands share two helpers, one that tolerates a missing
 * tab and one that tolerates a missing interface. Perform answers true even when nothing was
 * copied.
 */
#include "core/command/copy_commands.h"

#include "core/base/string8.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/ascii_diagram.h"
#include "core/record/game_record.h"
#include "core/record/go_texts.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

namespace {

Node* CurrentNodeOf(GamesTab* tab) { return tab != nullptr ? tab->Record().CurrentNode() : nullptr; }

void PutOnClipboard(UserInterface* ui, const String8& text) {
    if (ui != nullptr) ui->SetClipboardText(text);
}

Command* BuildCopyASCII(const CommandBuild& b) { return new EditCopyASCIICmd(b.Tab(), b.Flags()); }
// The row's first value chooses between coordinates and SGF move properties, so one class serves
// both forms.
Command* BuildCopySGF(const CommandBuild& b) { return new EditCopySGFCmd(b.Tab(), b.Flags(), b.Bool(0)); }
Command* BuildCopyPosition(const CommandBuild& b) { return new EditCopyPositionCmd(b.Tab(), b.Flags()); }

}  // namespace

// A null tab also gives a null node, so this test has to come before the tab is used for its view,
// board and record.
bool EditCopyASCIICmd::Perform() {
    if (CurrentNodeOf(m_tab) == nullptr) return true;
    String8 text;
    WriteAsciiDiagram(m_tab->Record().View(), m_tab->Board().toPlay, GetIntOption(kOptCopyAsWiki) != 0,
                      GetIntOption(kOptShowCoordSystem) != 0, text);
    PutOnClipboard(m_interface, text);
    return true;
}

void EditCopyASCIICmd::GetName(String8& name) const { name.AssignText("EditCopyASCIICmd"); }

bool EditCopySGFCmd::Perform() {
    String8 text;
    // The clipboard is touched only when a text was made; otherwise it keeps what it held.
    if (AppendGoMoveText(CurrentNodeOf(m_tab), m_coordinates, text)) PutOnClipboard(m_interface, text);
    return true;
}

void EditCopySGFCmd::GetName(String8& name) const { name.AssignText("EditCopySGFCmd"); }

bool EditCopyPositionCmd::Perform() {
    String8 text;
    if (AppendGoPositionText(CurrentNodeOf(m_tab), text)) PutOnClipboard(m_interface, text);
    return true;
}

void EditCopyPositionCmd::GetName(String8& name) const { name.AssignText("EditCopyPositionCmd"); }

void RegisterCopyCommands() {
    SetCommandBuilder(CommandClass::EditCopyASCIICmd, BuildCopyASCII);
    SetCommandBuilder(CommandClass::EditCopySGFCmd, BuildCopySGF);
    SetCommandBuilder(CommandClass::EditCopyPositionCmd, BuildCopyPosition);
}
