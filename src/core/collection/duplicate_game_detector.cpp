#include "core/collection/duplicate_game_detector.h"

#include "core/collection/game_signature.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// At most one slot in two is taken, so a run of taken slots stays short.
constexpr size_t kSlotsPerRoot = 2;

size_t PowerOfTwoAtLeast(size_t n) {
    size_t p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

DuplicateGameDetector::DuplicateGameDetector(size_t firstSlots) { Rebuild(firstSlots); }

DuplicateGameDetector::~DuplicateGameDetector() = default;

void DuplicateGameDetector::Place(Slot* slots, size_t slotCount, const Slot& slot) {
    // Linear probing without removal: a later root of a hash always lands past the
    // earlier ones, so a lookup meets them in the order added.
    size_t at = size_t(uint32_t(slot.hash)) & (slotCount - 1);
    while (slots[at].hash != 0) at = (at + 1) & (slotCount - 1);
    slots[at] = slot;
}

void DuplicateGameDetector::Rebuild(size_t slotCount) {
    slotCount = PowerOfTwoAtLeast(slotCount < 2 ? 2 : slotCount);
    const size_t bytes = slotCount * sizeof(Slot);
    std::unique_ptr<Slot[]> ordinary;
    std::unique_ptr<HugePageBlock> huge;
    Slot* slots = nullptr;
    if (bytes >= HugePageBlock::kPageBytes) {
        huge = std::make_unique<HugePageBlock>(bytes);  // zero-filled
        slots = static_cast<Slot*>(huge->Data());
    } else {
        ordinary = std::make_unique<Slot[]>(slotCount);  // value-initialised: empty
        slots = ordinary.get();
    }
    if (m_count > 0) {
        // The old table is walked from an empty slot round to it, so each run of taken
        // slots is met whole and in its order: roots of one hash, which share a run,
        // keep the order added.
        size_t empty = 0;
        while (m_slots[empty].hash != 0) ++empty;
        for (size_t k = 1; k <= m_slotCount; ++k) {
            const Slot& slot = m_slots[(empty + k) & (m_slotCount - 1)];
            if (slot.hash != 0) Place(slots, slotCount, slot);
        }
    }
    m_ordinarySlots = std::move(ordinary);
    m_hugeSlots = std::move(huge);
    m_slots = slots;
    m_slotCount = slotCount;
}

void DuplicateGameDetector::Reserve(size_t moreGames) {
    const size_t slots = (m_count + moreGames) * kSlotsPerRoot;
    if (slots > m_slotCount) Rebuild(slots);
}

void DuplicateGameDetector::Add(Node* root) {
    if (root == nullptr || !root->IsRoot()) return;
    const int hash = root->AsRoot()->Signature().hash;
    // A game without a hash is never found, so it need not be kept.
    if (hash == 0) return;
    if ((m_count + 1) * kSlotsPerRoot > m_slotCount) Rebuild(m_slotCount * 2);
    Place(m_slots, m_slotCount, {root, hash});
    ++m_count;
}

bool DuplicateGameDetector::FindDuplicate(const Node* root, Node*& duplicate) const {
    duplicate = nullptr;
    if (root == nullptr || !root->IsRoot()) return false;
    const GameSignature& signature = root->AsRoot()->Signature();
    if (signature.hash == 0) return false;
    int size = 0;
    bool sizeRead = false;
    for (size_t at = SlotOf(signature.hash); m_slots[at].hash != 0; at = (at + 1) & (m_slotCount - 1)) {
        // Other hashes are told apart here, without reading their games.
        if (m_slots[at].hash != signature.hash) continue;
        if (!sizeRead) {
            size = root->GetInt(kIdSZ);
            sizeRead = true;
        }
        Node* earlier = m_slots[at].root;
        if (SignaturesEqual(signature, earlier->AsRoot()->Signature(), true, size)) {
            duplicate = earlier;
            return true;
        }
    }
    return false;
}
