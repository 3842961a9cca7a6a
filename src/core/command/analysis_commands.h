#pragma once
// What the program shows and computes about the position: how the next moves are marked
// on the board, a territory estimate of the current position (analysis mode 3), one
// move of the program and a hint.

#include "core/board/point.h"
#include "core/command/command.h"

class ShowNextMoveCmd : public Command {
public:
    // Modes: 0 toggles the marking, 1 hides it, 2 marks the sons, 3 the brothers.
    ShowNextMoveCmd(GamesTab* tab, uint32_t flags, int mode) : Command(tab, flags), m_mode(mode) {}
    // Leaves guess and solve mode's markup where the mode asks for it, then sets the
    // markup, the markup options and (with "SaveMarkup") ST on the game's root.
    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
    void GetText(bool shortForm, String8& text) const override;

    int Mode() const { return m_mode; }

private:
    int m_mode;
};

// Analysis mode on: a timed territory estimate of the current position, written on the
// node as V (in sixteenths) and territory, or for a game that ended by passes the count
// of its end; off again: the node as it was.
class AnalyzePositionCmd : public Command {
public:
    AnalyzePositionCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    // The analysis is a mode of its own: a game in play would go on with nobody asked to
    // move and without its rules for the user's clicks.
    bool ChangesGameInPlay() const override { return true; }
    // The side to move could pass.
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

class PlayOneMoveCmd : public Command {
public:
    PlayOneMoveCmd(GamesTab* tab, uint32_t flags, bool hint) : Command(tab, flags), m_hint(hint) {}
    // Reads the thinking time ("MSecHint" or "MSecOneMove"); without the hint flag the
    // interface has the program play one move for the side to move in that time.
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

    bool Hint() const { return m_hint; }
    // The thinking time the last Perform read.
    int ThinkingTime() const { return m_msec; }

private:
    bool m_hint;
    int m_msec = 0;
};

class ShowHintCmd : public Command {
public:
    ShowHintCmd(GamesTab* tab, uint32_t flags, Point point) : Command(tab, flags), m_point(point) {}
    // The interface computes the hint for the tab.
    bool Perform() override;
    // A current node with a son, or one outside solve mode.
    bool IsEnabled() override;
    void GetName(String8& name) const override;

    Point HintPoint() const { return m_point; }

private:
    Point m_point;
};

// Installs the builders of the classes above.
void RegisterAnalysisCommands();
