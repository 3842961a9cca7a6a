#pragma once
// GameTreeObserver: a view of the shown game and node (tree view, document view). It
// turns the list-level notices of its games array into notices about that game: a view
// hears of a new game (ShowGame) before it hears of a node in it (ShowNode), and of each
// game once while the user moves inside it. It selects no list rows.

#include "core/record/games_array_observer.h"

class GameTreeObserver : public GamesArrayObserver {
public:
    explicit GameTreeObserver(GamesArray* array);

    void GameChanged(int) override {}
    void RangeChanged(int, int) override {}
    // An empty list forgets the shown root (see GameRemoving); overrides call this.
    void CountChanged(int visibleCount) override;
    void CurrentGameChanged(int) override {}
    bool IsGameSelected(int) override { return false; }
    void NodeAdded(Node* node, bool flag) override { TreeChanged(node, flag); }
    void GameAdded(bool, Node*) override {}
    void GameEditing(Node*, bool) override {}
    // Forgets the shown root when that game goes, then passes the notice on.
    void GameRemoving(Node* node, int index) override;
    void GamesRemoved() override {}
    void GameInfoChanged(Node* root) override { TreeInfoChanged(root); }
    void NodeInserted(Node* node) override { TreeChanged(node, false); }
    void CurrentNodeChanged(Node* node) override;

    virtual void ShowNode(Node* node) = 0;
    virtual void TreeChanged(Node* node, bool flag) = 0;
    virtual void TreeRemoving(Node* node, int index) = 0;
    virtual void TreeInfoChanged(Node* root) = 0;
    // Nothing sends it: a tree view redraws itself when it is called.
    virtual void RedrawTree() = 0;
    virtual void ShowGame(Node* root) = 0;

    Node* ShownRoot() const { return m_shownRoot; }

protected:
    Node* m_shownRoot = nullptr;  // the root of the game last shown
};
