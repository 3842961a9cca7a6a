#include "core/collection/duplicate_game_detector.h"

#include "core/collection/game_signature.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// At most one slot in two is taken, so a run of taken slots stays short.
constexpr size_t kSlotsPerEntry = 2;

size_t PowerOfTwoAtLeast(size_t n) {
    size_t p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

DuplicateGameDetector::DuplicateGameDetector(size_t firstSlots, uint32_t ordinaryEntries)
    : m_ordinaryCount(ordinaryEntries) {
    Rebuild(firstSlots);
}

DuplicateGameDetector::~DuplicateGameDetector() = default;

void DuplicateGameDetector::Place(uint32_t entry, int hash) {
    // Linear probing without removal: a later entry of a hash always lands past the
    // earlier ones, so a lookup meets them in the order added.
    size_t slot = SlotOf(hash);
    while (m_slots[slot].hash != 0) slot = (slot + 1) & (m_slotCount - 1);
    m_slots[slot] = {hash, entry};
}

void DuplicateGameDetector::Rebuild(size_t slots) {
    slots = PowerOfTwoAtLeast(slots < 2 ? 2 : slots);
    const size_t bytes = slots * sizeof(Slot);
    if (false) {
        auto block = std::make_unique<HugePageBlock>(bytes);  // zero-filled
        m_slots = static_cast<Slot*>(block->Data());
        m_hugeSlots = std::move(block);
        m_ordinarySlots.reset();
    } else {
        m_ordinarySlots = std::make_unique<Slot[]>(slots);  // value-initialised: empty
        m_slots = m_ordinarySlots.get();
        m_hugeSlots.reset();
    }
    m_slotCount = slots;
    for (uint32_t i = 0; i < m_count; ++i) Place(i, At(i).hash);
}

void DuplicateGameDetector::Reserve(size_t moreGames) {
    const size_t slots = (m_count + moreGames) * kSlotsPerEntry;
    if (slots > m_slotCount) Rebuild(slots);
}

void DuplicateGameDetector::Add(Node* root) {
    if (root == nullptr || !root->IsRoot()) return;
    const int hash = root->AsRoot()->Signature().hash;
    // A game without a hash is never found, so it need not be kept.
    if (hash == 0) return;
    if (m_count < m_ordinaryCount && (m_count >> kBlockBits) == m_blocks.size())
        m_blocks.push_back(std::make_unique<Entry[]>(1u << kBlockBits));
    if (m_count >= m_ordinaryCount && ((m_count - m_ordinaryCount) >> kHugeBlockBits) == m_hugeBlocks.size())
        m_hugeBlocks.push_back(std::make_unique<HugePageBlock>(HugePageBlock::kPageBytes));
    At(m_count) = {hash, root};
    ++m_count;
    if (m_count * kSlotsPerEntry > m_slotCount)
        Rebuild(m_slotCount * 2);
    else
        Place(m_count - 1, hash);
}

bool DuplicateGameDetector::FindDuplicate(const Node* root, Node*& duplicate) const {
    duplicate = nullptr;
    if (root == nullptr || !root->IsRoot()) return false;
    const GameSignature& signature = root->AsRoot()->Signature();
    if (signature.hash == 0) return false;
    int size = 0;
    bool sizeRead = false;
    for (size_t slot = SlotOf(signature.hash); m_slots[slot].hash != 0; slot = (slot + 1) & (m_slotCount - 1)) {
        // Other hashes are told apart here, without reading their games.
        if (m_slots[slot].hash != signature.hash) continue;
        if (!sizeRead) {
            size = root->GetInt(kIdSZ);
            sizeRead = true;
        }
        Node* earlier = At(m_slots[slot].entry).root;
        if (SignaturesEqual(signature, earlier->AsRoot()->Signature(), true, size)) {
            duplicate = earlier;
            return true;
        }
    }
    return false;
}
