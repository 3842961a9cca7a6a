#pragma once
// DuplicateGameDetector: finds games of a games list with the same opening as an earlier
// one, also when rotated or mirrored. Roots are kept by their signature's hash, each
// with its hash beside it, in a table that grows with the games, so that each new game
// is compared only with games of equal hash and a lookup costs the same for any number
// of games. Games of equal hash are walked in the order they were added.
// It does not own the roots: the game group drops it before any listed game goes.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

class Node;

class DuplicateGameDetector {
public:
    // As many slots as the old fixed buckets; tests pass fewer to see the table grow.
    static constexpr size_t kFirstSlotCount = 32768;

    explicit DuplicateGameDetector(size_t firstSlots = kFirstSlotCount);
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
    // Entries are kept in blocks that never move, so adding one copies nothing.
    static constexpr int kBlockBits = 12;
    Entry& At(uint32_t index) const { return m_blocks[index >> kBlockBits][index & ((1u << kBlockBits) - 1)]; }
    void Link(uint32_t entry);
    void Grow();

    std::vector<std::unique_ptr<Entry[]>> m_blocks;  // the entries in the order added
    uint32_t m_count = 0;
    std::vector<Slot> m_slots;  // a power of two
};
