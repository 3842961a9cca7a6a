// Preparation on worker threads while the main thread reorders and searches the same
// games (its scan split over threads of its own), starts a new preparation and finally
// closes the library (cancel and wait).

#include <gtest/gtest.h>

#include <vector>

#include "../board/board_test_support.h"
#include "collection/signature_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/library_matcher.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_registry.h"

namespace {

using signature_test::GameOf;
using signature_test::RandomMoves;

struct Result {
    int matchCount;
    bool partial;
    std::vector<int> moveCounts;
    bool operator==(const Result&) const = default;
};

Result SearchCorner(const GamesArray& games, const GoBoard& board) {
    PointSet corner;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) corner.Add(MakePoint(r, c));
    LibraryMatcher matcher;
    matcher.Match(games, StonePattern::FromBoardInRegion(board, corner), board.stones[0], board.stones[1], 19,
                  kBlack, true, false, false, true, 0, 0, nullptr);
    return {matcher.matchCount, matcher.partial, std::vector<int>(matcher.moveCounts, matcher.moveCounts + kPointTableSize)};
}

TEST(CgLibMatcherThreads, SearchWhilePreparingEqualsSearchAfter) {
    StartBoardModules();
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
    if (!HashCodeTablesFilled()) InitHashCodeTables();
    GamesArray games(true);
    for (int i = 0; i < 5000; ++i) {
        Node* root = GameOf(RandomMoves(unsigned(i % 700 + 1), 40), 19, i % 8);
        games.Append(root);
    }
    GoBoard board(ParamFor(19, Rules::japanese));
    board.Play(MakePoint(3, 3), kBlack);  // a lone 4-4 stone

    // Also ended early by a lowered match limit: the workers stop each other.
    constexpr int kLowLimit = 100;
    Result during, duringLimited;
    {
        auto first = std::make_unique<CgLibMatcher>(games, 4);
        first->PreProcessGames();
        // The list is reordered and filtered under the workers, and the search splits
        // its scan over workers of its own.
        for (int i = 0, j = games.Count() - 1; i < j; ++i, --j) {
            Node* entry = games.At(i);
            games.SetAt(i, games.At(j));
            games.SetAt(j, entry);
        }
        games.ApplyFilter();
        SetLibraryScanThreads(3);
        during = SearchCorner(games, board);
        SetLibraryMatchLimit(kLowLimit);
        duringLimited = SearchCorner(games, board);
        SetLibraryMatchLimit(0);
        SetLibraryScanThreads(0);
        // A new preparation replaces the first while its workers run.
        auto second = std::make_unique<CgLibMatcher>(games, 4);
        second->PreProcessGames();
        first.reset();
        second->CancelAndWait();  // closing the library
    }
    CgLibMatcher last(games, 4);
    last.PreProcessGames();
    last.WaitUntilAllGamesHaveBeenProcessed();
    const Result after = SearchCorner(games, board);
    EXPECT_GT(after.matchCount, kLowLimit);
    EXPECT_EQ(during, after);
    SetLibraryMatchLimit(kLowLimit);
    const Result afterLimited = SearchCorner(games, board);
    SetLibraryMatchLimit(0);
    EXPECT_TRUE(afterLimited.partial);
    EXPECT_EQ(duringLimited, afterLimited);
}

}  // namespace
