#pragma once
// PlayerArray: the players list of a games list: one entry per player who plays Black or
// White in one of the list's games, with the player's numbers. An entry is the index of
// the player's name in the game-information store (the primary spelling, optionally
// followed by TAB-separated translations) and its PlayerStats. Entries 0 to
// VisibleCount() - 1 are shown, the rest are hidden by the players filter.
//
// The game group fills and empties the list as games come and go; the players view
// observes it, shows it as a table and chooses the sort columns. Main thread only.

#include <cstdint>

#include "core/base/array_of.h"
#include "core/base/list.h"
#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/collection/player_stats.h"

class Node;
class PlayerArrayObserver;
class PlayerFilter;
class StringStore;

class PlayerArray {
public:
    // Column ids, shared with the list views.
    enum Column {
        kColumnName = 182,
        kColumnGames = 183,
        kColumnWins = 184,
        kColumnLosses = 185,
        kColumnWinRate = 186,
        kColumnResignationWins = 187,
        kColumnResignationLosses = 188,
        kColumnAverageYear = 189,
        kColumnFirstYear = 190,
        kColumnLastYear = 191,
        kColumnAverageMargin = 192,
        kColumnMarginDeviation = 193,
        kColumnEnglishName = 204,
        kColumnJapaneseName = 205,
        kColumnKoreanName = 206,
        kColumnSimplifiedChineseName = 207,
        kColumnTraditionalChineseName = 208,
        kColumnLifeDates = 209,
        kColumnOrigin = 210,
        kColumnNote = 211,
    };
    // Lists that count this many games or more reserve room before they are filled.
    static constexpr int kReserveThreshold = 5000;

    // Empty; sorted by most games first.
    explicit PlayerArray(StringStore* store);
    PlayerArray(const PlayerArray&) = delete;
    PlayerArray& operator=(const PlayerArray&) = delete;
    // Observers still attached are let go.
    ~PlayerArray();

    // ----- Reading -----
    int Count() const { return m_names.Count(); }
    int VisibleCount() const { return m_visibleCount; }
    int NameAt(int entry) const { return m_names[entry]; }
    const PlayerStats& StatsAt(int entry) const { return m_stats[entry]; }
    PlayerStats& StatsAt(int entry) { return m_stats[entry]; }
    StringStore* Store() const { return m_store; }
    const ListOf<PlayerArrayObserver>& Observers() const { return m_observers; }

    // ----- Flags -----
    bool YearsDirty() const { return m_yearsDirty; }
    void SetYearsDirty(bool dirty) { m_yearsDirty = dirty; }
    bool NeedsSorting() const { return m_needsSorting; }
    void SetNeedsSorting() { m_needsSorting = true; }
    bool LookupValid() const { return m_lookupValid; }

    // ----- Filling and emptying -----
    // For a list of this many games or more, room for games / 8 + 2000 entries.
    void Reserve(int gameCount);
    void Reserve(const ListOf<Node>& games) { Reserve(games.Count()); }
    // Appends an entry and records it in the lookup. With filtered the players filter
    // decides whether it is shown; without, it is. A shown entry goes to the boundary of
    // the shown part. With notify the observers hear of it and a shown entry moves to its
    // sorted place; without, the list needs sorting. Answers the entry's position.
    int AddPlayer(int nameIndex, bool filtered, bool notify, const PlayerStats& stats);
    // Removes an entry; later entries move up.
    void RemoveAt(int entry, bool notify);
    // Removes the entry of the name (with notification); false when there is none.
    bool RemovePlayer(const String8& name);
    // No entries, every lookup cell -1 (the lookup stays valid); with notify the
    // observers hear count changed with 0.
    void Clear(bool notify);

    // ----- Counting games (the game group) -----
    // Counts a game root's players in or out (Black, then White): games, results, margins
    // and years. A player counted in for the first time gets an entry; an entry counted
    // out to no games is removed.
    void CountGame(const Node* root, bool remove, bool notify);
    // Counts every root in; notify when batch is false. The list then needs sorting.
    void AddGames(const ListOf<Node>& roots, bool batch);

