// The bit-board against the first-generation rules board under Japanese rules (simple ko,
// no suicide), as the bit-board plays: seeded random games on every size from 2 to 19
// must agree on the legality of every empty point, on captures, ko and stones after
// every move, and the tactical queries must agree with the rules board's liberties.

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <ostream>
#include <random>
#include <vector>

#include "board/board_test_support.h"
#include "core/base/list.h"
#include "core/board/go_board.h"
#include "gen2/bit_board.h"
#include "gen2/gen2_test_support.h"
#include "gen2/oracle_params.h"

namespace {

using namespace Gen2;
using gen2_test::CheckInvariants;

using gen2_test::ColorOf;
using gen2_test::SimpleKoParam;

// Whether play would accept the point now, asked the way the position record asks.
bool BitLegal(BitBoard& board, GoPoint p, BlackWhite color) {
    if (p == board.koPoint) return false;
    if (board.isSuicide(p, color)) return false;
    board.undoSuicideTest(p);
    return true;
}

// A set of points as one bit a point: the queries are checked at every point of every
// position, and a node-based set allocated for every element.
struct QueryPointSet {
    std::bitset<kPointTableSize> bits;
    void insert(int64_t p) { bits.set(size_t(p)); }
    size_t count(int64_t p) const { return bits.test(size_t(p)) ? 1 : 0; }
    size_t size() const { return bits.count(); }
    bool empty() const { return bits.none(); }
    bool operator==(const QueryPointSet&) const = default;
};

void PrintTo(const QueryPointSet& set, std::ostream* os) {
    *os << "{";
    for (size_t p = 0; p < set.bits.size(); ++p) {
        if (set.bits.test(p)) *os << " " << p;
    }
    *os << " }";
}

template <typename Points>
QueryPointSet AsSet(const Points& points) {
    QueryPointSet values;
    for (int64_t v : points) values.insert(v);
    return values;
}

std::string CompareBoards(const BitBoard& bits, GoBoard& full) {
    for (GoPoint p : GoBoardSequence(bits.boardSize)) {
        const int color = full.pointState[p.pt] & 3;
        if (int(bits.b[p]) != color) return "contents differ at " + std::to_string(p.pt);
        if (bits.nbBits[p] != full.Word(int(p.pt))) return "neighbour words differ at " + std::to_string(p.pt);
    }
    const int64_t ko = bits.koPoint.pt == 0 ? kNullPoint : bits.koPoint.pt;
    if (ko != full.koPoint) return "ko points differ: " + std::to_string(ko) + " and " + std::to_string(full.koPoint);
    if (bits.numCaptured.black != full.numCaptured[0] || bits.numCaptured.white != full.numCaptured[1])
        return "prisoners differ";
    if (bits.numStonesOnBoard.black != full.numStones[0] || bits.numStonesOnBoard.white != full.numStones[1])
        return "stone counts differ";
    if (ColorOf(bits.toPlay) != full.toPlay) return "colours to play differ";
    return "";
}

struct Counts {
    int games = 0, moves = 0, captures = 0, kos = 0, koRefusals = 0, suicideRefusals = 0, passes = 0;
    int selfAtariChecks = 0, selfAtariTrue = 0, captureExceptions = 0, queryStones = 0;
};

// The tactical queries at every point against the rules board's own liberty lists.
void CheckQueries(BitBoard& bits, GoBoard& full, Counts& counts) {
    const int n = int(bits.boardSize);
    // Kept over the points, so that they keep their room.
    List liberties;
    std::vector<int64_t> walked;
    for (GoPoint p : GoBoardSequence(n)) {
        const int q = int(p.pt);
        if (!bits.isEmptyAt(p)) {
            ++counts.queryStones;
            full.GetLiberties(q, liberties);
            const QueryPointSet expected = AsSet(liberties);
            if (q % 2 == 0) {
                // Half the blocks are walked first: the others answer the queries below by
                // their own walks rather than by what this walk leaves at the anchor.
                const BlockLiberties found = bits.blockLiberties(p);
                EXPECT_EQ(found.count, int64_t(expected.size() < 3 ? expected.size() : 3)) << q;
                if (found.count <= 2 && !expected.empty()) EXPECT_TRUE(expected.count(found.first.pt)) << q;
                if (found.count == 2) EXPECT_TRUE(expected.count(found.second.pt) && found.second != found.first) << q;
            }
            EXPECT_EQ(bits.isInAtari(p), expected.size() == 1) << q;
            EXPECT_EQ(bits.hasTwoLiberties(p), expected.size() == 2) << q;
            const GoPoint first = bits.firstLiberty(p);
            if (expected.empty()) EXPECT_EQ(first.pt, 0);
            else EXPECT_TRUE(expected.count(first.pt)) << q;
            walked.clear();
            for (GoPoint x : BitBoard::LibertySequence{&bits, p}) walked.push_back(x.pt);
            EXPECT_EQ(AsSet(walked), expected) << q;
            EXPECT_EQ(walked.size(), expected.size()) << q;
            EXPECT_EQ(bits.isSingleStone(p), full.NumStonesInBlock(q) == 1) << q;
            const SmallFixedArray atari = bits.adjacentBlocksInAtari(p);
            for (int64_t i = 0; i < atari.count; ++i) {
                const int anchor = int(atari.array[i]);
                EXPECT_NE(full.pointState[anchor] & 3, full.pointState[q] & 3);
                EXPECT_EQ(full.NumLiberties(anchor), 1) << anchor;
                EXPECT_TRUE(full.IsBlockNextToBlock(anchor, q)) << anchor;
            }
            continue;
        }
        for (BlackWhite color : {BlackWhite::black, BlackWhite::white}) {
            const int col = ColorOf(color);
            EXPECT_EQ(bits.mergedBlockSize(p, color, 1000), full.BlockSizeAfterPlay(q, col, 1000)) << q;
            // Blocks touching the point, by the rules board's anchors.
            QueryPointSet viaBits, viaSequence, viaFull;
            const SmallFixedArray blocks = bits.neighborBlocks(p, color);
            for (int64_t i = 0; i < blocks.count; ++i) viaBits.insert(full.Anchor(int(blocks.array[i])));
            EXPECT_EQ(viaBits.size(), size_t(blocks.count)) << q;
            for (GoPoint a : BitBoard::NeighborBlockSequence{&bits, p, color}) viaSequence.insert(full.Anchor(int(a.pt)));
            short anchors[5];
            const int numAnchors = full.GetAdjacentBlocks(q, col, anchors);
            for (int i = 0; i < numAnchors; ++i) viaFull.insert(anchors[i]);
            EXPECT_EQ(viaBits, viaFull) << q;
            EXPECT_EQ(viaSequence, viaFull) << q;
            for (int i = 0; i < numAnchors; ++i) EXPECT_TRUE(bits.isAdjacentToBlock(p, GoPoint(anchors[i]))) << q;
            // Self-atari: play it on the rules board and count.
            if (p == bits.koPoint) continue;
            ++counts.selfAtariChecks;
            int libertiesAfter = 0;
            bool captured = false;
            if (full.Play(q, col)) {
                libertiesAfter = full.NumLiberties(q);
                captured = full.moveInfo.captured;
                full.Undo();
            }
            const bool lonely = bits.colorNeighbors(p, color) == 0;
            const bool exception = captured && lonely;  // a lone capturing stone never counts
            if (exception && libertiesAfter <= 1) ++counts.captureExceptions;
            const bool expected = !exception && libertiesAfter <= 1;
            if (expected) ++counts.selfAtariTrue;
            EXPECT_EQ(bits.isSelfAtari(p, color), expected) << q << " colour " << col;
        }
    }
}

// One game on a rules board that is reused (setting one up costs more than a small game).
void PlayGame(GoBoard& full, int size, unsigned seed, bool withQueries, Counts& counts) {
    std::mt19937 random(seed);
    full.Init(SimpleKoParam(size));
    BitBoard bits(size);
    bool lastWasPass = false;
    ++counts.games;
    for (int turn = 0; turn < 3 * size * size; ++turn) {
        const BlackWhite color = bits.toPlay;
        const int col = ColorOf(color);
        std::vector<GoPoint> legal;
        for (GoPoint p : GoBoardSequence(size)) {
            if (!bits.isEmptyAt(p)) continue;
            const bool fullLegal = full.IsLegal(int(p.pt), col);
            ASSERT_EQ(BitLegal(bits, p, color), fullLegal) << "point " << p.pt << " turn " << turn << " seed " << seed;
            if (fullLegal) legal.push_back(p);
            else (p == bits.koPoint ? counts.koRefusals : counts.suicideRefusals)++;
        }
        GoPoint move = passPoint;
        if (!legal.empty() && (lastWasPass || random() % 50 != 0)) move = legal[random() % legal.size()];
        if (move == passPoint) {
            if (lastWasPass) return;
            ++counts.passes;
        }
        ASSERT_TRUE(full.Play(int(move.pt), col));
        ASSERT_TRUE(bits.play(move, color, false));
        lastWasPass = move == passPoint;
        ++counts.moves;
        if (move != passPoint) {
            QueryPointSet captured;
            for (GoPoint s : bits.capturedStones.members()) captured.insert(s.pt);
            ASSERT_EQ(captured, AsSet(full.capturedStones)) << "turn " << turn << " seed " << seed;
            if (!captured.empty()) ++counts.captures;
        }
        if (bits.koPoint.pt != 0) ++counts.kos;
        ASSERT_EQ(CompareBoards(bits, full), "") << "turn " << turn << " seed " << seed;
        ASSERT_EQ(CheckInvariants(bits), "") << "turn " << turn << " seed " << seed;
        if (withQueries) CheckQueries(bits, full, counts);
        if (::testing::Test::HasFailure()) return;
    }
}

// Many short games on small boards, fewer long ones on large boards; three groups of
// sizes so that the runs go side by side.
void PlaySizes(int from, int to, Counts& counts) {
    StartBoardModules();
    GoBoard full(SimpleKoParam(from));
    for (int size = from; size <= to; ++size) {
        const int games = std::max(4, 12000 / (size * size * size));
        for (int g = 0; g < games; ++g) {
            PlayGame(full, size, unsigned(1000 * size + g), false, counts);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(Gen2BitBoardOracle, RandomGamesOnSizes2To6) {
    Counts counts;
    PlaySizes(2, 6, counts);
    EXPECT_GT(counts.games, 2000);
    EXPECT_GT(counts.captures, 1000);
    EXPECT_GT(counts.kos, 100);
    EXPECT_GT(counts.koRefusals, 100);
    EXPECT_GT(counts.suicideRefusals, 1000);
    EXPECT_GT(counts.passes, 100);
}

TEST(Gen2BitBoardOracle, RandomGamesOnSizes7To12) {
    Counts counts;
    PlaySizes(7, 12, counts);
    EXPECT_GT(counts.captures, 1000);
    EXPECT_GT(counts.kos, 100);
}

TEST(Gen2BitBoardOracle, RandomGamesOnSizes13To19) {
    Counts counts;
    PlaySizes(13, 19, counts);
    EXPECT_GT(counts.captures, 1000);
    EXPECT_GT(counts.kos, 50);
}

TEST(Gen2BitBoardOracle, TacticalQueriesAgreeWithTheRulesBoardsLiberties) {
    StartBoardModules();
    Counts counts;
    GoBoard full(SimpleKoParam(9));
    for (int size : {2, 3, 4, 5, 7, 9, 13, 19}) {
        const int games = std::max(1, 300 / (size * size));
        for (int g = 0; g < games; ++g) {
            PlayGame(full, size, unsigned(7000 + 100 * size + g), true, counts);
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(counts.selfAtariTrue, 1000);
    EXPECT_GT(counts.captureExceptions, 10);  // lone capturing stones left in atari
}

}  // namespace
