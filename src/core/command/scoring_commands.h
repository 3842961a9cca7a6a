#pragma once
// The commands that end the scoring of a game: Done writes the result from the territory
// marks and ends the game being played; Undo takes the territory marks back.

#include "core/command/command.h"

class GamesTab;

// Counts the game at the tab's current node as the end of a game played to its passes
// counts it: dead stones and territory estimated on the node, the score as V, the tab in
// scoring with clicks marking dead stones. False, and nothing done, unless the game on the
// board ended by passes.
bool CountFinishedGame(GamesTab& tab);

// Writes RE from the territory of the current node (replacing one already there at the
// end of the main line), takes the game out of play with its players, and gives the side
// to move its playing mouse mode back. A finished game not yet counted is counted first;
// a game that ended by resignation keeps its result.
class ScoringDoneCmd : public Command {
public:
    ScoringDoneCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    // A game still in play would get a result while its clock runs on.
    bool ChangesGameInPlay() const override { return true; }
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
