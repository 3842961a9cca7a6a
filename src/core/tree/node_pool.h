#pragma once
// The three node pools: small cells (8 bytes), FullNode records and GameInfoNode roots.
// Each pool hands out entries of blocks of 2048, chained into a free list in address
// order (as they are needed), so successive takes from a fresh block give adjacent cells: that is what lets a
// line of moves live as a run of 8-byte cells that find father and son by address.
//
// Threads: readers fill trees on worker threads while the main thread edits others. A
// pool's block chain and shared free list are guarded by its mutex; each thread takes
// entries in runs of kRunLength into a cache of its own and frees into that cache, so the
// common path takes no lock and a thread's consecutive takes stay adjacent. A cache
// hands entries back when it grows past two runs, when its thread ends, and (for the
// calling thread) before compaction. Release bumps a generation that makes every older
// cache drop what it held, since those entries belonged to deleted blocks.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

struct NodeBlock {
    static constexpr int kEntryCount = 2048;
    NodeBlock* next;
    uint32_t counter;  // used only by compaction
    // The entries follow the header, from the next 64-byte boundary.
};

class NodePool {
public:
    static constexpr int kRunLength = 256;
    static constexpr int kHeaderSize = 16;

    NodePool(int kind, size_t entrySize) : m_kind(kind), m_entrySize(entrySize) {}
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // An entry whose first word is 0 (the rest as it was left, or zero in a new block).
    void* Take();
    void Give(void* entry);

    // Deletes every block whose entries are all free; answers how many went.
    int Compact();
    // Block headers the last Compact looked at to place its free entries: about two per
    // free entry, however many blocks there are.
    int64_t CompactLookups() const { return m_compactLookups; }
    // Deletes every block and empties the free lists.
    void Release();
    // The address lies in the entry area of one of this pool's blocks.
    bool Contains(const void* address);

    // Free entries on the shared list plus those cached by the calling thread.
    int FreeCount();
    int BlockCount();
    size_t EntrySize() const { return m_entrySize; }
    // What one block takes from the heap.
    size_t BlockBytes() const { return kHeaderSize + (kEntryAlignment - 1) + NodeBlock::kEntryCount * m_entrySize; }
    int Kind() const { return m_kind; }

    // Gives the calling thread's cached entries back to the shared list.
    void HandBackThreadCache();

private:
    struct Cache;
    Cache& ThreadCache();
    void RefillLocked(Cache& cache);
    void HandBackLocked(Cache& cache, int count);
    NodeBlock* AddBlockLocked();
    // Chains up to n entries of the newest block's unchained tail onto the end of the free list.
    void ChainTailLocked(int n);
    NodeBlock* FindBlockLocked(const void* address);
    // Entries start on a cache line, so a root's first 64 bytes (flags, board size,
    // signature hash) are one line for a walk over many roots.
    static constexpr uintptr_t kEntryAlignment = 64;
    char* Entries(NodeBlock* block) const {
        const uintptr_t first = reinterpret_cast<uintptr_t>(block) + kHeaderSize;
        return reinterpret_cast<char*>((first + kEntryAlignment - 1) & ~(kEntryAlignment - 1));
    }
    bool BlockHolds(NodeBlock* block, const void* address) const;

    friend struct NodePoolThreadCaches;

    const int m_kind;
    const size_t m_entrySize;
    std::mutex m_mutex;
    void* m_free = nullptr;  // shared free list, linked through the first word
    // The newest block's entries not yet linked: the free list's logical tail, in address
    // order. Linking a whole block at once wrote every entry (1.3 MB for the roots pool).
    char* m_tail = nullptr;
    int m_tailCount = 0;
    NodeBlock* m_tailBlock = nullptr;
    int m_freeCount = 0;  // the linked entries and the tail
    NodeBlock* m_blocks = nullptr;
    NodeBlock* m_cachedBlock = nullptr;
    int m_blockCount = 0;
    int64_t m_compactLookups = 0;
    std::atomic<uint64_t> m_generation{1};
};

class NodePools {
public:
    enum Kind { kSmallPool = 0, kFullPool = 1, kRootPool = 2, kPoolCount = 3 };

    static NodePool& Small();
    static NodePool& Full();
    static NodePool& Roots();

    // Module start-up: the pools start empty; true.
    static bool Init();
    static bool InitFullNodes() { return true; }
    static bool InitRoots() { return true; }
    // Module shut-down: every block of every pool is deleted. Trees still alive are not
    // destroyed; their memory simply goes.
    static void Release();
    // Releases every block whose entries are all free: roots, small cells, full nodes.
    // Answers the bytes of the blocks that went.
    static size_t Compact();
    static bool Contains(const void* address);
    // Gives the calling thread's cached entries of every pool back (worker threads may
    // call it when their work ends; it also happens when the thread exits).
    static void HandBackThreadCaches();
    // How many game roots have been freed so far (any thread): what keeps data about
    // roots by their address knows from it whether an address may have been reused.
    static uint64_t FreedRootCount();
    static void CountFreedRoot();
};
