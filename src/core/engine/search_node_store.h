#pragma once
// DAG<MCData>: the node store of the Monte Carlo search. Nodes are records in one
// growable array addressed by index (0 is the null node), so growth is one copy and
// callers hold indices, never pointers, across AddNode.
//
// A direct-mapped transposition table finds the node of the same position at the same
// depth: a later node reached by another move order names the earlier one as its
// representative and shares its statistics and children. Every statistics read or write
// of a node goes through its representative; parent, move and depth are its own.

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "core/board/hash_code.h"
#include "core/board/point.h"
#include "core/engine/score_histogram.h"

// The statistics of a search node.
struct MCData {
    ScoreHistogram histogram;
    bool hasGenAllMoves = false;     // the children have been generated
    bool visitedAllChildren = false; // every child has had a playout
    uint16_t numRaveCounts = 0;      // all-moves-as-first samples, stopping at 65535
    uint16_t numRaveWins = 0;
};

template <class Data>
struct DAGNode {
    int32_t parent = 0;
    int32_t firstChild = 0;
    int32_t nextSibling = 0;
    int32_t representative = 0;
    int32_t nextEquivalent = 0;
    HashCode hashCode;
    int32_t move = kNullPoint;  // colour << 10 | point
    int32_t depth = 0;
    Data data;
};

template <class Data>
class DAG {
public:
    using Node = DAGNode<Data>;

    DAG() = default;
    DAG(const DAG&) = delete;
    DAG& operator=(const DAG&) = delete;
    virtual ~DAG() = default;

    // wantedCapacity + 1 slots (slot 0 the null node) and an empty table. A slot is made
    // fresh when AddNode takes it, so the slots no search reaches cost no memory traffic.
    void Init(int wantedCapacity, int tableSize) {
        capacity = wantedCapacity + 1;
        nodes.reset(AllocateSlots(capacity));
        new (&nodes[0]) Node();
        count = 1;
        this->tableSize = tableSize;
        table.reset(new int32_t[size_t(tableSize)]());
    }

    // Copies the used records into newCapacity slots; indices keep their meaning.
    void Grow(int newCapacity) {
        if (capacity >= newCapacity) return;
        std::unique_ptr<Node[], SlotDeleter> grown(AllocateSlots(newCapacity));
        std::memcpy(static_cast<void*>(grown.get()), nodes.get(), sizeof(Node) * size_t(count));
        nodes = std::move(grown);
        capacity = newCapacity;
    }

    // Files a node for `move` under parent p at depth d with position key `key`, or
    // answers the node already filed for that move under p (isNew false). lastChild is
    // p's last child, kept up to date.
    int AddNode(int p, int d, int move, HashCode key, int& lastChild, bool& isNew);

    Node& At(int i) { return nodes[size_t(i)]; }
    const Node& At(int i) const { return nodes[size_t(i)]; }
    Node& Rep(int i) { return nodes[size_t(nodes[size_t(i)].representative)]; }
    const Node& Rep(int i) const { return nodes[size_t(nodes[size_t(i)].representative)]; }
    Data& Stats(int i) { return Rep(i).data; }
    const Data& Stats(int i) const { return Rep(i).data; }

    int capacity = 0;
    int count = 0;
    struct SlotDeleter {
        void operator()(Node* records) const { ::operator delete(static_cast<void*>(records)); }
    };
    std::unique_ptr<Node[], SlotDeleter> nodes;
    int tableSize = 0;
    std::unique_ptr<int32_t[]> table;

private:
    // Records are plain data, copied and dropped without constructors or destructors.
    static_assert(std::is_trivially_copyable_v<Node> && std::is_trivially_destructible_v<Node>);
    static Node* AllocateSlots(int n) { return static_cast<Node*>(::operator new(sizeof(Node) * size_t(n))); }

    int TopAncestor(int i) const {
        while (nodes[size_t(i)].parent != 0) i = nodes[size_t(i)].parent;
        return i;
    }
};

template <class Data>
int DAG<Data>::AddNode(int p, int d, int move, HashCode key, int& lastChild, bool& isNew) {
    const int slot = int((key.m_code1 % uint32_t(tableSize)) + uint32_t(d)) % tableSize;
    const int e = table[size_t(slot)];
    bool equivalentFound = false;
    if (p != 0 && e > 0 && e < count && nodes[size_t(e)].hashCode == key && nodes[size_t(e)].depth == d) {
        for (int k = nodes[size_t(e)].representative; k != 0; k = nodes[size_t(k)].nextEquivalent) {
            if (nodes[size_t(k)].parent == p && nodes[size_t(k)].move == move) {
                isNew = false;
                return k;
            }
        }
        equivalentFound = true;
    }
    if (count == capacity) Grow(2 * count);
    const int i = count++;
    Node& n = *new (&nodes[size_t(i)]) Node();
    n.parent = p;
    n.hashCode = key;
    n.move = move;
    n.depth = d;
    n.representative = i;
    if (p != 0) {
        if (lastChild != 0) {
            nodes[size_t(lastChild)].nextSibling = i;
        } else {
            nodes[size_t(p)].firstChild = i;
        }
        lastChild = i;
        isNew = true;
    }
    if (p == 0) return i;
    if (equivalentFound && TopAncestor(e) == TopAncestor(i)) {
        n.representative = e;
        n.nextEquivalent = nodes[size_t(e)].nextEquivalent;
        nodes[size_t(e)].nextEquivalent = i;
        return i;
    }
    if ((move & 0x3FF) != kPass) table[size_t(slot)] = i;
    return i;
}
