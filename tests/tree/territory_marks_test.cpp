/*
 * Checks how a Territory travels to and from the properties of a node, and how a finished position
 * is scored. The tests fill point sets by hand, write them with WriteToNode or set them on the
 * node directly, and read them back with ReadFromNode, which gets the stones from the caller
 * because the node's marks do not hold them. In the scoring test the order matters: the marks are
 * read first, then komi and prisoners are set, then the stones are added to the area, and only
 * then is the score taken.
 */
#include <gtest/gtest.h>

#include "core/board/territory.h"
#include "tree/game_tree_fixture.h"

namespace {

class TerritoryMarksTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        PointSet::InitBoardMasks();
    }
    // Both ends are included, so Row(2, 0, 0) is a single point; a range with from above to gives
    // an empty set.
    static PointSet Row(int row, int from, int to) {
        PointSet set;
        for (int column = from; column <= to; ++column) set.Add(MakePoint(row, column));
        return set;
    }
};

TEST_F(TerritoryMarksTest, EveryMarkGoesThroughTheNode) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    Territory written;
    written.territory[0] = Row(0, 0, 3);
    written.territory[1] = Row(1, 0, 3);
    written.ty = Row(2, 0, 0);
    written.tz = Row(3, 1, 1);
    written.marks[0] = Row(4, 2, 2);
    written.marks[1] = Row(5, 3, 3);
    written.tx = Row(6, 4, 4);
    written.th = Row(7, 5, 5);
    written.tc = Row(8, 6, 6);
    written.tp = Row(9, 7, 7);
    // The three parts lie in Black's territory, in White's, and in neither. The first two are
    // expected back as DB and DW; the point in row 10 belongs to no side and must not turn up in
    // either.
    written.dMarks = Row(0, 0, 1) | Row(1, 3, 3) | Row(10, 0, 0);
    written.WriteToNode(node);

    const struct {
        int id;
        PointSet expected;
    } marks[] = {
        {kIdTB, written.territory[0]}, {kIdTW, written.territory[1]}, {kIdTY, written.ty}, {kIdTZ, written.tz},
        {kIdKB, written.marks[0]},     {kIdKW, written.marks[1]},     {kIdTX, written.tx}, {kIdTH, written.th},
        {kIdTC, written.tc},           {kIdTP, written.tp},           {kIdDB, Row(0, 0, 1)}, {kIdDW, Row(1, 3, 3)},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.id);
        PointSet set;
        EXPECT_TRUE(node->GetPointSet(m.id, set));
        EXPECT_EQ(set, m.expected);
    }
    // No set was filled for this property, so writing must not create it.
    EXPECT_FALSE(node->HasProperty(kIdTK));

    BWSet stones;
    stones[0] = Row(18, 0, 2);
    Territory read;
    read.ReadFromNode(node, stones);
    EXPECT_TRUE(read.SameMarks(written));
    EXPECT_EQ(read.tc, written.tc);
    EXPECT_EQ(read.tp, written.tp);
    EXPECT_EQ(read.th, written.th);
    EXPECT_EQ(read.stones, stones);
    EXPECT_TRUE(read.dMarks.IsEmpty());  // DB and DW are written, not read
}

TEST_F(TerritoryMarksTest, EmptySetsRemoveTheirProperties) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    Territory full;
    full.territory[0] = Row(0, 0, 1);
    full.tz = Row(2, 2, 2);
    full.dMarks = Row(0, 0, 0);
    full.WriteToNode(node);
    EXPECT_TRUE(node->HasProperty(kIdTZ));
    EXPECT_TRUE(node->HasProperty(kIdDB));

    // The second write goes to the same node, so it has to remove what the first one left there.
    // With all sets empty or without effect, the node ends up with no properties.
    Territory cleared = full;
    cleared.tz.Clear();
    cleared.territory[0].Clear();
    cleared.WriteToNode(node);
    EXPECT_FALSE(node->HasProperty(kIdTZ));
    EXPECT_FALSE(node->HasProperty(kIdTB));
    EXPECT_FALSE(node->HasProperty(kIdDB));  // dMarks meet no territory now
    EXPECT_FALSE(node->HasProperties());

    // Reading a node without marks gives empty sets.
    Territory read = full;
    // The target still holds the full sets from before, which shows that reading replaces them and
    // does not add to them.
    read.ReadFromNode(node, BWSet());
    EXPECT_TRUE(read.territory.IsEmpty());
    EXPECT_TRUE(read.tz.IsEmpty());
}

TEST_F(TerritoryMarksTest, ScoringAFinishedGame) {
    GameInfoNode* root = NewRoot();
    root->SetInt(kIdSZ, 5);
    Node* node = root->NewFirstSon(false);
    // Black owns the two upper rows, White the two lower ones; one white stone in Black's
    // area is dead.
    PointSet black = Row(0, 0, 4) | Row(1, 0, 4);
    PointSet white = Row(3, 0, 4) | Row(4, 0, 4);
    node->SetPointSet(kIdTB, black);
    node->SetPointSet(kIdTW, white);
    BWSet stones;
    stones[0] = Row(2, 0, 2);
    stones[1] = Row(2, 3, 4) | Row(0, 0, 0);
    Territory t;
    t.boardSize = 5;
    t.ReadFromNode(node, stones);
    // Komi counts in sixteenths of a point here: 104 / 16 = 6.5, and the negative sign gives it to
    // White.
    t.komi = -104;
    t.prisoners[0] = 1;
    // Living stones join their side's area: Black gets 10 + 3 = 13 points and White 10 + 2 = 12.
    // The white stone at the corner lies in Black's territory and is not added to White.
    t.AddStonesToArea();
    // Black: 10 points of territory (one under the dead stone), the dead stone again and
    // one prisoner; its own stones give area but no score here.
    ScoreTerms terms;
    EXPECT_FLOAT_EQ(t.Score(kBlack, kBlack, true, &terms), 12.f);
    // The three black stones are in the area of 13 but not in this term, which leaves 10. With one
    // dead stone and one prisoner the score is 12.
    EXPECT_EQ(terms.own, 10);
    EXPECT_EQ(terms.dead, 1);
    EXPECT_EQ(t.territory[0].Count(), 13);
    EXPECT_EQ(t.territory[1].Count(), 12);
    // White has 10 points of territory, no dead black stones and no prisoners, so only the komi is
    // added. The difference seen from Black is 12 - 16.5 = -4.5.
    EXPECT_FLOAT_EQ(t.Score(kWhite, kBlack, true), 10.f + 6.5f);
    EXPECT_FLOAT_EQ(t.ScoreDifference(kBlack, true), 12.f - 16.5f);
}

}  // namespace
