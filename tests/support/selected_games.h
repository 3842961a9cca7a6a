#pragma once
// A games-list observer that reports a chosen set of entries, or all of them, as
// selected: what commands acting on "the selected games" ask of the list view.

#include <set>

#include "core/record/games_array_observer.h"

class SelectedGames : public GamesArrayObserver {
public:
    explicit SelectedGames(GamesArray* games, bool all = false) : GamesArrayObserver(games), m_all(all) {}
    void GameChanged(int) override {}
    void RangeChanged(int, int) override {}
    void CountChanged(int) override {}
    void CurrentGameChanged(int) override {}
    bool IsGameSelected(int index) override { return m_all || selected.count(index) > 0; }
    void NodeAdded(Node*, bool) override {}
    void GameAdded(bool, Node*) override {}
    void GameEditing(Node*, bool) override {}
    void GameRemoving(Node*, int) override {}
    void GamesRemoved() override {}
    void GameInfoChanged(Node*) override {}
    void NodeInserted(Node*) override {}
    void CurrentNodeChanged(Node*) override {}

    std::set<int> selected;

private:
    bool m_all;
};
