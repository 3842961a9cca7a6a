/*
 * Hands out fixed-size storage for the three kinds of tree node from large zeroed blocks, one
 * process-wide pool per kind. Take and Give work on the calling thread's own cache and lock the
 * pool only when that cache is empty or has grown past two runs; then a run of entries moves from
 * or to the shared free list. A new block starts as an unlinked tail that refills chain up piece
 * by piece. Compact frees blocks with no entry in use, while Release frees them all and raises a
 * generation by which each cache notices that its entries are gone.
 */
#include "core/tree/node_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <vector>
#include <new>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"

namespace {

// A free entry stores the link to the next one in its own first bytes, so the lists need no extra
// memory, but an entry must be at least as large as a pointer.
void*& NextOf(void* entry) { return *static_cast<void**>(entry); }

}  // namespace

// Touched only by its own thread, hence without a lock. count must match the length of the list at
// head.
struct NodePool::Cache {
    void* head = nullptr;
    int count = 0;
    uint64_t generation = 0;
};

// One cache per pool for the calling thread; whatever is left goes back when the
// thread ends.
struct NodePoolThreadCaches {
    // Indexed by a pool's m_kind.
    NodePool::Cache caches[NodePools::kPoolCount];
    ~NodePoolThreadCaches() {
        NodePools::Small().HandBackThreadCache();
        NodePools::Full().HandBackThreadCache();
        NodePools::Roots().HandBackThreadCache();
    }
};

namespace {
thread_local NodePoolThreadCaches tThreadCaches;
}  // namespace

NodePool::Cache& NodePool::ThreadCache() {
    Cache& cache = tThreadCaches.caches[m_kind];
    // Pairs with the increment at the end of Release. An outdated list is forgotten without being
    // walked, because its links lie in freed memory.
    uint64_t generation = m_generation.load(std::memory_order_acquire);
    if (cache.generation != generation) {
        // Entries of an older generation belonged to blocks that Release deleted.
        cache.head = nullptr;
        cache.count = 0;
        cache.generation = generation;
    }
    return cache;
}

NodeBlock* NodePool::AddBlockLocked() {
    auto* block = static_cast<NodeBlock*>(std::calloc(1, BlockBytes()));
    if (block == nullptr) throw std::bad_alloc();
    // Only called with an empty free list: the whole block becomes its tail.
    m_tail = Entries(block);
    m_tailCount = NodeBlock::kEntryCount;
    m_tailBlock = block;
    // Tail entries count as free before they are linked, so the linked ones always number
    // m_freeCount - m_tailCount.
    m_freeCount += NodeBlock::kEntryCount;
    block->next = m_blocks;
    m_blocks = block;
    ++m_blockCount;
    return block;
}

void NodePool::ChainTailLocked(int n) {
    n = n < m_tailCount ? n : m_tailCount;
    if (n <= 0) return;
    char* first = m_tail;
    // Links neighbours in address order: for n = 3, entry 0 points to 1 and 1 to 2, and the line
    // below ends the list at 2.
    for (int i = 0; i < n - 1; ++i) NextOf(first + size_t(i) * m_entrySize) = first + size_t(i + 1) * m_entrySize;
    NextOf(first + size_t(n - 1) * m_entrySize) = nullptr;
    if (m_free == nullptr) {
        m_free = first;
    } else {
        // The walk to the end is short: RefillLocked comes here only with fewer than kRunLength
        // entries linked.
        void* last = m_free;
        while (NextOf(last) != nullptr) last = NextOf(last);
        NextOf(last) = first;
    }
    m_tail += size_t(n) * m_entrySize;
    m_tailCount -= n;
    if (m_tailCount == 0) {
        m_tail = nullptr;
        m_tailBlock = nullptr;
    }
}

// Needs the mutex. After the first two steps the shared list has at least one entry, but the run
// can be shorter than kRunLength when the tail runs out. If a new block can't be had, bad_alloc
// leaves before anything has changed.
void NodePool::RefillLocked(Cache& cache) {
    if (m_free == nullptr && m_tailCount == 0) AddBlockLocked();
    // A full run, as if the tail were linked already.
    const int linked = m_freeCount - m_tailCount;
    if (linked < kRunLength) ChainTailLocked(kRunLength - linked);
    // Detach a run from the head of the shared list, keeping its order.
    void* first = m_free;
    void* last = first;
    int n = 1;
    while (n < kRunLength && NextOf(last) != nullptr) {
        last = NextOf(last);
        ++n;
    }
    m_free = NextOf(last);
    m_freeCount -= n;
    NextOf(last) = cache.head;
    cache.head = first;
    cache.count += n;
}

