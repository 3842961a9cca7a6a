/*
 * Serves list nodes from 2048-node blocks, keeping a block chain, a free list and a cached block
 * for each thread. Taking a node pops the front of the free list, adding a block when it is empty;
 * giving back pushes onto the front. Blocks are freed by a pass that counts each block's free
 * nodes, or all at once for the calling thread. The keys are shared and guarded by gKeysMutex,
 * while the values under them belong to one thread and need no lock.
 */
#include "core/base/list_node_pool.h"

#include <pthread.h>

#include <atomic>
#include <mutex>

namespace {

pthread_key_t gBlockChainKey;
pthread_key_t gCachedBlockKey;
pthread_key_t gFreeListKey;
std::atomic<bool> gKeysCreated{false};
std::mutex gKeysMutex;

// Call with gKeysMutex held, which is why a relaxed load is enough. A failed creation deletes the
// keys made before it, so a later call can start over.
bool CreateKeysLocked() {
    if (gKeysCreated.load(std::memory_order_relaxed)) return true;
    if (pthread_key_create(&gBlockChainKey, nullptr) != 0) return false;
    if (pthread_key_create(&gCachedBlockKey, nullptr) != 0) {
        pthread_key_delete(gBlockChainKey);
        return false;
    }
    if (pthread_key_create(&gFreeListKey, nullptr) != 0) {
        pthread_key_delete(gBlockChainKey);
        pthread_key_delete(gCachedBlockKey);
        return false;
    }
    // Stored last: the release pairs with the acquire in EnsureKeys, so a thread that sees true
    // also sees the three key values.
    gKeysCreated.store(true, std::memory_order_release);
    return true;
}

void EnsureKeys() {
    if (gKeysCreated.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(gKeysMutex);
    CreateKeysLocked();
}

ListRec* FreeHead() {
    EnsureKeys();
    return static_cast<ListRec*>(pthread_getspecific(gFreeListKey));
}
void SetFreeHead(ListRec* node) { pthread_setspecific(gFreeListKey, node); }

ListNodeBlock* BlockChain() {
    EnsureKeys();
    return static_cast<ListNodeBlock*>(pthread_getspecific(gBlockChainKey));
}
void SetBlockChain(ListNodeBlock* block) { pthread_setspecific(gBlockChainKey, block); }

// Does not call EnsureKeys itself, so callers read BlockChain first.
ListNodeBlock* CachedBlock() { return static_cast<ListNodeBlock*>(pthread_getspecific(gCachedBlockKey)); }
void SetCachedBlock(ListNodeBlock* block) { pthread_setspecific(gCachedBlockKey, block); }

}  // namespace

bool ListNodePool::CreateKeys() {
    std::lock_guard<std::mutex> lock(gKeysMutex);
    return CreateKeysLocked();
}

void ListNodePool::DeleteKeys() {
    // Once the keys are gone nothing reaches the calling thread's blocks any more.
    if (gKeysCreated.load(std::memory_order_acquire)) ReleaseThreadBlocks();
    std::lock_guard<std::mutex> lock(gKeysMutex);
    if (!gKeysCreated.load(std::memory_order_relaxed)) return;
    pthread_key_delete(gBlockChainKey);
    pthread_key_delete(gCachedBlockKey);
    pthread_key_delete(gFreeListKey);
    gKeysCreated.store(false, std::memory_order_release);
}

void ListNodePool::InitBlock(ListNodeBlock* block) {
    for (int i = 0; i < ListNodeBlock::kNodeCount - 1; ++i) block->nodes[i].next = &block->nodes[i + 1];
    block->nodes[ListNodeBlock::kNodeCount - 1].next = nullptr;
    block->counter = 0;
    block->next = BlockChain();
    SetBlockChain(block);
}

void ListNodePool::AddBlock() {
    ListNodeBlock* block = new ListNodeBlock;  // a failure throws before the pool changes
    InitBlock(block);
    // Only called with an empty free list; any nodes still on it stay behind the block's.
    block->nodes[ListNodeBlock::kNodeCount - 1].next = FreeHead();
    SetFreeHead(&block->nodes[0]);
}

ListRec* ListNodePool::TakeNode() {
    ListRec* node = FreeHead();
    if (node == nullptr) {
        AddBlock();
        node = FreeHead();
    }
    SetFreeHead(node->next);
    return node;
}

// Walks n - 1 steps along the free list and cuts there. With a, b, c, d free and n = 3, last stops
// at c, d becomes the free head and c links back to a. Node values are not set.
ListRec* ListNodePool::TakeNodes(int n) {
    ListRec* first = FreeHead();
    if (first == nullptr) {
        AddBlock();
        first = FreeHead();
    }
    ListRec* last = first;
    for (int i = 1; i < n; ++i) {
        if (last->next == nullptr) {
            // The free head still points at first here. If it were not cleared, AddBlock would
            // link the new block's end back to first and the free nodes would form a loop.
            SetFreeHead(nullptr);
            AddBlock();
            last->next = FreeHead();
        }
        last = last->next;
    }
    SetFreeHead(last->next);
    last->next = first;
    return first;
}

void ListNodePool::GiveBack(ListRec* node) {
    node->next = FreeHead();
    SetFreeHead(node);
}

void ListNodePool::GiveBackChain(ListRec* tail) {
    if (tail == nullptr) return;
    // Read before tail->next is overwritten. Giving back 1, 2, 3 (tail 3) puts them in that order
    // ahead of the old free nodes without a walk.
    ListRec* head = tail->next;
    tail->next = FreeHead();
    SetFreeHead(head);
}

// Tries the block found last time before walking the chain. Null means the node lies in no block
// of this thread, and such a miss also empties the cache.
ListNodeBlock* ListNodePool::BlockOfNode(const ListRec* node) {
    ListNodeBlock* block = BlockChain();
    ListNodeBlock* cached = CachedBlock();
    if (cached != nullptr && cached->Holds(node)) return cached;
    while (block != nullptr && !block->Holds(node)) block = block->next;
    SetCachedBlock(block);
    return block;
}

bool ListNodePool::IsOwnNode(const ListRec* node) { return node == nullptr || BlockOfNode(node) != nullptr; }

void ListNodePool::UnlinkFreeNodesOfBlock(ListNodeBlock* block) {
    int removed = 0;
    ListRec* node = FreeHead();
    ListRec* kept = nullptr;  // the last node kept on the free list
    while (node != nullptr && removed < ListNodeBlock::kNodeCount) {
        ListRec* next = node->next;
        if (block->Holds(node)) {
            ++removed;
            if (kept == nullptr) SetFreeHead(next);
            else kept->next = next;
        } else {
            kept = node;
        }
        node = next;
    }
}

void ListNodePool::UnlinkBlock(ListNodeBlock* block) {
    ListNodeBlock* chain = BlockChain();
    if (CachedBlock() == block) SetCachedBlock(nullptr);
    if (chain == block) {
        SetBlockChain(block->next);
        return;
    }
    for (ListNodeBlock* b = chain; b != nullptr; b = b->next) {
        if (b->next == block) {
            b->next = block->next;
            return;
        }
    }
}

// A block goes only when all 2048 of its nodes are on this thread's free list. At 2047, one node
// is still in use or on another thread's free list, so the block stays.
void ListNodePool::ReleaseFreeBlocks() {
    for (ListNodeBlock* b = BlockChain(); b != nullptr; b = b->next) b->counter = 0;
    for (ListRec* node = FreeHead(); node != nullptr; node = node->next) {
        if (ListNodeBlock* b = BlockOfNode(node)) ++b->counter;
    }
    constexpr uint32_t kFull = ListNodeBlock::kNodeCount;
    while (BlockChain() != nullptr && BlockChain()->counter == kFull) {
        ListNodeBlock* b = BlockChain();
        // Must come before the delete, or the free list would lead into freed memory.
        UnlinkFreeNodesOfBlock(b);
        UnlinkBlock(b);
        delete b;
    }
    ListNodeBlock* previous = BlockChain();
    while (previous != nullptr && previous->next != nullptr) {
        ListNodeBlock* b = previous->next;
        if (b->counter == kFull) {
            UnlinkFreeNodesOfBlock(b);
            UnlinkBlock(b);
            delete b;
        } else {
            previous = b;
        }
    }
}

// Frees blocks even if some of their nodes are in use, so no list may still hold nodes from them.
void ListNodePool::ReleaseThreadBlocks() {
    ListNodeBlock* block = BlockChain();
    while (block != nullptr) {
        ListNodeBlock* next = block->next;
        delete block;
        block = next;
    }
    SetBlockChain(nullptr);
    SetCachedBlock(nullptr);
    SetFreeHead(nullptr);
}

void ListNodePool::GetStatistics(int& nodesInBlocks, int& nodesInUse) {
    int blocks = 0;
    for (ListNodeBlock* b = BlockChain(); b != nullptr; b = b->next) ++blocks;
    int freeNodes = 0;
    for (ListRec* node = FreeHead(); node != nullptr; node = node->next) ++freeNodes;
    nodesInBlocks = blocks * ListNodeBlock::kNodeCount;
    nodesInUse = nodesInBlocks - freeNodes;
}

ListRec* ListNodePool::FreeListHead() { return FreeHead(); }
ListNodeBlock* ListNodePool::FirstBlock() { return BlockChain(); }
