#pragma once
// GameInfoNode: the top node of every game tree. It starts like a FullNode (its link is
// always null) and keeps the game's header in packed fields instead of property objects:
// numbers in bit fields, the game name inline, the other texts as indices into the
// process-wide pool of game-information texts (index 0 is the empty text).

#include <cstdint>

#include "core/base/string8.h"
#include "core/collection/game_signature.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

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


    // ----- Header fields by id (game_info_access.cpp) -----
    // Numbers as decimal text (empty when negative), KM with up to two decimals (false
    // when 0), GN and the pooled texts as stored; PB, PW and the winner and loser
    // translated into the game-information language unless raw; 167 the margin part of
    // RE; a tag id its value in T.
    bool GetText(int id, String8& out, bool raw) const;
    using Node::GetText;
    // The field holds something other than its empty value.
    bool HasField(int id) const;
    // Back to the empty value: FF 0, SZ 19, GM 1, FI -1, NM -1, other numbers 0, texts empty.
    void ClearField(int id);
    // A tag of T (ids from 260): replaced, removed by an empty value, or appended.
    void SetTag(int id, const String8& value);
    // GN inline, the pooled texts through the pool; other ids nothing.
    void SetField(int id, const String8& text);
    // The text field's pooled entry (GN: the record's own text); empty for other ids.
    String8 PooledText(int id) const;
    // The winner named by RE (0 none), its score, and whether it won by resignation.
    int Winner(double& score, bool& byResignation) const;
    // The header texts only; Node::ContainsText also searches the property list.
    bool ContainsText(const char* text, bool caseSensitive) const;
    // The pooled fields ContainsText searches, as stored (untranslated); GN comes after them.
    static constexpr int kSearchedPooledIds[] = {kIdPB, kIdPW, kIdT,  kIdDT, kIdEV, kIdRO,
                                                 kIdPC, kIdRU, kIdRE, kIdBR, kIdWR, kIdUS};
    static constexpr int kSearchedPooledCount = 12;
    // The pool indices of those fields, in that order (0 for an empty field).
    void SearchedPooledIndices(uint32_t (&out)[kSearchedPooledCount]) const;
    // Integer fields from the number in the text (NM: empty is "not counted"), KM in
    // sixteenths, texts converted from the encoding.
    void SetFieldFromText(const String8& text, int id, TextEncoding encoding);
    // The SGF value of a header field; false when it is not written (FO of 0, and HA or KM
    // of 0 unless the record gave them).
    bool WritePropValue(int id, String8& out) const;
    // KM or HA came from the record, 0 included (KM[0] differs from no komi for other
    // programs), so a save writes it back; cleared with the field.
    bool HoldsReadValue(int id) const;
    void SetHoldsReadValue(int id, bool on);
    void ClearHeader();
    bool HasNonAsciiField(int id) const;

    const GameSignature& Signature() const { return m_signature; }
    bool HasSignature() const { return HasFlag(kHasSignature); }
    // HasSignature for a reader on another thread than the writer: a set flag means the
    // signature (and the first moves loaded before it) is complete and visible.
    bool HasPublishedSignature() const { return (__atomic_load_n(&m_flags, __ATOMIC_ACQUIRE) & kHasSignature) != 0; }
    // Stores the signature, then sets the flag that publishes it.
    void SetSignature(const GameSignature& signature);
    void SetSignatureFlag(bool on) { SetFlag(kHasSignature, on); }
    // The count of first moves followed by the 80 entries.
    const int32_t* FirstMoves() const { return &m_firstMoveCount; }
    int32_t* FirstMoves() { return &m_firstMoveCount; }
    static int32_t* FirstMovesAt(GameInfoNode* root) { return root->FirstMoves(); }
    bool HasFirstMoves() const { return m_firstMoveCount > 0; }
    // Loading the stored moves of a game is one thread's at a time: Claim waits while
    // another thread holds the claim, Release lets the next one in.
    void ClaimStoredMoves();
    void ReleaseStoredMoves();
    void CopyFirstMoves(const GameInfoNode& source);

    // The merging copy: the source's move when it has one; header fields only where the
    // source has a value, SZ only into an unset SZ, never FI and NM.
    static void CopyHeaderFrom(Node* destination, const Node* source);
    // DT of four digits, "-", two digits, "-", two digits, no digit after.
    bool HasIsoDate() const;
    // Orders two games by a header field (numbers numerically, RE by result, texts by
    // their property order, tags by bytes); 0 when a text is missing.
    static int CompareField(const GameInfoNode* a, const GameInfoNode* b, int id, bool ascending, int sortId);
    static int CompareFieldTexts(const GameInfoNode* a, const GameInfoNode* b, int idA, int idB, bool ascending);

    // Called when the record is taken from and given back to the pool.
    void InitRoot();
    void DestroyRoot();

private:
    static int SlotOfPooledId(int id);

    // NM 20 bits, HA 8, GM 4, FI 28, FF 4, from the lowest bit.
    uint64_t m_header;
    // FO in the lowest 28 bits; bits 28 and 29 whether the record gave KM and HA.
    uint32_t m_storedMoves;
    // Non-zero while a thread loads the stored moves; only touched atomically.
    uint32_t m_loadClaim;
    int32_t m_boardSize;  // SZ as the record gave it
    // The signature's hash (its first field) lies beside the board size and the node's
    // flags in the root's first 64 bytes: the duplicate check of a long list reads these
    // three of every root.
    GameSignature m_signature;
    Node* m_mark;
    int32_t m_firstMoveCount;
    int32_t m_firstMoves[kFirstMoveCapacity];
    String8 m_gameName;
    // DT, CP, T, EV, RO, PC, PB, PW, RE, RU, BR, WR, CA, US, AP.
    uint32_t m_pooled[kPooledFieldCount];
    int32_t m_komi;  // sixteenths of a point; 0: none
};
