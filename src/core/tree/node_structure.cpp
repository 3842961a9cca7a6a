// Reading the tree structure, and the two link primitives every change goes through.

#include <vector>

#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

// Only the last brother links to the father; the others link to their next brother. With sons A,
// B, C, the father of A is found through B and C, so the cost grows with the number of later
// brothers. A small cell is always a last son, with its father in the cell before.
Node* Node::Father() const {
    const Node* node = this;
    for (;;) {
        if (node->IsSmall()) return const_cast<Node*>(node) - 1;
        const FullNode* record = node->Record();
        if ((record->m_flags & kLinkIsBrother) == 0) return record->m_link;
        node = record->m_link;
    }
}

Node* Node::FirstSon() const {
    if (IsSmall()) return (m_flags & kSmallHasSon) ? const_cast<Node*>(this) + 1 : nullptr;
    return Record()->m_firstSon;
}

Node* Node::NextBrother() const {
    if (IsSmall()) return nullptr;
    const FullNode* record = Record();
    return (record->m_flags & kLinkIsBrother) ? record->m_link : nullptr;
}

int Node::NumSons() const {
    int count = 0;
    for (Node* son = FirstSon(); son != nullptr; son = son->NextBrother()) ++count;
    return count;
}

Node* Node::LastSon() const {
    Node* son = FirstSon();
    return son == nullptr ? nullptr : son->LastBrother();
}

// n counts from 1. Values below 1 give the first son and values past the end the last one: with
// three sons, n = 5 gives the third. Null only when there are no sons.
Node* Node::NthSon(int n) const {
    Node* son = FirstSon();
    if (son == nullptr) return nullptr;
    for (int i = 1; i < n; ++i) {
        Node* next = son->NextBrother();
        if (next == nullptr) break;
        son = next;
    }
    return son;
}

Node* Node::LastBrother() const {
    const Node* node = this;
    for (Node* next = node->NextBrother(); next != nullptr; next = next->NextBrother()) node = next;
    return const_cast<Node*>(node);
}

Node* Node::FirstSibling() const {
    Node* father = Father();
    return father == nullptr ? const_cast<Node*>(this) : father->FirstSon();
}

// Brothers are compared with SameNode because this may be the record while the chain names the
// cell. A node without a father has index 0.
int Node::IndexAmongBrothers() const {
    Node* father = Father();
    if (father == nullptr) return 0;
    int index = 0;
    for (Node* son = father->FirstSon(); son != nullptr && !SameNode(son, this); son = son->NextBrother()) {
        ++index;
    }
    return index;
}

Node* Node::PreviousBrother() const {
    Node* father = Father();
    if (father == nullptr) return nullptr;
    Node* previous = nullptr;
    for (Node* son = father->FirstSon(); son != nullptr; son = son->NextBrother()) {
        if (SameNode(son, this)) return previous;
        previous = son;
    }
    return nullptr;
}

bool Node::StartsVariation() const {
    Node* father = Father();
    return father != nullptr && !SameNode(father->FirstSon(), this);
}

// A climb that runs out of fathers before meeting a root gives false.
bool Node::IsOnMainLine() const {
    const Node* node = this;
    while (!node->IsRoot()) {
        Node* father = node->Father();
        if (father == nullptr || !SameNode(father->FirstSon(), node)) return false;
        node = father;
    }
    return true;
}

Node* Node::Root() const {
    const Node* node = this;
    while (!node->IsRoot()) {
        node = node->Father();
        if (node == nullptr) return nullptr;
    }
    return const_cast<Node*>(node);
}

// A node counts as lying in its own subtree. The climb stops at a root, even if top was not met.
bool Node::IsInSubtreeOf(const Node* top) const {
    for (const Node* node = this; node != nullptr; node = node->Father()) {
        if (SameNode(node, top)) return true;
        if (node->IsRoot()) return false;
    }
    return false;
}

