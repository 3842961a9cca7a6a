#pragma once
// Guess mode: the user replays a game by guessing each next move. The commands switch the
// mode's markup, record a guess that is not the next move, narrow the region where the
// next move lies, and clear the statistics (options 348 to 354) and every guess mark.
// The marks are internal properties of the node where the guess was made.

#include "core/board/point.h"
#include "core/command/command.h"

class Node;

// The internal properties of guess mode.
constexpr int kIdFailedGuesses = 65;   // tries at a node without a son, or at the next move
constexpr int kIdWrongGuesses = 249;
constexpr int kIdNearGuesses = 250;
constexpr int kIdSoonGuesses = 251;
constexpr int kIdMoveGuessed = 252;    // the next move was guessed or shown
constexpr int kIdHintRegion = 253;     // where the next move may lie

// Adds the point to the node's set of the guess class and counts it; a point already in
// that set counts nothing. Answers whether the point was new.
bool RecordGuess(Node* node, int guessClass, Point point);
// Adds to option 352 "GuessMinus", which never exceeds 10.
void AddGuessMinus(int amount);
// Removes every guess mark of the node; answers whether there was one.
bool RemoveGuessMarks(Node* node);

class GuessNextMoveCmd : public Command {
public:
    GuessNextMoveCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // Guess mode's markup on, or off when the tab is guessing; the mode stays.
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

class GuessMoveCmd : public Command {
public:
    GuessMoveCmd(GamesTab* tab, uint32_t flags, int point) : Command(tab, flags), m_point(point) {}
    // Only in guess mode and on an empty point of the board.
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    int m_point;
};

class GuessMoveHintCmd : public Command {
public:
    GuessMoveHintCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // Halves the region of the next move, which always stays inside.
    bool Perform() override;
    // The current node has a son that plays on the board.
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class ResetGuessCmd : public Command {
public:
    ResetGuessCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // Zeroes the statistics; with a current node, every node of every listed game loses
    // its guess marks.
    bool Perform() override;
    void GetName(String8& name) const override;
};

void RegisterGuessCommands();
