// Copying a whole tree and grafting one tree onto another by son position. Both walk the
// source in pre-order without recursion and keep the matching target node in step, so a
// line of moves hundreds of thousands long costs no stack and no scratch memory.

#include "core/tree/node.h"

namespace {

// Links `node` as the next son of `father`: after `previous`, or as the first son. A
// small cell right after its father stays linked by address alone.
void LinkAsNextSon(Node* father, Node* previous, Node* node) {
    if (previous == nullptr) {
        father->SetFirstSon(node);
    } else {
        previous->SetLink(node, true);
    }
    node->SetLink(father, false);
}

// A new node for the copy of `source`: a small cell stays small, a root stays a root,
// an indirect cell becomes a full node.
Node* NewLike(const Node* source) { return Node::NewOfKind(source->IsSmall(), source->IsRoot()); }

}  // namespace

Node* Node::CopyTree() const {
    // A detached small cell would find its father by address, so a small top becomes a
    // full node.
    Node* top = NewOfKind(false, IsRoot());
    CopyData(top, this, 0);
    const Node* source = this;
    Node* copy = top;
    for (;;) {
        if (const Node* son = source->FirstSon()) {
            Node* sonCopy = NewLike(son);
            LinkAsNextSon(copy, nullptr, sonCopy);
            CopyData(sonCopy, son, 0);
            source = son;
            copy = sonCopy;
            continue;
        }
        for (;;) {
            if (SameNode(source, this)) return top;
            if (const Node* brother = source->NextBrother()) {
                Node* father = copy->Father();
                Node* brotherCopy = NewLike(brother);
                LinkAsNextSon(father, copy, brotherCopy);
                CopyData(brotherCopy, brother, 0);
                source = brother;
                copy = brotherCopy;
                break;
            }
            source = source->Father();
            copy = copy->Father();
        }
    }
}

namespace {

// The target son that takes the source son `son`: the one already in place, or a new
// last son marked as the graft says.
Node* TargetFor(const Node* son, Node* father, Node* previous, int userMark) {
    Node* existing = previous == nullptr ? father->FirstSon() : previous->NextBrother();
    if (existing != nullptr) return existing;
    Node* created = Node::NewOfKind(son->IsSmall() && previous == nullptr, false);
    LinkAsNextSon(father, previous, created);
    created->SetFlag(Node::kUserLayer, userMark != 0);
    created->SetFlag(Node::kUserSubtree, son->HasFlag(Node::kUserSubtree));
    return created;
}

}  // namespace

void Node::GraftSons(const Node* source, Node* target, int userMark, bool rootOnly) {
    CopyAllProperties(target, source, userMark);
    if (rootOnly) return;
    const Node* from = source;
    Node* onto = target;
    for (;;) {
        if (const Node* son = from->FirstSon()) {
            Node* sonTarget = TargetFor(son, onto, nullptr, userMark);
            CopyAllProperties(sonTarget, son, userMark);
            from = son;
            onto = sonTarget;
            continue;
        }
        for (;;) {
            if (SameNode(from, source)) return;
            if (const Node* brother = from->NextBrother()) {
                Node* brotherTarget = TargetFor(brother, onto->Father(), onto, userMark);
                CopyAllProperties(brotherTarget, brother, userMark);
                from = brother;
                onto = brotherTarget;
                break;
            }
            from = from->Father();
            onto = onto->Father();
        }
    }
}
