/*
 * Checks the links and storage of a node tree and exercises the tree editing with random steps.
 * CheckTreeWith walks from the root with a stack of its own, testing each son's storage and
 * entering it in a table of reached nodes before following its links, so that damage is reported
 * instead of walked into. TestTreeEditing picks a node and an edit from a seeded generator,
 * applies it and, if asked, runs that check after each step. The first broken rule ends the work
 * and is left in the problem text.
 */
#include "core/tree/tree_self_test.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"

namespace {

// Replaces the problem text and answers false, so that a check can report and leave in one return
// statement.
bool Fail(String8& problem, const char* rule, int index) {
    problem.AssignText(rule);
    problem.Append(" (node ");
    problem.AppendInt(index);
    problem.AppendChar(')');
    return false;
}

// Each kind of node must lie in its own pool. For a son, the index in the message is that of the
// father whose chain is being read, since the son has no number yet.
bool CheckStorage(const Node* node, String8& problem, int index) {
    if (node->IsIndirect()) {
        // Test the addresses before reading through them: a freed cell holds a free-list link.
        const Node* record = reinterpret_cast<const Node*>(node->m_flags);
        if (!NodePools::Small().Contains(node)) return Fail(problem, "indirect cell outside the small pool", index);
        if (record == nullptr || !NodePools::Full().Contains(record)) {
            return Fail(problem, "indirect cell without a record of the full pool", index);
        }
        // Of these three bits only kInline may be set: the record must hold flags of its own and
        // be neither small nor a root.
        if ((record->m_flags & (Node::kInline | Node::kSmall | Node::kRoot)) != Node::kInline) {
            return Fail(problem, "indirect record without a full flag word", index);
        }
    } else if (node->IsSmall()) {
        if (node->m_flags & Node::kRoot) return Fail(problem, "small cell with the root bit", index);
        if (!NodePools::Small().Contains(node)) return Fail(problem, "small cell outside the small pool", index);
    } else if (node->IsRoot()) {
        if (!NodePools::Roots().Contains(node)) return Fail(problem, "root outside the root pool", index);
    } else if (!NodePools::Full().Contains(node)) {
        return Fail(problem, "full node outside the full pool", index);
    }
    uint32_t flags = node->Flags();
    // Both bits must be clear between edits; a walk that sets the mark has to take it off before
    // it ends.
    if (flags & Node::kWalkMark) return Fail(problem, "walk mark left set", index);
    if (flags & Node::kReserved) return Fail(problem, "reserved bit set", index);
    return true;
}

// The nodes a walk has reached, in one open-addressed table: a node-based set allocates
// for every node, and the self-test checks the whole tree after each of thousands of edits
// (it keeps one table, with the walk's stacks, for all of them).
class ReachedNodes {
public:
    // Keeps the slots allocated, so that later checks of a tree of similar size need no new
    // memory.
    void Clear() {
        std::fill(m_slots.begin(), m_slots.end(), nullptr);
        m_count = 0;
    }
    // False when the node was there already.
    bool Insert(const Node* node) {
        // At most half the slots are used, so the probing below always meets a free one and ends.
        // With 128 slots, 64 nodes fit and the next insertion doubles the table. An empty table
        // grows here before SlotOf needs its size.
        if (2 * (m_count + 1) > m_slots.size()) Grow();
        for (size_t i = SlotOf(node);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == node) return false;
            if (m_slots[i] == nullptr) {
                m_slots[i] = node;
                ++m_count;
                return true;
            }
        }
    }

private:
    // The multiplication spreads the address over the word and the shift drops its low bits, which
    // vary little between aligned cells. The mask works as a remainder only while the size is a
    // power of two.
    size_t SlotOf(const Node* node) const {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(node)) * 0x9E3779B97F4A7C15ull) >> 20) &
               (m_slots.size() - 1);
    }
    void Grow() {
        std::vector<const Node*> old(m_slots.size() < 64 ? 128 : 2 * m_slots.size(), nullptr);
        // After the swap m_slots is the larger empty table and old holds the former entries. They
        // are inserted anew because their slots depend on the table size, and Insert counts them
        // again from 0.
        old.swap(m_slots);
        m_count = 0;
        for (const Node* node : old) {
            if (node != nullptr) Insert(node);
        }
    }

    // The size is 0 or a power of two from 128 up; a null slot is free.
    std::vector<const Node*> m_slots;
    size_t m_count = 0;
};