// Prepending while climbing leaves the list in playing order, the root first and this node last.
void Node::AncestorList(ListOf<Node>& list) const {
    list.Clear();
    for (const Node* node = this; node != nullptr; node = node->Father()) {
        list.Prepend(const_cast<Node*>(node));
        if (node->IsRoot()) break;
    }
}

namespace {

// NN on a node: the existing property takes the value, else a new one is added (marked
// user layer when the node belongs to it).
void StoreSubtreeSize(Node* node, int size) {
    if (node->HasRecord()) {
        if (Property* nn = node->Record()->m_properties.Find(kIdNN)) {
            // The cast is unchecked: it relies on NN being registered as an IntProperty.
            static_cast<IntProperty*>(nn)->SetValue(size);
            return;
        }
    }
    int extra = node->HasFlag(Node::kUserLayer | Node::kUserSubtree) ? 1 : 0;
    Property* nn = Property::New(kIdNN, extra);
    if (nn == nullptr) return;
    static_cast<IntProperty*>(nn)->SetValue(size);
    if (!node->AddProperty(nn)) delete nn;
}

// True when the node is one of at least two sons of its father, whether it comes first or later.
bool FatherHasBrothersOf(const Node* node) {
    Node* father = node->Father();
    return father != nullptr && father->FirstSon() != nullptr && father->FirstSon()->NextBrother() != nullptr;
}

}  // namespace

// Each frame starts at 1 for its own node and adds its total to the frame below when it is popped.
// A top with two leaf sons gives 3, and each leaf stores NN 1 because it has a brother.
int Node::CountSubtree(bool markTop) {
    // Post-order without recursion: a line of moves can be hundreds of thousands deep.
    struct Frame {
        Node* node;
        Node* nextSon;
        int count;
    };
    std::vector<Frame> stack;
    stack.push_back({this, FirstSon(), 1});
    int total = 0;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nextSon != nullptr) {
            Node* son = frame.nextSon;
            // Advanced before push_back, which may move the vector's storage and leave frame
            // dangling.
            frame.nextSon = son->NextBrother();
            stack.push_back({son, son->FirstSon(), 1});
            continue;
        }
        Node* node = frame.node;
        int count = frame.count;
        stack.pop_back();
        bool isTop = stack.empty();
        if (isTop && markTop) {
            StoreSubtreeSize(node, count);
        } else if (!node->IsRoot() && FatherHasBrothersOf(node)) {
            StoreSubtreeSize(node, count);
        }
        if (isTop) {
            total = count;
        } else {
            stack.back().count += count;
        }
    }
    return total;
}

// A small cell can express only no son or a son in the next cell; any other son needs a record.
void Node::SetFirstSon(Node* son) {
    if (IsSmall()) {
        if (son == nullptr) {
            m_flags &= ~uint64_t(kSmallHasSon);
            return;
        }
        if (son == this + 1) {
            m_flags |= kSmallHasSon;
            return;
        }
    }
    MakeFull()->m_firstSon = son;
}

void Node::SetLink(Node* target, bool isBrother) {
    // A small cell's link is implied: it is the last son of the cell before it.
    if (IsSmall() && !isBrother && target == this - 1) return;
    // The link and its kLinkIsBrother bit must change together: Father and NextBrother read the
    // same pointer and tell its meaning by that bit.
    FullNode* record = MakeFull();
    record->m_link = target;
    if (isBrother) {
        record->m_flags |= kLinkIsBrother;
    } else {
        record->m_flags &= ~uint64_t(kLinkIsBrother);
    }
}

// Changes the end of the chain, whichever brother it is called on. A given nextBrother must bring
// a chain that ends at the same father, and must not be in this chain already, or the walks in
// Father and LastBrother would never end.
void Node::SetChainLink(Node* nextBrother) {
    Node* last = LastBrother();
    if (nextBrother != nullptr) {
        last->SetLink(nextBrother, true);
    } else {
        last->SetLink(Father(), false);
    }
}
