#pragma once
// The prisoner count shown on a stone of the player bar: a command that is only ever asked
// for its text.

#include "core/command/command.h"

class PrisonersCmd : public Command {
public:
    PrisonersCmd(GamesTab* tab, uint32_t flags, int color) : Command(tab, flags), m_color(color) {}
    // A text, not an action.
    bool Perform() override { return false; }
    void GetName(String8& name) const override;
    // The stones the colour has captured on the tab's board, empty at 0; with
    // "ShowPrisonerDiff" on, "+" and the lead over the other colour, empty without one.
    void GetText(bool shortForm, String8& text) const override;

private:
    int m_color;  // 1 black, 2 white
};

// Installs the builder of the class above.
void RegisterPrisonersCommand();
