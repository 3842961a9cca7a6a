#pragma once
// What the file store needs of the game tree's user layer and of grafting: the marks that
// tell a collection's own nodes from the user's additions, merging an overlay into the
// games it belongs to, and loading an indexed game's stored moves.

#include "core/base/list_of.h"

class Node;

// Every node of the game gets the base-layer mark.
void MarkBaseLayer(Node* root);
// The root's user-layer flag brought up to date before the overlay is written.
void RefreshUserLayerMark(Node* root);
// Merges each overlay game into the games of the same name; the overlay list stays the
// caller's.
void MergeOverlayGames(ListOf<Node>& overlay, ListOf<Node>& games, bool problems);
// Reads a game's moves from its move-list file when they are still there.
bool LoadGameMoves(Node* root);
// A deep copy of a game tree (for a second games list that shows the same file).
Node* CopyGameTree(const Node* top);
