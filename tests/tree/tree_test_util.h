#pragma once
// Small trees for the tree tests. Nodes are told apart by their move point, so a tree
// can be written and compared as text: "r(1 2(3 4) 5)" is a root with sons 1, 2 and 5,
// where 2 has the sons 3 and 4.

#include <string>

#include "core/base/string8.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"

namespace tree_test {

inline GoMove MoveAt(int point) { return GoMove(point, 1); }

// The shape of the subtree below (and with) the node, as in the comment above.
inline std::string Shape(const Node* node) {
    std::string text = node->IsRoot() ? "r" : std::to_string(node->MovePoint());
    const Node* son = node->FirstSon();
    if (son == nullptr) return text;
    text += "(";
    for (bool first = true; son != nullptr; son = son->NextBrother(), first = false) {
        if (!first) text += " ";
        text += Shape(son);
    }
    return text + ")";
}

// Builds the sons described by a shape text below the node ("1 2(3 4) 5"); small cells
// when small is set, full nodes otherwise. Answers the position after what it read.
inline size_t AddSons(Node* father, const std::string& shape, size_t pos, bool small) {
    while (pos < shape.size() && shape[pos] != ')') {
        if (shape[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end = pos;
        while (end < shape.size() && isdigit(static_cast<unsigned char>(shape[end]))) ++end;
        int point = std::stoi(shape.substr(pos, end - pos));
        Node* son = father->AddSon(small);
        son->StoreMove(MoveAt(point));
        pos = end;
        if (pos < shape.size() && shape[pos] == '(') {
            pos = AddSons(son, shape, pos + 1, small);
            ++pos;  // the ')'
        }
    }
    return pos;
}

// A new root with the sons of a shape text such as "1 2(3 4) 5".
inline Node* BuildTree(const std::string& sons, bool small = false) {
    Node* root = GameInfoNode::New();
    AddSons(root, sons, 0, small);
    return root;
}

// The first node of the tree, in pre-order, whose move point is the given one.
inline Node* FindNode(Node* node, int point) {
    if (!node->IsRoot() && node->MovePoint() == point) return node;
    for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
        if (Node* found = FindNode(son, point)) return found;
    }
    return nullptr;
}

// A line of small cells below the node, one NewFirstSon at a time; answers the last.
inline Node* AddSmallLine(Node* node, int count, int firstPoint) {
    for (int i = 0; i < count; ++i) {
        node = node->NewFirstSon(true);
        node->StoreMove(MoveAt(firstPoint + i % 300));
    }
    return node;
}

}  // namespace tree_test
