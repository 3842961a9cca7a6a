#pragma once
// The node that opening a game of a list shows, by the tab type: a problem from its root
// or where the list points, a matching game at the matched position, any other game at
// its start (or the entry itself inside the tree), or at the end of its main line.

class GamesArray;
class Node;

// The node the entry at the index opens at; null for an index outside the list.
// toEnd opens a game at the end of its main line, toRoot at its root.
Node* GoToGameTarget(int tabType, const GamesArray& games, int index, bool toEnd, bool toRoot);
