// Library preparation: ranges of 2000 games on a thread-pool queue, and searches that
// run while the workers compute signatures give the result of a search after them.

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

// The tests fill the list with games, let a matcher queue and process them, and then count the
// signatures found on the games' roots.
class CgLibMatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardModules();
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }
    void MakeGames(int count, int moves) {
        for (int i = 0; i < count; ++i) {
            // The seeds repeat after 500 games, so large lists contain the same move sequences
            // several times.
            Node* root = GameOf(RandomMoves(unsigned(i % 500 + 1), moves), 19, i % 8);
            games.Append(root);
        }
    }
    int SignatureCount() {
        int n = 0;
        for (int i = 0; i < games.Count(); ++i) n += HasGameSignature(games.At(i)->Root()) ? 1 : 0;
        return n;
    }
    GamesArray games{true};
};

TEST_F(CgLibMatcherTest, RangesOf2000) {
    {
        CgLibMatcher empty(games, 2);
        empty.PreProcessGames();
        EXPECT_TRUE(empty.QueuedRanges().empty());
    }
    // One game more than a range holds. Both ends of a range are inclusive, so the second one,
    // {2000, 2000}, has a single game.
    MakeGames(2001, 4);
    CgLibMatcher matcher(games, 2);
    matcher.PreProcessGames();
    const std::vector<std::pair<int, int>> expected = {{0, 1999}, {2000, 2000}};
    EXPECT_EQ(matcher.QueuedRanges(), expected);
    matcher.WaitUntilAllGamesHaveBeenProcessed();
    EXPECT_EQ(SignatureCount(), 2001);
}

TEST_F(CgLibMatcherTest, SecondPreparationReplacesWaitingOperations) {
    MakeGames(6000, 4);
    CgLibMatcher matcher(games, 1);
    matcher.PreProcessGames();
    matcher.PreProcessGames();  // the first call's waiting ranges go; all are queued again
    // 6000 games make three ranges. If the first call's ranges stayed, more than three could wait;
    // fewer may wait because the worker has already taken some.
    EXPECT_LE(matcher.Queue().WaitingCount(), 3);
    matcher.WaitUntilAllGamesHaveBeenProcessed();
    // Replacing the waiting ranges must not lose a game.
    EXPECT_EQ(SignatureCount(), 6000);
}

}  // namespace
