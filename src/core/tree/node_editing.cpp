// Changing the tree: adding, removing, reordering and moving nodes, copying node data.

#include <vector>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_registry.h"

namespace {

// A node created next to or below `origin` joins the user layer when origin belongs to it.
void InheritUserLayer(Node* created, const Node* origin) {
    if (origin->HasFlag(Node::kUserLayer | Node::kUserSubtree)) created->SetFlag(Node::kUserLayer, true);
}

// The link that ends a chain of sons (the father) or continues it (a next brother).
void LinkToNextOrFather(Node* node, Node* next, Node* father) {
    if (next != nullptr) {
        node->SetLink(next, true);
    } else {
        node->SetLink(father, false);
    }
}

}  // namespace

Node* Node::NewFirstSon(bool small) {
    Node* node = NewOfKind(small, false);
    InheritUserLayer(node, this);
    Node* oldFirst = FirstSon();
    if (small && node == this + 1 && oldFirst == nullptr) {
        // The cell right after its father: linked by address alone.
        SetFirstSon(node);
        return node;
    }
    if (small) node->MakeFull();
    LinkToNextOrFather(node, oldFirst, this);
    SetFirstSon(node);
    return node;
}

Node* Node::AddSon(bool small) { return AddSonAfter(LastSon(), small); }

Node* Node::AddSonAfter(Node* lastSon, bool small) {
    return lastSon == nullptr ? NewFirstSon(small) : lastSon->InsertBrotherAfter();
}

Node* Node::InsertFather() {
    Node* father = Father();
    if (father == nullptr) return nullptr;
    Node* next = NextBrother();
    Node* previous = PreviousBrother();
    Node* inserted = NewOfKind(false, false);
    InheritUserLayer(inserted, this);
    if (previous == nullptr) {
        father->SetFirstSon(inserted);
    } else {
        previous->SetLink(inserted, true);
    }
    inserted->SetFirstSon(this);
    LinkToNextOrFather(inserted, next, father);
    SetLink(inserted, false);
    return inserted;
}

Node* Node::InsertBrotherAfter() {
    Node* next = NextBrother();
    Node* father = next == nullptr ? Father() : nullptr;
    if (next == nullptr && father == nullptr) return nullptr;
    Node* inserted = NewOfKind(false, false);
    InheritUserLayer(inserted, this);
    LinkToNextOrFather(inserted, next, father);
    SetLink(inserted, true);
    return inserted;
}

void Node::AppendSonChain(Node* chain) {
    Node* chainLast = chain->LastBrother();
    Node* last = LastSon();
    if (last == nullptr) {
        SetFirstSon(chain);
    } else {
        last->SetLink(chain, true);
    }
    chainLast->SetLink(this, false);
}

void Node::Unlink() { UnlinkFrom(Father()); }

void Node::UnlinkFrom(Node* father) {
    if (father != nullptr) {
        Node* son = FirstSon();
        Node* next = NextBrother();
        Node* previous = nullptr;
        bool first = SameNode(father->FirstSon(), this);
        if (!first) {
            for (Node* s = father->FirstSon(); s != nullptr; s = s->NextBrother()) {
                if (SameNode(s->NextBrother(), this)) {
                    previous = s;
                    break;
                }
            }
        }
        // The sons, with their subtrees, take the node's place among its brothers.
        Node* replacement = next;
        if (son != nullptr) {
            LinkToNextOrFather(son->LastBrother(), next, father);
            replacement = son;
        }
        if (first) {
            father->SetFirstSon(replacement);
        } else if (previous != nullptr) {
            LinkToNextOrFather(previous, replacement, father);
        }
    }
    if (IsSmall()) {
        m_flags &= ~uint64_t(kSmallHasSon);
    } else {
        FullNode* record = Record();
        record->m_firstSon = nullptr;
        record->m_link = nullptr;
        record->m_flags &= ~uint64_t(kLinkIsBrother);
    }
}

