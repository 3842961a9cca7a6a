/*
 * Steps through a game tree one node at a time without a stack, finding each successor from the
 * tree's own links. Both walkers share the start and the post-order step, and differ in where
 * pre-order ends. Next works out the successor before it returns, so the tree must already be
 * intact then.
 */
#include "core/tree/node_walker.h"

#include "core/tree/node.h"

namespace {

// Down first sons to a leaf, counting the steps.
Node* DownToLeaf(Node* node, int& depth) {
    for (Node* son = node->FirstSon(); son != nullptr; son = son->FirstSon()) {
        node = son;
        ++depth;
    }
    return node;
}

void StartWalk(Node*& start, Node*& current, int& postOrder, int& depth, Node* node, bool postOrderWalk) {
    start = current = node;
    postOrder = postOrderWalk ? 1 : 0;
    depth = 0;
    if (postOrderWalk && node != nullptr) current = DownToLeaf(node, depth);
}

// The post-order successor inside the start's subtree; null after the start.
Node* NextPostOrder(Node* current, Node* start, int& depth) {
    if (Node::SameNode(current, start)) return nullptr;
    if (Node* brother = current->NextBrother()) return DownToLeaf(brother, depth);
    // Going up costs one level and a brother none: a start with two leaf sons is walked at depths
    // 1, 1, 0.
    --depth;
    return current->Father();
}

}  // namespace

void NodeWalker::Start(Node* node, bool postOrderWalk) { StartWalk(start, current, postOrder, depth, node, postOrderWalk); }

bool NodeWalker::Next(Node*& out) {
    if (current == nullptr) return false;
    out = current;
    if (postOrder) {
        current = NextPostOrder(current, start, depth);
    } else {
        Node* next = current->NextInTreeOrder();
        // Pre-order wraps through the root, so meeting the start again ends the walk.
        current = Node::SameNode(next, start) ? nullptr : next;
    }
    return true;
}

void SubtreeWalker::Start(Node* node, bool postOrderWalk) {
    StartWalk(start, current, postOrder, depth, node, postOrderWalk);
}

bool SubtreeWalker::Next(Node*& out) {
    if (current == nullptr) return false;
    out = current;
    current = postOrder ? NextPostOrder(current, start, depth) : current->NextInSubtree(start);
    return true;
}
