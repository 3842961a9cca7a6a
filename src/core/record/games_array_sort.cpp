// Sorting the visible part of a games array: an in-place Shell sort with Sedgewick's
// gaps. Entries move with their match records; the sort is not stable.

#include <algorithm>

#include "core/record/games_array.h"
#include "core/record/games_array_observer.h"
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

void GamesArray::Sort() {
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

    int start = 0;
    while (start + 1 < 15 && kGaps[start] <= n / 9) ++start;
    int lowestWritten = n;
    MatchInGame noMatch;
    for (int g = start; g >= 0; --g) {
        int gap = kGaps[g];
        for (int i = gap; i < n; ++i) {
            Node* entry = entries[i];
            MatchInGame match = withMatches ? matches[i] : noMatch;
            int j = i;
            while (j >= gap && compare(entry, match, entries[j - gap], withMatches ? matches[j - gap] : noMatch) == -1) {
                entries[j] = entries[j - gap];
                if (withMatches) matches[j] = matches[j - gap];
                j -= gap;
            }
            if (j != i) {
                entries[j] = entry;
                if (withMatches) matches[j] = match;
                lowestWritten = std::min(lowestWritten, j);
            }
        }
    }
    m_changed = false;
    if (lowestWritten < n) NotifyRangeChanged(lowestWritten, n - 1);
}
