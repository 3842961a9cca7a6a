#pragma once
// How many properties of each id a set of nodes holds, and how many characters they take
// in an SGF file.

#include <cstdint>

#include "core/base/list_of.h"

class Node;

struct PropertyStatistics {
    static constexpr int kIdCount = 260;
    // counts[id] is the number of properties of the id, counts[kIdCount + id] their size.
    int32_t counts[2 * kIdCount] = {};

    int Count(int id) const { return id >= 0 && id < kIdCount ? counts[id] : 0; }
    int Size(int id) const { return id >= 0 && id < kIdCount ? counts[kIdCount + id] : 0; }

    void Clear();
    // A move counts under B or W (5 characters); a root's header fields and every listed
    // property under their ids, with their code, brackets and value unless internal.
    void AddNode(const Node* node, bool withSizes);
    // Then adds the members' totals to every group id.
    void CountSubtree(Node* top, bool withSizes);
    void CountNodes(const ListOf<Node>& nodes, bool withSizes);
    void AddGroupTotals();
};
