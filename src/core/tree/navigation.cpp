// Stepping through a game tree: the numbered directions, pre-order and the alternatives
// order, branch points.

#include "core/tree/node.h"
#include "core/tree/step_direction.h"

namespace {

// SameNode is used because one node can be reached by two addresses, its cell's and its record's.
bool IsFirstSon(const Node* node) {
    Node* father = node->IsRoot() ? nullptr : node->Father();
    return father != nullptr && Node::SameNode(father->FirstSon(), node);
}

Node* FatherOf(const Node* node) { return node->IsRoot() ? nullptr : node->Father(); }

// Last sons followed down: the last node of the subtree in pre-order.
Node* LastInPreOrder(const Node* node) {
    Node* last = const_cast<Node*>(node);
    for (Node* son = last->LastSon(); son != nullptr; son = son->LastSon()) last = son;
    return last;
}

Node* EndOfLine(const Node* node) {
    Node* last = const_cast<Node*>(node);
    for (Node* son = last->FirstSon(); son != nullptr; son = son->FirstSon()) last = son;
    return last;
}

// The node below which the current line leaves the main line: the highest ancestor-or-self
// that starts a variation; null on the main line.
Node* HighestVariationStart(const Node* node) {
    Node* highest = nullptr;
    for (Node* n = const_cast<Node*>(node); n != nullptr && !n->IsRoot(); n = n->Father()) {
        // The walk goes on after a hit; each later hit lies nearer the root and replaces the
        // earlier one.
        if (n->StartsVariation()) highest = n;
    }
    return highest;
}

// The last node in alternatives order at or below the node.
Node* LastAlternativeBelow(Node* node) {
    // Goes down by first sons and, at a leaf with later brothers, across to the last of them, then
    // down again. It ends at a leaf that has no next brother.
    for (;;) {
        if (Node* son = node->FirstSon()) {
            node = son;
        } else if (node->NextBrother() != nullptr) {
            node = node->LastBrother();
        } else {
            return node;
        }
    }
}

// Steps at least once, so starting on a leaf leads on to another one. The step functions passed in
// wrap round at the root, which lets the search continue past either end of the tree.
template <class StepFn>
Node* StepUntilLeaf(const Node* node, StepFn step) {
    Node* n = const_cast<Node*>(node);
    do {
        n = step(n);
    } while (n->FirstSon() != nullptr);
    return n;
}

}  // namespace

Node* Node::NextInTreeOrder() const {
    if (Node* son = FirstSon()) return son;
    for (const Node* n = this; n != nullptr; n = FatherOf(n)) {
        if (Node* brother = n->NextBrother()) return brother;
        // No brother was found on the way up, so this was the last node in pre-order and the step
        // wraps round to the root.
        if (n->IsRoot()) return const_cast<Node*>(n);
    }
    return Root();
}

Node* Node::PreviousInTreeOrder() const {
    if (IsRoot()) return LastInPreOrder(this);
    // The node just before this one is the last in the previous brother's subtree, not that
    // brother itself.
    if (Node* previous = PreviousBrother()) return LastInPreOrder(previous);
    Node* father = Father();
    return father != nullptr ? father : const_cast<Node*>(this);
}

Node* Node::NextAlternative() const {
    if (Node* son = FirstSon()) {
        // A first son hands over to its brothers before its own continuation. Take F with sons A
        // and B, where B starts a variation, A has the son A1 and B the son B1: the order is F, A,
        // B, B1, A1.
        if (IsFirstSon(this) && NextBrother() != nullptr) return NextBrother();
        return son;
    }
    if (Node* brother = NextBrother()) return brother;
    for (const Node* n = this;;) {
        if (n->IsRoot()) return const_cast<Node*>(n);
        Node* father = n->Father();
        if (father == nullptr) return const_cast<Node*>(n);
        if (n->StartsVariation()) {
            if (Node* brother = n->NextBrother()) return brother;
            // The last variation is finished, so the continuation put off at the first son is
            // taken up now: from B1 the climb reaches B, and F's first son A leads to A1. If the
            // first son is a leaf, the climb goes on.
            if (Node* continuation = father->FirstSon()->FirstSon()) return continuation;
        }
        n = father;
    }
}

Node* Node::PreviousAlternative() const {
    if (IsRoot()) return LastAlternativeBelow(const_cast<Node*>(this));
    Node* father = Father();
    if (father == nullptr) return const_cast<Node*>(this);
    if (IsFirstSon(this)) {
        // The father comes directly before its first son unless it is itself a first son with
        // brothers; then those brothers and their lines lie in between, and the last node of them
        // is the answer.
        if (father->StartsVariation() || father->NextBrother() == nullptr) return father;
        return LastAlternativeBelow(father->LastBrother());
    }
    Node* previous = PreviousBrother();
    // A leaf must be answered here, because LastAlternativeBelow would move from it across to its
    // last brother, which is this node or one after it.
    if (IsFirstSon(previous) || previous->FirstSon() == nullptr) return previous;
    return LastAlternativeBelow(previous->FirstSon());
}

