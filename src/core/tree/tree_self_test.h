#pragma once
// A checker of the node store's structure rules, and a randomised self-test of the tree
// editing operations that runs the checker after every step.

#include <cstdint>

#include "core/base/string8.h"

class Node;

// Walks the tree below the root and answers false with a description of the first broken
// rule: a small cell's father is the cell before it and it is the last son; bit 3 says
// exactly whether the next cell is its first son; every son finds its father; the last
// son links to the father and earlier sons to their next brother; no node appears twice;
// every node lies in the pool of its kind; the walk mark is clear.
bool CheckTree(const Node* root, String8& problem, int* nodeCount = nullptr);

// Applies `steps` random edits to random nodes of the tree (never moving the root):
// inserting above or after, new first sons (small or full), freeing, promoting,
// marking TE, removing it again, deleting variations or sons, moving up, down and to a
// random son index. With check set the tree is checked after every step; false (with
// the step and the broken rule in `problem`) at the first failure.
bool TestTreeEditing(Node* root, int steps, uint32_t seed, bool check, String8& problem);