    // ----- Finding -----
    // The entry of a name index: through the lookup when it is valid, else by a linear
    // search; -1 when absent.
    int IndexOfPlayer(int nameIndex) const;
    // Fills the lookup when it is not valid.
    void BuildLookup();
    // Lookup cells back to -1 (the lookup stays valid) and count changed with 0.
    void ResetLookup();

    // ----- Filtering and sorting -----
    void SetFilter(PlayerFilter* filter) { m_filter = filter; }
    PlayerFilter* Filter() const { return m_filter; }
    // Shown entries first, by the filter.
    void ApplyFilter();
    // Signed column ids, the first deciding first; positive ascending.
    const List& SortKeys() const { return m_sortKeys; }
    void SetSortKeys(const List& keys);
    // Sorts the shown entries when the list needs sorting.
    void Sort();
    // -1, 0 or 1 for the order of two entries (name index and numbers) by one column.
    int CompareEntry(int nameA, const PlayerStats& a, int nameB, const PlayerStats& b, int column,
                     bool ascending) const;
    // The gaps the sort uses for a number of shown entries, largest first.
    static void SortGaps(int count, List& gaps);

    // ----- Texts -----
    // The cell of a column; false when the column has none (or the player dictionary has
    // no entry for the player).
    bool CellText(int entry, int column, String8& out) const;
    // The primary spelling: the stored text before its first TAB.
    void PlayerName(int entry, String8& out) const;
    // The translation into a language, with the store's fallbacks.
    void TranslatedName(int entry, int language, String8& out) const;
    // The name in the game-information language, with the primary spelling (or, in
    // English, the Japanese one) in parentheses when it differs.
    void DisplayName(int entry, String8& out) const;
    // The numbers of the columns 183 to 193.
    int IntValue(int entry, int column) const;
    double RealValue(int entry, int column) const;

    // ----- Two name lists (each name stored with a TAB after it) -----
    void AddToFirstList(const String8& name);
    void AddToSecondList(const String8& name);
    void RemoveFromLists(const String8& name);
    // list 0 the first, 1 the second.
    bool IsInList(int list, const String8& name) const;

    // ----- Observers (PlayerArrayObserver joins and leaves) -----
    bool AddObserver(PlayerArrayObserver* observer);
    void RemoveObserver(PlayerArrayObserver* observer);
    void NotifyPlayerChanged(int entry);
    void NotifyRowsChanged(int first, int last);
    void NotifyCountChanged();
    void NotifyUpdating(bool begins);
    // The first shown row an observer reports as selected; -1 when none.
    int FirstSelectedRow() const;
    bool IsRowSelected(int row) const;

private:
    template <class Call>
    void TellObservers(Call call) const;
    void GrowEntries(int capacity);
    void EnsureLookupCovers(int nameIndex);
    void PutEntry(int position, int nameIndex, const PlayerStats& stats);
    void SwapEntries(int a, int b);
    // Moves the entry at from to position to (to <= from); those between move down.
    void MoveEntryDown(int from, int to);
    int CompareByKeys(int nameA, const PlayerStats& a, int nameB, const PlayerStats& b) const;
    bool CellTextOf(int nameIndex, const PlayerStats& stats, int column, String8& out) const;
    // The player dictionary slot of a name, looked up once per name; 0 for none.
    int DictionarySlot(int nameIndex) const;
    void PrimarySpelling(int nameIndex, String8& out) const;

    StringStore* m_store;
    ArrayOf<int32_t> m_names;
    ArrayOf<PlayerStats> m_stats;
    int m_visibleCount = 0;
    ArrayOf<int32_t> m_lookup;  // name index -> entry, -1 for none
    bool m_lookupValid = false;
    bool m_yearsDirty = false;
    bool m_needsSorting = true;
    List m_sortKeys;
    ListOf<PlayerArrayObserver> m_observers;
    PlayerFilter* m_filter = nullptr;  // not owned
    String8 m_nameLists[2];
    // Name index -> player dictionary slot + 1 (0 not looked up yet; 1 no entry).
    mutable ArrayOf<int32_t> m_dictionarySlots;
};
