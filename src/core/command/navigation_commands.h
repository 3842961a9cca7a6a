#pragma once
// Commands that move the current node through the game tree: one step in a direction,
// to another variation, to a given node, and back and forward through the nodes visited.

#include "core/command/command.h"

class Node;

class GoInDirectionCmd : public Command {
public:
    GoInDirectionCmd(GamesTab* tab, uint32_t flags, int direction);
    bool Perform() override;
    bool IsEnabled() override;
    // Forward steps (1, 4, 6 and 12) keep a running auto replay.
    bool KeepsAutoReplay() const override;
    // Every direction but forward one node counts as browsing in solve mode.
    void PrepareTab(bool* browsing) override;
    void GetName(String8& name) const override;
    int Direction() const { return m_direction; }

private:
    // Forward one node at the end of a joseki line plays the one "`A" label; false when
    // there is none or more than one.
    bool PlayJosekiLabel();

    int m_direction;
};

class SiblingCmd : public Command {
public:
    SiblingCmd(GamesTab* tab, uint32_t flags, bool next);
    bool Perform() override;
    bool IsEnabled() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    bool HasBrothers() const;

    bool m_next;
};

class GoToNodeCmd : public Command {
public:
    GoToNodeCmd(GamesTab* tab, uint32_t flags, Node* target);
    bool Perform() override;
    bool KeepsAutoReplay() const override;
    void GetName(String8& name) const override;

private:
    Node* m_target;  // not owned
};

class UndoGoToCmd : public Command {
public:
    UndoGoToCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class RedoGoToCmd : public Command {
public:
    RedoGoToCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

// Installs the builders of these classes and of the move entry commands.
void RegisterMoveCommands();
