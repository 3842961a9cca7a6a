// The games list of the big made collection sorted by every kind of column, one key or
// several, ascending and descending, with and without match records: the order (ties
// included) and the range reported equal those of a Shell sort that compares the games
// themselves at every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "record/games_array_support.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/record/games_array.h"
#include "core/tree/game_ordering.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/test_folders.h"

namespace {

// Today's sort, step for step: the gaps, the moves and the comparisons of the games.
struct ComparisonSort {
    // Asked only for the letter at a point, never for the order of its games, so the oracle can
    // sort copies while the list stays as it is.
    const GamesArray* array;
    List keys;
    // Sort moves an entry only on exactly -1, so the columns worked out here keep to -1, 0 and 1.
    // The keys are tried in order and the first that tells the games apart decides.
    int Compare(const Node* a, const MatchInGame& ma, const Node* b, const MatchInGame& mb, bool withMatches) const {
        a = a->Root();
        b = b->Root();
        if (!withMatches) {
            if (keys.Count() == 1) {
                const int key = int(keys.Head());
                return CompareGamesByProperty(a, b, std::abs(key), key > 0, std::abs(key));
            }
            return CompareGamesBySortKeys(a, b, keys);
        }
        for (int64_t value : keys) {
            const int key = int(value);
            const bool ascending = key > 0;
            const int id = std::abs(key);
            int result = 0;
            if (id == GamesArray::kKeyMatchCount) {
                result = (ma.SignedCount() > mb.SignedCount()) - (ma.SignedCount() < mb.SignedCount());
            } else if (id == GamesArray::kKeyNextMove) {
                // Through unsigned char, so that a letter code above 127 does not turn negative
                // and sort before the others.
                const int x = static_cast<unsigned char>(array->MoveLetterAt(ma.NextPoint()));
                const int y = static_cast<unsigned char>(array->MoveLetterAt(mb.NextPoint()));
                result = (x > y) - (x < y);
            } else if (id == GamesArray::kKeyMatchedPlayer || id == GamesArray::kKeyOtherPlayer) {
                // Gives 1 for Black and 2 for White, with the flag flipped when the match was
                // found with colours exchanged: flag 1 with a swap gives 1, so Black's name is
                // read. For the other player, XOR with 3 turns 1 into 2 and 2 into 1.
                int colourA = 1 + (ma.ColorFlag() ^ int(ma.transform.ColourSwap()));
                int colourB = 1 + (mb.ColorFlag() ^ int(mb.transform.ColourSwap()));
                if (id == GamesArray::kKeyOtherPlayer) {
                    colourA ^= 3;
                    colourB ^= 3;
                }
                // The two games may be read by different properties, one by its Black player and
                // the other by its White. The direction is passed in, so the result is returned as
                // it is; negating it again below would undo a descending key.
                result = CompareGamesByTwoProperties(a, b, colourA == 1 ? kIdPB : kIdPW, colourB == 1 ? kIdPB : kIdPW,
                                                     ascending);
                if (result != 0) return result;
                continue;
            } else {
                result = CompareGamesByProperty(a, b, id, ascending, id);
                if (result != 0) return result;
                continue;
            }
            // Only the match count and next move columns get here, and their results are still in
            // ascending sense.
            if (result != 0) return ascending ? result : -result;
        }
        return 0;
    }
    // Sorts the entries (and records); answers the lowest position written.
    int Sort(std::vector<Node*>& entries, std::vector<MatchInGame>& matches, bool withMatches) const {
        // A Shell sort does not keep ties in their old order; where they end up depends on the
        // gaps, so another sequence could give a different, equally sorted list.
        static const int gaps[15] = {1,      8,       23,      77,       281,      1073,      4193,     16577,
                                     65921,  262913,  1050113, 4197377,  16783361, 67121153,  268460033};
        const int n = int(entries.size());
        // Starts at the first gap above a ninth of the length: for 1000 entries n / 9 is 111, so
        // 77 is passed and the first gap is 281. Under nine entries only gap 1 runs.
        int start = 0;
        while (start + 1 < 15 && gaps[start] <= n / 9) ++start;
        // Stays at n, one past the last position, when no entry moves.
        int lowest = n;
        for (int g = start; g >= 0; --g) {
            const int gap = gaps[g];
            for (int i = gap; i < n; ++i) {
                Node* entry = entries[size_t(i)];
                const MatchInGame match = matches[size_t(i)];
                int j = i;
                while (j >= gap &&
                       Compare(entry, match, entries[size_t(j - gap)], matches[size_t(j - gap)], withMatches) == -1) {
                    entries[size_t(j)] = entries[size_t(j - gap)];
                    matches[size_t(j)] = matches[size_t(j - gap)];
                    j -= gap;
                }
                // The entries shifted up land above j, so j is the lowest position this insertion
                // wrote. It counts even if a later pass puts the earlier entry back.
                if (j != i) {
                    entries[size_t(j)] = entry;
                    matches[size_t(j)] = match;
                    lowest = std::min(lowest, j);
                }
            }
        }
        return lowest;
    }
};

class GamesSortBigTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        const std::string index = std::string(BigCollectionFolder()) + "/big.index.kvd";
        bool found = false;
        store = std::make_unique<FileStore>();
        const int slot = store->OpenFile(String8(index.c_str()), nullptr, found);
        ASSERT_GE(slot, 0) << "the big collection is made by the make_big_collection test";
        // The roots still belong to the store; this list only borrows them.
        for (Node* root : store->At(slot)->games) roots.push_back(root);
        ASSERT_GE(roots.size(), 1000u);
        // A few games lose a property, so that games without it sort too.
        for (size_t i = 0; i < roots.size(); i += 97) {
            roots[i]->SetText(kIdPW, String8(""));
            // Index 0 loses Black's rank, index 97 the date, and so on in turn.
            roots[i]->RemovePropertyId(i % 2 ? kIdDT : kIdBR);
        }
    }
    // The store goes first, while what the base class set up is still there; left to the
    // destructor, it would outlive the base TearDown.
    void TearDown() override {
        store.reset();
        CollectionTest::TearDown();
    }

    std::unique_ptr<FileStore> store;
    std::vector<Node*> roots;
};

