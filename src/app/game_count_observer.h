#pragma once
// GameCountObserver: keeps the games search bar's readout current while the games list
// changes for any reason, a filter from elsewhere or games added and removed.

#include "core/record/games_array_observer.h"

class GamesSearchBar;

class GameCountObserver : public GamesArrayObserver {
public:
    GameCountObserver(GamesArray* games, GamesSearchBar* bar) : GamesArrayObserver(games), m_bar(bar) {}
    ~GameCountObserver() override;

    void GameChanged(int) override {}
    void RangeChanged(int first, int last) override;
    void CountChanged(int visibleCount) override;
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

private:
    GamesSearchBar* m_bar;
};
