// Node kinds and storage: records, indirect cells, folding back, and the property list.

#include <new>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property.h"
#include "core/tree/property_registry.h"

// A pool entry is raw memory with only its first word cleared, so the links are set here and the
// list is constructed in place. Its destructor must be called by hand before the entry goes back,
// as ReleaseStorage and FoldToSmall do.
void FullNode::InitRecord(bool root) {
    InitFlags(false, root);
    m_firstSon = nullptr;
    m_link = nullptr;
    new (&m_properties) PropertyList();
}

// After MakeFull one node has two addresses, its cell and its record, so comparing pointers alone
// could miss a match; both lead to the same header.
bool Node::SameNode(const Node* a, const Node* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return a->Header() == b->Header();
}

void Node::SetFlag(uint32_t bit, bool on) {
    // One atomic update: a worker's bit and the main thread's bit never overwrite each other.
    Node* header = Header();
    if (on) {
        __atomic_fetch_or(&header->m_flags, uint64_t(bit), __ATOMIC_RELAXED);
    } else {
        __atomic_fetch_and(&header->m_flags, ~uint64_t(bit), __ATOMIC_RELAXED);
    }
}

void Node::StoreMove(GoMove move) {
    Node* header = Header();
    // The cast to 32 bits comes before widening, so a negative packed value does not spread its
    // sign over the upper bits.
    uint64_t bits = (uint64_t(uint32_t(move.m_packed)) << kMoveShift) & kMoveBits;
    header->m_flags = (header->m_flags & ~uint64_t(kMoveBits)) | bits;
}

// The cell stays where it is and its word becomes the record's address, so neighbours still find
// the node. What the cell implied by position is written out first: the son at this + 1, the
// father at this - 1.
FullNode* Node::MakeFull() {
    if (!IsSmall()) return Record();
    auto* record = static_cast<FullNode*>(NodePools::Full().Take());
    record->InitRecord(false);
    uint32_t cell = uint32_t(m_flags);
    record->m_flags = (record->m_flags & ~uint64_t(kCellDataBits)) | (cell & kCellDataBits);
    record->m_firstSon = (cell & kSmallHasSon) ? this + 1 : nullptr;
    record->m_link = this - 1;  // the father, the cell before
    m_flags = reinterpret_cast<uint64_t>(record);
    return record;
}

Node* Node::NewOfKind(bool small, bool root) {
    if (small) {
        auto* cell = static_cast<Node*>(NodePools::Small().Take());
        cell->InitFlags(true, false);
        return cell;
    }
    if (root) return GameInfoNode::New();
    auto* record = static_cast<FullNode*>(NodePools::Full().Take());
    record->InitRecord(false);
    return record;
}

// Father() walks to the last brother; a caller that knows the father already saves that walk with
// FreeWithFather.
void Node::Free() { FreeWithFather(Father()); }

void Node::FreeWithFather(Node* father) {
    // Data first, then the links, then the storage by the kind the word shows.
    DestroyData();
    UnlinkFrom(father);
    ReleaseStorage();
}

void Node::DestroyData() {
    if (IsRoot()) {
        AsRoot()->DestroyRoot();
    } else if (HasRecord()) {
        Record()->m_properties.DeleteAll();
    }
}

void Node::ReleaseStorage() {
    if (IsRoot()) {
        // Counted before Give, so the count has moved before the address can be handed out again.
        NodePools::CountFreedRoot();
        NodePools::Roots().Give(this);
    } else if (IsIndirect()) {
        FullNode* record = Record();
        // An indirect node owns two entries, the record and the cell. The cell's word is needed to
        // reach the record, so it is cleared only after the record is given back.
        record->m_properties.~PropertyList();
        NodePools::Full().Give(record);
        m_flags = 0;
        NodePools::Small().Give(this);
    } else if (IsSmall()) {
        NodePools::Small().Give(this);
    } else {
        Record()->m_properties.~PropertyList();
        NodePools::Full().Give(this);
    }
}

bool Node::HasProperties() const { return HasRecord() && !Record()->m_properties.IsEmpty(); }

// Asking for the list turns a small cell into a full node, even if nothing is added; HasProperties
// looks without that cost.
PropertyList& Node::Properties() { return MakeFull()->m_properties; }

// On false the property still belongs to the caller.
bool Node::AddProperty(Property* property) {
    int id = property->Id();
    if (IsRoot()) {
        if (GameInfoNode::IsHeaderIdOfRoot(id)) return false;
    } else if (PropertyFlags(id) & kPropRootOnly) {
        return false;
    }
    Properties().Add(property);
    if (property->IsUserLayer()) SetFlag(kUserLayer, true);
    return true;
}

bool Node::RemoveProperty(Property* property) {
    if (!HasRecord()) return false;
    bool removed = Record()->m_properties.Remove(property);
    FoldToSmall();
    return removed;
}

void Node::RemoveProperties(const ListOf<Property>& properties) {
    if (!HasRecord()) return;
    Record()->m_properties.RemoveAll(properties);
    FoldToSmall();
}

// Folds only when a bare cell can say the same by position: the link is the father just before,
// the son is absent or just after, and no property is left. Otherwise the record stays.
void Node::FoldToSmall() {
    if (!IsIndirect()) return;
    FullNode* record = Record();
    // Copied out before Give, because the pool links free entries through their first word, which
    // is where the flags are.
    uint32_t flags = uint32_t(record->m_flags);
    if (flags & kLinkIsBrother) return;
    if (record->m_link != this - 1) return;
    if (record->m_firstSon != nullptr && record->m_firstSon != this + 1) return;
    if (!record->m_properties.IsEmpty()) return;
    uint32_t word = (flags | kInline | kSmall) & ~(kRoot | kSmallHasSon);
    if (record->m_firstSon != nullptr) word |= kSmallHasSon;
    record->m_firstSon = nullptr;
    record->m_link = nullptr;
    record->m_properties.~PropertyList();
    NodePools::Full().Give(record);
    m_flags = word;
}

void ReleaseGameTree(Node*& root) {
    if (root == nullptr) return;
    root->DeleteGameTree();
    root = nullptr;
}
