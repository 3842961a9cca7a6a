#pragma once
// GameInfoNode: the top node of every game tree. It starts like a FullNode (its link is
// always null) and keeps the game's header in packed fields instead of property objects:
// numbers in bit fields, the game name inline, the other texts as indices into the
// process-wide pool of game-information texts (index 0 is the empty text).

#include <cstdint>

#include "core/base/string8.h"
#include "core/collection/game_signature.h"
#include "core/tree/node.h"

class GameInfoNode : public FullNode {
public:
    static constexpr int kFirstMoveCapacity = 80;
    static constexpr int kPooledFieldCount = 15;

    // A new root from the root pool: flag word 0x17d5, SZ 19, HA 0, NM -1, GM 1, FI -1,
    // FF 0, FO 0, everything else empty.
    static GameInfoNode* New();
    static void NewAt(Node*& out) { out = New(); }

    // The ids a root answers from its header (and never holds as property objects):
    // the 24 header fields, the player groups, the computed columns and every tag id.
    static bool IsHeaderIdOfRoot(int id);
    // The node is a root and the id is one of its header ids.
    static bool IsHeaderId(const Node* node, int id);

    // Integer header fields (FF, SZ, GM, FI, HA, KM in sixteenths, NM, FO) as stored;
    // 0 for other ids.
    int GetIntField(int id) const;
    // Stores an integer header field in its width; other ids are ignored.
    void SetIntField(int id, int value);
    // The pool index of a pooled text id; 0 for other ids.
    uint32_t PooledIndex(int id) const;
    void SetPooledIndex(int id, uint32_t index);
    String8& GameName() { return m_gameName; }
    const String8& GameName() const { return m_gameName; }

    Node* Mark() const { return m_mark; }
    void SetMark(Node* mark) { m_mark = mark; }

    // The plain copy of a node's data into a root: move and colour, then every header
    // field but NM, zeros and empty texts included.
    static void CopyHeaderFromNode(Node* destination, const Node* source);

    // Called when the record is taken from and given back to the pool.
    void InitRoot();
    void DestroyRoot();

private:
    static int SlotOfPooledId(int id);

    // SZ 8 bits, HA 8, NM 12, GM 4, FI 28, FF 4, from the lowest bit.
    uint64_t m_header;
    // FO in the lowest 28 bits; the other bits are left alone.
    uint64_t m_storedMoves;
    Node* m_mark;
    GameSignature m_signature;
    int32_t m_firstMoveCount;
    int32_t m_firstMoves[kFirstMoveCapacity];
    String8 m_gameName;
    // DT, CP, T, EV, RO, PC, PB, PW, RE, RU, BR, WR, CA, US, AP.
    uint32_t m_pooled[kPooledFieldCount];
    int32_t m_komi;  // sixteenths of a point; 0: none
};
