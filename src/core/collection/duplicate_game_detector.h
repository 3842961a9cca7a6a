#pragma once
// DuplicateGameDetector: finds games of a games list with the same opening as an earlier
// one, also when rotated or mirrored. Roots are kept in the order added, each with its
// signature's hash beside it, and found through an open table of slots that hold a hash
// and its root. A lookup reads the run of slots from the hash's own slot
// to the next empty one (kept at most half full, the run is short and mostly within one
// cache line), so it costs the same for any number of games, and a game's signature is
// read only where the hash is equal. Games of equal hash lie along the run in the order
// they were added. Past the first 32,768 games the entries, and a table of 2 MB or more,
// go into huge pages (HugePageBlock), so that filling them for a large list does not
// fault in every 4 KB page.
// It does not own the roots: the game group drops it before any listed game goes.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/huge_page_block.h"

class Node;

class DuplicateGameDetector {
public:
    // The first table's slots; tests pass fewer to see the table grow.
    static constexpr size_t kFirstSlotCount = 32768;

    // Entries of the first games, kept in ordinary blocks; tests pass fewer to reach the
    // huge pages with a short list.
    static constexpr uint32_t kOrdinaryEntryCount = 32768;

    explicit DuplicateGameDetector(size_t firstSlots = kFirstSlotCount, uint32_t ordinaryEntries = kOrdinaryEntryCount);
    ~DuplicateGameDetector();
    DuplicateGameDetector(const DuplicateGameDetector&) = delete;
    DuplicateGameDetector& operator=(const DuplicateGameDetector&) = delete;

    // Appends a root whose signature is computed after the roots of its hash.
    void Add(Node* root);
    // The first root added whose signature equals the root's, symmetries allowed on a
    // board of the root's size; false (and null) when there is none or when the root's
    // hash is 0.
    bool FindDuplicate(const Node* root, Node*& duplicate) const;
    // Makes room for that many more games at once, so that a long list is not placed
    // again at every doubling of the table while it is added.
    void Reserve(size_t moreGames);

    // Hints for a caller that knows the hashes of games a few ahead, so that their misses
    // overlap instead of following one another; they read nothing that may change, and
    // answers stay the same. PrefetchSlot asks for the slot where a hash is looked up;
    // PrefetchMatches, once that slot has arrived, for the signatures of the games of
    // equal hash (a duplicate's earlier game lies anywhere in a large list).
    void PrefetchSlot(int hash) const { __builtin_prefetch(&m_slots[uint32_t(hash) & m_slotMask]); }
    void PrefetchMatches(int hash) const;

private:
    struct Entry {
        int hash;
        Node* root;
    };
    struct Slot {
        Node* root;  // the entry's, so that a hint needs no read of the entry
        int hash;    // 0: empty (a hash of 0 is never kept)
    };
    // Entries are kept in blocks that never move, so adding one copies nothing: a small
    // list's in ordinary blocks, a large one's beyond them in blocks of one huge page each.
    static constexpr int kBlockBits = 12;
    static constexpr int kHugeBlockBits = 17;
    static_assert((sizeof(Entry) << kHugeBlockBits) == HugePageBlock::kPageBytes);
    Entry& At(uint32_t index) const {
        if (index < m_ordinaryCount) return m_blocks[index >> kBlockBits][index & ((1u << kBlockBits) - 1)];
        index -= m_ordinaryCount;
        return static_cast<Entry*>(m_hugeBlocks[index >> kHugeBlockBits]->Data())[index & ((1u << kHugeBlockBits) - 1)];
    }
    void Place(const Entry& entry);
    void MakeSlots(size_t count);
    // A table of the given slots (a power of two), the entries placed again.
    void Rebuild(size_t slots);

    // The entries in the order added.
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    std::vector<std::unique_ptr<HugePageBlock>> m_hugeBlocks;
    uint32_t m_ordinaryCount;  // entries before the huge pages
    uint32_t m_count = 0;
    // The table: a power of two of slots, in one of the two owners.
    Slot* m_slots = nullptr;
    size_t m_slotMask = 0;
    std::vector<Slot> m_ordinarySlots;
    std::unique_ptr<HugePageBlock> m_hugeSlots;
};
