#pragma once
// GamesNodeIterator: walks the nodes of the visible games of a games array in one step
// direction, from a start node, optionally across all games (wrapping from the last
// game to the first), until it is back at the start, or after one full round when the
// start is not on the way (a shown game hidden by the filter, a start off the walked
// line). Callers test AtEnd() before handling each node:
//
//   GamesNodeIterator it;
//   for (it.Begin(array, -1, node, kStepNextInTree, true, true); !it.AtEnd(); it.Next()) ...

class GamesArray;
class Node;

class GamesNodeIterator {
public:
    // A game index of -1 looks the start node's game up among the visible entries; so
    // does an index whose entry is of another game (reported). With skipStart the walk
    // makes its first step at once.
    void Begin(const GamesArray* array, int gameIndex, Node* start, int direction, bool allGames, bool skipStart);
    void Next();
    // Back at the start node in the start game.
    bool AtEnd() const;
    // With all games: steps the game index as Next does at a game's end and makes that
    // game's root current.
    void NextGame();

    Node* Current() const { return m_current; }
    int GameIndex() const { return m_gameIndex; }
    bool IsOnMainLine() const;
    // Counted from the root.
    int MoveNumber() const;

private:
    Node* RootOfGame(int index) const;

    const GamesArray* m_array = nullptr;
    int m_startIndex = -1;
    Node* m_start = nullptr;
    int m_direction = 0;
    bool m_allGames = false;
    bool m_backward = false;
    bool m_skipStart = false;
    bool m_atStart = true;
    int m_gameIndex = -1;
    Node* m_current = nullptr;
    int m_wraps = 0;      // times the walk passed a root
    int m_wrapLimit = 1;
};
