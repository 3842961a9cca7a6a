// Positions of book figures: moves from points, replays after a count, positions from
// game-tree nodes and from a base position, and the tests that find a base.
#include <gtest/gtest.h>

#include "book/go_diagram_fixture.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

using Book::GoData;
using diagram_test::Coded;
using diagram_test::Points;
using diagram_test::Pt;
using diagram_test::Stones;
using diagram_test::Values;

// These tests build a GoData from points, coded moves, tree nodes or a base, then compare its
// setup, moves and turn with positions written as coordinates. A count names the move about to be
// played, so count n shows the board after n - 1 stored moves. A coded move holds its colour as
// well as its point, which lets two moves of one colour follow each other.
class GoDataTest : public DiagramTest {};

TEST_F(GoDataTest, PassesCostATurnButAreNotStored) {
    struct Case {
        const char* name;
        int first;
        std::vector<int64_t> points;
        std::vector<int64_t> moves;
    };
    // Point 382 is the pass. With Black first, 10, 382, 30 means Black 10, a pass by White and
    // Black 30, so both stored moves are black.
    const Case cases[] = {
        {"pass between two black moves", kBlack, {10, 382, 30}, {PlayoutMove(10, kBlack), PlayoutMove(30, kBlack)}},
        {"plain alternation", kWhite, {10, 30}, {PlayoutMove(10, kWhite), PlayoutMove(30, kBlack)}},
        {"leading pass", kWhite, {382, 10}, {PlayoutMove(10, kBlack)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List points;
        for (int64_t p : c.points) points.Append(p);
        GoData data;
        data.SetPositionAndMoves(19, BWSet(), c.first, points);
        EXPECT_EQ(Values(data.moves), c.moves);
        EXPECT_EQ(data.toPlay, c.first);
        // The passes must come back although none is stored. A break in the alternation tells of
        // them; for the leading pass it is toPlay, still White, against a first move that is
        // Black's.
        List back;
        data.GetMovePoints(back);
        EXPECT_EQ(Values(back), c.points);
    }
}

TEST_F(GoDataTest, PositionAfterACount) {
    // A2 captures the white stone in the corner.
    GoData data;
    // A1 touches only A2 and B1. Black already holds B1, so A2 takes the last liberty and count 2
    // must show no white stone.
    data.SetPositionAndMoves(9, Stones("B1", "A1", 9), kBlack, Points("A2 E5 F6", 9));
    struct Case {
        const char* name;
        int count;
        const char* extra;  // white moves
        const char* blacks;
        const char* whites;
        int toPlay;
    };
    const Case cases[] = {
        {"count 0 is the setup", 0, "", "B1", "A1", kBlack},
        {"count 1 is the setup", 1, "", "B1", "A1", kBlack},
        {"after the capture", 2, "", "A2 B1", "", kWhite},
        {"moves + 1 is the final position", 4, "", "A2 B1 F6", "E5", kWhite},
        {"beyond the end", 10, "", "A2 B1 F6", "E5", kWhite},
        {"setup and an extra move", 1, "E5", "B1", "A1 E5", kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Extra moves follow the counted ones in their own colour. In the last case count 1 plays
        // none of the data's moves, White's E5 joins the setup, and Black is next.
        List extra = Coded(c.extra, kWhite, 9);
        BWSet stones;
        int color = 0, ko = -1;
        EXPECT_EQ(data.PositionAfter(c.count, &extra, stones, color, ko), c.toPlay);
        EXPECT_EQ(stones, Stones(c.blacks, c.whites, 9));
        EXPECT_EQ(color, c.toPlay);
        EXPECT_EQ(data.ToPlayAfter(c.count, &extra), c.toPlay);
    }
}

TEST_F(GoDataTest, MoveOnAnOccupiedPointIsSkippedWithoutATurn) {
    GoData data;
    data.SetPositionAndMoves(9, Stones("E5", "", 9), kWhite, List());
    List coded;
    // SetCodedMoves takes colours as given, so both moves can be White's. The first falls on the
    // black stone of the setup.
    coded.Append(PlayoutMove(Pt("E5", 9), kWhite));
    coded.Append(PlayoutMove(Pt("D4", 9), kWhite));
    data.SetCodedMoves(coded, kWhite);
    BWSet stones;
    int color = 0, ko = 0;
    // Count 2 is already past the blocked move, yet the board is unchanged and White is still to
    // play. Only D4, at count 3, hands the turn to Black.
    data.PositionAfter(2, nullptr, stones, color, ko);
    EXPECT_EQ(stones, Stones("E5", "", 9));
    EXPECT_EQ(color, kWhite);
    data.PositionAfter(3, nullptr, stones, color, ko);
    EXPECT_EQ(stones, Stones("E5", "D4", 9));
    EXPECT_EQ(color, kBlack);
    // The colour in the coded move decides, not the turn: Black may play D4 at count 2 although
    // White is next. At count 3 the point is taken.
    EXPECT_FALSE(data.IsLegalAfter(PlayoutMove(Pt("E5", 9), kBlack), 3, nullptr));
    EXPECT_TRUE(data.IsLegalAfter(PlayoutMove(Pt("D4", 9), kBlack), 2, nullptr));
    EXPECT_FALSE(data.IsLegalAfter(PlayoutMove(Pt("D4", 9), kBlack), 3, nullptr));
}

TEST_F(GoDataTest, FromGameTreeNodes) {
    // Tree coordinates run from the top left, the expected ones from the bottom left: on this
    // board aa is A9, cc is C7 and hh is H2.
    Node* root = ReadOne(
        "(;SZ[9]AB[aa];B[cc];W[dd];B[ee]FG[0:x];W[ff]FG[8192:y];B[ab]AB[ab]FG[0:z]"
        "(;W[gg];B[bb])(;W[hh]))");
    Node* cc = root->FirstSon();
    Node* dd = cc->FirstSon();
    Node* ee = dd->FirstSon();
    Node* ff = ee->FirstSon();
    Node* ab = ff->FirstSon();
    Node* gg = ab->FirstSon();
    Node* bb = gg->FirstSon();
    Node* hh = gg->NextBrother();
    struct Case {
        const char* name;
        Node* start;
        Node* end;
        const char* blacks;
        const char* whites;
        const char* moves;  // alternating from the first colour
        int toPlay;
    };
    // The start node's own move belongs to the moves, so from ee the setup ends with D6 and E5
    // comes first. The 8192 in ff's FG is 0x2000, so starting at ff steps back to ee with the same
    // result. Node ab names its point as a move and as a stone; A8 must appear only as the move,
    // or it would be blocked by its own setup.
    const Case cases[] = {
        {"figure node with a move: the position before it", ee, ff, "A9 C7", "D6", "E5 F4", kBlack},
        {"flag 0x2000: the figure starts at the father", ff, ff, "A9 C7", "D6", "E5 F4", kBlack},
        {"setup and move together: the move leaves the setup", ab, gg, "A9 C7 E5", "D6 F4", "A8 G3", kBlack},
        {"no end node: no moves", ee, nullptr, "A9 C7", "D6", "", kBlack},
        {"root start", root, dd, "A9", "", "C7 D6", kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoData data;
        data.SetFromNodes(c.start, c.end);
        EXPECT_EQ(data.boardSize, 9);
        EXPECT_EQ(data.setup, Stones(c.blacks, c.whites, 9));
        EXPECT_EQ(Values(data.moves), Values(Coded(c.moves, c.toPlay, 9)));
        EXPECT_EQ(data.toPlay, c.toPlay);
        EXPECT_EQ(data.firstMoveNumber, 1);
    }
    // An end node that is not below the start gives the whole path from the root.
    GoData data;
    // gg and hh are brothers, so the way up from hh never meets gg.
    data.SetFromNodes(gg, hh);
    EXPECT_EQ(Values(data.moves), Values(Coded("C7 D6 E5 F4 A8 H2", kBlack, 9)));
    // The replay skips the moves on occupied points.
    BWSet stones;
    int color = 0, ko = 0;
    // H2 is the sixth and last move, and White's, so finding it in stones[1] shows that the replay
    // reached the end.
    data.PositionAfter(data.moves.Count() + 1, nullptr, stones, color, ko);
    EXPECT_TRUE(stones[1].Contains(Pt("H2", 9)));
    (void)bb;
}

TEST_F(GoDataTest, BoardSizeOutsideTheRangeNeverReachesABoard) {
    struct Case {
        int sz;
        int size;
    };
    // Sizes are adjusted, not refused: 1 is raised to 2, while 0, negative sizes and sizes above
    // 19 become 19.
    for (const Case c : {Case{0, 19}, Case{1, 2}, Case{19, 19}, Case{25, 19}, Case{52, 19}, Case{-3, 19}}) {
        SCOPED_TRACE(c.sz);
        GoData data;
        data.SetPositionAndMoves(c.sz, Stones("A1", "", 19), kBlack, Points("B2 C3"));
        EXPECT_EQ(data.boardSize, c.size);
        BWSet stones;
        int color = 0, ko = 0;
        // The setup stone is placed as on a 19 line board, so for size 2 it lies outside the
        // board. No position is expected here; the replay only has to get through.
        data.PositionAfter(3, nullptr, stones, color, ko);
        Node* root = ReadOne("(;SZ[" + std::to_string(c.sz) + "];B[aa])");
        GoData fromTree;
        fromTree.SetFromNodes(root, root->FirstSon());
        EXPECT_GE(fromTree.boardSize, kMinBoardSize);
        EXPECT_LE(fromTree.boardSize, kMaxBoardSize);
        fromTree.PositionAfter(2, nullptr, stones, color, ko);
    }
}

TEST_F(GoDataTest, ArisesFromABase) {
    GoData base;
    base.SetPositionAndMoves(9, BWSet(), kBlack, Points("C3 G7 C7 G3", 9));
    struct Case {
        const char* name;
        const char* blacks;
        const char* whites;
        const char* moves;
        bool result;
        int at;
        int to;
    };
    // A match gives in at the count where the base shows the setup, and in to the last base move
    // repeated, or 0 if none is. After C3 and G7 the count is 3; C7 and G3 are base moves 3 and 4,
    // so to is 4. Leaving the base at once with E5 is accepted, but repeating it to its end and
    // playing on is not.
    const Case cases[] = {
        {"final position", "C3 C7", "G7 G3", "", true, 5, 0},
        {"empty board", "", "", "", true, 1, 0},
        {"middle, no moves", "C3", "G7", "", true, 3, 0},
        {"middle, the base's moves to the end", "C3", "G7", "C7 G3", true, 3, 4},
        {"middle, the first base move", "C3", "G7", "C7", true, 3, 3},
        {"middle, moves of its own", "C3", "G7", "E5", true, 3, 0},
        {"the base ends first", "C3", "G7", "C7 G3 E5", false, 0, 0},
        {"a position the base never has", "E5", "", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoData data;
        data.SetPositionAndMoves(9, Stones(c.blacks, c.whites, 9), kBlack, Points(c.moves, 9));
        int at = 0, to = 0;
        EXPECT_EQ(data.ArisesFrom(base, at, to), c.result);
        if (!c.result) continue;
        EXPECT_EQ(at, c.at);
        EXPECT_EQ(to, c.to);
    }
    GoData other;
    // An empty setup would match the base at count 1; the board size alone makes this fail.
    other.SetPositionAndMoves(13, BWSet(), kBlack, List());
    int at = 0, to = 0;
    EXPECT_FALSE(other.ArisesFrom(base, at, to));
}

TEST_F(GoDataTest, NearlyArisesFromTakesTheEarliestFewestExtras) {
    // Two passes keep the board as it is: the one extra stone fits before moves 3 to 5.
    GoData base;
    base.SetPositionAndMoves(9, BWSet(), kBlack, Points("C3 G7 pass pass C7", 9));
    GoData data;
    data.SetPositionAndMoves(9, Stones("C3 E5", "G7", 9), kBlack, List());
    int at = 0;
    BWSet extra;
    // The second argument limits the missing stones. After C3 and G7 only E5 is missing, so a
    // limit of 1 is enough at count 3.
    ASSERT_TRUE(data.NearlyArisesFrom(base, 1, at, extra));
    EXPECT_EQ(at, 3);
    EXPECT_EQ(extra, Stones("E5", "", 9));
    // Before move 2 two stones are missing: allowed, but fewer win.
    ASSERT_TRUE(data.NearlyArisesFrom(base, 2, at, extra));
    EXPECT_EQ(at, 3);
    EXPECT_EQ(extra, Stones("E5", "", 9));
    // Without extras the setup must match exactly, and the base never has E5. The empty base below
    // lacks three stones, one more than its limit of 2.
    EXPECT_FALSE(data.NearlyArisesFrom(base, 0, at, extra));
    GoData empty;
    empty.SetPositionAndMoves(9, BWSet(), kBlack, List());
    EXPECT_FALSE(data.NearlyArisesFrom(empty, 2, at, extra));
}

TEST_F(GoDataTest, FromABase) {
    GoData base;
    base.SetPositionAndMoves(9, Stones("", "E5", 9), kBlack, Points("C3 G7", 9));
    GoData data;
    // An added black stone replaces the white one: a point in both colours is no board.
    data.SetFromBase(base, 2, Points("E5 D4", 9), List(), Points("F6 pass G6", 9), 0);
    // Count 2 adds C3 to the base's setup. Colour 0 takes the turn from the base, White's after
    // C3, and the pass uses up Black's turn, so F6 and G6 are both White's.
    EXPECT_EQ(data.setup, Stones("C3 D4 E5", "", 9));
    EXPECT_EQ(data.toPlay, kWhite);
    EXPECT_EQ(Values(data.moves), (std::vector<int64_t>{PlayoutMove(Pt("F6", 9), kWhite), PlayoutMove(Pt("G6", 9), kWhite)}));
    // At count 1 the base has not yet played C3, so the point is free for an added white stone.
    data.SetFromBase(base, 1, List(), Points("C3", 9), Points("F6", 9), kBlack);
    EXPECT_EQ(data.setup, Stones("", "C3 E5", 9));
    EXPECT_EQ(data.toPlay, kBlack);
    EXPECT_EQ(Values(data.moves), Values(Coded("F6", kBlack, 9)));

    // The last argument is the last base move taken, itself included: 1 to 2 gives the whole base
    // back.
    data.SetFromBaseRange(base, 1, List(), List(), 2);
    EXPECT_EQ(data.setup, base.setup);
    EXPECT_EQ(Values(data.moves), Values(base.moves));
    EXPECT_EQ(data.toPlay, kBlack);
    // The base may be the data itself.
    data.SetFromBaseRange(data, 2, List(), List(), 2);
    // C3 has moved into the setup and G7 is the only move left. Both are read from the object
    // being written, so they must be worked out before it is overwritten.
    EXPECT_EQ(data.setup, Stones("C3", "E5", 9));
    EXPECT_EQ(Values(data.moves), Values(Coded("G7", kWhite, 9)));
    EXPECT_EQ(data.toPlay, kWhite);
}

TEST_F(GoDataTest, SetupEditsCopiesAndRanges) {
    GoData data;
    data.SetPositionAndMoves(9, Stones("A1 B2", "C3 D4", 9), kBlack, Points("E5 F6 G7", 9));
    // Move numbers start at 1 and both ends belong to the range; F6 is move 2, hence White's.
    EXPECT_EQ(Values(data.GetMoveRange(2, 3)), Values(Coded("F6 G7", kWhite, 9)));
    PointSet movePoints;
    data.GetMovePointSet(movePoints);
    EXPECT_EQ(movePoints.Count(), 3);

    GoData copy(data);
    copy.RemoveSetupPoints(Points("A1 C3", 9));
    EXPECT_EQ(copy.setup, Stones("B2", "D4", 9));
    EXPECT_EQ(data.setup, Stones("A1 B2", "C3 D4", 9));
    PointSet mask;
    mask.Add(Pt("B2", 9));
    // The result tells whether a stone was removed: D4 is outside the mask and goes, and the
    // second call finds nothing more.
    EXPECT_TRUE(copy.RestrictSetup(mask));
    EXPECT_FALSE(copy.RestrictSetup(mask));
    EXPECT_EQ(copy.setup, Stones("B2", "", 9));

    // The copy is made to differ from the data first, so a field that Swap left behind would show
    // in the checks below.
    copy.koPoint = Pt("A1", 9);
    copy.firstMoveNumber = 7;
    copy.toPlay = kWhite;
    copy.moves.Clear();
    data.Swap(copy);
    EXPECT_EQ(data.koPoint, Pt("A1", 9));
    EXPECT_EQ(data.firstMoveNumber, 7);
    EXPECT_EQ(data.toPlay, kWhite);
    EXPECT_TRUE(data.moves.IsEmpty());
    EXPECT_EQ(copy.moves.Count(), 3);
    EXPECT_EQ(copy.setup, Stones("A1 B2", "C3 D4", 9));
    GoData assigned;
    assigned = copy;
    EXPECT_EQ(Values(assigned.moves), Values(copy.moves));
}

}  // namespace