// Moves up to count entries from the front of the cache to the front of the shared list, in the
// same order; a larger count moves what there is.
void NodePool::HandBackLocked(Cache& cache, int count) {
    if (cache.head == nullptr || count <= 0) return;
    void* first = cache.head;
    void* last = first;
    int n = 1;
    while (n < count && NextOf(last) != nullptr) {
        last = NextOf(last);
        ++n;
    }
    // The rest of the cache must be saved before last is linked to the shared list.
    cache.head = NextOf(last);
    cache.count -= n;
    NextOf(last) = m_free;
    m_free = first;
    m_freeCount += n;
}

void* NodePool::Take() {
    Cache& cache = ThreadCache();
    if (cache.head == nullptr) {
        std::lock_guard<std::mutex> lock(m_mutex);
        RefillLocked(cache);
    }
    void* entry = cache.head;
    cache.head = NextOf(entry);
    --cache.count;
    // Only the link is cleared; the rest of a reused entry is as its last owner left it.
    NextOf(entry) = nullptr;
    return entry;
}

void NodePool::Give(void* entry) {
    Cache& cache = ThreadCache();
    NextOf(entry) = cache.head;
    cache.head = entry;
    ++cache.count;
    // At 2 * kRunLength + 1 entries one run goes back and kRunLength + 1 stay, so a thread that
    // alternates Give and Take doesn't lock on each call.
    if (cache.count > 2 * kRunLength) {
        std::lock_guard<std::mutex> lock(m_mutex);
        HandBackLocked(cache, kRunLength);
    }
}

void NodePool::HandBackThreadCache() {
    Cache& cache = ThreadCache();
    if (cache.head == nullptr) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    HandBackLocked(cache, cache.count);
}

// Any address within the entries counts, even one in the middle of an entry; the block's header
// does not.
bool NodePool::BlockHolds(NodeBlock* block, const void* address) const {
    const char* p = static_cast<const char*>(address);
    const char* entries = Entries(block);
    return p >= entries && p < entries + NodeBlock::kEntryCount * m_entrySize;
}

NodeBlock* NodePool::FindBlockLocked(const void* address) {
    // Saves the walk for repeated lookups in one block. Compact and Release must reset the pointer
    // when they free that block.
    if (m_cachedBlock != nullptr && BlockHolds(m_cachedBlock, address)) return m_cachedBlock;
    for (NodeBlock* block = m_blocks; block != nullptr; block = block->next) {
        if (BlockHolds(block, address)) {
            m_cachedBlock = block;
            return block;
        }
    }
    return nullptr;
}

// Tells whether the address lies in a block of this pool, not whether the entry is in use.
bool NodePool::Contains(const void* address) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindBlockLocked(address) != nullptr;
}

int NodePool::Compact() {
    // Must come before the lock, as it takes the same mutex. Entries in other threads' caches stay
    // uncounted, so their blocks look used and are kept.
    HandBackThreadCache();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_compactLookups = 0;
    // The blocks by address: each free entry finds its block by a binary search (the
    // block of the entry before first, as runs of a block's entries are common), so
    // compaction stays near linear in the free entries however many blocks there are.
    std::vector<NodeBlock*> blocks;
    blocks.reserve(size_t(m_blockCount));
    for (NodeBlock* block = m_blocks; block != nullptr; block = block->next) {
        // The counters live in the blocks and still hold the numbers of an earlier compaction.
        block->counter = 0;
        blocks.push_back(block);
    }
    // std::less orders pointers into separate allocations, which a plain < doesn't guarantee.
    std::sort(blocks.begin(), blocks.end(), std::less<NodeBlock*>());
    NodeBlock* last = nullptr;
    auto blockOf = [&](const void* entry) -> NodeBlock* {
        ++m_compactLookups;
        if (last != nullptr && BlockHolds(last, entry)) return last;
        // The last block that starts at or below the entry.
        auto it = std::upper_bound(blocks.begin(), blocks.end(), entry, [](const void* address, NodeBlock* block) {
            return std::less<const void*>()(address, block);
        });
        if (it == blocks.begin()) return nullptr;
        // With blocks at 100, 200 and 300, the entry 250 finds 300 as the first block above it,
        // and one step back gives 200. BlockHolds then rules out a gap between blocks.
        --it;
        ++m_compactLookups;
        if (!BlockHolds(*it, entry)) return nullptr;
        last = *it;
        return last;
    };
    for (void* entry = m_free; entry != nullptr; entry = NextOf(entry)) {
        if (NodeBlock* block = blockOf(entry)) ++block->counter;
    }
    // Tail entries aren't in the free list, so the loop above missed them.
    if (m_tailBlock != nullptr) m_tailBlock->counter += uint32_t(m_tailCount);
    constexpr auto kAllFree = uint32_t(NodeBlock::kEntryCount);
    bool anyFree = false;
    for (NodeBlock* block : blocks) anyFree = anyFree || block->counter == kAllFree;
    if (!anyFree) return 0;
    // One pass takes the entries of every emptied block out of the free list.
    int removed = 0;
    // slot points at the link that leads to the current entry, so an entry is unlinked by
    // overwriting that link. This has to finish before any block is freed, because the links lie
    // inside the blocks.
    for (void** slot = &m_free; *slot != nullptr;) {
        NodeBlock* block = blockOf(*slot);
        if (block != nullptr && block->counter == kAllFree) {
            *slot = NextOf(*slot);
            ++removed;
        } else {
            // An entry's address is also the address of its link.
            slot = static_cast<void**>(*slot);
        }
    }
    m_freeCount -= removed;
    if (m_tailBlock != nullptr && m_tailBlock->counter == kAllFree) {
        // removed counted linked entries only, so the tail's share is subtracted here.
        m_freeCount -= m_tailCount;
        m_tail = nullptr;
        m_tailCount = 0;
        m_tailBlock = nullptr;
    }
    int released = 0;
    NodeBlock** link = &m_blocks;
    while (*link != nullptr) {
        NodeBlock* block = *link;
        if (block->counter != kAllFree) {
            link = &block->next;
            continue;
        }
        *link = block->next;
        if (m_cachedBlock == block) m_cachedBlock = nullptr;
        --m_blockCount;
        ++released;
        std::free(block);
    }
    return released;
}

