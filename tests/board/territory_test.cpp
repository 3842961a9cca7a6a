/*
 * Checks scoring and the merging of marks on Territory, with small diagrams in place of real
 * games. Marked turns chosen characters into a point set, FromDiagram fills stones and territory
 * from one diagram, and the tests then set komi, prisoners, passes or tz points by hand. Index 0
 * is Black and 1 is White throughout. Expected scores are often written as sums, one term for each
 * part of the count.
 */
#include "core/board/territory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The points of a diagram (rows from the top, blanks ignored) that carry one of the characters.
PointSet Marked(const char* diagram, const char* chars) {
    PointSet set;
    int row = 0, column = 0;
    for (const char* c = diagram; *c; ++c) {
        if (*c == '\n') {
            // A row counts only if it held points, so a final newline adds none.
            if (column > 0) ++row;
            column = 0;
        } else if (*c != ' ') {
            if (std::string(chars).find(*c) != std::string::npos) set.Add(MakePoint(row, column));
            ++column;
        }
    }
    return set;
}

class TerritoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PointSet::InitBoardMasks(); }

    // 'X' 'O' stones, 'b' 'w' territory; 'x' a black stone in White's territory, 'o' a
    // white stone in Black's.
    static Territory FromDiagram(const char* diagram, int size) {
        Territory t;
        t.boardSize = size;
        // Lower-case stones go into two sets: 'x' is both a black stone and a white territory
        // point, and 'o' the reverse.
        t.stones[0] = Marked(diagram, "Xx");
        t.stones[1] = Marked(diagram, "Oo");
        t.territory[0] = Marked(diagram, "bo");
        t.territory[1] = Marked(diagram, "wx");
        return t;
    }
};

TEST_F(TerritoryTest, KomiAloneGoesToWhite) {
    Territory t;
    // Komi is stored in sixteenths of a point and is negative when White receives it: -104 / 16 =
    // -6.5.
    t.komi = -104;
    EXPECT_FLOAT_EQ(t.ScoreDifference(kBlack, true), -6.5f);
    EXPECT_FLOAT_EQ(t.Score(kWhite, kBlack, true), 6.5f);
}

TEST_F(TerritoryTest, DeadStonesCountAsAreaAndAsPrisoners) {
    Territory t = FromDiagram(
        "b b b b X\n"
        "b o b b X\n"
        "b b o b X\n"
        "X X X X X\n"
        ". . . . .\n",
        5);
    t.prisoners[0] = 3;
    t.AddStonesToArea();
    ScoreTerms terms;
    // 12 territory points, 2 dead white stones on them and 3 prisoners make 17. AddStonesToArea
    // has put Black's own stones into the territory set, yet they do not count in own.
    EXPECT_FLOAT_EQ(t.Score(kBlack, kBlack, true, &terms), 17.f);
    EXPECT_EQ(terms.own, 12);
    EXPECT_EQ(terms.dead, 2);
    EXPECT_EQ(terms.captured, 3);
    EXPECT_EQ(terms.passStones, 0);
}

