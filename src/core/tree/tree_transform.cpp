// Rotating and mirroring games, swapping their colours, and taking out node counts: each
// a change of every node of a subtree, walked in pre-order.

#include "core/tree/board_transform.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/node_walker.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"

// The move is stored again only when its point changes, so a point that the transform maps onto
// itself leaves the node untouched. The player carries over unchanged.
void Node::TransformMove(const BoardTransform& transform) {
    GoMove move = Move();
    Point p = move.GetPoint();
    Point q = transform.Apply(p);
    if (q != p) StoreMove(GoMove(q, move.GetPlayer()));
}

void Node::TransformNode(const BoardTransform& transform) {
    TransformMove(transform);
    if (!HasProperties()) return;
    for (Property* property : Record()->m_properties) property->Transform(transform);
}

void Node::TransformTree(const BoardTransform& transform) {
    SubtreeWalker walker;
    walker.Start(this, false);
    for (Node* node; walker.Next(node);) node->TransformNode(transform);
}

// Only Black and White are exchanged; a move with another player value stays as it is.
void Node::SwapMoveColor() {
    GoMove move = Move();
    int color = move.GetPlayer();
    if (color == kBlack || color == kWhite) StoreMove(GoMove(move.GetPoint(), Opponent(color)));
}

// Komi is kept on the root, so other nodes are left alone. The sign turns with the colours: a
// stored 13 becomes -13, and a second swap restores it.
void Node::NegateKomi() {
    if (!IsRoot()) return;
    GameInfoNode* root = AsRoot();
    root->SetIntField(kIdKM, -root->GetIntField(kIdKM));
}

// Order matters for a root: a kIdPL added here must be in place before the loop over the
// properties, or it would miss the swap and stay Black. It is added only when neither a move, an
// existing kIdPL nor the first son's move tells who plays.
void Node::SwapColorsOfNode() {
    if (HasMove()) SwapMoveColor();
    if (IsRoot()) {
        if (!HasMove() && FindPropertyIfFull(kIdPL) == nullptr) {
            Node* son = FirstSon();
            // Black to play as the record stands; swapped below into an explicit White.
            if (son == nullptr || !son->HasMove()) SetInt(kIdPL, kBlack);
        }
        NegateKomi();
    }
    if (!HasProperties()) return;
    for (Property* property : Record()->m_properties) property->SwapColors();
}

void Node::SwapColorsInTree() {
    SubtreeWalker walker;
    walker.Start(this, false);
    for (Node* node; walker.Next(node);) node->SwapColorsOfNode();
}

void Node::RemoveNNInTree() {
    SubtreeWalker walker;
    walker.Start(this, false);
    for (Node* node; walker.Next(node);) node->RemovePropertyId(kIdNN);
}
