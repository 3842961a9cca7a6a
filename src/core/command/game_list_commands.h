#pragma once
// Commands that move between the games of a tab's list and change the list: go to a
// game, to the next, previous or a random one, delete games (after a question when the
// tab asks first) and mark games solved (CH) or failed (HO).

#include "core/base/list_of.h"
#include "core/command/command.h"

class GamesArray;
class Node;

class GoToGameCmd : public Command {
public:
    // games: the list to take the game from; null takes the tab's own list.
    GoToGameCmd(GamesTab* tab, uint32_t flags, GamesArray* games, int index, bool toEnd, bool toRoot,
                bool loadStoredMoves);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    GamesArray* m_games;  // not owned
    int m_index;
    bool m_toEnd;
    bool m_toRoot;
    bool m_loadStoredMoves;
};

class GoToNextGameCmd : public Command {
public:
    GoToNextGameCmd(GamesTab* tab, uint32_t flags, bool previous, bool toEnd, bool toRoot);
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    bool m_previous;
    bool m_toEnd;
    bool m_toRoot;
};

class GoToRandomGameCmd : public Command {
public:
    GoToRandomGameCmd(GamesTab* tab, uint32_t flags, bool toEnd, bool toRoot);
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    bool m_toEnd;
    bool m_toRoot;
};

class DeleteGameCmd : public Command {
public:
    // index -1 with selected: the selected games.
    DeleteGameCmd(GamesTab* tab, uint32_t flags, int index, bool selected, bool confirmed);
    bool Perform() override;
    // The game in play may be among the games deleted.
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    void Collect(List& indices) const;

    int m_index;
    bool m_selected;
    bool m_confirmed;
};

class DeleteOneGameCmd : public Command {
public:
    DeleteOneGameCmd(GamesTab* tab, uint32_t flags, int index);
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    int m_index;
};

class DeleteGamesCmd : public Command {
public:
    DeleteGamesCmd(GamesTab* tab, uint32_t flags, const ListOf<Node>& roots);
    ~DeleteGamesCmd() override;
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    ListOf<Node> m_roots;  // compared with, never followed
};

class MarkGameCmd : public Command {
public:
    // propertyId: CH, HO, or 0 to clear both.
    MarkGameCmd(GamesTab* tab, uint32_t flags, int index, int propertyId, bool selected);
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    int m_index;
    int m_propertyId;
    bool m_selected;
};

class NewFileCmd : public Command {
public:
    NewFileCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) const override;
};

// The answer OK to the delete question of the tab: deletes exactly the games that were
// asked about, even when the list was filtered again meanwhile. Null when none wait.
std::unique_ptr<Command> CommandForDeleteAnswer(GamesTab* tab);

// Installs the builders of the classes above.
void RegisterGameListCommands();