// Frees blocks whether or not their entries are in use, so no node of this pool may be used
// afterwards.
void NodePool::Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    while (m_blocks != nullptr) {
        NodeBlock* next = m_blocks->next;
        std::free(m_blocks);
        m_blocks = next;
    }
    m_free = nullptr;
    m_tail = nullptr;
    m_tailCount = 0;
    m_tailBlock = nullptr;
    m_freeCount = 0;
    m_cachedBlock = nullptr;
    m_blockCount = 0;
    // Other threads' caches can't be reached from here; each is emptied at its thread's next
    // ThreadCache() call.
    m_generation.fetch_add(1, std::memory_order_acq_rel);
}

// Shared entries, tail included, plus the calling thread's cache; what other threads hold is
// missing.
int NodePool::FreeCount() {
    Cache& cache = ThreadCache();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_freeCount + cache.count;
}

int NodePool::BlockCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blockCount;
}

// The pools live for the whole process (never destroyed, so thread caches can hand
// back at any thread's exit).
NodePool& NodePools::Small() {
    static NodePool* pool = new NodePool(kSmallPool, sizeof(Node));
    return *pool;
}

NodePool& NodePools::Full() {
    static NodePool* pool = new NodePool(kFullPool, sizeof(FullNode));
    return *pool;
}

namespace {
std::atomic<uint64_t> gFreedRoots{0};
}  // namespace

uint64_t NodePools::FreedRootCount() { return gFreedRoots.load(std::memory_order_acquire); }

void NodePools::CountFreedRoot() { gFreedRoots.fetch_add(1, std::memory_order_acq_rel); }

NodePool& NodePools::Roots() {
    static NodePool* pool = new NodePool(kRootPool, sizeof(GameInfoNode));
    return *pool;
}

bool NodePools::Init() {
    // Creates the three pools up front instead of at their first use.
    Small();
    Full();
    Roots();
    return true;
}

void NodePools::Release() {
    Roots().Release();
    Small().Release();
    Full().Release();
}

size_t NodePools::Compact() {
    size_t released = 0;
    // Multiplied pool by pool, because the block size depends on the pool's entry size.
    for (NodePool* pool : {&Roots(), &Small(), &Full()}) released += size_t(pool->Compact()) * pool->BlockBytes();
    return released;
}

bool NodePools::Contains(const void* address) {
    // Every pool is asked, so each one's cached block follows the lookup.
    bool full = Full().Contains(address);
    bool small = Small().Contains(address);
    bool roots = Roots().Contains(address);
    return full || small || roots;
}

// Affects the calling thread only. Called before another thread compacts, it lets that compaction
// count these entries as free.
void NodePools::HandBackThreadCaches() {
    Small().HandBackThreadCache();
    Full().HandBackThreadCache();
    Roots().HandBackThreadCache();
}
