#include "core/collection/duplicate_game_detector.h"

#include "core/collection/game_signature.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// A table grows fourfold once it holds four entries a slot on average, so that few
// games are linked again and a walk stays short however many games there are.
constexpr size_t kGrowth = 4;
constexpr size_t kLoad = 4;

size_t SlotOf(int hash, size_t slotCount) {
    // The hash is a XOR of random keys: its low bits are as good as any.
    return size_t(uint32_t(hash)) & (slotCount - 1);
}

}  // namespace

DuplicateGameDetector::DuplicateGameDetector(size_t firstSlots, uint32_t ordinaryEntries)
    : m_ordinaryCount(ordinaryEntries) {
    size_t slots = 1;
    while (slots < firstSlots) slots *= 2;
    m_slots.resize(slots);
}

DuplicateGameDetector::~DuplicateGameDetector() = default;

void DuplicateGameDetector::Link(uint32_t index) {
    Entry& entry = At(index);
    entry.next = kNone;
    Slot& slot = m_slots[SlotOf(entry.hash, m_slots.size())];
    if (slot.last == kNone)
        slot.first = index;
    else
        At(slot.last).next = index;
    slot.last = index;
}

void DuplicateGameDetector::Grow() {
    m_slots.assign(m_slots.size() * kGrowth, Slot());
    // Linked again in the order added, so each slot keeps that order.
    for (uint32_t i = 0; i < m_count; ++i) Link(i);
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
    At(m_count) = {signature.hash, kNone, root};
    ++m_count;
    if (m_count > kLoad * m_slots.size())
        Grow();
    else
        Link(m_count - 1);
}

bool DuplicateGameDetector::FindDuplicate(const Node* root, Node*& duplicate) const {
    duplicate = nullptr;
    if (root == nullptr || !root->IsRoot()) return false;
    const GameSignature& signature = root->AsRoot()->Signature();
    if (signature.hash == 0) return false;
    int size = 0;
    bool sizeRead = false;
    for (uint32_t i = m_slots[SlotOf(signature.hash, m_slots.size())].first; i != kNone; i = At(i).next) {
        const Entry& entry = At(i);
        // Other hashes are told apart here, without reading their games.
        if (entry.hash != signature.hash) continue;
        if (!sizeRead) {
            size = root->GetInt(kIdSZ);
            sizeRead = true;
        }
        if (SignaturesEqual(signature, entry.root->AsRoot()->Signature(), true, size)) {
            duplicate = entry.root;
            return true;
        }
    }
    return false;
}
