#pragma once
// GamesArrayObserver: what shows a games list (or the game of one) hears of its games
// array. An observer joins the ring of one array when it is constructed and leaves it
// when it is destroyed; notices reach the observers of a ring one at a time in the
// order they joined. An observer must not leave the ring from inside a notice.

class GamesArray;
class Node;

class GamesArrayObserver {
public:
    // Joins the ring of the array (once), unless the array is null.
    explicit GamesArrayObserver(GamesArray* array);
    GamesArrayObserver(const GamesArrayObserver&) = delete;
    GamesArrayObserver& operator=(const GamesArrayObserver&) = delete;
    virtual ~GamesArrayObserver();

    // The game at a visible index changed and must be redrawn.
    virtual void GameChanged(int index) = 0;
    // Entries first to last changed (order, content or visibility).
    virtual void RangeChanged(int first, int last) = 0;
    virtual void CountChanged(int visibleCount) = 0;
    // The record's current game index changed (-1 for none).
    virtual void CurrentGameChanged(int index) = 0;
    virtual bool IsGameSelected(int index) = 0;
    // A move added or found a node of a game.
    virtual void NodeAdded(Node* node, bool flag) = 0;
    virtual void GameAdded(bool flag, Node* root) = 0;
    virtual void GameEditing(Node* node, bool begin) = 0;
    // A game (index >= 0) or a subtree (index -1) is about to go.
    virtual void GameRemoving(Node* node, int index) = 0;
    virtual void GamesRemoved() = 0;
    virtual void GameInfoChanged(Node* root) = 0;
    virtual void NodeInserted(Node* node) = 0;
    virtual void CurrentNodeChanged(Node* node) = 0;

    GamesArray* Array() const { return m_gamesArray; }
    // Leaves the old ring, joins the array's ring (once) and tells every observer of that
    // ring the visible count, the whole visible range and, with visible entries, that no
    // game is current.
    void SetGamesArray(GamesArray* array);
    // Tells this observer the visible count, the whole visible range and, with visible
    // entries, the given current game index.
    void Reload(int currentIndex);

protected:
    GamesArray* m_gamesArray;
};

// Hands a node that is not null on to the observer's CurrentNodeChanged.
void ForwardCurrentNode(GamesArrayObserver* observer, Node* node);
