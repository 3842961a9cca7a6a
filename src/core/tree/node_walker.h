#pragma once
// Walks over game trees, in pre-order or post-order. A walker holds node pointers only,
// so the tree must not change while it is in use.

class Node;

// Pre-order from any node visits the whole tree once, starting there and wrapping
// through the root; post-order visits the start's subtree, the start last.
struct NodeWalker {
    Node* start = nullptr;
    Node* current = nullptr;  // null when finished
    int postOrder = 0;
    int depth = 0;            // below the start; changed by post-order steps only

    void Start(Node* node, bool postOrderWalk);
    // Hands out the current node and advances; false when the walk is over.
    bool Next(Node*& out);
};

// As NodeWalker, but a pre-order walk stays inside the start's subtree.
struct SubtreeWalker {
    Node* start = nullptr;
    Node* current = nullptr;
    int postOrder = 0;
    int depth = 0;

    void Start(Node* node, bool postOrderWalk);
    bool Next(Node*& out);
};
