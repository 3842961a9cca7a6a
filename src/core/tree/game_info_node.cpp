/*
 * Stores a game's header inside its root record and gives access to it by property id. New takes a
 * record from the root pool and InitRoot fills it in place; DestroyRoot releases what the record
 * owns. Numbers go through bit-field helpers or plain members, while texts are pool indices in
 * slots whose order is set by kPooledIds. CopyHeaderFromNode builds on these accessors to carry a
 * header from one node to another. ClaimStoredMoves and ReleaseStoredMoves form a lock around
 * loading and must be called in pairs.
 */
#include "core/tree/game_info_node.h"

#include <array>
#include <atomic>
#include <iterator>
#include <new>

#include "core/tree/game_info_fields.h"
#include "core/tree/node_pool.h"
#include "core/tree/property_ids.h"

namespace {

// Bit positions and widths of the packed header words. NM holds the longest real games;
// SZ has a field of its own, so that it keeps what the record said (an 8-bit field turned
// SZ[200] into -56).
struct Field {
    int shift;
    int width;
};
// The five fields fill the header word exactly (20 + 8 + 4 + 28 + 4 = 64 bits), so one can grow
// only at the cost of another.
constexpr Field kNM{0, 20};
constexpr Field kHA{20, 8};
constexpr Field kGM{28, 4};
constexpr Field kFI{32, 28};
constexpr Field kFF{60, 4};
constexpr Field kFO{0, 28};   // in the stored-moves word
// The two marks sit directly above the 28 bits of FO, in the same word.
constexpr uint32_t kKomiRead = 1u << 28;
constexpr uint32_t kHandicapRead = 1u << 29;

uint32_t ReadValueBit(int id) { return id == kIdKM ? kKomiRead : id == kIdHA ? kHandicapRead : 0; }
// The top bit of the field is its sign, so 20 bits reach up to 524287.
constexpr int kLargestMoveCount = (1 << (kNM.width - 1)) - 1;

// Extends the sign by flipping the sign bit and subtracting it. In a 4-bit field the sign is 8:
// raw 15 becomes 7 - 8 = -1, and raw 3 becomes 11 - 8 = 3.
int ReadSigned(uint64_t word, Field f) {
    uint64_t raw = (word >> f.shift) & ((uint64_t(1) << f.width) - 1);
    uint64_t sign = uint64_t(1) << (f.width - 1);
    return int(int64_t(raw ^ sign) - int64_t(sign));
}

// Used for GM, whose 4 bits thus give 0 to 15; read as signed, 8 and above would turn negative.
int ReadUnsigned(uint64_t word, Field f) { return int((word >> f.shift) & ((uint64_t(1) << f.width) - 1)); }

// Replaces one field and leaves its neighbours alone. Bits beyond the width are cut off, so a
// limit has to be checked before the call, as SetIntField does for NM.
void Write(uint64_t& word, Field f, int value) {
    uint64_t mask = ((uint64_t(1) << f.width) - 1) << f.shift;
    word = (word & ~mask) | ((uint64_t(uint32_t(value)) << f.shift) & mask);
}

// The pooled text ids in slot order.
constexpr int kPooledIds[GameInfoNode::kPooledFieldCount] = {
    kIdDT, kIdCP, kIdT, kIdEV, kIdRO, kIdPC, kIdPB, kIdPW, kIdRE, kIdRU, kIdBR, kIdWR, kIdCA, kIdUS, kIdAP,
};

}  // namespace

GameInfoNode* GameInfoNode::New() {
    void* entry = NodePools::Roots().Take();
    auto* root = static_cast<GameInfoNode*>(entry);
    try {
        root->InitRoot();
    } catch (...) {
        // No root came into being, so the record goes back to the pool, which would otherwise lose
        // it; the exception then goes on to the caller.
        NodePools::Roots().Give(entry);
        throw;
    }
    return root;
}