TEST_F(GamesSortBigTest, EveryColumnSortsAsTheComparisonOfTheGames) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        bool withMatches;
    };
    // A negative key sorts descending. The keys that read match records appear only in cases that
    // supply them.
    const Case cases[] = {
        {"Black, ascending", {kIdPB}, false},
        {"White, descending", {-kIdPW}, false},
        {"date", {kIdDT}, false},
        {"result", {kIdRE}, false},
        {"result margin, descending", {-kIdResultMarginColumn}, false},
        {"game name", {kIdGN}, false},
        {"event", {kIdEV}, false},
        {"Black's rank", {kIdBR}, false},
        {"moves", {-kIdNM}, false},
        {"winner", {kIdWinnerColumn}, false},
        {"White, then date descending", {kIdPW, -kIdDT}, false},
        {"rank, then result, then name", {-kIdWR, kIdRE, kIdGN}, false},
        {"match count, then Black", {GamesArray::kKeyMatchCount, kIdPB}, true},
        {"next move, descending", {-GamesArray::kKeyNextMove}, true},
        {"matched player", {GamesArray::kKeyMatchedPlayer}, true},
        {"other player, then date", {-GamesArray::kKeyOtherPlayer, kIdDT}, true},
    };
    // A fixed seed gives the same records on every run, so a failure can be repeated.
    std::mt19937 random(48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesArray games(false);
        std::vector<std::string> log;
        games_test::LoggingObserver observer(&games, "o", &log);
        std::vector<MatchInGame> matches;
        for (Node* root : roots) {
            Node* entry = root;
            MatchInGame match;
            if (c.withMatches) {
                const int count = int(random() % 9) - 4;
                const int point = 20 + int(random() % 360);
                // The count takes the low 11 bits in two's complement, so -4 is stored as 2044;
                // the point starts at bit 11 and the colour flag is bit 22. With only nine
                // different counts, ties are plentiful.
                match.value = (count & 0x7FF) | (point << 11) | (int(random() % 2) << 22);
                games.AppendWithMatch(entry, match);
            } else {
                games.Append(entry);
            }
            matches.push_back(match);
        }
        if (c.withMatches) {
            List letterPoints;
            for (int p = 21; p < 380; p += 37) letterPoints.Append(p);
            SetMoveLetters(games, letterPoints);
        }
        // The list as the sort finds it: sorted by another column first.
        List first;
        first.Append(kIdGN);
        games.SetSortKeys(first);
        games.SortIfNeeded();
        // Copied after the sort by name and before the one under test: both sorts must start from
        // the same order, or their ties could not be compared.
        std::vector<Node*> expected;
        std::vector<MatchInGame> expectedMatches;
        for (int i = 0; i < games.Count(); ++i) {
            expected.push_back(games.At(i));
            expectedMatches.push_back(games.MatchAt(i));
        }

        ComparisonSort oracle{&games, List()};
        for (int key : c.keys) oracle.keys.Append(key);
        const int lowest = oracle.Sort(expected, expectedMatches, c.withMatches);
        // Drops what filling the list and the first sort reported, leaving only the sort under
        // test.
        log.clear();
        games.SetSortKeys(oracle.keys);
        games.SortIfNeeded();

        int differing = 0;
        for (int i = 0; i < games.Count(); ++i) {
            // The record is compared along with the game, so a record that did not travel with its
            // entry is noticed even where the games are in order.
            if (games.At(i) != expected[size_t(i)] || games.MatchAt(i).value != expectedMatches[size_t(i)].value)
                ++differing;
        }
        EXPECT_EQ(differing, 0);
        // One report is expected, from the lowest position written to the end of the list: with
        // 1000 games and lowest 3, "o:RangeChanged 3 999". If nothing moved, as when the list is
        // sorted by game name again, there must be no report.
        std::vector<std::string> told;
        if (lowest < games.Count())
            told.push_back("o:RangeChanged " + std::to_string(lowest) + " " + std::to_string(games.Count() - 1));
        EXPECT_EQ(log, told);
    }
}

}  // namespace