// A player scores the opponent's passes, and Black one more when White is to play. Black therefore
// has 1 + 1 = 2 with White to play and 1 otherwise, while White has Black's 2.
TEST_F(TerritoryTest, PassStones) {
    Territory t;
    t.passes[0] = 2;
    t.passes[1] = 1;
    const struct {
        const char* name;
        int color, toPlay;
        bool noPassStones;
        float score;
    } cases[] = {
        {"Black with White to play gets one more", kBlack, kWhite, false, 2.f},
        {"Black with Black to play", kBlack, kBlack, false, 1.f},
        {"White counts Black's passes", kWhite, kWhite, false, 2.f},
        {"no pass stones", kBlack, kWhite, true, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(t.Score(c.color, c.toPlay, c.noPassStones), c.score);
    }
    Territory none;
    // Without any passes the extra point for White being to play remains, and the difference is
    // Black minus White.
    EXPECT_FLOAT_EQ(none.ScoreDifference(kWhite, false), 1.f);
}

// Living stones join their own colour's area, while a stone on the opponent's territory stays
// there: 'x' remains White's and 'o' Black's.
TEST_F(TerritoryTest, AddStonesToAreaKeepsStonesInTheOpponentsTerritory) {
    Territory t = FromDiagram(
        "b b o O w\n"
        "b X . O x\n"
        "X . . O w\n",
        5);
    t.AddStonesToArea();
    EXPECT_EQ(t.territory[0], Marked("b b o O w\nb X . O x\nX . . O w\n", "boX"));
    EXPECT_EQ(t.territory[1], Marked("b b o O w\nb X . O x\nX . . O w\n", "wxO"));
}

TEST_F(TerritoryTest, AreaScoreAddsKomiAndHandicapForWhite) {
    Territory t = FromDiagram("b b w\nb w w\nw w w\n", 3);
    t.komi = -8;
    t.handicap = 3;
    EXPECT_FLOAT_EQ(t.AreaScore(kBlack), 3.f);
    // Six points, half a point of komi (8 / 16) and handicap - 1 = 2. A handicap of 1 adds
    // nothing.
    EXPECT_FLOAT_EQ(t.AreaScore(kWhite), 6.f + 0.5f + 2.f);
    t.handicap = 1;
    EXPECT_FLOAT_EQ(t.AreaScore(kWhite), 6.5f);
}

TEST_F(TerritoryTest, Difference) {
    Territory t = FromDiagram(
        "b b o X w\n"
        "b b X O w\n"
        "X X X O x\n",
        5);
    t.komi = -8;
    // Territory counting: Black 5 points (one holding a white stone) + 1 dead, White 3 + 1.
    EXPECT_FLOAT_EQ(t.Difference(true, 1.f), 1.f + 6.f - 4.f - 0.5f);
    // Area counting: Black's 5 points against White's 3; handicap beyond one stone counts.
    EXPECT_FLOAT_EQ(t.Difference(false, 0.f), 5.f - 3.f - 0.5f);
    t.handicap = 4;
    EXPECT_FLOAT_EQ(t.Difference(false, 0.f), 5.f - 3.f - 3.f - 0.5f);
    t.tz = Marked("b b o X w\n", "o");
    // The tz point is the one holding the dead white stone, and it drops out of Black's 5 points.
    EXPECT_FLOAT_EQ(t.Difference(false, 0.f), 4.f - 3.f - 3.f - 0.5f);
}

// SetColour gives the points to one colour and removes them from the other's territory and from
// the marks checked here. SetTz clears ty but leaves the territory, so a point can be Black's and
// tz at once; the plain territory leaves such points out.
TEST_F(TerritoryTest, SetColourAndTzMoveMarksBetweenSets) {
    Territory t;
    PointSet p = Marked("X X . .\n", "X");
    t.territory[1] = p;
    t.ty = p;
    t.marks[0] = p;
    t.pairMarks[1] = p;
    t.tx = p;
    t.SetColour(kBlack, p);
    EXPECT_EQ(t.territory[0], p);
    EXPECT_TRUE(t.territory[1].IsEmpty());
    EXPECT_TRUE(t.ty.IsEmpty() && t.marks.IsEmpty() && t.pairMarks.IsEmpty() && t.tx.IsEmpty());

    t.ty = p;
    t.SetTz(p);
    EXPECT_EQ(t.tz, p);
    EXPECT_TRUE(t.ty.IsEmpty());
    EXPECT_EQ(t.territory[0], p);  // territory stays
    PointSet plain;
    t.PlainTerritory(plain);
    EXPECT_TRUE(plain.IsEmpty());
    t.tz.Clear();
    t.PlainTerritoryOf(kBlack, plain);
    EXPECT_EQ(plain, p);
    // The set still holds Black's points from the call before, so an empty result shows that the
    // output is replaced, not added to.
    t.PlainTerritoryOf(kWhite, plain);
    EXPECT_TRUE(plain.IsEmpty());
}

// Inside the mask a takes b's marks, including their absence: Black loses the middle point because
// b does not have it. Outside the mask a keeps its own. extraSet2 is not merged.
TEST_F(TerritoryTest, MergeFromTakesTheMaskedPoints) {
    Territory a, b;
    a.territory[0] = Marked("X X X\n", "X");
    b.territory[1] = Marked("X X X\n", "X");
    b.th = Marked("X X X\n", "X");
    b.extraSet2 = Marked("X X X\n", "X");
    PointSet mask = Marked(". X .\n", "X");
    a.MergeFrom(b, mask);
    EXPECT_EQ(a.territory[0], Marked("X . X\n", "X"));
    EXPECT_EQ(a.territory[1], mask);
    EXPECT_EQ(a.th, mask);
    EXPECT_TRUE(a.extraSet2.IsEmpty());
}

TEST_F(TerritoryTest, MergeTzChangesAroundNewTzPoints) {
    const char* board =
        ". . . . . . .\n"
        ". . . . . . .\n"
        ". . . T . . .\n"
        ". . . . . . .\n"
        ". . . . . . .\n"
        ". . . . . . A\n"
        ". . . . . . .\n";
    Territory a, b;
    a.boardSize = b.boardSize = 7;
    // Only a has the tz point. It ends up empty because b's marks, which have no tz there, replace
    // those around it.
    a.tz = Marked(board, "T");
    b.territory[1] = PointSet::BoardMask(7);
    a.MergeTzChanges(b);
    // Points within two steps of the new tz point come from b, the rest stays.
    PointSet near = Marked(board, "T");
    near.GrowOnBoard(7);
    near.GrowOnBoard(7);
    EXPECT_EQ(a.territory[1], near);
    EXPECT_TRUE(a.tz.IsEmpty());
    EXPECT_FALSE(a.territory[1].Contains(Marked(board, "A").FirstPoint()));
}

TEST_F(TerritoryTest, ClaimTzGivesNearbyUndecidedPoints) {
    const char* board =
        "b b . . . . .\n"
        "b b . . . . .\n"
        ". . T . . . .\n"
        ". . . . . . w\n"
        ". . . . . w w\n";
    Territory t = FromDiagram(board, 7);
    t.tz = Marked(board, "T");
    // The tz point starts as White's, so the claim must take it from White as well as give it to
    // Black.
    t.territory[1] |= Marked(board, "T");
    t.ClaimTz(kBlack);
    EXPECT_TRUE(t.tz.IsEmpty());
    PointSet black = t.territory[0];
    EXPECT_TRUE(black.Includes(Marked(board, "bT")));
    // Near the tz point and within two undecided steps of Black's territory.
    EXPECT_TRUE(black.Contains(MakePoint(1, 2)));
    EXPECT_TRUE(black.Contains(MakePoint(2, 1)));
    EXPECT_FALSE(black.Contains(MakePoint(4, 2)));  // three steps from the territory
    EXPECT_FALSE(black.Contains(MakePoint(0, 4)));  // too far from the tz point
    EXPECT_FALSE(t.territory[1].Overlaps(black));
    EXPECT_EQ(t.territory[1], Marked(board, "w"));
}

// The territory is compared with two other versions. A point that both give to the other colour is
// taken from its owner but not handed over, and it is reported in changed, which may be null.
TEST_F(TerritoryTest, MergeMarks) {
    const char* board = "b b . w w\n";
    Territory t = FromDiagram(board, 5);
    Territory x = t;
    PointSet changed;
    t.MergeMarks(x, x, &changed);
    EXPECT_EQ(t.territory[0], Marked(board, "b"));
    EXPECT_EQ(t.territory[1], Marked(board, "w"));
    EXPECT_TRUE(t.tz.IsEmpty());
    EXPECT_TRUE(changed.IsEmpty());

    // Both others give a point of each colour to the opponent: each colour loses it.
    x = FromDiagram("b w . b w\n", 5);
    t.MergeMarks(x, x, &changed);
    EXPECT_EQ(t.territory[0], Marked("b . . . .\n", "b"));
    EXPECT_EQ(t.territory[1], Marked(". . . . w\n", "w"));
    EXPECT_EQ(changed, Marked(". X . X .\n", "X"));

    // Only one other takes the point from Black: it is disputed and stays as it was.
    t = FromDiagram(board, 5);
    x = FromDiagram("b w . w w\n", 5);
    // Here t is the target and also the second version, so one of the two still agrees with it.
    t.MergeMarks(x, t, nullptr);
    EXPECT_EQ(t.territory[0], Marked(board, "b"));
}

// The better result has at least the other's points for the given colour and leaves the opponent
// no more; equal marks pass too.
TEST_F(TerritoryTest, AtLeastAsGoodFor) {
    Territory small = FromDiagram("b . . w w\n", 5);
    Territory large = FromDiagram("b b . . w\n", 5);
    EXPECT_TRUE(large.AtLeastAsGoodFor(small, kBlack));
    EXPECT_FALSE(small.AtLeastAsGoodFor(large, kBlack));
    EXPECT_TRUE(small.AtLeastAsGoodFor(large, kWhite));
    EXPECT_TRUE(small.AtLeastAsGoodFor(small, kBlack));
    // A tz point is no gain.
    Territory withTz = small;
    withTz.territory[0].Add(MakePoint(0, 2));
    withTz.tz.Add(MakePoint(0, 2));
    EXPECT_TRUE(small.AtLeastAsGoodFor(withTz, kBlack));
}

// The level tells which set differs first: 0 for Black's territory, 14 for tx, and 15 when nothing
// differs. The second argument holds points to ignore.
TEST_F(TerritoryTest, FirstDifferenceAndEquality) {
    Territory a = FromDiagram("b X . O w\n", 5);
    Territory b = a;
    PointSet out;
    int level = -1;
    a.FirstDifference(b, PointSet(), out, level);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(level, 15);
    EXPECT_TRUE(a == b);

    b.tx.Add(MakePoint(0, 2));
    a.FirstDifference(b, PointSet(), out, level);
    EXPECT_EQ(out, Marked(". . X\n", "X"));
    EXPECT_EQ(level, 14);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.SameMarks(b));
    // The same set is passed as points to ignore and as output, so the ignored points must be used
    // before the output is overwritten.
    a.FirstDifference(b, out, out, level);
    EXPECT_TRUE(out.IsEmpty());

    b = a;
    b.territory[0].Clear();
    a.FirstDifference(b, PointSet(), out, level);
    EXPECT_EQ(level, 0);

    b = a;
    b.extraSet2.Add(5);
    b.prisoners[0] = 9;
    // Equality ignores extraSet2 and prisoners but includes stones and komi; SameMarks ignores the
    // stones too.
    EXPECT_TRUE(a == b);
    b.stones[0].Clear();
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.SameMarks(b));
    b.komi = 5;
    b.stones = a.stones;
    EXPECT_FALSE(a == b);
}

TEST_F(TerritoryTest, SwapExchangesEverything) {
    Territory a = FromDiagram("b X\n", 2), b;
    a.prisoners[1] = 4;
    a.handicap = 2;
    Territory a0 = a;
    a.Swap(b);
    EXPECT_TRUE(b == a0);
    // Prisoners are not part of ==, so they need a check of their own.
    EXPECT_EQ(b.prisoners[1], 4);
    EXPECT_EQ(b.handicap, 2);
    EXPECT_EQ(b.boardSize, 2);
    EXPECT_TRUE(a.territory.IsEmpty());
    // a takes over the default values of b, among them the board size of 19.
    EXPECT_EQ(a.boardSize, 19);
}

}  // namespace
