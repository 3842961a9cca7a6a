// Sorting the visible part of a games array: an in-place Shell sort with Sedgewick's
// gaps. Entries move with their match records; the sort is not stable.
//
// Each game's value for the keys is read once per sort, as a rank (games_sort_ranks.h):
// the Shell sort then compares ranks, which answer every comparison as the games
// would, so it makes the same moves in the same order as a sort comparing the games.

#include <algorithm>
#include <utility>
#include <vector>

#include "core/record/games_array.h"
#include "core/record/games_array_observer.h"
#include "core/record/games_sort_ranks.h"
#include "core/tree/game_ordering.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// 1, then 4^k + 3 * 2^(k-1) + 1 for k = 1 to 14.
constexpr int kGaps[15] = {1,      8,       23,      77,       281,      1073,      4193,     16577,
                           65921,  262913,  1050113, 4197377,  16783361, 67121153,  268460033};

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

int GamesArray::CompareWithMatches(const Node* a, const MatchInGame& ma, const Node* b,
                                   const MatchInGame& mb) const {
    for (int64_t value : m_sortKeys) {
        int key = int(value);
        bool ascending = key > 0;
        int id = ascending ? key : -key;
        int result = 0;
        switch (id) {
        case kKeyMatchCount:
            result = Sign(ma.SignedCount() - mb.SignedCount());
            break;
        case kKeyNextMove:
            result = Sign(int(static_cast<unsigned char>(MoveLetterAt(ma.NextPoint()))) -
                          int(static_cast<unsigned char>(MoveLetterAt(mb.NextPoint()))));
            break;
        case kKeyMatchedPlayer:
        case kKeyOtherPlayer: {
            int colorA = 1 + (ma.ColorFlag() ^ int(ma.transform.ColourSwap()));
            int colorB = 1 + (mb.ColorFlag() ^ int(mb.transform.ColourSwap()));
            if (id == kKeyOtherPlayer) {
                colorA ^= 3;
                colorB ^= 3;
            }
            // The two-property comparison answers in the key's direction itself.
            result = CompareGamesByTwoProperties(a, b, colorA == 1 ? kIdPB : kIdPW, colorB == 1 ? kIdPB : kIdPW,
                                                 ascending);
            if (result != 0) return result;
            continue;
        }
        default:
            result = CompareGamesByProperty(a, b, id, ascending, id);
            if (result != 0) return result;
            continue;
        }
        if (result != 0) return ascending ? result : -result;
    }
    return 0;
}

namespace {

// The Shell sort: each pass an insertion sort over elements a gap apart, moving an
// element down while it sorts before the one a gap below it. Answers the lowest
// position written (n when none).
template <class Element, class Before>
int ShellSort(Element* items, int n, Before before) {
    int start = 0;
    while (start + 1 < 15 && kGaps[start] <= n / 9) ++start;
    int lowestWritten = n;
    for (int g = start; g >= 0; --g) {
        int gap = kGaps[g];
        for (int i = gap; i < n; ++i) {
            Element item = std::move(items[i]);
            int j = i;
            while (j >= gap && before(item, items[j - gap])) {
                items[j] = std::move(items[j - gap]);
                j -= gap;
            }
            items[j] = std::move(item);
            if (j != i) lowestWritten = std::min(lowestWritten, j);
        }
    }
    return lowestWritten;
}

}  // namespace

void GamesArray::Sort() {
    int n = m_visibleCount;
    bool withMatches = m_matches != nullptr;
    Node** entries = m_entries.Items();
    MatchInGame* matches = withMatches ? m_matches->Items() : nullptr;

    std::vector<const Node*> roots(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) roots[size_t(i)] = entries[i]->Root();
    std::vector<int> ranks;
    int lowestWritten = n;
    if (ComputeSortRanks(roots, matches, *this, m_sortKeys, ranks)) {
        struct Ranked {
            int rank;
            int index;
        };
        std::vector<Ranked> order(size_t(n > 0 ? n : 0));
        for (int i = 0; i < n; ++i) order[size_t(i)] = {ranks[size_t(i)], i};
        lowestWritten = ShellSort(order.data(), n, [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
        if (lowestWritten < n) {
            std::vector<Node*> movedEntries(entries + lowestWritten, entries + n);
            std::vector<MatchInGame> movedMatches;
            if (withMatches) movedMatches.assign(matches + lowestWritten, matches + n);
            for (int i = lowestWritten; i < n; ++i) {
                const int from = order[size_t(i)].index - lowestWritten;
                entries[i] = movedEntries[size_t(from)];
                if (withMatches) matches[i] = movedMatches[size_t(from)];
            }
        }
    } else {
        lowestWritten = SortComparingGames();
    }
    m_changed = false;
    if (lowestWritten < n) NotifyRangeChanged(lowestWritten, n - 1);
}

int GamesArray::SortComparingGames() {
    int n = m_visibleCount;
    int keyCount = m_sortKeys.Count();
    int singleKey = keyCount == 1 ? int(m_sortKeys.Head()) : 0;
    bool withMatches = m_matches != nullptr;
    Node** entries = m_entries.Items();
    MatchInGame* matches = withMatches ? m_matches->Items() : nullptr;

    // The games are compared by their roots; look each one up once per comparison pair.
    auto compare = [&](Node* a, const MatchInGame& ma, Node* b, const MatchInGame& mb) {
        const Node* rootA = a->Root();
        const Node* rootB = b->Root();
        if (withMatches) return CompareWithMatches(rootA, ma, rootB, mb);
        if (keyCount == 1) {
            int id = singleKey > 0 ? singleKey : -singleKey;
            return CompareGamesByProperty(rootA, rootB, id, singleKey > 0, id);
        }
        return CompareGamesBySortKeys(rootA, rootB, m_sortKeys);
    };
    struct Entry {
        Node* node;
        MatchInGame match;
    };
    std::vector<Entry> items(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) items[size_t(i)] = {entries[i], withMatches ? matches[i] : MatchInGame()};
    const int lowestWritten =
        ShellSort(items.data(), n, [&](const Entry& a, const Entry& b) { return compare(a.node, a.match, b.node, b.match) == -1; });
    for (int i = lowestWritten; i < n; ++i) {
        entries[i] = items[size_t(i)].node;
        if (withMatches) matches[i] = items[size_t(i)].match;
    }
    return lowestWritten;
}
