#pragma once
// DuplicateGameDetector: finds games of a games list with the same opening as an earlier
// one, also when rotated or mirrored. Each root added is kept with its signature's hash
// in an open-addressed table of (hash, entry) slots, at most half full, so a lookup reads
// one slot run (usually one cache line) and the roots of equal hash only: it costs the
// same for any number of games. Roots of equal hash are met in the order they were
// added. Tables of 2 MB and more, and the entries past the first 32,768 games, go into
// huge pages (HugePageBlock), so that filling them for a large list does not fault in
// every 4 KB page.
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

    // Room for this many games more than it holds without growing the table on the way,
    // for a walk that knows how many games come.
    void Reserve(size_t moreGames);
    // Appends a root whose signature is computed after the roots of its hash.
    void Add(Node* root);
    // The first root added whose signature equals the root's, symmetries allowed on a
    // board of the root's size; false (and null) when there is none or when the root's
    // hash is 0.
    bool FindDuplicate(const Node* root, Node*& duplicate) const;
    // Starts loading the slot a lookup of this hash reads first, for a walk that knows
    // its next games some steps ahead.
    void PrefetchSlot(int hash) const { __builtin_prefetch(&m_slots[SlotOf(hash)]); }

private:
    struct Slot {
        int hash;        // 0: the slot is empty (a hash of 0 is never kept)
        uint32_t entry;  // the entry's index, in the order added
    };
    struct Entry {
        int hash;
        Node* root;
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
    // The hash is a XOR of random keys: its low bits are as good as any.
    size_t SlotOf(int hash) const { return size_t(uint32_t(hash)) & (m_slotCount - 1); }
    void Place(uint32_t entry, int hash);
    // A fresh, empty table of at least this many slots (a power of two), with every entry
    // placed again in the order added.
    void Rebuild(size_t slots);

    // The entries in the order added.
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    std::vector<std::unique_ptr<HugePageBlock>> m_hugeBlocks;
    uint32_t m_ordinaryCount;  // entries before the huge pages
    uint32_t m_count = 0;
    // The table, in one of the two stores.
    Slot* m_slots = nullptr;
    size_t m_slotCount = 0;
    std::unique_ptr<Slot[]> m_ordinarySlots;
    std::unique_ptr<HugePageBlock> m_hugeSlots;
};
