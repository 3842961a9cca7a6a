/*
 * Orders the shown entries of a players list and keeps the entries a filter hides behind them.
 * With a filter set, ApplyFilter gathers the shown entries at the front and records how many there
 * are; Sort then orders that front part by Shell sort, while CompareByKeys puts one sort key after
 * another to CompareEntry until one decides. Names and stats are parallel lists, so an entry's two
 * halves must move together. Sort does nothing unless m_needsSorting is set; SetSortKeys sets it
 * without sorting.
 */
#include <algorithm>
#include <cstdlib>

#include "core/collection/player_array.h"
#include "core/collection/player_array_observer.h"
#include "core/collection/player_filter.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/string_store.h"

namespace {

// 1, then 4^k + 3 * 2^(k-1) + 1.
constexpr int kGaps[] = {1,      8,       23,      77,       281,      1073,     4193,     16577,
                         65921,  262913,  1050113, 4197377,  16783361, 67121153, 268460033};
constexpr int kGapCount = sizeof(kGaps) / sizeof(kGaps[0]);

// Indexed by column minus kColumnEnglishName, so the name columns must be consecutive and in this
// order.
constexpr int kNameColumnLanguages[] = {9, 17, 18, 4, 23};

// Values of which neither is less, a NaN included, count as equal.
template <class T>
int Order(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Brings a comparison result to -1, 0 or 1, which can be negated without overflow for a descending
// key.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// The index of the first gap a sort of count entries uses.
int FirstGapIndex(int count) {
    // For 100 entries the limit is 100 / 9 = 11: gaps 1 and 8 pass, 23 stops the loop, and the
    // sort runs with 23, 8, 1. Below 9 entries the index stays 0, a plain insertion sort.
    int i = 0;
    while (i < kGapCount - 1 && kGaps[i] <= count / 9) ++i;
    while (i > 0 && kGaps[i] >= count) --i;
    return i;
}

}  // namespace

void PlayerArray::SortGaps(int count, List& gaps) {
    gaps.Clear();
    for (int i = FirstGapIndex(count); i >= 0; --i) gaps.Append(kGaps[i]);
}

void PlayerArray::SetSortKeys(const List& keys) {
    // Equal keys leave the flag alone, so choosing the same order again causes no new sort.
    if (keys.IsEqual(m_sortKeys)) return;
    m_sortKeys = keys;
    m_needsSorting = true;
}

void PlayerArray::ApplyFilter() {
    int count = m_names.Count();
    if (m_filter == nullptr) {
        if (m_visibleCount != count) {
            NotifyCountChanged();
            Sort();
        }
        return;
    }
    int remembered = m_visibleCount;
    int visible = 0;
    // The swap puts an already examined hidden entry at i and leaves the entries after i in place,
    // so the filter is asked once about each entry.
    for (int i = 0; i < count; ++i) {
        if (m_filter->IsShown(i)) {
            SwapEntries(i, visible);
            ++visible;
        } else {
            // Entries before the first hidden one are swapped with themselves, so rows below this
            // index keep their content.
            remembered = std::min(remembered, i);
        }
    }
    // Must be set before Sort, which orders just the first m_visibleCount entries.
    m_visibleCount = visible;
    m_lookupValid = false;
    if (remembered < m_visibleCount) {
        m_needsSorting = true;
        Sort();
        NotifyCountChanged();
        NotifyRowsChanged(remembered, m_visibleCount - 1);
    }
}

int PlayerArray::CompareByKeys(int nameA, const PlayerStats& a, int nameB, const PlayerStats& b) const {
    // The size of a key is the column, its sign the direction: 3 sorts column 3 ascending, -3
    // descending. Later keys matter only on a tie.
    for (int64_t key : m_sortKeys) {
        int column = int(std::abs(key));
        int result = CompareEntry(nameA, a, nameB, b, column, key > 0);
        if (result != 0) return result;
    }
    return 0;
}

void PlayerArray::Sort() {
    if (!m_needsSorting) return;
    m_needsSorting = false;
    NotifyUpdating(true);
    int n = m_visibleCount;
    int smallest = n;
    for (int gi = FirstGapIndex(n); gi >= 0; --gi) {
        int gap = kGaps[gi];
        for (int j = gap; j < n; ++j) {
            int name = m_names[j];
            PlayerStats stats = m_stats[j];
            int k = j;
            while (k >= gap && CompareByKeys(name, stats, m_names[k - gap], m_stats[k - gap]) < 0) {
                m_names[k] = m_names[k - gap];
                m_stats[k] = m_stats[k - gap];
                k -= gap;
            }
            if (k != j) {
                m_names[k] = name;
                m_stats[k] = stats;
                // k is the lowest row this insertion wrote, so rows below the smallest k are
                // unchanged. If nothing moved, smallest stays n and no row notice goes out.
                smallest = std::min(smallest, k);
            }
        }
    }
    m_lookupValid = false;
    if (smallest < n) NotifyRowsChanged(smallest, n - 1);
    NotifyUpdating(false);
}

int PlayerArray::CompareEntry(int nameA, const PlayerStats& a, int nameB, const PlayerStats& b, int column,
                              bool ascending) const {
    int result = 0;
    switch (column) {
        case kColumnName: {
            String8 x = m_store != nullptr ? m_store->GetEntry(nameA) : String8();
            String8 y = m_store != nullptr ? m_store->GetEntry(nameB) : String8();
            result = Sign(x.CompareNoCase(y));
            break;
        }
        case kColumnGames: result = Order(a.games, b.games); break;
        case kColumnWins: result = Order(a.wins, b.wins); break;
        case kColumnLosses: result = Order(a.losses, b.losses); break;
        case kColumnWinRate: result = Order(a.WinRate(), b.WinRate()); break;
        case kColumnResignationWins: result = Order(a.ResignationWinShare(), b.ResignationWinShare()); break;
        case kColumnResignationLosses: result = Order(a.ResignationLossShare(), b.ResignationLossShare()); break;
        case kColumnAverageYear: result = Order(a.AverageYear(), b.AverageYear()); break;
        case kColumnAverageMargin: result = Order(a.AverageMargin(), b.AverageMargin()); break;
        case kColumnMarginDeviation: result = Order(a.MarginDeviation(), b.MarginDeviation()); break;
        case kColumnEnglishName:
        case kColumnJapaneseName:
        case kColumnKoreanName:
        case kColumnSimplifiedChineseName:
        case kColumnTraditionalChineseName: {
            int language = kNameColumnLanguages[column - kColumnEnglishName];
            String8 x, y;
            PrimarySpelling(nameA, x);
            PrimarySpelling(nameB, y);
            TranslateGameInfoText(x, true, language);
            TranslateGameInfoText(y, true, language);
            result = Sign(x.CompareNoCase(y));
            break;
        }
        default: {
            // Cell texts as bytes, by a stand-in entry for each side.
            String8 x, y;
            // A missing text on either side counts as a tie, which leaves the decision to the next
            // key.
            if (!CellTextOf(nameA, a, column, x) || !CellTextOf(nameB, b, column, y)) return 0;
            result = Sign(x.Compare(y));
            break;
        }
    }
    return ascending ? result : -result;
}
