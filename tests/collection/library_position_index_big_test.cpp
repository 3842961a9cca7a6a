// Whole-board searches of the big made collection through the position index that its
// preparation builds equal the scan of every game: 200 positions taken from its games,
// under every board symmetry and with colours exchanged or not, searched with and
// without colour exchange. KV_BIG_COLLECTION (a folder) and KV_BIG_COLLECTION_GAMES run
// the same on another collection; `make test-big-collection` runs every symmetry of
// every position on 100,000 games.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "collection/library_search_result.h"
#include "core/board/hash_code.h"
#include "core/board/playout_board.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/library_opening_replay.h"
#include "core/collection/library_position_index.h"
#include "core/collection/stone_pattern.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "support/test_folders.h"

namespace {

using library_test::SearchLibrary;
using library_test::SearchResult;
using library_test::SearchSettings;

struct Position {
    BWSet stones;
    int toPlay;
};

// The board of the game's opening replay before move n (as a search replays it).
bool PositionOf(const Node* root, int n, Position& out) {
    PlayoutBoard board(19);
    board.Clear(19);
    bool taken = false;
    ReplayLibraryOpening(
        root, 19, board, [] {},
        [&](int at, int nextMove) {
            if (at < n || !IsOnBoard(MovePoint(nextMove), 19)) return false;
            out.stones = board.stones;
            out.toPlay = MoveColor(nextMove);
            taken = true;
            return true;
        });
    return taken;
}

Position Transformed(const Position& p, int symmetry, bool swapColours) {
    Position t;
    t.toPlay = swapColours ? 3 - p.toPlay : p.toPlay;
    for (int colour = 0; colour < 2; ++colour) {
        for (int r = 0; r < 19; ++r) {
            for (int c = 0; c < 19; ++c) {
                if (!p.stones[colour].Contains(MakePoint(r, c))) continue;
                int rr = r, cc = c;
                signature_test::MapPoint(symmetry, 19, rr, cc);
                t.stones[swapColours ? 1 - colour : colour].Add(MakePoint(rr, cc));
            }
        }
    }
    return t;
}

class LibraryPositionIndexBigTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        const char* folder = std::getenv("KV_BIG_COLLECTION");
        const std::string index = std::string(folder != nullptr ? folder : BigCollectionFolder()) + "/big.index.kvd";
        bool found = false;
        const int slot = store->OpenFile(String8(index.c_str()), nullptr, found);
        ASSERT_GE(slot, 0) << "the big collection is made by the make_big_collection test";
        for (Node* root : store->At(slot)->games) {
            Node* entry = root;
            library.Append(entry);
        }
        const char* games = std::getenv("KV_BIG_COLLECTION_GAMES");
        ASSERT_EQ(library.Count(), games != nullptr ? std::atoi(games) : 10000);
    }
    void TearDown() override {
        LibraryPositionIndex::Shared().Clear();
        SetLibraryScanThreads(0);
        library.Clear();
        store.reset();
        CollectionTest::TearDown();
    }

    std::unique_ptr<FileStore> store = std::make_unique<FileStore>();
    GamesArray library{false};
};

TEST_F(LibraryPositionIndexBigTest, IndexedSearchesEqualTheScan) {
    // The preparation as the application runs it: signatures, then the index.
    {
        CgLibMatcher preparation(library, 4);
        preparation.PreProcessGames();
        preparation.WaitUntilAllGamesHaveBeenProcessed();
    }
    ASSERT_EQ(LibraryPositionIndex::Shared().GameCount(), library.Count());

    std::mt19937 random(4821);
    std::vector<Position> positions;
    std::vector<int> sources;
    while (positions.size() < 200) {
        const int game = int(random() % unsigned(library.Count()));
        Position p;
        if (!PositionOf(library.At(game), 4 + int(random() % 70), p)) continue;
        positions.push_back(p);
        sources.push_back(game);
    }
    struct Search {
        StonePattern pattern;
        BWSet stones;
        SearchSettings settings;
    };
    std::vector<Search> searches;
    // Every symmetry and colour swap of every position with KV_LIBRARY_INDEX_EVERY_SYMMETRY;
    // otherwise two of them a position, all of them over the positions.
    const bool every = std::getenv("KV_LIBRARY_INDEX_EVERY_SYMMETRY") != nullptr;
    for (size_t i = 0; i < positions.size(); ++i) {
        for (int variant = 0; variant < 16; ++variant) {
            const int symmetry = variant / 2;
            const bool swapColours = variant % 2 != 0;
            if (!every && variant != int(i % 16) && variant != int((i + 7) % 16)) continue;
            {
                const Position t = Transformed(positions[i], symmetry, swapColours);
                Search s{StonePattern::FromStones(t.stones[0], t.stones[1], 19), t.stones, {}};
                s.settings.toPlay = t.toPlay;
                s.settings.exchangeColours = (i + size_t(symmetry)) % 2 == 0;
                s.settings.followUp = i % 3 == 0;
                searches.push_back(s);
            }
        }
    }

    // The index finds the source game of every position.
    std::vector<int> entries;
    for (size_t i = 0; i < positions.size(); ++i) {
        const uint64_t hash = LibraryPositionIndex::HashOf(positions[i].stones[0], positions[i].stones[1]);
        ASSERT_TRUE(LibraryPositionIndex::Shared().Candidates(library, library.Count(), {hash}, entries));
        EXPECT_TRUE(std::binary_search(entries.begin(), entries.end(), sources[i])) << "position " << i;
    }

    library_test::MatchingGroup matching;
    std::vector<SearchResult> indexed;
    for (const Search& s : searches)
        indexed.push_back(SearchLibrary(library, s.pattern, s.stones, s.settings, matching));
    // Without the index every game is scanned, as before it existed.
    LibraryPositionIndex::Shared().Clear();
    SetLibraryScanThreads(4);
    int matched = 0;
    for (size_t k = 0; k < searches.size(); ++k) {
        const SearchResult scanned =
            SearchLibrary(library, searches[k].pattern, searches[k].stones, searches[k].settings, matching);
        EXPECT_TRUE(indexed[k] == scanned) << "search " << k << ": " << indexed[k].matchCount << " matches against "
                                           << scanned.matchCount;
        if (scanned.matchCount > 0) ++matched;
    }
    EXPECT_GE(matched, int(searches.size()) / 2);
}

}  // namespace