struct CheckScratch {
    ReachedNodes seen;
    std::vector<const Node*> stack;
    std::vector<const Node*> sons;
};

// Writes nodeCount only when the whole tree passes. The scratch may come from an earlier check, as
// all its parts are reset before use.
bool CheckTreeWith(CheckScratch& scratch, const Node* root, String8& problem, int* nodeCount) {
    problem.Clear();
    if (root == nullptr || !root->IsRoot()) return Fail(problem, "top node is not a root", 0);
    if (root->Record()->m_link != nullptr || (root->Flags() & Node::kLinkIsBrother)) {
        return Fail(problem, "root with a link", 0);
    }
    if (!CheckStorage(root, problem, 0)) return false;
    // Every node is entered when its father's son chain is read, so a cycle (in a chain
    // or through a father) is found before anything walks it; every node but the root
    // has its storage checked there, once.
    ReachedNodes& seen = scratch.seen;
    seen.Clear();
    // Nodes are entered by Header() here and for the sons below, so that both insertions use the
    // same kind of address.
    seen.Insert(root->Header());
    std::vector<const Node*>& stack = scratch.stack;
    stack.assign(1, root);
    std::vector<const Node*>& sons = scratch.sons;
    int index = 0;
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        if (node != root && node->IsRoot()) return Fail(problem, "root below the top", index);
        sons.clear();
        for (const Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
            // Must come before Insert and before the loop asks for the next brother, both of which
            // read through the son.
            if (!CheckStorage(son, problem, index)) return false;
            if (!seen.Insert(son->Header())) {
                // The node is known already; the search only tells a brother chain that loops from
                // a node that hangs in two places.
                for (const Node* earlier : sons) {
                    if (Node::SameNode(earlier, son)) return Fail(problem, "son reached twice in one chain", index);
                }
                return Fail(problem, "node reached twice", index);
            }
            sons.push_back(son);
        }
        for (const Node* son : sons) {
            if (!Node::SameNode(son->Father(), node)) return Fail(problem, "son does not find its father", index);
            // A small son finds its father by address alone, so it must be the very next cell.
            if (son->IsSmall() && son - 1 != node) return Fail(problem, "small son not right after its father", index);
            // The link of a last son leads back to the father, that of the others to the next
            // brother. Sons without a record have no link to test.
            if (son->HasRecord() && son->NextBrother() == nullptr &&
                !Node::SameNode(son->Record()->m_link, node)) {
                return Fail(problem, "last son does not link to its father", index);
            }
        }
        // Pushed from last to first, so that the first son is popped next and its whole subtree
        // comes before its brothers. This makes index the pre-order number of the node.
        for (auto it = sons.rbegin(); it != sons.rend(); ++it) stack.push_back(*it);
        ++index;
    }
    if (nodeCount != nullptr) *nodeCount = index;
    return true;
}

}  // namespace

bool CheckTree(const Node* root, String8& problem, int* nodeCount) {
    CheckScratch scratch;
    return CheckTreeWith(scratch, root, problem, nodeCount);
}

