/*
 * Builds a record's tree and flattens its main line into a list of moves. Every walk climbs to the
 * root first, so any node of a tree gives the same list, and two trees are compared through these
 * lists.
 */
#include "gen2/move_tree.h"

#include <algorithm>

namespace Gen2 {

namespace {

bool isMoveLike(PropID id) {
    static const PropertyFlags moveFlags = AllPropInfo::shared().info(PropID::move).flags;
    return id == PropID::move || AllPropInfo::shared().info(id).flags.contains(moveFlags);
}

std::vector<GoMove> treeMoves(const MoveTree& tree) {
    // A root without children counts as no moves, even if it holds a move itself; once it has a
    // child, its own move is included.
    if (!tree.root || tree.root->children.empty()) return {};
    return tree.root->mainLineMoves();
}

}  // namespace

Node* Node::addChild(std::unique_ptr<Node> child) {
    child->parent = this;
    children.push_back(std::move(child));
    // The pointer outlives growth of the vector, because only the owning pointers are moved, not
    // the nodes.
    return children.back().get();
}

Property* Node::addProp(std::unique_ptr<Property> prop) {
    props.push_back(std::move(prop));
    return props.back().get();
}

std::vector<Node*> Node::mainLine() {
    Node* root = this;
    while (root->parent) root = root->parent;
    std::vector<Node*> line;
    for (Node* n = root;; n = n->children.front().get()) {
        line.push_back(n);
        if (n->children.empty()) break;
    }
    return line;
}

std::vector<GoMove> Node::mainLineMoves() {
    std::vector<GoMove> moves;
    for (Node* n : mainLine()) {
        auto found = std::find_if(n->props.begin(), n->props.end(), [](const auto& p) { return isMoveLike(p->propID); });
        if (found == n->props.end()) continue;
        if (auto* m = dynamic_cast<const MoveProperty*>(found->get())) moves.push_back(m->move);
    }
    return moves;
}

bool operator==(const MoveTree& a, const MoveTree& b) { return treeMoves(a) == treeMoves(b); }

}  // namespace Gen2
