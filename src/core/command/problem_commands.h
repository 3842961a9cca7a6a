#pragma once
// The problem commands of a problem tab: solve mode on and off, the next and previous
// problem, resetting marks, back to the start or the last choice, and the solution
// replay. In any other tab they answer false.

#include "core/command/command.h"

class Node;

class SolveProblemsCmd : public Command {
public:
    SolveProblemsCmd(GamesTab* tab, uint32_t flags, bool forceOn);
    bool Perform() override;
    // Solving plays only the moves of the tree: the user could no longer move in a game.
    bool ChangesGameInPlay() const override { return true; }
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    bool m_forceOn;
};

class NextProblemCmd : public Command {
public:
    NextProblemCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
    // "7 / 10": clean solves of the attempted problems.
    void GetText(bool shortForm, String8& text) const override;

private:
    bool ChooseProblem(Node*& chosen);
};

class PrevProblemCmd : public Command {
public:
    PrevProblemCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class ResetOneProblemCmd : public Command {
public:
    ResetOneProblemCmd(GamesTab* tab, uint32_t flags, Node* root) : Command(tab, flags), m_root(root) {}
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    Node* m_root;  // not owned
};

class ResetProblemsCmd : public Command {
public:
    ResetProblemsCmd(GamesTab* tab, uint32_t flags, bool allGames) : Command(tab, flags), m_allGames(allGames) {}
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    bool m_allGames;
};

class StartOfProblemCmd : public Command {
public:
    StartOfProblemCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class BackToChoiceCmd : public Command {
public:
    BackToChoiceCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class ReplaySolutionCmd : public Command {
public:
    ReplaySolutionCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
    // The current problem's status as a language text.
    void GetText(bool shortForm, String8& text) const override;
};

// Installs the builders of the classes above.
void RegisterProblemCommands();