namespace {

// Goes down to the first son, else up until an ancestor has a next brother. It never leaves the
// subtree of top, and answers null after its last node.
Node* NextInPreOrder(Node* node, const Node* top) {
    if (Node* son = node->FirstSon()) return son;
    while (node != nullptr && !Node::SameNode(node, top)) {
        if (Node* brother = node->NextBrother()) return brother;
        node = node->Father();
    }
    return nullptr;
}

// The order is shared with kStepWeights and the cases of the switch in TestTreeEditing; a new step
// needs its place in all three.
const char* const kStepNames[] = {
    "InsertFather", "InsertBrotherAfter", "NewFirstSon small", "NewFirstSon full", "AddSon small",
    "Free", "PromoteVariation nearest", "PromoteVariation all", "MakeFirstSon", "set TE",
    "remove TE", "DeleteVariations", "DeleteAllSons", "MoveNodeUp", "MoveNodeDown", "MoveToSonIndex",
};
constexpr int kStepKinds = int(sizeof(kStepNames) / sizeof(kStepNames[0]));

// Adding steps come more often than removing ones, so the tree keeps growing.
constexpr int kStepWeights[kStepKinds] = {4, 4, 8, 3, 4, 2, 2, 2, 2, 3, 2, 1, 1, 2, 2, 3};

}  // namespace

// The same starting tree, seed and number of steps give the same edits again, so a failure can be
// repeated. Without check the answer is true and problem stays as it was.
bool TestTreeEditing(Node* root, int steps, uint32_t seed, bool check, String8& problem) {
    std::mt19937 random(seed);
    CheckScratch scratch;
    int totalWeight = 0;
    for (int weight : kStepWeights) totalWeight += weight;
    for (int step = 0; step < steps; ++step) {
        // Counted anew in each step, because the edit before may have added or removed nodes.
        int count = root->CountSubtree(false);
        int target = int(random() % uint32_t(count));
        Node* node = root;
        for (int i = 0; i < target && node != nullptr; ++i) node = NextInPreOrder(node, root);
        int pick = int(random() % uint32_t(totalWeight));
        // Walks the weights, 45 in total, until the pick falls inside one: 17 less 4, 4 and 8
        // leaves 1, which is below 3 and selects kind 3.
        int kind = 0;
        while (pick >= kStepWeights[kind]) pick -= kStepWeights[kind++];
        // Odd kinds become 3 and even ones 2, so the root is never moved or freed, and a failure
        // message names the step really done.
        if (node == nullptr || node->IsRoot()) kind = (kind & 1) ? 3 : 2;  // roots only get sons
        switch (kind) {
            case 0: node->InsertFather(); break;
            case 1: node->InsertBrotherAfter(); break;
            case 2: node->NewFirstSon(true); break;
            case 3: node->NewFirstSon(false); break;
            case 4: node->AddSon(true); break;
            // The node may be gone after an edit like this one, so nothing past the switch may use
            // it.
            case 5: node->Free(); break;
            case 6: node->PromoteVariation(true); break;
            case 7: node->PromoteVariation(false); break;
            case 8: node->MakeFirstSon(); break;
            case 9:
                if (Property* te = Property::New(kIdTE, 0)) {
                    // A property that was not taken still belongs to this code.
                    if (!node->AddProperty(te)) delete te;
                }
                break;
            case 10:
                if (node->HasRecord()) {
                    Property* te = node->Record()->m_properties.Find(kIdTE);
                    if (te != nullptr) node->RemoveProperty(te);
                    Property* nn = node->Record()->m_properties.Find(kIdNN);
                    if (nn != nullptr) node->RemoveProperty(nn);
                }
                break;
            case 11: node->DeleteVariations(); break;
            case 12: node->DeleteAllSons(); break;
            case 13: node->MoveNodeUp(); break;
            case 14: node->MoveNodeDown(); break;
            default: {
                Node* father = node->Father();
                int sons = father == nullptr ? 1 : father->NumSons();
                // Runs from 0 to sons + 1, so positions past the last son are tried too: with 3
                // sons, 0 to 4.
                node->MoveToSonIndex(int(random() % uint32_t(sons + 2)));
                break;
            }
        }
        if (check && !CheckTreeWith(scratch, root, problem, nullptr)) {
            // Copied first, because problem is rebuilt with the step in front, as in "step 12
            // (Free): node reached twice (node 3)".
            String8 detail(problem);
            problem.AssignText("step ");
            problem.AppendInt(step);
            problem.Append(" (");
            problem.Append(kStepNames[kind]);
            problem.Append("): ");
            problem.Append(detail);
            return false;
        }
    }
    return true;
}
