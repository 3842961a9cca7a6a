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
#include "core/base/point_set.h"
#include "core/base/string8.h"
#include "core/board/go_move.h"
#include "core/tree/property_list.h"

struct BoardTransform;
struct FullNode;
class GameInfoNode;
struct GoBoardParam;
class PlayoutBoard;
class Property;
class Value;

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
    // Library workers set a root's signature flag while the main thread reads the same
    // word; every read of it is an atomic load (a plain load on this hardware).
    uint64_t Word() const { return __atomic_load_n(&m_flags, __ATOMIC_RELAXED); }
    Node* Header() {
        const uint64_t word = Word();
        return (word & kInline) ? this : reinterpret_cast<Node*>(word);
    }
    const Node* Header() const {
        const uint64_t word = Word();
        return (word & kInline) ? this : reinterpret_cast<const Node*>(word);
    }
    uint32_t Flags() const { return uint32_t(Header()->Word()); }
    // Equal addresses, or equal after following an indirect word on either side.
    static bool SameNode(const Node* a, const Node* b);

    bool IsIndirect() const { return (Word() & kInline) == 0; }
    bool IsSmall() const { return (Word() & (kInline | kSmall)) == (kInline | kSmall); }
    bool IsRoot() const { return (Flags() & (kInline | kRoot)) == (kInline | kRoot); }
    // The node has a record (full node, indirect cell or root).
    bool HasRecord() const { return !IsSmall(); }
    FullNode* Record() { return reinterpret_cast<FullNode*>(Header()); }
    const FullNode* Record() const { return reinterpret_cast<const FullNode*>(Header()); }
    GameInfoNode* AsRoot() { return reinterpret_cast<GameInfoNode*>(Header()); }
    const GameInfoNode* AsRoot() const { return reinterpret_cast<const GameInfoNode*>(Header()); }

    bool HasFlag(uint32_t bit) const { return (Flags() & bit) != 0; }
    void SetFlag(uint32_t bit, bool on);

    // word := kept bits 22-31 | 0x17d1 | small x 2 | root x 4.
    void InitFlags(bool small, bool root) {
        m_flags = (m_flags & kKeptBits) | kFullInit | (small ? kSmall : 0) | (root ? kRoot : 0);
    }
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
    // AddSon for a caller that knows the last son (null when there is none): no walk over
    // the sons, so a reader appending one variation after another stays linear.
    Node* AddSonAfter(Node* lastSon, bool small);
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

    // ----- Copying trees, grafting and the user layer (tree_copy.cpp, user_layer.cpp) -----
    // A new tree like the node's subtree: small cells stay small, roots stay roots, other
    // nodes (indirect cells included) become full nodes; no user-layer marks. A small top
    // is copied as a full node.
    Node* CopyTree() const;
    // Merges the source's data into the target (CopyAllProperties with userMark); unless
    // rootOnly, then does the same for every source son onto the target son in the same
    // position, adding the sons the target lacks (bit 18 from userMark, bit 19 from the
    // source son).
    static void GraftSons(const Node* source, Node* target, int userMark, bool rootOnly);
    // Bit 19 on every node of the subtree: the game is stored, later edits are user data.
    void MarkSubtreeBit19();
    // Sets bit 18 on the game's root when any node of the game carries it.
    void PropagateUserFlag();
    void UpdateUserLayerMark() { PropagateUserFlag(); }
    // Frees every node of the tree that the user layer made (bit 18 without bit 19; never
    // a root); their sons move up. True when one was found.
    bool RemoveUserNodes();
    // Deletes the node's user-layer properties; true when there was one.
    bool RemoveUserProperties();
    // Bit 18 off every node of the tree, and every property word's top byte cleared.
    void ClearUserLayer();

    // ----- Low-level links (keep the structure rules) -----
    void SetFirstSon(Node* son);
    // The link of this node: the next brother, or (nextBrother null) the father.
    void SetChainLink(Node* nextBrother);
    void SetLink(Node* target, bool isBrother);


    // ----- Properties by id, wherever the node keeps them (node_access_by_id.cpp) -----
    // Header ids of a root come from its packed fields (game_info_node.h); every other
    // id from the property list. Ids and groups as the registry defines them.
    int GetInt(int id) const;
    // Like GetInt; false when the property (or header field) is absent.
    bool TryGetInt(int id, int& value) const;
    bool IntHasBits(int id, int mask) const { return (GetInt(id) & mask) != 0; }
    // A root stores its integer header fields; other ids set or create the property
    // (refused for root-only ids on other nodes).
    void SetInt(int id, int value);
    // true when a text was produced.
    bool GetText(int id, String8& out) const;
    // An empty text clears a header field or removes the property.
    void SetText(int id, const String8& text);
    bool HasProperty(int id) const;
    // The property object of the id (groups match their members); null for header ids of
    // a root. On another node an id from 260 answers its T property holding that tag.
    Property* GetProperty(int id) const;
    // Removes every matching property but `except`; on a root a header id clears its
    // field, and a group also clears the header fields of its members.
    bool RemovePropertyId(int id, const Property* except = nullptr);
    bool ContainsText(const char* text, bool caseSensitive) const;
    void AppendComment(const String8& text);
    Property* FindPropertyIfFull(int id) const;
    // The non-empty point list of the nearest ancestor-or-self holding the id; else empty.
    void InheritedList(int id, List& out) const;

    // ----- Typed access (node_property_access.cpp) -----
    bool GetPointList(int id, List& out) const;
    // An empty list removes an existing property, else adds one without points.
    void SetPointList(int id, const List& points);
    bool GetPointSet(int id, PointSet& out) const;
    // The members in ascending order; an empty set removes the property.
    void SetPointSet(int id, const PointSet& set);
    int FigureFlags() const;
    String8 FigureName() const;
    // LA: "P" sets the first flag, else "C" the second, "N" clears both.
    void LayoutFlags(bool& first, bool& second) const;
    // A new property of the id read from the text (a root's header field takes it as it is).
    void SetPropFromText(int id, int boardSize, const String8& text);
    // Integer header fields of a root and every text property of the list, by id.
    void SetPropsFromList(const PropertyList& properties);
    // Clears a move id (21, 22, 23) or a root's header field.
    void ClearId(int id);
    // The text lists and dialogs show for the property; false when there is nothing.
    bool GetPropText(int id, String8& out, bool raw = false) const;
    bool HasNonAsciiText() const;
    bool TreeHasNonAsciiText() const;

    // ----- Copying and moving properties (property_copy.cpp) -----
    // Moves and header fields, which are no property objects; true when the id was one.
    static bool CopyHeaderField(Node* destination, const Node* source, int id);
    // A clone added to the destination; null when there was nothing to add.
    static Property* CopyPropertyFrom(Node* destination, const Node* source, int id);
    static Property* MovePropertyFrom(Node* destination, Node* source, int id);
    // The merging header copy, then clones of every property with the extra flags.
    static void CopyAllProperties(Node* destination, const Node* source, int extraFlags);

    // ----- Navigation (navigation.cpp) -----
    Node* Step(int direction) const;
    Node* NextInTreeOrder() const;
    Node* PreviousInTreeOrder() const;
    Node* NextAlternative() const;
    Node* PreviousAlternative() const;
    Node* BranchPointAbove() const;
    Node* NextBranchPoint() const;
    // Pre-order successor inside the subtree of top; null after its last node.
    Node* NextInSubtree(const Node* top) const;
    // The nodes of the subtree in pre-order.
    void SubtreeList(ListOf<Node>& list) const;

    // ----- Ancestors, paths and searches (node_paths.cpp) -----
    static Node* CommonAncestor(const Node* a, const Node* b);
    // count: steps from `from` up to the common ancestor; list: the nodes from below it
    // down to `to`.
    static void PathBetween(const Node* from, const Node* to, int& count, ListOf<Node>& list);
    void PathText(String8& out) const;
    Node* FromPathText(const String8& text) const;
    Node* UpToProperty(int id) const;
    Node* UpToPropertyAlt(int id) const { return UpToProperty(id); }
    Node* FindInDirection(int id, const String8& text, int direction) const;
    Node* FindWithProperty(int direction, int id, const String8& text, bool caseSensitive) const;
    Node* FindFigure(const String8& text) const;

    // ----- Moves and move numbers (move_numbers.cpp) -----
    // With keepCount, a node on the main line keeps the root's move count in step.
    void SetMove(GoMove move, bool keepCount);
    int LineMoveCount() const;
    int GameMoveCount() const;
    void AdjustMoveCount(int delta) const;
    bool HasStoredMoveCount() const;
    Node* NodeAtMove(int number) const;
    Node* RootMark() const;
    void ClearRootMark() const;
    void MarkInRoot() const;
    static void SetRootMark(Node* root, Node* node);
    // The root's SZ within 2 to 19; 19 when unset.
    int BoardSize() const;
    int ToPlay() const;
    Node* AppendMoves(const String8& text);
    bool HasTesujiMark() const;
    bool HasBadMoveMark() const;
    bool IsPlainOrMarkedMove() const;

    // ----- Finding moves, numbering them, new roots (move_search.cpp, root_setup.cpp) -----
    // The first son (in order) that plays the move; with lookThrough a son without a move
    // is searched the same way before the next son.
    bool FindSonWithMove(GoMove move, bool lookThrough, Node*& son) const;
    // The colour of the node's move; without one, Black at a root, else the colour to
    // play at the father.
    int MoveColor() const;
    // The nodes with a move from here up to the root. skipTrailingPasses leaves out the
    // passes met before the first other move; honourMN counts on from an MN on the way.
    int MoveNumber(bool skipTrailingPasses, bool honourMN) const;
    // SZ, KM, HA, the fixed handicap stones with RU "Japanese", and ST, from the
    // parameters of a new game.
    void SetupRoot(const GoBoardParam& param);
    // AB of the standard handicap points and PL White; below 2 stones, AB and PL go.
    // The size is taken within 2 to 19 and only points of that board are placed.
    void SetHandicapStones(int size, int handicap);
    // Reads the moves of an indexed game that are still in its moves file and grafts them
    // under the root (stored_moves.h). temporary: only when the root holds no first moves
    // yet, and the moves count as loaded only when a whole game came back. One thread at a
    // time loads a game; the others wait and then find it loaded. True when moves came in.
    bool LoadStoredMoves(bool temporary);

    // ----- Transformations (tree_transform.cpp) -----
    // Moves on points 1 to 379 follow the transform; other points stay.
    void TransformMove(const BoardTransform& transform);
    // The move and every property with points.
    void TransformNode(const BoardTransform& transform);
    // Every node of the subtree, in pre-order.
    void TransformTree(const BoardTransform& transform);
    // Black and White of the node's move exchanged.
    void SwapMoveColor();
    // A root's KM changes sign.
    void NegateKomi();
    // The move's colour, every property's colours and a root's KM; a root that leaves the
    // first move to Black without saying so gets PL, so that White is to play afterwards.
    void SwapColorsOfNode();
    void SwapColorsInTree();
    // NN off the node and its whole subtree.
    void RemoveNNInTree();

    // ----- The playout board (board_setup.cpp) -----
    // AB, AW, AE and PL of the node, in list order.
    void ApplySetupToPlayoutBoard(PlayoutBoard& board) const;
    // The node's move (a special move, or one on an empty point; a move on an occupied
    // point is skipped), captures into the optional list, then the node's set-up.
    void ApplyToBoard(PlayoutBoard& board, int* captured = nullptr, int* capturedCount = nullptr) const;
    // As ApplyToBoard, adding captured stones to the set.
    void ApplyToFastBoard(PlayoutBoard& board, PointSet& captured) const;
    // The position at the node: an empty board of the game's size, then every node from
    // the root down.
    void SetupBoard(PlayoutBoard& board) const;
    // The coupon on top of the stack the root's EG describes and the sum taken so far,
    // after every pass from the root to the node. False without EG, or when a pass found
    // no coupon left.
    bool CouponStateAt(Value& current, Value& total) const;


    // ----- The game's header for lists (game_ordering.cpp) -----
    // Which players' names (PB, PW) contain the text, ignoring case: 1 Black, 2 White,
    // 3 both, 0 none.
    int PlayerColorMatching(const char* text) const;
    // The colour the program's own engine plays in the game.
    int ProgramPlayerColor() const { return PlayerColorMatching("kovaldi"); }
    // From DT, else GN; 0 when neither holds a year.
    int GameYear() const;
    // CH plus three times HO.
    int AnnotationWeight() const;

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
