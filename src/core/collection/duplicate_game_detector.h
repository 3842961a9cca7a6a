#pragma once
// DuplicateGameDetector: finds games of a games list with the same opening as an earlier
// one, also when rotated or mirrored. Each root added is kept with its signature's hash
// in an open-addressed table of (hash, root) slots, at most half full, so a lookup reads
// one short run of slots (usually one cache line) and the roots of equal hash only: it
// costs the same for any number of games. Roots of equal hash are met in the order they
// were added. A table of 2 MB or more goes into huge pages (HugePageBlock), so that
// filling it for a large list does not fault in every 4 KB page.
// It does not own the roots: the game group drops it before any listed game goes.
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/base/huge_page_block.h"

class Node;

class DuplicateGameDetector {
public:
    // The first table's slots; tests pass fewer to see the table grow.
    static constexpr size_t kFirstSlotCount = 32768;

    explicit DuplicateGameDetector(size_t firstSlots = kFirstSlotCount);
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
        Node* root;
        int hash;  // 0: the slot is empty (a hash of 0 is never kept)
    };
    // The hash is a XOR of random keys: its low bits are as good as any.
    size_t SlotOf(int hash) const { return size_t(uint32_t(hash)) & (m_slotCount - 1); }
    static void Place(Slot* slots, size_t slotCount, const Slot& slot);
    // A fresh table of at least this many slots (a power of two), holding the same roots.
    void Rebuild(size_t slots);

    size_t m_count = 0;
    // The table, in one of the two stores.
    Slot* m_slots = nullptr;
    size_t m_slotCount = 0;
    std::unique_ptr<Slot[]> m_ordinarySlots;
    std::unique_ptr<HugePageBlock> m_hugeSlots;
};
