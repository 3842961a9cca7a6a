#pragma once
// The tree of a record in the second core's model: nodes own their children (the first
// child is the main line) and their properties, and point back to their parent.

#include <memory>
#include <vector>

#include "gen2/go_point.h"
#include "gen2/property.h"

namespace Gen2 {

class Node {
public:
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Property>> props;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Appends the child and makes this node its parent; answers the child.
    Node* addChild(std::unique_ptr<Node> child);
    Property* addProp(std::unique_ptr<Property> prop);

    // The root of this node's tree, then first children down to a node without any; the
    // node itself need not be on it.
    std::vector<Node*> mainLine();
    // The move of each node of the main line that has one: its first move-like property,
    // when that is a move property.
    std::vector<GoMove> mainLineMoves();
};

class MoveTree {
public:
    std::unique_ptr<Node> root = std::make_unique<Node>();
    std::vector<GoMove> moves;
    bool unknownPlayer = false;

    // Same main-line moves from the root; `moves` and `unknownPlayer` play no part.
    friend bool operator==(const MoveTree& a, const MoveTree& b);
};

// A place in a tree: a node and an offset into it.
struct LocationInTree {
    Node* node = nullptr;
    int64_t offset = 0;
};

}  // namespace Gen2
