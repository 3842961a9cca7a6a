// The user's own layer over a stored collection: marking a game as stored (bit 19),
// finding out whether a game holds user data (bit 18 on its root), and taking the user's
// nodes and properties out again.

#include "core/tree/node.h"
#include "core/tree/node_walker.h"
#include "core/tree/property.h"

void Node::MarkSubtreeBit19() {
    SubtreeWalker walker;
    walker.Start(this, false);
    for (Node* node; walker.Next(node);) node->SetFlag(kUserSubtree, true);
}

void Node::PropagateUserFlag() {
    Node* root = Root();
    if (root == nullptr || root->HasFlag(kUserLayer)) return;
    NodeWalker walker;
    walker.Start(root, false);
    for (Node* node; walker.Next(node);) {
        if (node->HasFlag(kUserLayer)) {
            root->SetFlag(kUserLayer, true);
            return;
        }
    }
}

bool Node::RemoveUserNodes() {
    // A stored node (bit 19) that took a user property carries bit 18 too: it keeps its
    // place, or every later move of the game would move up; only its user properties go.
    ListOf<Node> doomed;
    NodeWalker walker;
    walker.Start(this, false);
    for (Node* node; walker.Next(node);) {
        uint32_t flags = node->Flags();
        if ((flags & kUserLayer) != 0 && (flags & kUserSubtree) == 0 && !node->IsRoot()) doomed.Append(node);
    }
    // Freed after the walk, so that the walk never meets a freed node.
    for (Node* node : doomed) node->Free();
    return !doomed.IsEmpty();
}

bool Node::RemoveUserProperties() {
    if (!HasProperties()) return false;
    ListOf<Property> user;
    for (Property* property : Record()->m_properties) {
        if (property->IsUserLayer()) user.Append(property);
    }
    if (user.IsEmpty()) return false;
    RemoveProperties(user);
    return true;
}

void Node::ClearUserLayer() {
    NodeWalker walker;
    walker.Start(this, false);
    for (Node* node; walker.Next(node);) {
        node->SetFlag(kUserLayer, false);
        if (!node->HasProperties()) continue;
        for (Property* property : node->Record()->m_properties) property->SetExtraFlags(0);
    }
}