Node* Node::BranchPointAbove() const {
    // Starts at the father, so a fork among this node's own sons does not count.
    for (Node* n = FatherOf(this); n != nullptr; n = FatherOf(n)) {
        if (n->NumSons() >= 2) return n;
    }
    return nullptr;
}

Node* Node::NextBranchPoint() const {
    // Follows first sons only; forks inside later variations are not found.
    for (Node* n = FirstSon(); n != nullptr; n = n->FirstSon()) {
        if (n->NumSons() >= 2) return n;
    }
    return nullptr;
}

Node* Node::NextInSubtree(const Node* top) const {
    if (Node* son = FirstSon()) return son;
    // The test for top comes before the look at brothers, so the walk never leaves the subtree
    // through a brother of top.
    for (const Node* n = this; n != nullptr && !SameNode(n, top); n = FatherOf(n)) {
        if (Node* brother = n->NextBrother()) return brother;
    }
    return nullptr;
}

void Node::SubtreeList(ListOf<Node>& list) const {
    // Nodes are appended to whatever the list already holds, this node first.
    for (Node* n = const_cast<Node*>(this); n != nullptr; n = n->NextInSubtree(this)) list.Append(n);
}

Node* Node::Step(int direction) const {
    Node* self = const_cast<Node*>(this);
    switch (direction) {
        case kStepFather:
            return FatherOf(this);
        case kStepFirstSon:
            return FirstSon();
        case kStepLastSon:
            return LastSon();
        case kStepPreviousInTree:
            return PreviousInTreeOrder();
        case kStepNextInTree:
            return NextInTreeOrder();
        case kStepPreviousAlternative:
            return PreviousAlternative();
        case kStepNextAlternative:
            return NextAlternative();
        case kStepPreviousLeaf:
            return StepUntilLeaf(this, [](Node* n) { return n->PreviousInTreeOrder(); });
        case kStepNextLeaf:
            return StepUntilLeaf(this, [](Node* n) { return n->NextInTreeOrder(); });
        case kStepBranchPointAbove: {
            // Null at the root itself, whereas a node with no fork above it gets the root.
            if (FatherOf(this) == nullptr) return nullptr;
            Node* branch = BranchPointAbove();
            return branch != nullptr ? branch : Root();
        }
        case kStepBranchPointBelow: {
            Node* n = FirstSon();
            if (n == nullptr) return nullptr;
            for (;;) {
                Node* son = n->FirstSon();
                // Stops on the father of the fork, or on the leaf when there is none. The first
                // step down is taken in any case, so repeated steps advance from one fork to the
                // next.
                if (son == nullptr || son->NextBrother() != nullptr) return n;
                n = son;
            }
        }
        case kStepTenBack: {
            Node* n = FatherOf(this);
            if (n == nullptr) return nullptr;
            // The father is already the first step, so nine more make ten; with only four
            // ancestors the walk ends at the root.
            for (int i = 1; i < 10 && FatherOf(n) != nullptr; ++i) n = FatherOf(n);
            return n;
        }
        case kStepTenForward: {
            Node* n = FirstSon();
            if (n == nullptr) return nullptr;
            for (int i = 1; i < 10 && n->FirstSon() != nullptr; ++i) n = n->FirstSon();
            return n;
        }
        case kStepPreviousSibling: {
            if (Node* previous = FatherOf(this) ? PreviousBrother() : nullptr) return previous;
            // The first brother wraps round to the last; a root stays where it is.
            return FatherOf(this) ? LastBrother() : self;
        }
        case kStepNextSibling: {
            if (Node* next = NextBrother()) return next;
            return FatherOf(this) ? FirstSibling() : self;
        }
        case kStepMainLineDeparture: {
            Node* highest = HighestVariationStart(this);
            return highest != nullptr ? highest->Father() : self;
        }
        case kStepRoot:
            return Root();
        case kStepEndOfLine:
            return EndOfLine(this);
        case kStepEndOfMainLine:
            // The departure node lies on the main line, so following first sons from it reaches
            // the end of that line even when this node is deep in a variation.
            return EndOfLine(Step(kStepMainLineDeparture));
        case kStepMainBranchAbove: {
            if (StartsVariation()) return Father()->FirstSon();
            for (Node* n = FatherOf(this); n != nullptr && !n->IsRoot(); n = n->Father()) {
                // An ancestor that is a first son with brothers counts too and is then its own
                // answer. This node is tested only for starting a variation, so a first son looks
                // further up instead of staying put.
                if (n->StartsVariation() || n->NextBrother() != nullptr) return n->Father()->FirstSon();
            }
            return self;
        }
        case kStepNextChoiceBelow:
            for (Node* n = FirstSon(); n != nullptr; n = n->FirstSon()) {
                // Stops on the first of several brothers, one level below the node that
                // kStepBranchPointBelow would give for the same fork.
                if (n->FirstSon() == nullptr || n->NextBrother() != nullptr) return n;
            }
            return nullptr;
        case kStepMainLineCounterpart: {
            Node* highest = HighestVariationStart(this);
            // Answers the main-line brother of the outermost variation start, so variations nested
            // deeper make no difference.
            return highest != nullptr ? highest->Father()->FirstSon() : self;
        }
        default:
            return self;
    }
}