void Node::DeleteAllSons() {
    // The same result as freeing the first son until none is left, but the whole subtree
    // goes at once, deepest nodes first: a line's cells then return to the pool so that
    // the next line taken from it is a run of adjacent cells again.
    Node* first = FirstSon();
    if (first == nullptr) return;
    SetFirstSon(nullptr);
    // Scratch space kept by each thread, so that freeing trees allocates nothing.
    thread_local std::vector<Node*> scratch;
    std::vector<Node*> doomed;
    doomed.swap(scratch);
    doomed.clear();
    // Pre-order; the sons still name this node as their father, which ends the walk.
    for (Node* node = first; node != nullptr;) {
        doomed.push_back(node);
        if (Node* son = node->FirstSon()) {
            node = son;
            continue;
        }
        for (;;) {
            if (Node* next = node->NextBrother()) {
                node = next;
                break;
            }
            node = node->Father();
            if (node == nullptr || SameNode(node, this)) {
                node = nullptr;
                break;
            }
        }
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        (*it)->DestroyData();
        (*it)->ReleaseStorage();
    }
    constexpr size_t kKeptScratch = 1 << 18;  // 2 MB
    if (doomed.capacity() <= kKeptScratch) doomed.swap(scratch);
}

void Node::DeleteVariations() {
    for (Node* node = this; node != nullptr; node = node->FirstSon()) {
        Node* first = node->FirstSon();
        if (first == nullptr) break;
        while (Node* variation = first->NextBrother()) {
            variation->DeleteAllSons();
            variation->FreeWithFather(node);
        }
    }
}

void Node::DeleteGameTree() {
    Node* top = this;
    while (!top->IsRoot()) {
        Node* father = top->Father();
        if (father == nullptr) break;
        top = father;
    }
    top->DeleteAllSons();
    top->Free();
}

void Node::MakeFirstSon() {
    if (IsRoot() || !StartsVariation()) return;
    Node* father = Father();
    Node* previous = PreviousBrother();
    Node* next = NextBrother();
    Node* oldFirst = father->FirstSon();
    LinkToNextOrFather(previous, next, father);
    SetLink(oldFirst, true);
    father->SetFirstSon(this);
    GameMoveCount();  // the main line may have changed
}

void Node::PromoteVariation(bool nearestOnly) {
    for (Node* node = this; node != nullptr && !node->IsRoot(); node = node->Father()) {
        if (node->StartsVariation()) {
            node->MakeFirstSon();
            if (nearestOnly) return;
        }
    }
}

void Node::MoveToSonIndex(int index) {
    if (IsRoot()) return;
    Node* father = Father();
    if (father == nullptr) return;
    int own = IndexAmongBrothers();
    if (index == own || index == own + 1) return;
    if (index <= 0) {
        MakeFirstSon();
        return;
    }
    Node* after = father->NthSon(index);  // the son with index - 1, or the last
    if (SameNode(after, this)) return;
    Node* next = NextBrother();
    if (own == 0) {
        father->SetFirstSon(next);
    } else {
        LinkToNextOrFather(PreviousBrother(), next, father);
    }
    LinkToNextOrFather(this, after->NextBrother(), father);
    after->SetLink(this, true);
    if (own == 0) GameMoveCount();  // a new first son: the main line may have changed
}

Node* Node::MoveNodeUp() {
    if (IsRoot()) return this;
    Node* father = Father();
    if (father == nullptr || father->IsRoot()) return this;
    Node* inserted = father->InsertFather();
    CopyData(inserted, this, 1);
    FreeWithFather(father);
    return inserted;
}

Node* Node::MoveNodeDown() {
    if (IsRoot()) return this;
    Node* son = FirstSon();
    if (son == nullptr) return this;
    Node* grandson = son->FirstSon();
    Node* inserted = grandson != nullptr ? grandson->InsertFather() : son->NewFirstSon(false);
    CopyData(inserted, this, 1);
    Free();
    return inserted;
}

void Node::CopyData(Node* target, const Node* source, int userMark) {
    target->StoreMove(source->Move());
    bool toRoot = target->IsRoot();
    if (toRoot) GameInfoNode::CopyHeaderFromNode(target, source);
    if (!source->HasRecord()) return;
    for (Property* property : source->Record()->m_properties) {
        int id = property->Id();
        if (toRoot ? GameInfoNode::IsHeaderIdOfRoot(id) : (PropertyFlags(id) & kPropRootOnly) != 0) continue;
        Property* clone = property->Clone();
        clone->SetExtraFlags(userMark);
        if (!target->AddProperty(clone)) delete clone;
    }
}