// No constructor runs on a pooled record, so each member needs its start value here, and the
// signature and the name are built in place. A member added to the class has to be added here as
// well, or it keeps whatever the memory held.
void GameInfoNode::InitRoot() {
    InitRecord(true);
    m_header = 0;
    m_storedMoves = 0;
    m_boardSize = 19;
    Write(m_header, kHA, 0);
    Write(m_header, kNM, -1);
    Write(m_header, kGM, 1);
    Write(m_header, kFI, -1);
    Write(m_header, kFF, 0);
    m_loadClaim = 0;
    m_mark = nullptr;
    new (&m_signature) GameSignature();
    m_firstMoveCount = 0;
    for (int32_t& move : m_firstMoves) move = kNullPoint;
    new (&m_gameName) String8();
    for (uint32_t& index : m_pooled) index = 0;
    m_komi = 0;
}

void GameInfoNode::DestroyRoot() {
    m_gameName.~String8();
    // After the destructor the name is no longer an object; an empty one keeps the record valid
    // until InitRoot builds it afresh. The other texts are plain indices and need no release.
    new (&m_gameName) String8();
    m_properties.DeleteAll();
}

bool GameInfoNode::IsHeaderIdOfRoot(int id) {
    if (id >= 260) return true;
    switch (id) {
        case kIdFF: case kIdSZ: case kIdGM: case kIdAP: case kIdCA: case kIdFI: case kIdT: case kIdGN:
        case kIdEV: case kIdRO: case kIdDT: case kIdPC: case kIdPB: case kIdPW: case kIdRE: case kIdUS:
        case kIdCP: case kIdBR: case kIdWR: case kIdRU: case kIdHA: case kIdKM: case kIdNM: case kIdFO:
        case kIdBlackPlayerGroup: case kIdWhitePlayerGroup: case kIdWinnerColumn: case kIdLoserColumn:
        case kIdResultMarginColumn: case 170: case 171:
            return true;
        default:
            return false;
    }
}

bool GameInfoNode::IsHeaderId(const Node* node, int id) { return node->IsRoot() && IsHeaderIdOfRoot(id); }

int GameInfoNode::GetIntField(int id) const {
    switch (id) {
        case kIdFF: return ReadSigned(m_header, kFF);
        case kIdSZ: return m_boardSize;
        case kIdGM: return ReadUnsigned(m_header, kGM);
        case kIdFI: return ReadSigned(m_header, kFI);
        case kIdHA: return ReadSigned(m_header, kHA);
        case kIdKM: return m_komi;
        case kIdNM: return ReadSigned(m_header, kNM);
        case kIdFO: return ReadSigned(m_storedMoves, kFO);
        default: return 0;
    }
}

void GameInfoNode::SetIntField(int id, int value) {
    switch (id) {
        case kIdFF: Write(m_header, kFF, value); break;
        case kIdSZ: m_boardSize = value; break;
        case kIdGM: Write(m_header, kGM, value); break;
        case kIdFI: Write(m_header, kFI, value); break;
        case kIdHA: Write(m_header, kHA, value); break;
        case kIdKM: m_komi = value; break;
        case kIdNM:
            // A count the field cannot hold is left uncounted, so it is counted afresh
            // when asked rather than read wrapped.
            Write(m_header, kNM, value < -1 || value > kLargestMoveCount ? -1 : value);
            break;
        case kIdFO: {
            // Write works on 64-bit words, so the word is widened and narrowed again. The mask of
            // kFO keeps bits 28 and 29, the marks for KM and HA, unchanged.
            uint64_t word = m_storedMoves;
            Write(word, kFO, value);
            m_storedMoves = uint32_t(word);
            break;
        }
        default: break;
    }
}

// Ids other than KM and HA have a bit of 0, so the answer for them is false.
bool GameInfoNode::HoldsReadValue(int id) const { return (m_storedMoves & ReadValueBit(id)) != 0; }

