// The whole-board position index as the library preparation fills it: it finds the games
// that reach a position, wherever the games stand in an array, answers nothing for an
// array holding a game it has not indexed (the search then scans, and finds that game
// too), and forgets everything once a game is freed.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../board/board_test_support.h"
#include "collection/signature_test_support.h"
#include "core/board/hash_code.h"
#include "core/board/playout_board.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/library_matcher.h"
#include "core/collection/library_opening_replay.h"
#include "core/collection/library_position_index.h"
#include "core/collection/stone_pattern.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_registry.h"

namespace {

using signature_test::GameOf;
using signature_test::RandomMoves;

class LibraryPositionIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardModules();
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        for (int i = 0; i < 300; ++i) {
            Node* root = GameOf(RandomMoves(unsigned(900 + i), 60), 19, i % 8);
            games.Append(root);
        }
        Prepare();
    }
    void TearDown() override { LibraryPositionIndex::Shared().Clear(); }
    void Prepare() {
        CgLibMatcher preparation(games, 2);
        preparation.PreProcessGames();
        preparation.WaitUntilAllGamesHaveBeenProcessed();
    }
    // The board of game i before move n, as a search replays it.
    BWSet PositionOf(int i, int n, int& toPlay) {
        PlayoutBoard board(19);
        board.Clear(19);
        BWSet stones;
        ReplayLibraryOpening(
            games.At(i)->Root(), 19, board, [] {},
            [&](int at, int nextMove) {
                if (at < n) return false;
                stones = board.stones;
                toPlay = MoveColor(nextMove);
                return true;
            });
        return stones;
    }
    int Matches(const BWSet& stones, int toPlay) {
        LibraryMatcher matcher;
        matcher.Match(games, StonePattern::FromStones(stones[0], stones[1], 19), stones[0], stones[1], 19, toPlay,
                      false, false, false, true, 0, 0, nullptr);
        return matcher.matchCount;
    }

    GamesArray games{true};
};

TEST_F(LibraryPositionIndexTest, FindsTheGamesOfAPositionWhereverTheyStand) {
    LibraryPositionIndex& index = LibraryPositionIndex::Shared();
    ASSERT_EQ(index.GameCount(), 300);
    int toPlay = 0;
    const BWSet stones = PositionOf(123, 30, toPlay);
    const std::vector<uint64_t> hashes = {LibraryPositionIndex::HashOf(stones[0], stones[1])};
    std::vector<int> found;
    ASSERT_TRUE(index.Candidates(games, games.Count(), hashes, found));
    EXPECT_EQ(found, std::vector<int>{123});
    // The same games in another array and order; an entry inside a game stands for it.
    GamesArray reversed(false);
    for (int i = games.Count() - 1; i >= 0; --i) {
        Node* entry = i == 123 ? games.At(i)->FirstSon()->FirstSon() : games.At(i);
        reversed.Append(entry);
    }
    ASSERT_TRUE(index.Candidates(reversed, reversed.Count(), hashes, found));
    EXPECT_EQ(found, std::vector<int>{300 - 1 - 123});
    // A game listed twice, next to itself or apart, gets no answer: the search scans.
    for (const int second : {1, 200}) {
        GamesArray twice(false);
        for (int i = 0; i < games.Count(); ++i) {
            Node* entry = games.At(i);
            twice.Append(entry);
            Node* again = games.At(0);
            if (i == second - 1) twice.Append(again);
        }
        EXPECT_FALSE(index.Candidates(twice, twice.Count(), hashes, found)) << second;
    }
    // Entries beyond the scanned part are left out.
    ASSERT_TRUE(index.Candidates(games, 100, hashes, found));
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(Matches(stones, toPlay), 1);
}

TEST_F(LibraryPositionIndexTest, AGameNotIndexedIsScannedAndAFreedGameClearsTheIndex) {
    LibraryPositionIndex& index = LibraryPositionIndex::Shared();
    int toPlay = 0;
    const BWSet stones = PositionOf(40, 25, toPlay);
    const std::vector<uint64_t> hashes = {LibraryPositionIndex::HashOf(stones[0], stones[1])};
    // A copy of game 40 joins the array after the preparation.
    Node* copy = GameOf(RandomMoves(940, 60), 19, 40 % 8);
    games.Append(copy);
    std::vector<int> found;
    EXPECT_FALSE(index.Candidates(games, games.Count(), hashes, found)) << "not every game is indexed";
    EXPECT_EQ(Matches(stones, toPlay), 2) << "the scan finds the new game too";
    Prepare();
    ASSERT_TRUE(index.Candidates(games, games.Count(), hashes, found));
    EXPECT_EQ(found, (std::vector<int>{40, 300}));
    EXPECT_EQ(Matches(stones, toPlay), 2);

    games.RemoveAt(7);  // the array owns its games: game 7 is freed
    EXPECT_EQ(index.GameCount(), 0);
    EXPECT_FALSE(index.Candidates(games, games.Count(), hashes, found));
    EXPECT_EQ(Matches(stones, toPlay), 2);
    Prepare();
    EXPECT_EQ(index.GameCount(), 300);
    ASSERT_TRUE(index.Candidates(games, games.Count(), hashes, found));
    EXPECT_EQ(found, (std::vector<int>{39, 299}));
}

}  // namespace
