#pragma once
// What the player bar writes for one colour at a node: the player's name from the game's
// root and, for the winner, a mark with the margin. No widget is involved.

#include "core/base/string8.h"

class Node;

struct PlayerNameText {
    String8 text;
    // Bold for the winner and while no result is known; the loser is drawn regular.
    bool bold = true;
};

// Null when there is no node (the label empties its text and keeps its weight).
// The result of RE counts at the last node of the main line only; a V at the node
// counts instead of it anywhere.
bool PlayerNameForNode(const Node* node, int color, PlayerNameText& out);
