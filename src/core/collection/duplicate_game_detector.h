#pragma once
// DuplicateGameDetector: finds games of a games list with the same opening as an earlier
// one, also when rotated or mirrored. Roots are kept by their signature's hash, each
// with its hash beside it, in a table that grows with the games, so that each new game
// is compared only with games of equal hash and a lookup costs the same for any number
// of games. Games of equal hash are walked in the order they were added. Past the
// first 32,768 games the entries go into huge pages (HugePageBlock), so that
// filling the table for a large list does not fault in every 4 KB page of it.
// It does not own the roots: the game group drops it before any listed game goes.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/huge_page_block.h"

class Node;

class DuplicateGameDetector {
public:
    // As many slots as the old fixed buckets; tests pass fewer to see the table grow.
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

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        int hash;
        uint32_t next;  // the next entry of the slot, in the order added
        Node* root;
    };
    struct Slot {
        uint32_t first = kNone;
        uint32_t last = kNone;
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
    void Link(uint32_t entry);
    void Grow();

    // The entries in the order added.
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    std::vector<std::unique_ptr<HugePageBlock>> m_hugeBlocks;
    uint32_t m_ordinaryCount;  // entries before the huge pages
    uint32_t m_count = 0;
    std::vector<Slot> m_slots;  // a power of two
};
