// The library search over made games against a brute-force matcher of its own: every
// game replayed on a full board, every position compared point by point with every
// symmetric image of the pattern.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "../board/board_test_support.h"
#include "collection/signature_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/game_signature.h"
#include "core/collection/library_matcher.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_registry.h"

namespace {

using signature_test::GameOf;
using signature_test::MapPoint;
using signature_test::Move;
using signature_test::RandomMoves;

struct Found {
    const Node* root;
    int moveNumber;
    int continuation;
    bool operator==(const Found&) const = default;
    bool operator<(const Found& o) const {
        return std::tie(root, moveNumber, continuation) < std::tie(o.root, o.moveNumber, o.continuation);
    }
};

// The positions of a game's main line before each of its first moves (at most 81), as
// a full board shows them, with the move that follows each.
struct Replay {
    const Node* root;
    std::vector<BWSet> positions;
    std::vector<GoMove> next;
};

Replay ReplayOnGoBoard(const Node* root) {
    Replay replay{root, {}, {}};
    GoBoard board(ParamFor(19, Rules::japanese));
    for (const Node* node = root->FirstSon(); node != nullptr && int(replay.next.size()) <= kLibraryReplayMoves;
         node = node->FirstSon()) {
        replay.positions.push_back(board.stones);
        replay.next.push_back(node->Move());
        board.Play(node->MovePoint(), node->Move().GetPlayer());
    }
    return replay;
}

int ColourAt(const BWSet& stones, int row, int column) {
    const Point p = MakePoint(row, column);
    return stones[0].Contains(p) ? kBlack : stones[1].Contains(p) ? kWhite : 0;
}

// Whole-board matches of the position (colours as they stand), at most one per game,
// with the continuation chosen as the search chooses it.
std::vector<Found> BruteForceWholeBoard(const std::vector<Replay>& games, const BWSet& searched, int toPlay) {
    std::vector<Found> found;
    for (const Replay& game : games) {
        for (size_t n = 0; n < game.positions.size(); ++n) {
            const BWSet& stones = game.positions[n];
            const Point next = game.next[n].GetPoint();
            if (!IsOnBoard(next, 19) || game.next[n].GetPlayer() != toPlay) continue;
            // Equal stone counts are necessary; the point-by-point test follows.
            if (stones[0].Count() != searched[0].Count() || stones[1].Count() != searched[1].Count()) continue;
            int best = -1, bestZone = 0;
            for (int s = 0; s < 8; ++s) {
                bool same = true;
                int mapped = -1;
                for (int r = 0; r < 19 && same; ++r)
                    for (int c = 0; c < 19 && same; ++c) {
                        int rr = r, cc = c;
                        MapPoint(s, 19, rr, cc);
                        same = ColourAt(searched, r, c) == ColourAt(stones, rr, cc);
                        if (MakePoint(rr, cc) == next) mapped = MakePoint(r, c);
                    }
                if (!same) continue;
                const int zone = PatternZone(mapped, 19);
                if (best < 0 || zone < bestZone || (zone == bestZone && mapped < best)) {
                    best = mapped;
                    bestZone = zone;
                }
            }
            if (best >= 0) {
                found.push_back({game.root, int(n), best});
                break;  // a whole position occurs once in a game that captures nothing back
            }
        }
    }
    return found;
}

class LibraryMatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardModules();
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }

    // Made games, each also as a rotated or mirrored copy.
    void MakeLibrary(int count) {
        for (int i = 0; i < count; ++i) {
            const std::vector<Move> moves = RandomMoves(unsigned(i + 1), 60 + i % 40);
            Add(GameOf(moves));
            if (i % 3 == 0) Add(GameOf(moves, 19, 1 + i % 7));
        }
    }
    void Add(Node* root) {
        roots.push_back(root);
        Node* entry = root;
        library.Append(entry);
    }
    std::unique_ptr<GoBoard> PositionAfter(Node* root, int moves, int& toPlay) {
        auto board = std::make_unique<GoBoard>(ParamFor(19, Rules::japanese));
        const Node* node = root->FirstSon();
        for (int i = 0; i < moves; ++i, node = node->FirstSon())
            board->Play(node->MovePoint(), node->Move().GetPlayer());
        toPlay = node->Move().GetPlayer();
        return board;
    }
    std::vector<Found> Search(const StonePattern& pattern, const GoBoard& board, int toPlay, bool exchange,
                              LibraryMatcher& matcher) {
        GamesArray listed(false);
        matcher.Match(library, pattern, board.stones[0], board.stones[1], 19, toPlay, exchange, false, false, true, 0,
                      0, &listed);
        std::vector<Found> found;
        for (int i = 0; i < listed.Count(); ++i) {
            const MatchInGame m = listed.MatchAt(i);
            found.push_back({listed.At(i), m.SignedCount(), m.NextPoint()});
        }
        return found;
    }

    GamesArray library{true};
    std::vector<Node*> roots;
};

