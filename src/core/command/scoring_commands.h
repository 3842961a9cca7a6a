#pragma once
// The commands that end the scoring of a game: Done writes the result from the territory
// marks and ends the game being played; Undo takes the territory marks back.

#include "core/command/command.h"

// Writes RE from the territory of the current node (replacing one already there at the
// end of the main line), takes the game out of play with its players, and gives the side
// to move its playing mouse mode back.
class ScoringDoneCmd : public Command {
public:
    ScoringDoneCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) const override;
};

// Removes the territory marks of the current node; only while the analysis shows them.
class ScoringUndoCmd : public Command {
public:
    ScoringUndoCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

// Installs the builders of the classes above.
void RegisterScoringCommands();
