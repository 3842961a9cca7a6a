#pragma once
// Marks, labels and set-up: the commands that clear the marks or labels of the current
// node and the hook the board calls when the record is entered. The colour to play and
// the mouse modes live in set_to_play_command.h and mouse_mode_commands.h; the click
// itself is MarkPointCmd (board_commands.h).

#include "core/command/command.h"

class String8;

// Removes the markup group, or with territory the territory group (and the score and
// labels that came with the territory).
class DeleteAllMarksCmd : public Command {
public:
    DeleteAllMarksCmd(GamesTab* tab, uint32_t flags, bool territory);
    bool Perform() override;
    // The current node holds a member of the group.
    bool IsEnabled() override;
    void GetName(String8& name) const override;

    bool territory;
};

class DeleteLabelsCmd : public Command {
public:
    DeleteLabelsCmd(GamesTab* tab, uint32_t flags);
    bool Perform() override;
    // The current node has labels.
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

// Tells the interface that the game record is entered.
class EnterGameRecordCmd : public Command {
public:
    EnterGameRecordCmd(GamesTab* tab, uint32_t flags);
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

// Installs the builders of the marking, set-up and mouse-mode commands.
void RegisterMarkCommands();
