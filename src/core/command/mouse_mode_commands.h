#pragma once
// What a click on the board edits: the mouse modes of the markup, setup, label and area
// tools. Choosing the mode the tab is already in goes back to playing moves.

#include "core/command/command.h"

class String8;

class SetMouseModeCmd : public Command {
public:
    SetMouseModeCmd(GamesTab* tab, uint32_t flags, int mode);
    bool Perform() override;
    // Setting up stones of a colour the computer plays in the game shown never is.
    bool IsEnabled() override;
    // The tab's mouse mode is the command's.
    bool IsChecked() override;
    // The setup modes: a click would put a stone on the board that no move played.
    bool ChangesGameInPlay() const override;
    void GetName(String8& name) const override;

    int mode;
};
