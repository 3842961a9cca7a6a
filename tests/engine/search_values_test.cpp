/*
 * Checks the values a search collects and passes on: its node and time counts, and the best moves
 * it has found. SearchStatistics objects are added together, turned into rates and written to a
 * game tree node as properties. EvaluatedMoves keeps the moves that share the highest value, and
 * EvaluatedMovesArray sums a value for each point; both accept only the candidate points given at
 * construction. Small helpers turn lists into vectors and points into sets so results can be
 * compared directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/board/go_board.h"
#include "core/engine/evaluated_moves.h"
#include "core/record/search_statistics.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/game_record_fixture.h"
#include "record/record_test_support.h"

namespace {

std::vector<int64_t> Items(const List& list) {
    std::vector<int64_t> out;
    for (int64_t p : list) out.push_back(p);
    return out;
}

PointSet SetOf(std::initializer_list<int> points) {
    PointSet set;
    for (int p : points) set.Add(Point(p));
    return set;
}

TEST(SearchStatisticsTest, AddKeepsTheValueTripleTogether) {
    struct Case {
        const char* name;
        int md, comp, pd;          // the other's triple
        int wantMd, wantComp, wantPd;
    };
    // The first object holds the triple 5, 1, 3. The other's triple replaces it only as a whole,
    // when its MD is greater or when MD is equal and PD greater. The companion follows the winner
    // and is never compared, and a PD of 9 does not help a smaller MD of 4.
    const Case cases[] = {
        {"greater MD wins whole", 9, 7, 1, 9, 7, 1},
        {"equal MD, greater PD", 5, 7, 4, 5, 7, 4},
        {"equal MD, smaller PD", 5, 7, 2, 5, 1, 3},
        {"smaller MD", 4, 7, 9, 5, 1, 3},
    };
    for (const Case& c : cases) {
        SearchStatistics a, b;
        a.nodeCount = 10, a.leafCount = 4, a.timeUsed = 100, a.mdValue = 5, a.companion = 1, a.pdValue = 3;
        a.counter1 = 1, a.flag1 = true;
        b.nodeCount = 5, b.leafCount = 1, b.timeUsed = 50, b.mdValue = c.md, b.companion = c.comp, b.pdValue = c.pd;
        b.counter1 = 2, b.counter3 = 7;
        a.Add(b);
        EXPECT_EQ(a.nodeCount, 15) << c.name;
        EXPECT_EQ(a.timeUsed, 150) << c.name;
        EXPECT_EQ(a.counter1, 3) << c.name;
        EXPECT_EQ(a.counter3, 7) << c.name;
        EXPECT_TRUE(a.flag1) << c.name;
        EXPECT_EQ(a.mdValue, c.wantMd) << c.name;
        EXPECT_EQ(a.companion, c.wantComp) << c.name;
        EXPECT_EQ(a.pdValue, c.wantPd) << c.name;
        // The time is in milliseconds and the division drops the remainder: 15 * 1000 / 150 = 100
        // nodes, and 5 * 1000 / 150 = 33 leaves.
        EXPECT_EQ(a.NodesPerSecond(), 100) << c.name;
        EXPECT_EQ(a.LeavesPerSecond(), 33) << c.name;
    }
    SearchStatistics none;
    none.nodeCount = 10;
    // No time has been counted, so the rate must be 0 and not a division by zero.
    EXPECT_EQ(none.NodesPerSecond(), 0);
    std::unique_ptr<SearchStatistics> copy(none.Clone());
    EXPECT_EQ(copy->nodeCount, 10);
    copy->Reset();
    EXPECT_EQ(copy->nodeCount, 0);
}

class StatisticsNodeTest : public RecordTest {};

// The time is written only beside a count, and a count of zero is left out: the second node gets
// NN and TU but no NL. MD is written even though this test never sets it.
TEST_F(StatisticsNodeTest, WriteToNode) {
    StartBoardTables();
    GoBoard board(GoBoardParam(9, 0, 1, CouponStack(), 6.5));
    Node* root = ReadOne("(;SZ[9];B[cc];W[dd];B[ee])");
    Node* timeOnly = root->FirstSon();
    SearchStatistics onlyTime;
    onlyTime.timeUsed = 1200;
    onlyTime.WriteToNode(timeOnly, true, board);
    EXPECT_FALSE(timeOnly->HasProperty(kIdTU)) << "a time without counts";
    EXPECT_FALSE(timeOnly->HasProperty(kIdNN));

    Node* full = timeOnly->FirstSon();
    SearchStatistics stats;
    stats.nodeCount = 4000, stats.leafCount = 0, stats.timeUsed = 1200, stats.pdValue = 3;
    stats.WriteToNode(full, true, board);
    EXPECT_EQ(full->GetInt(kIdNN), 4000);
    EXPECT_FALSE(full->HasProperty(kIdNL));
    EXPECT_TRUE(full->HasProperty(kIdTU));
    EXPECT_TRUE(full->HasProperty(kIdMD));
    EXPECT_EQ(full->GetInt(kIdPD), 3);
}

TEST(EvaluatedMovesTest, BestMovesAmongCandidates) {
    EvaluatedMoves moves(SetOf({21, 22, 23, 24}));
    // A value equal to the starting best still enters the list, so a lone move at -10000 is not
    // lost.
    moves.AddMove(Point(21), -10000);
    EXPECT_EQ(moves.BestValue(), -10000);
    EXPECT_EQ(Items(moves.BestMoves()), std::vector<int64_t>{21}) << "equal to the start value";
    // Both values of 50 would be the new best if they were accepted, so the unchanged best value
    // shows that these points were dropped.
    moves.AddMove(Point(25), 50);   // not a candidate
    moves.AddMove(Point(381), 50);  // off the board
    EXPECT_EQ(moves.BestValue(), -10000);
    // A higher value throws away the old list, here point 21. A set is added in ascending point
    // order, so 24, 22 gives 22, 24, while the list added next keeps its own order behind them.
    moves.AddMoves(SetOf({24, 22, 25}), 7);
    EXPECT_EQ(Items(moves.BestMoves()), (std::vector<int64_t>{22, 24}));
    List order;
    order.Append(23);
    order.Append(21);
    moves.AddMoveList(order, 7);
    EXPECT_EQ(Items(moves.BestMoves()), (std::vector<int64_t>{22, 24, 23, 21}));
    EXPECT_EQ(moves.ValueOf(Point(23)), 7);
    moves.AddMove(Point(24), 8);
    EXPECT_EQ(Items(moves.BestMoves()), std::vector<int64_t>{24});
    // Only the current best moves have a value here. Point 22 was pushed out by the 8 and now
    // reads as 0.
    EXPECT_EQ(moves.ValueOf(Point(22)), 0);
    List best;
    moves.GetBestMoves(best);
    EXPECT_EQ(Items(best), std::vector<int64_t>{24});
    std::unique_ptr<EvaluatedMoves> copy(moves.Clone());
    moves.Clear();
    EXPECT_EQ(moves.BestValue(), -10000);
    EXPECT_TRUE(moves.BestMoves().IsEmpty());
    EXPECT_EQ(copy->BestValue(), 8);
}

TEST(EvaluatedMovesTest, ArraySumsPerPoint) {
    EvaluatedMovesArray moves(SetOf({21, 22, 23}), 42);
    moves.AddMove(Point(21), 5);
    moves.AddMove(Point(22), 4);
    moves.AddMove(Point(22), 4);
    moves.AddMove(Point(30), 100);
    // The two calls add up: 4 + 4 = 8, which also overtakes the 5 of point 21 as the best value.
    EXPECT_EQ(moves.GetValue(Point(22)), 8);
    EXPECT_EQ(moves.GetValue(Point(30)), 0) << "outside the candidates";
    EXPECT_EQ(moves.BestValue(), 8);
    moves.AddMove(Point(23), 8);
    // Subtracting -3 raises point 21 from 5 to 8, so all three candidates are now level at 8.
    moves.SubtractValue(Point(21), -3);
    EXPECT_EQ(moves.GetValue(Point(21)), 8);
    List top;
    moves.GetTopMoves(top, 2);
    EXPECT_EQ(Items(top), (std::vector<int64_t>{21, 22})) << "ties go to the lower point";
    moves.GetTopMoves(top, 10);
    // Asking for more moves than there are candidates gives just those there are.
    EXPECT_EQ(Items(top), (std::vector<int64_t>{21, 22, 23}));
    // With every candidate excluded the answer is point 0, which callers must treat as "none".
    EXPECT_EQ(BestPointNotIn(moves, top), Point(0));
    std::unique_ptr<EvaluatedMoves> copy(moves.Clone());
    // The clone keeps the derived type, which makes this cast valid, and carries the extra value
    // 42.
    EXPECT_EQ(static_cast<EvaluatedMovesArray*>(copy.get())->Extra(), 42);
    EXPECT_EQ(copy->ValueOf(Point(22)), 8);
    moves.Clear();
    EXPECT_EQ(moves.GetValue(Point(22)), 0);
    // This differs from EvaluatedMoves, where Clear puts the best value back to -10000.
    EXPECT_EQ(moves.BestValue(), 8) << "clearing keeps the best value";
    EXPECT_EQ(FirstPointOrPass(List()), kPass);
    EXPECT_EQ(FirstPointOrPass(top), Point(21));
}

}  // namespace
