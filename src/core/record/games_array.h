#pragma once
// GamesArray: the games behind one games list, one entry per game (per match in an array
// of pattern-match results). An entry is a node of its game: the root, or the node last
// visited in it. The entries that pass the
// list's filter come first (the visible part, indices 0 to VisibleCount() - 1), the
// rest after them. Arrays of pattern-match results keep one MatchInGame per entry that
// moves with it. Every change is told to the observers of the array's ring.
//
// Arrays hold whole collections (hundreds of thousands of entries): entries are plain
// node pointers, filtering swaps entries in place, a filter that only narrows re-tests
// only the visible part, and sorting is an in-place Shell sort of the visible part.

#include <cstdint>
#include <memory>

#include "core/base/array_of.h"
#include "core/base/list_of.h"
#include "core/base/local_coord.h"
#include "core/base/point_set.h"

class GameFilter;
class GamesArrayObserver;
class Node;
class String8;

// One pattern match in a game: bits 0-10 of the value a signed count, bits 11-20 the
// point of the next move, bit 21 set when the game continued elsewhere, bit 22 a colour
// flag; the transform maps the pattern onto the game.
struct MatchInGame {
    int32_t value = 0;
    LocalCoord transform;

    int SignedCount() const { return int32_t(uint32_t(value) << 21) >> 21; }
    int NextPoint() const { return (value >> 11) & 0x3FF; }
    bool Elsewhere() const { return (value >> 21) & 1; }
    int ColorFlag() const { return (value >> 22) & 1; }
};

class GamesArray {
public:
    static constexpr int kInitialCapacity = 1000;
    // List columns that only arrays with match records sort by.
    static constexpr int kKeyMatchCount = 168;       // "_@"
    static constexpr int kKeyNextMove = 169;         // "_^"
    static constexpr int kKeyMatchedPlayer = 170;    // "_$"
    static constexpr int kKeyOtherPlayer = 171;      // "_~"

    // With ownsTrees, removing or clearing an entry frees its game tree.
    explicit GamesArray(bool ownsTrees);
    GamesArray(const GamesArray&) = delete;
    GamesArray& operator=(const GamesArray&) = delete;
    // Frees the trees when owning; the observers are not told.
    virtual ~GamesArray();

    // ----- Reading -----
    int Count() const { return m_entries.Count(); }
    int Capacity() const { return m_entries.Capacity(); }
    int VisibleCount() const { return m_visibleCount; }
    Node* At(int index) const { return m_entries[index]; }
    bool HasMatchRecords() const { return m_matches != nullptr; }
    // The record of an entry; the default record when the array keeps none.
    MatchInGame MatchAt(int index) const;
    bool OwnsTrees() const { return m_ownsTrees; }
    bool ChangedSinceSorted() const { return m_changed; }
    void SetChanged() { m_changed = true; }
    bool IsMatchingList() const { return m_matchingList; }
    void SetMatchingList(bool on) { m_matchingList = on; }
    bool IsBatch() const { return m_batch; }
    void SetBatch(bool on) { m_batch = on; }
    const ListOf<GamesArrayObserver>& Observers() const { return m_observers; }

    LocalCoord ListTransform() const { return m_listTransform; }
    void SetListTransform(LocalCoord transform) { m_listTransform = transform; }
    const PointSet& MatchRegion() const { return m_matchRegion; }
    void SetMatchRegion(const PointSet& region) { m_matchRegion = region; }
    // The letter given to a next-move point (0 none); every special point reads index 0.
    char MoveLetterAt(int point) const;

    // ----- Filling and emptying -----
    void Clear();
    // The array takes the root over; the caller's pointer becomes null.
    void Append(Node*& root);
    void AppendWithMatch(Node*& root, const MatchInGame& match);
    // Appends the roots in list order, then filters and notifies unless in a batch.
    void AppendList(const ListOf<Node>& roots);
    // Clears, copies the entries (and match records) of the other array, then filters
    // and notifies as AppendList does.
    void CopyFrom(const GamesArray& other);
    // Replaces an entry pointer without notice.
    void SetAt(int index, Node* entry);
    void RemoveAt(int index);
    // Indices in any order; freeTrees frees the trees even of a non-owning array.
    void RemoveList(const List& indices, bool keepVisibleCount, bool freeTrees);
    // Before a subtree goes: every entry inside it becomes its game's root.
    void ResetToRoot(Node* node);

