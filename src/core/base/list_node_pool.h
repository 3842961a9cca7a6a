#pragma once
// Per-thread pools of list nodes. Every thread takes nodes from and gives nodes back to
// its own free-node list only, so no lock is ever taken: the three per-thread values
// (block chain, cached block, free-node list) live under POSIX thread-specific keys.
// A list built on one thread and given back on another feeds the second thread's pool.
// Blocks of 2048 nodes are allocated on demand and stay allocated after their thread
// ends; only ReleaseFreeBlocks and ReleaseThreadBlocks free them.

#include <cstdint>

struct ListRec {
    ListRec* next;
    int64_t value;  // a pointer, or an integer widened with its sign
};

struct ListNodeBlock {
    static constexpr int kNodeCount = 2048;
    ListNodeBlock* next;  // the block allocated before this one
    uint32_t counter;     // used while releasing blocks
    ListRec nodes[kNodeCount];

    bool Holds(const ListRec* node) const { return node >= nodes && node < nodes + kNodeCount; }
};

class ListNodePool {
public:
    ListNodePool() = delete;

    // Core start-up and shut-down. Keys that were not created at start-up are created
    // on first use, so lists work in any thread and in tests without the start-up chain.
    static bool CreateKeys();
    // Frees the calling thread's blocks first: without the keys nothing could reach them.
    static void DeleteKeys();
    static void Init() {}

    static ListRec* TakeNode();
    // n >= 1 nodes linked into a circle in the order taken; answers the first.
    static ListRec* TakeNodes(int n);
    static void AddBlock();
    static void InitBlock(ListNodeBlock* block);
    static void GiveBack(ListRec* node);
    // Gives back a whole circular chain in one step, given its tail.
    static void GiveBackChain(ListRec* tail);

    static ListNodeBlock* BlockOfNode(const ListRec* node);
    static bool IsOwnNode(const ListRec* node);
    static void UnlinkFreeNodesOfBlock(ListNodeBlock* block);
    static void UnlinkBlock(ListNodeBlock* block);
    static void ReleaseFreeBlocks();
    static void ReleaseThreadBlocks();
    // Nodes in the calling thread's blocks, and of those the ones not on its free list.
    static void GetStatistics(int& nodesInBlocks, int& nodesInUse);

    // The calling thread's state, for tests and statistics.
    static ListRec* FreeListHead();
    static ListNodeBlock* FirstBlock();
};