void GameInfoNode::SetHoldsReadValue(int id, bool on) {
    uint32_t bit = ReadValueBit(id);
    m_storedMoves = on ? (m_storedMoves | bit) : (m_storedMoves & ~bit);
}

int GameInfoNode::SlotOfPooledId(int id) {
    for (int i = 0; i < kPooledFieldCount; ++i) {
        if (kPooledIds[i] == id) return i;
    }
    return -1;
}

namespace {

constexpr int PooledSlotOf(int id) {
    for (int i = 0; i < GameInfoNode::kPooledFieldCount; ++i) {
        if (kPooledIds[i] == id) return i;
    }
    return -1;
}

// Slots are worked out at compile time to spare a lookup per field and game: PB, first in the
// search order, is slot 6. Each searched id must also stand in kPooledIds, since a slot of -1
// would index outside m_pooled.
constexpr auto kSearchedSlots = [] {
    std::array<int, GameInfoNode::kSearchedPooledCount> slots{};
    for (int i = 0; i < GameInfoNode::kSearchedPooledCount; ++i) slots[i] = PooledSlotOf(GameInfoNode::kSearchedPooledIds[i]);
    return slots;
}();
static_assert(std::size(GameInfoNode::kSearchedPooledIds) == GameInfoNode::kSearchedPooledCount);

}  // namespace

void GameInfoNode::SearchedPooledIndices(uint32_t (&out)[kSearchedPooledCount]) const {
    for (int i = 0; i < kSearchedPooledCount; ++i) out[i] = m_pooled[kSearchedSlots[i]];
}

uint32_t GameInfoNode::PooledIndex(int id) const {
    int slot = SlotOfPooledId(id);
    return slot < 0 ? 0 : m_pooled[slot];
}

void GameInfoNode::SetPooledIndex(int id, uint32_t index) {
    int slot = SlotOfPooledId(id);
    if (slot >= 0) m_pooled[slot] = index;
}

void GameInfoNode::CopyHeaderFromNode(Node* destination, const Node* source) {
    // The move is copied into any node; the header follows only when the destination is a root.
    destination->StoreMove(source->Move());
    if (!destination->IsRoot()) return;
    GameInfoNode* root = destination->AsRoot();
    for (InfoPropIterator it; it.More(); it.Next()) {
        int id = it.Id();
        // The destination keeps its own move count.
        if (id == kIdNM) continue;
        if (IsGameInfoIntField(id)) {
            root->SetIntField(id, source->GetInt(id));
            // A source that is not a root has no such mark, so the destination's mark is cleared
            // then.
            root->SetHoldsReadValue(id, source->IsRoot() && source->AsRoot()->HoldsReadValue(id));
            continue;
        }
        // Texts as stored: a root's player names untranslated.
        String8 text;
        if (source->IsRoot()) {
            source->AsRoot()->GetText(id, text, true);
        } else {
            source->GetText(id, text);
        }
        root->SetField(id, text);
    }
}

void GameInfoNode::ClaimStoredMoves() {
    std::atomic_ref<uint32_t> claim(m_loadClaim);
    for (;;) {
        uint32_t expected = 0;
        if (claim.compare_exchange_weak(expected, 1, std::memory_order_acquire)) return;
        // The weak exchange may fail although the claim is free, leaving expected at 0; that case
        // tries again at once instead of waiting. A thread that claims twice without a release
        // waits for itself.
        if (expected != 0) claim.wait(expected, std::memory_order_relaxed);
    }
}

void GameInfoNode::ReleaseStoredMoves() {
    std::atomic_ref<uint32_t> claim(m_loadClaim);
    // The store comes before the wake-up, or a woken thread could find the claim still held and
    // sleep again. Its release order pairs with the acquire in ClaimStoredMoves, so the next
    // holder sees what this one loaded.
    claim.store(0, std::memory_order_release);
    claim.notify_all();
}