    // ----- Filtering and sorting -----
    void SetFilter(GameFilter* filter) { m_filter = filter; }
    GameFilter* Filter() const { return m_filter; }
    bool PassesFilter(const Node* root) const;
    void ApplyFilter();
    // Keys are property or list-column ids, negative for descending.
    void SetSortKeys(const List& keys);
    const List& SortKeys() const { return m_sortKeys; }
    void SortIfNeeded();

    // ----- Finding -----
    // The position of the node's game: the hint when it holds the node or a node of its
    // game, else the first entry that is the node, else the first of its game; -1 when
    // none. Searches all entries or only the visible part.
    int IndexOf(const Node* node, bool allEntries, int hint) const;
    bool IsGameSelected(int index) const;
    int SelectedCount() const;
    void RootList(ListOf<Node>& out) const;
    // The games (roots) of the entries, each once, in the order of their first entry: an
    // array with match records (a matching list) has an entry per match, so a game found
    // twice has two. Indices out of range are passed over.
    void GamesOf(const List& entries, ListOf<Node>& out) const;
    // The same for the entries 0 to count - 1.
    void GamesOf(int count, ListOf<Node>& out) const;
    // The first entry whose GN equals the text; -1 when none.
    int FindByName(const String8& name) const;
    // The distinct ids of the tags ("Name:" words) in the T texts of all games.
    void CollectTagIds(List& out) const;

    // ----- Next-move letters -----
    void SetMoveLetterAt(int point, char letter);
    void ClearMoveLetters();

    // ----- Notices passed on to every observer -----
    void NotifyGameChanged(int index);
    void NotifyAllChanged();
    void NotifyNodeAdded(Node* node, bool flag);
    void NotifyGameAdded(bool flag, Node* root);
    void NotifyGameEditing(Node* node, bool begin);
    void NotifyNodeInserted(Node* node);
    void NotifyGameInfoChanged(Node* root);
    void NotifyCurrentGameChanged(int index);
    void NotifyCurrentNodeChanged(Node* node);
    // The notices the array sends itself; the record and observers send these too.
    void NotifyCountChanged();
    void NotifyRangeChanged(int first, int last);

    // ----- The observer ring (GamesArrayObserver joins and leaves it) -----
    // Appends unless the observer is in the ring; true when it was appended.
    bool AddObserver(GamesArrayObserver* observer);
    void RemoveObserver(GamesArrayObserver* observer);

private:
    template <class Call>
    void TellObservers(Call call);
    void GrowForOne(bool withMatch);
    void EnsureMatchRecords();
    void SwapEntries(int a, int b);
    void AppendOne(Node*& root, const MatchInGame* match);
    void FreeTreeOf(Node* entry);
    void Sort();
    // The sort comparing the games themselves, for keys whose values cannot be ranked;
    // answers the lowest position written (the visible count when none).
    int SortComparingGames();
    int CompareEntries(int a, int b) const;
    int CompareWithMatches(const Node* a, const MatchInGame& ma, const Node* b, const MatchInGame& mb) const;

    bool m_ownsTrees;
    bool m_matchingList = false;
    bool m_changed = true;
    ArrayOf<Node*> m_entries;
    std::unique_ptr<ArrayOf<MatchInGame>> m_matches;
    ListOf<GamesArrayObserver> m_observers;
    List m_sortKeys;
    int m_visibleCount = 0;
    LocalCoord m_listTransform;
    PointSet m_matchRegion;
    char m_moveLetters[380] = {};
    GameFilter* m_filter = nullptr;  // not owned
    std::unique_ptr<GameFilter> m_filterCopy;
    bool m_batch = false;
};

// Gives the points of the list, in order, the letters A, B, ... as next-move letters (Z
// from the 26th on); a point 0 gets '*' and uses up a letter all the same.
void SetMoveLetters(GamesArray& array, const List& points);
