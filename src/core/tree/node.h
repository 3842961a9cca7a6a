#pragma once
// Game-tree nodes. A node is addressed by its first 8-byte word, the flag word: either
// a 32-bit bit-field word (bit 0 set) or a pointer to a FullNode record (bit 0 clear).
// Three kinds of storage come from three pools (node_pool.h):
//   small cell  - 8 bytes, the flag word only: a move and at most one son, which is the
//                 cell right after it; its father is the cell right before it;
//   full node   - a FullNode record (flags, first son, link, properties);
//   root        - a GameInfoNode record (a FullNode followed by the game's header).
// A small cell that needs properties or links gets a FullNode and its word becomes a
// pointer to it (an indirect cell); the cell's address, the node's identity, stays.
//
// Every change of links goes through the operations here. Callers serialise the changes
// of one tree; the pools themselves may be used from several threads (node_pool.h).

#include <cstdint>

#include "core/base/list_of.h"
#include "core/board/go_move.h"
#include "core/tree/property_list.h"

struct FullNode;
class GameInfoNode;
class Property;

class Node {
public:
    // Flag-word bits.
    static constexpr uint32_t kInline = 1u << 0;
    static constexpr uint32_t kSmall = 1u << 1;
    static constexpr uint32_t kRoot = 1u << 2;
    static constexpr uint32_t kSmallHasSon = 1u << 3;  // small cell: the next cell is its first son
    static constexpr int kMoveShift = 4;                // bits 4-15: a GoMove (point, colour)
    static constexpr uint32_t kMoveBits = 0xFFFu << kMoveShift;
    static constexpr uint32_t kWalkMark = 1u << 16;
    static constexpr uint32_t kReserved = 1u << 17;
    static constexpr uint32_t kUserLayer = 1u << 18;
    static constexpr uint32_t kUserSubtree = 1u << 19;
    static constexpr uint32_t kLinkIsBrother = 1u << 20;  // records: the link is the next brother
    static constexpr uint32_t kHasSignature = 1u << 21;   // roots: the game signature is filled
    static constexpr uint32_t kKeptBits = 0xFFC00000u;    // bits 22-31 survive re-initialisation
    // Bits 4-19: what a small cell and its record have in common.
    static constexpr uint32_t kCellDataBits = 0x000FFFF0u;

    static constexpr uint32_t kFullInit = 0x17d1;
    static constexpr uint32_t kSmallInit = 0x17d3;
    static constexpr uint32_t kRootInit = 0x17d5;

    // The flag word, or the address of the node's FullNode record.
    uint64_t m_flags;

    // ----- Kinds and storage -----
    // The flag word's owner: the node itself, or its record when the node is indirect.
    Node* Header() { return (m_flags & kInline) ? this : reinterpret_cast<Node*>(m_flags); }
    const Node* Header() const { return (m_flags & kInline) ? this : reinterpret_cast<const Node*>(m_flags); }
    uint32_t Flags() const { return uint32_t(Header()->m_flags); }
    // Equal addresses, or equal after following an indirect word on either side.
    static bool SameNode(const Node* a, const Node* b);

    bool IsIndirect() const { return (m_flags & kInline) == 0; }
    bool IsSmall() const { return (m_flags & (kInline | kSmall)) == (kInline | kSmall); }
    bool IsRoot() const { return (Flags() & (kInline | kRoot)) == (kInline | kRoot); }
    // The node has a record (full node, indirect cell or root).
    bool HasRecord() const { return !IsSmall(); }
    FullNode* Record() { return reinterpret_cast<FullNode*>(Header()); }
    const FullNode* Record() const { return reinterpret_cast<const FullNode*>(Header()); }
    GameInfoNode* AsRoot() { return reinterpret_cast<GameInfoNode*>(Header()); }
    const GameInfoNode* AsRoot() const { return reinterpret_cast<const GameInfoNode*>(Header()); }

    bool HasFlag(uint32_t bit) const { return (Flags() & bit) != 0; }
    void SetFlag(uint32_t bit, bool on);

