#pragma once
// The players' names: the toolbar's name of each colour, checked for the side to move,
// and the default player names of new games.

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/command.h"

// The name of the colour's player in the tab's game; a text, not an action.
class PlayerNameCmd : public Command {
public:
    PlayerNameCmd(GamesTab* tab, uint32_t flags, int color) : Command(tab, flags), m_color(color) {}
    bool Perform() override { return false; }
    // The colour is the side to move.
    bool IsChecked() override;
    void GetName(String8& name) const override;
    // Empty unless the tab shows player names; the toolbar asks it on every refresh.
    void GetText(bool shortForm, String8& text) const override;

private:
    int m_color;  // 1 black, 2 white
};

// Stores the default player name of a colour (any other colour: the user's own name).
class SetPlayerNameCmd : public Command {
public:
    SetPlayerNameCmd(GamesTab* tab, uint32_t flags, int color, const String8& name)
        : Command(tab, flags), m_color(color), m_name(name) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    // The stored name before any "/" and "|"; the program's own name gets its thinking
    // time in seconds.
    void GetText(bool shortForm, String8& text) const override;

    // The option that holds the colour's name.
    static int OptionOfColor(int color);

private:
    int m_color;
    String8 m_name;
};

// Installs the builder of PlayerNameCmd.
void RegisterPlayerNameCommands();