TEST_F(LibraryMatcherTest, WholeBoardAgreesWithBruteForce) {
    MakeLibrary(60);
    std::vector<Replay> replays;
    for (Node* root : roots) replays.push_back(ReplayOnGoBoard(root));
    for (int sample : {0, 7, 33, 57}) {
        for (int after : {20, 50}) {
            SCOPED_TRACE(testing::Message() << "game " << sample << " after move " << after);
            int toPlay = 0;
            auto board = PositionAfter(roots[size_t(sample)], after, toPlay);
            LibraryMatcher matcher;
            std::vector<Found> found = Search(StonePattern::FromBoard(*board), *board, toPlay, false, matcher);
            std::vector<Found> expected = BruteForceWholeBoard(replays, board->stones, toPlay);
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(found, expected);
            // The game itself is among them, with its own next move.
            const Node* next = roots[size_t(sample)];
            for (int i = 0; i <= after; ++i) next = next->FirstSon();
            const Found own{roots[size_t(sample)], after, next->MovePoint()};
            EXPECT_NE(std::find(found.begin(), found.end(), own), found.end());
            EXPECT_TRUE(matcher.wholeBoard);
            EXPECT_EQ(matcher.matchCount, int(found.size()));
            EXPECT_EQ(matcher.elsewhereCount, 0);
        }
    }
}

TEST_F(LibraryMatcherTest, CornerFindsTheGameAndMirroredCopies) {
    MakeLibrary(60);
    int toPlay = 0;
    auto board = PositionAfter(roots[0], 30, toPlay);
    PointSet corner;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) corner.Add(MakePoint(r, c));
    LibraryMatcher matcher;
    std::vector<Found> found =
        Search(StonePattern::FromBoardInRegion(*board, corner), *board, toPlay, false, matcher);
    EXPECT_FALSE(matcher.wholeBoard);
    // The game and its mirrored copy (made right after it) are found at or before move 30.
    int own = 0;
    for (const Found& f : found)
        if ((f.root == roots[0] || f.root == roots[1]) && f.moveNumber <= 30) ++own;
    EXPECT_GE(own, 2);
}

TEST_F(LibraryMatcherTest, ColourExchangeFindsTheSwappedGame) {
    const std::vector<Move> moves = RandomMoves(77, 70);
    Add(GameOf(moves));
    Add(GameOf(moves, 19, 0, true));
    int toPlay = 0;
    auto board = PositionAfter(roots[0], 21, toPlay);
    LibraryMatcher matcher;
    std::vector<Found> plain = Search(StonePattern::FromBoard(*board), *board, toPlay, false, matcher);
    ASSERT_EQ(plain.size(), 1u);
    std::vector<Found> both = Search(StonePattern::FromBoard(*board), *board, toPlay, true, matcher);
    ASSERT_EQ(both.size(), 2u);
    // The continuation is in the searched colours: both games give the same point, and
    // the swapped game's entry carries the exchange flag.
    EXPECT_EQ(both[0].continuation, both[1].continuation);
    EXPECT_EQ(matcher.moveCounts[both[0].continuation], 2);
    int exchanged = 0;
    for (int64_t tagged : matcher.continuations[both[0].continuation]) exchanged += (tagged & 2) ? 1 : 0;
    EXPECT_EQ(exchanged, 1);
}

TEST_F(LibraryMatcherTest, OneLineRegionAndOtherSizesFindNothing) {
    MakeLibrary(10);
    int toPlay = 0;
    auto board = PositionAfter(roots[0], 20, toPlay);
    PointSet line;
    for (int c = 0; c < 19; ++c) line.Add(MakePoint(3, c));
    LibraryMatcher matcher;
    EXPECT_TRUE(Search(StonePattern::FromBoardInRegion(*board, line), *board, toPlay, false, matcher).empty());
    GoBoard small(ParamFor(9, Rules::japanese));
    GamesArray listed(false);
    EXPECT_FALSE(matcher.Match(library, StonePattern::FromBoard(small), small.stones[0], small.stones[1], 9, 1, false,
                               false, false, true, 0, 0, &listed));
}

TEST_F(LibraryMatcherTest, ContextScoreSteps) {
    EXPECT_EQ(ContextScoreStep(0, 0, 0, 0), 3);
    EXPECT_EQ(ContextScoreStep(45, 1, 45, 1), 3);
    EXPECT_EQ(ContextScoreStep(46, 1, 45, 1), 2);
    EXPECT_EQ(ContextScoreStep(66, 1, 45, 1), 2);
    EXPECT_EQ(ContextScoreStep(90, 1, 45, 1), 1);
    EXPECT_EQ(ContextScoreStep(45, 2, 45, 1), -2);
}

}  // namespace
