#pragma once
// The observers a games tab keeps on games arrays. GamesTabObserver keeps the tab's
// players list and shown node in step with its games list; LibraryObserver watches the
// library's list for a matching tab and needs none of its notices.

#include "core/record/games_array_observer.h"

class GamesArray;
class GamesTab;
class UserInterface;

class GamesTabObserver : public GamesArrayObserver {
public:
    // On the tab's games list, with the tab's interface.
    explicit GamesTabObserver(GamesTab* tab);

    // Every notice that may change which games are listed or what their roots hold also
    // drops the tab's kept problem counts.
    void GameChanged(int) override;
    // Re-sorts the players list.
    void RangeChanged(int first, int last) override;
    // Rebuilds the players list.
    void CountChanged(int visibleCount) override;
    void CurrentGameChanged(int index) override;
    bool IsGameSelected(int) override { return false; }
    void NodeAdded(Node*, bool) override {}
    void GameAdded(bool, Node*) override;
    void GameEditing(Node*, bool) override {}
    void GameRemoving(Node* node, int index) override;
    void GamesRemoved() override;
    void GameInfoChanged(Node* root) override;
    void NodeInserted(Node*) override {}
    void CurrentNodeChanged(Node*) override {}

private:
    GamesTab* m_tab;               // not owned
    UserInterface* m_interface;    // not owned
};

class LibraryObserver : public GamesArrayObserver {
public:
    LibraryObserver(GamesTab* tab, GamesArray* libraryGames);

    void GameChanged(int) override {}
    void RangeChanged(int, int) override {}
    void CountChanged(int) override {}
    void CurrentGameChanged(int) override {}
    bool IsGameSelected(int) override { return false; }
    void NodeAdded(Node*, bool) override {}
    void GameAdded(bool, Node*) override {}
    void GameEditing(Node*, bool) override {}
    void GameRemoving(Node*, int) override {}
    void GamesRemoved() override {}
    void GameInfoChanged(Node*) override {}
    void NodeInserted(Node*) override {}
    void CurrentNodeChanged(Node*) override {}
    // Empties the watched list.
    void ClearGames();

private:
    GamesTab* m_tab;             // not owned
    UserInterface* m_interface;  // not owned
    GamesArray* m_games;         // not owned
};