    // The node's record; a small cell first gets one and becomes an indirect cell.
    FullNode* MakeFull();
    // A new small cell (0x17d3), a root (when root and not small), or a full node (0x17d1).
    static Node* NewOfKind(bool small, bool root);
    // Destroys the node's data, unlinks it (its sons take its place) and returns its storage.
    void Free();

    // ----- Properties -----
    bool HasProperties() const;
    // The node's list; a small cell becomes indirect first.
    PropertyList& Properties();
    PropertyList& PropertyListRef() { return Properties(); }
    // Hands the property to the node's list (which drops what it replaces). Refused, with
    // the object left to the caller: on a root every header id and every id from 260, on
    // other nodes every root-only id. A user-layer property marks the node user layer.
    bool AddProperty(Property* property);
    // Removes and deletes the given object; true when it was in the list.
    bool RemoveProperty(Property* property);
    // Removes and deletes every property held in the list.
    void RemoveProperties(const ListOf<Property>& properties);
    // Turns an indirect cell back into a small cell when its record is no longer needed.
    void FoldToSmall();

    // ----- The move in the flag word -----
    bool HasMove() const { return MovePoint() != kNullPoint; }
    GoMove Move() const { return GoMove::FromPacked(int32_t((Flags() & kMoveBits) >> kMoveShift)); }
    Point MovePoint() const { return Move().GetPoint(); }
    // Stores point and colour in bits 4-15; nothing else follows the change.
    void StoreMove(GoMove move);

    // ----- Reading the structure -----
    Node* Father() const;
    Node* FirstSon() const;
    Node* NextBrother() const;
    int NumSons() const;
    Node* LastSon() const;
    // The n-th son from 1; below 2 the first, beyond the last the last; null without sons.
    Node* NthSon(int n) const;
    Node* LastBrother() const;
    Node* FirstSibling() const;
    int IndexAmongBrothers() const;
    Node* PreviousBrother() const;
    bool StartsVariation() const;
    bool IsOnMainLine() const;
    Node* Root() const;
    bool IsInSubtreeOf(const Node* top) const;
    // The root first, this node last.
    void AncestorList(ListOf<Node>& list) const;
    // Nodes in this subtree; stores NN (the subtree size) on this node when markTop, and
    // on every other counted node that is not a root and whose father has two sons or more.
    int CountSubtree(bool markTop);

    // ----- Adding nodes (each answers the new node) -----
    Node* NewFirstSon(bool small);
    Node* AddSon(bool small);
    Node* InsertFather();
    Node* InsertBrotherAfter();
    // Attaches `chain` and its later brothers as the last sons of this node.
    void AppendSonChain(Node* chain);

    // ----- Removing nodes -----
    // Takes the node out of its tree; its sons take its place among its brothers.
    void Unlink();
    void DeleteAllSons();
    void DeleteVariations();
    void DeleteGameTree();

    // ----- Reordering -----
    void MakeFirstSon();
    void PromoteVariation(bool nearestOnly);
    void MoveToSonIndex(int index);
    Node* MoveNodeUp();
    Node* MoveNodeDown();

    // ----- Copying node data -----
    // Move and colour, a root's header, and clones of the properties whose word's top
    // byte becomes userMark (1: user layer).
    static void CopyData(Node* target, const Node* source, int userMark);

    // ----- Low-level links (keep the structure rules) -----
    void SetFirstSon(Node* son);
    // The link of this node: the next brother, or (nextBrother null) the father.
    void SetChainLink(Node* nextBrother);
    void SetLink(Node* target, bool isBrother);

private:
    // Unlink with the father already known (null for a root or a detached node).
    void UnlinkFrom(Node* father);
    void FreeWithFather(Node* father);
    void DestroyData();
    // Gives the storage back to the pools; the links are no longer looked at.
    void ReleaseStorage();
};
static_assert(sizeof(Node) == 8);

struct FullNode : Node {
    Node* m_firstSon;
    Node* m_link;  // next brother when kLinkIsBrother, else the father
    PropertyList m_properties;

    // A record from the pool: flag word (kept bits | 0x17d1 | root), no son, no link,
    // no properties.
    void InitRecord(bool root);
};
static_assert(sizeof(FullNode) == 32);

// Deletes the game tree whose root the holder refers to and clears the holder.
void ReleaseGameTree(Node*& root);
