// The library search over the real corpus and made games: every game is found at its
// own position after moves 20 and 50 with its next move as the continuation, a 7x7
// corner cut after move 30 finds its game, and for a sample of positions the whole
// result equals a brute-force matcher's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../board/board_test_support.h"
#include "collection/library_test_support.h"
#include "collection/signature_test_support.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/collection/library_matcher.h"
#include "core/collection/stone_pattern.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

using library_test::BruteForceWholeBoard;
using library_test::Found;
using library_test::Replay;
using library_test::ReplayOnGoBoard;

// A 19 x 19 main line of plain moves from the root's first son: no set-up stones and no
// pass in its first 81 nodes (the brute force replays moves only).
bool IsPlainLine(const Node* root) {
    if (root->GetInt(kIdSZ) != 19) return false;
    int moves = 0;
    for (const Node* node = root; node != nullptr && moves <= kLibraryReplayMoves; node = node->FirstSon()) {
        if (node->HasProperty(kIdAB) || node->HasProperty(kIdAW) || node->HasProperty(kIdAE)) return false;
        if (node == root) {
            if (node->HasMove()) return false;  // a few records play their first move in the root
            continue;
        }
        if (!node->HasMove() || !IsOnBoard(node->MovePoint(), 19)) return false;
        ++moves;
    }
    return true;
}

int LineLength(const Node* root) {
    int n = 0;
    for (const Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) ++n;
    return n;
}

// The position after n moves, on the board given (emptied first), and the move that
// follows. The tests reuse one board: a new one costs a megabyte of undo space.
void PositionAfter(const Node* root, int n, GoMove& next, GoBoard& board) {
    board.Init(ParamFor(19, Rules::japanese));
    const Node* node = root->FirstSon();
    for (int i = 0; i < n; ++i, node = node->FirstSon()) board.Play(node->MovePoint(), node->Move().GetPlayer());
    next = node->Move();
}

class LibraryCorpusTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        ASSERT_NE(std::getenv("KV_SGF_CORPUS"), nullptr) << "KV_SGF_CORPUS is not set; run scripts/fetch-sgf-corpus";
        int corpusGames = 0;
        for (const std::string& path : record_test::CorpusFiles()) {
            for (Node* root : record_test::ReadFile(path)) {
                games.push_back(root);
                if (!IsPlainLine(root)) continue;
                library.Append(root);
                names.push_back(path);
                ++corpusGames;
            }
        }
        ASSERT_GE(corpusGames, 300);
        for (int i = 0; i < 2000; ++i) {
            Node* root = signature_test::GameOf(signature_test::RandomMoves(unsigned(7000 + i), 55 + i % 40), 19,
                                                i % 8, i % 5 == 0);
            games.push_back(root);
            library.Append(root);
            names.push_back("made");
        }
    }
    void TearDown() override {
        SetLibraryScanThreads(0);
        RecordTest::TearDown();
    }
    std::vector<Found> Search(const StonePattern& pattern, const GoBoard& board, int toPlay, LibraryMatcher& matcher) {
        library_test::MatchingGroup matching;
        GamesArray& listed = matching.group.games;
        matcher.Match(library, pattern, board.stones[0], board.stones[1], 19, toPlay, false, false, false, true, 0, 0,
                      &matching.group);
        std::vector<Found> found;
        for (int i = 0; i < listed.Count(); ++i) {
            const MatchInGame m = listed.MatchAt(i);
            found.push_back({listed.At(i), m.SignedCount(), m.NextPoint()});
        }
        return found;
    }

    GamesArray library{false};
    std::vector<std::string> names;
};

// Every corpus game and every fourth made game.
TEST_F(LibraryCorpusTest, EveryGameFindsItselfAfterMoves20And50) {
    int searched = 0;
    // One matcher for every search, as a window keeps one: its scan workers stay from
    // one search to the next instead of starting and ending threads for each.
    LibraryMatcher matcher;
    GoBoard board(ParamFor(19, Rules::japanese));
    for (int i = 0; i < library.Count(); ++i) {
        const Node* root = library.At(i);
        if (names[size_t(i)] == "made" && i % 4 != 0) continue;
        for (int after : {20, 50}) {
            if (LineLength(root) <= after) continue;
            GoMove next;
            PositionAfter(root, after, next, board);
            const std::vector<Found> found = Search(StonePattern::FromBoard(board), board, next.GetPlayer(), matcher);
            const Found own{root, after, next.GetPoint()};
            if (std::find(found.begin(), found.end(), own) == found.end()) {
                ADD_FAILURE() << names[size_t(i)] << " (" << i << ") after move " << after << " next "
                              << next.GetPoint();
                for (const Found& f : found)
                    if (f.root == root) ADD_FAILURE() << "  found at " << f.moveNumber << " next " << f.continuation;
            }
            ++searched;
        }
    }
    EXPECT_GT(searched, 1500);
}

TEST_F(LibraryCorpusTest, ACornerCutAfterMove30FindsItsGame) {
    int searched = 0;
    LibraryMatcher matcher;
    GoBoard board(ParamFor(19, Rules::japanese));
    for (int i = 0; i < library.Count(); i += 3) {
        const Node* root = library.At(i);
        if (LineLength(root) <= 30) continue;
        GoMove next;
        PositionAfter(root, 30, next, board);
        // The corner with the most stones.
        PointSet best;
        int most = 0;
        for (int corner = 0; corner < 4; ++corner) {
            PointSet region;
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c)
                    region.Add(MakePoint(corner & 1 ? 18 - r : r, corner & 2 ? 18 - c : c));
            const int stones = (region & board.stones[0]).Count() + (region & board.stones[1]).Count();
            if (stones > most) {
                most = stones;
                best = region;
            }
        }
        if (most == 0) continue;
        const std::vector<Found> found =
            Search(StonePattern::FromBoardInRegion(board, best), board, next.GetPlayer(), matcher);
        // The game's own corner matches at move 30 or earlier, when it stood so before.
        bool own = false;
        for (const Found& f : found) own = own || (f.root == root && f.moveNumber <= 30);
        EXPECT_TRUE(own) << names[size_t(i)] << " (" << i << ")";
        ++searched;
    }
    EXPECT_GT(searched, 500);
}

// Split over threads, as the application searches.
TEST_F(LibraryCorpusTest, SampledResultsEqualTheBruteForce) {
    SetLibraryScanThreads(3);
    std::vector<Replay> replays;
    GoBoard board(ParamFor(19, Rules::japanese));
    for (int i = 0; i < library.Count(); ++i) replays.push_back(ReplayOnGoBoard(library.At(i), board));
    int compared = 0;
    LibraryMatcher matcher;
    for (int i = 0; i < library.Count(); i += 97) {
        const Node* root = library.At(i);
        for (int after : {20, 50}) {
            if (LineLength(root) <= after) continue;
            SCOPED_TRACE(testing::Message() << "game " << i << " after move " << after);
            GoMove next;
            PositionAfter(root, after, next, board);
            std::vector<Found> found = Search(StonePattern::FromBoard(board), board, next.GetPlayer(), matcher);
            std::vector<Found> expected = BruteForceWholeBoard(replays, board.stones, next.GetPlayer());
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(found, expected);
            ++compared;
        }
    }
    EXPECT_GT(compared, 30);
}

}  // namespace
