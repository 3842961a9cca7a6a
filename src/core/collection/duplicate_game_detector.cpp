#include "core/collection/duplicate_game_detector.h"

#include "core/collection/game_signature.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// How many entries ahead a new table asks for their slots, so that placing a large list
// again does not wait on each slot in turn.
constexpr uint32_t kRebuildPrefetch = 16;

}  // namespace

DuplicateGameDetector::DuplicateGameDetector(size_t firstSlots, uint32_t ordinaryEntries)
    : m_ordinaryCount(ordinaryEntries) {
    size_t slots = 4;
    while (slots < firstSlots) slots *= 2;
    MakeSlots(slots);
}

DuplicateGameDetector::~DuplicateGameDetector() = default;

void DuplicateGameDetector::MakeSlots(size_t count) {
    const size_t bytes = count * sizeof(Slot);
    if (bytes >= HugePageBlock::kPageBytes) {
        // Zero-filled, so every slot starts empty.
        auto block = std::make_unique<HugePageBlock>(bytes);
        m_slots = static_cast<Slot*>(block->Data());
        m_ordinarySlots = std::vector<Slot>();
        m_hugeSlots = std::move(block);
    } else {
        m_ordinarySlots.assign(count, Slot{nullptr, 0});
        m_slots = m_ordinarySlots.data();
        m_hugeSlots.reset();
    }
    m_slotMask = count - 1;
}

void DuplicateGameDetector::Place(const Entry& entry) {
    // The hash is a XOR of random keys: its low bits are as good as any.
    size_t slot = uint32_t(entry.hash) & m_slotMask;
    while (m_slots[slot].hash != 0) slot = (slot + 1) & m_slotMask;
    m_slots[slot] = {entry.root, entry.hash};
}

void DuplicateGameDetector::Rebuild(size_t slots) {
    MakeSlots(slots);
    // Placed again in the order added, so games of equal hash keep that order along
    // their run.
    for (uint32_t i = 0; i < m_count; ++i) {
        if (i + kRebuildPrefetch < m_count) PrefetchSlot(At(i + kRebuildPrefetch).hash);
        Place(At(i));
    }
}

void DuplicateGameDetector::Reserve(size_t moreGames) {
    size_t slots = m_slotMask + 1;
    while ((size_t(m_count) + moreGames) * 2 > slots) slots *= 2;
    if (slots != m_slotMask + 1) Rebuild(slots);
}

void DuplicateGameDetector::PrefetchMatches(int hash) const {
    if (hash == 0) return;
    for (size_t slot = uint32_t(hash) & m_slotMask; m_slots[slot].hash != 0; slot = (slot + 1) & m_slotMask) {
        if (m_slots[slot].hash != hash) continue;
        // The address only: a kept root is a game record, and nothing is read from it here.
        const auto* signature =
            reinterpret_cast<const char*>(&reinterpret_cast<const GameInfoNode*>(m_slots[slot].root)->Signature());
        for (size_t offset = 0; offset < sizeof(GameSignature); offset += 64) __builtin_prefetch(signature + offset);
        __builtin_prefetch(signature + sizeof(GameSignature) - 1);
    }
}

void DuplicateGameDetector::Add(Node* root) {
    if (root == nullptr || !root->IsRoot()) return;
    const GameSignature& signature = root->AsRoot()->Signature();
    // A game without a hash is never found, so it need not be kept.
    if (signature.hash == 0) return;
    if (m_count < m_ordinaryCount && (m_count >> kBlockBits) == m_blocks.size())
        m_blocks.push_back(std::make_unique<Entry[]>(1u << kBlockBits));
    if (m_count >= m_ordinaryCount && ((m_count - m_ordinaryCount) >> kHugeBlockBits) == m_hugeBlocks.size())
        m_hugeBlocks.push_back(std::make_unique<HugePageBlock>(HugePageBlock::kPageBytes));
    At(m_count) = {signature.hash, root};
    ++m_count;
    // At most half full, so that a run ends soon after its first slot.
    if (size_t(m_count) * 2 > m_slotMask + 1)
        Rebuild((m_slotMask + 1) * 2);
    else
        Place(At(m_count - 1));
}

bool DuplicateGameDetector::FindDuplicate(const Node* root, Node*& duplicate) const {
    duplicate = nullptr;
    if (root == nullptr || !root->IsRoot()) return false;
    const GameSignature& signature = root->AsRoot()->Signature();
    if (signature.hash == 0) return false;
    int size = 0;
    bool sizeRead = false;
    for (size_t slot = uint32_t(signature.hash) & m_slotMask; m_slots[slot].hash != 0; slot = (slot + 1) & m_slotMask) {
        // Other hashes are told apart here, without reading their games.
        if (m_slots[slot].hash != signature.hash) continue;
        if (!sizeRead) {
            size = root->GetInt(kIdSZ);
            sizeRead = true;
        }
        Node* other = m_slots[slot].root;
        if (SignaturesEqual(signature, other->AsRoot()->Signature(), true, size)) {
            duplicate = other;
            return true;
        }
    }
    return false;
}
