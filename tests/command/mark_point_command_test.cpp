// Clicks of the board in the markup, label, set-up and area modes: which label comes
// next, unique marks, set-up stones on their own node, areas and dead stones, and points
// off the board.

#include "command/command_fixture.h"
#include "core/board/go_board.h"
#include "core/command/board_commands.h"
#include "core/command/point_label_commands.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/tree/text_list_property.h"
#include "command/command_test_text.h"

namespace {

using command_test::Text;

using command_test::At;

// The tests load a short game into a new tab, act on it with clicks or with commands built by
// hand, and mainly compare SGF text, so a property that is left behind, missing or on the wrong
// node shows at once.
class MarkPointTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    // The path is resolved from the root, so the call works from whatever node is current: "0" is
    // the root and "0+1" the node one step below it.
    static void Select(GamesTab* tab, const char* path) {
        Node* root = Current(tab)->Root();
        tab->Record().SelectNode(root->FromPathText(String8(path)), true, -1);
    }
    // A click as the board makes it: the toggle rule decides add or remove.
    bool Click(GamesTab* tab, const char* point, int property, bool otherColor = false) {
        // Both points are the same, so a single point is clicked. The command starts as an add,
        // with the whole-block and rectangle flags off.
        MarkPointCmd click(tab, 0, At(point), At(point), true, otherColor, false, false, false, property);
        // This has to come before Perform: it can turn the add into a remove. Without it a second
        // click on a marked point would add the mark again instead of taking it off.
        click.ApplyToggleRule();
        return ui->Perform(&click);
    }
    // An empty string stands both for a node without LB and for a point that LB does not name.
    static std::string Label(GamesTab* tab, const char* point) {
        auto* labels = dynamic_cast<TextListProperty*>(Current(tab)->GetProperty(kIdLB));
        String8 text;
        if (labels == nullptr || !labels->GetText(At(point), text)) return "";
        return text.Text();
    }
    // The board of the current node equals the position a fresh replay reaches.
    static void ExpectBoardIsReplay(GamesTab* tab) {
        // The braces matter: with round brackets this line would declare a function, not a board.
        GoBoard board{GoBoardParam()};
        // The replay gets a board of its own, so the tab's board stays as the command left it. The
        // board is declared first and therefore outlives the record that uses it.
        GameRecord replay(&board);
        replay.SelectNode(Current(tab), false, -1);
        GoBoard& shown = tab->Board();
        // ASSERT returns from this helper only, so the calling test goes on after a failure. The
        // sizes must agree before the loops read both boards at the same points.
        ASSERT_EQ(board.boardSize, shown.boardSize);
        for (int row = 0; row < board.boardSize; ++row) {
            for (int column = 0; column < board.boardSize; ++column) {
                const Point p = MakePoint(row, column);
                // The low two bits hold the colour: 0 empty, 1 black, 2 white. The higher bits are
                // left out of the comparison.
                EXPECT_EQ(board.pointState[p] & 3, shown.pointState[p] & 3) << row << "," << column;
            }
        }
        EXPECT_EQ(replay.ToPlay(), tab->Record().ToPlay());
    }
};

TEST_F(MarkPointTest, NextLabelFollowsTheLowestLetter) {
    struct Case {
        const char* name;
        const char* labels;
        int start;  // option 248
        const char* expected;
    };
    // In the first case a is the lowest letter, b is taken and c is free, so c comes next although
    // d is in use. In the second the search starts at c, steps over c and d and gives e; a and b
    // are not offered. A label such as 12 is no letter, so there the remembered start decides.
    const Case cases[] = {
        {"gap after the lowest", "LB[aa:a][ba:b][ca:d]", 'A', "c"},
        {"labels below the lowest are not filled", "LB[aa:c][ba:d]", 'A', "e"},
        {"no letter: the remembered start", "", 'A', "A"},
        {"a remembered letter", "LB[aa:12]", 'k', "k"},
        {"a remembered start of 0 reads as A", "", 0, "A"},
        {"a remembered start that is no letter reads as A", "", '%', "A"},
        {"after Z comes a", "LB[aa:Y][ba:Z]", 'A', "a"},
        {"a remembered digit steps over taken digits", "LB[aa:1]", '1', "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith(std::string("(;SZ[9]") + c.labels + ")");
        // The option belongs to no tab, so it is set for each case; a fresh tab alone would not
        // bring the start back.
        SetIntOption(kOptMarkLabelStart, c.start);
        ASSERT_TRUE(Click(tab, "ee", kIdLB));
        EXPECT_EQ(Label(tab, "ee"), c.expected);
        EXPECT_EQ(GetIntOption(kOptShowLabels), 1);
        EXPECT_TRUE(tab->IsDirty());
    }
}

TEST_F(MarkPointTest, LabelClickOnALabelRemovesIt) {
    ProbeTab* tab = TabWith("(;SZ[9]LB[ee:x])");
    ASSERT_TRUE(Click(tab, "ee", kIdLB));
    // Taking off the only label removes LB itself, so no empty property is left on the node.
    EXPECT_FALSE(Current(tab)->HasProperty(kIdLB));
    ASSERT_TRUE(Click(tab, "ee", kIdLB));
    // The removed x is not carried on: with no letter left on the node the label comes from the
    // remembered start.
    EXPECT_EQ(Label(tab, "ee"), "A");
}

TEST_F(MarkPointTest, UniqueMarksReplaceEachOther) {
    ProbeTab* tab = TabWith("(;SZ[9]CR[ee][ff]LB[gg:A])");
    SetIntOption(kOptEnforceUniqueMarkups, 1);
    ASSERT_TRUE(Click(tab, "ee", kIdTR));
    ASSERT_TRUE(Click(tab, "gg", kIdTR));
    // The circle at ee gives way to the triangle while ff keeps its own, and the label at gg was
    // the only one, so LB goes with it.
    EXPECT_EQ(Text(Current(tab)), "(;SZ[9]CR[ff]TR[ee][gg])");
    // A label put on a marked point takes the mark off.
    ASSERT_TRUE(Click(tab, "ff", kIdLB));
    // LB had gone with the label at gg, so lettering starts again at A. CR loses its last point
    // and disappears.
    EXPECT_EQ(Text(Current(tab)), "(;SZ[9]TR[ee][gg]LB[ff:A])");
    // Without the option the marks stay side by side.
    SetIntOption(kOptEnforceUniqueMarkups, 0);
    ASSERT_TRUE(Click(tab, "ee", kIdSQ));
    EXPECT_TRUE(Current(tab)->HasProperty(kIdTR));
}

TEST_F(MarkPointTest, SetupStonesAtAMoveGoOnANewNode) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* path;      // the node clicked at
        const char* expected;  // the game afterwards
        const char* newPath;   // the current node afterwards
    };
    // A node that holds a move takes no set-up stones. In the second case the new node slips in
    // between B[cc] and W[dd], so W[dd] moves from 0+2 to 0+3 and the new node becomes 0+2. A node
    // without a move is edited in place and stays current.
    const Case cases[] = {
        {"at the last move: a new last son", "(;SZ[9];B[cc])", "0+1", "(;SZ[9];B[cc];AB[ee])", "0+2"},
        {"before a move: in front of the first son", "(;SZ[9];B[cc];W[dd])", "0+1",
         "(;SZ[9];B[cc];AB[ee];W[dd])", "0+2"},
        {"at a setup node: on the node itself", "(;SZ[9]AB[cc])", "0", "(;SZ[9]AB[cc][ee])", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith(c.sgf);
        Select(tab, c.path);
        ASSERT_TRUE(Click(tab, "ee", kIdAB));
        Node* root = Current(tab)->Root();
        EXPECT_EQ(Text(root), c.expected);
        // The nodes are compared by address: the text alone would not show which node the click
        // left current.
        EXPECT_EQ(Current(tab), root->FromPathText(String8(c.newPath)));
        EXPECT_EQ(tab->Board().GetColor(At("ee")), 1);
        ExpectBoardIsReplay(tab);
    }
}

TEST_F(MarkPointTest, SetupClicksToggleAndErase) {
    // The stone set up at the root is taken away at a later node by AE.
    ProbeTab* tab = TabWith("(;SZ[9]AB[cc];AW[dd])");
    // This node has set-up stones and no move, so the clicks below edit it directly and add no
    // node.
    Select(tab, "0+1");
    ASSERT_TRUE(Click(tab, "cc", kIdAB));
    // The stone comes from the father, so removing it here takes an AE at this node; the AB at the
    // root stays as it was.
    EXPECT_EQ(Text(Current(tab)->Root()), "(;SZ[9]AB[cc];AW[dd]AE[cc])");
    EXPECT_EQ(tab->Board().GetColor(At("cc")), 0);
    ExpectBoardIsReplay(tab);
    // Setting the stone again takes the point out of AE.
    ASSERT_TRUE(Click(tab, "cc", kIdAB));
    // The point goes back as an AB of this node, although the root already sets the same stone.
    EXPECT_EQ(Text(Current(tab)->Root()), "(;SZ[9]AB[cc];AW[dd]AB[cc])");
    // A white stone of this node turns black: out of AW, into AB.
    ASSERT_TRUE(Click(tab, "dd", kIdAB));
    EXPECT_EQ(Text(Current(tab)->Root()), "(;SZ[9]AB[cc];AB[cc][dd])");
    ExpectBoardIsReplay(tab);
    // The node's own stone goes with a second click, without AE.
    ASSERT_TRUE(Click(tab, "dd", kIdAB));
    // No earlier node sets a stone at dd, so dropping it from AB is enough to empty the point.
    EXPECT_EQ(Text(Current(tab)->Root()), "(;SZ[9]AB[cc];AB[cc])");
    ExpectBoardIsReplay(tab);
    // At the root itself.
    Select(tab, "0");
    ASSERT_TRUE(Click(tab, "ee", kIdAW));
    EXPECT_EQ(tab->Board().GetColor(At("ee")), 2);
    ExpectBoardIsReplay(tab);
}

TEST_F(MarkPointTest, TerritoryTakesThePointFromTheOtherAreaMarks) {
    ProbeTab* tab = TabWith("(;SZ[9]TW[ee]TY[ee][ef]TZ[ee]TK[ee]KB[ee]KW[ee]TX[ee]TH[ee]TC[ee]TP[ee])");
    // TY is the only other area property with a second point, so it survives as TY[ef], while the
    // rest named only ee and vanish. V[1] is the one point of black territory.
    ASSERT_TRUE(Click(tab, "ee", kIdTB));
    // The score of the territory comes with it.
    EXPECT_EQ(Text(Current(tab)), "(;SZ[9]TY[ef]TB[ee]V[1])");
    EXPECT_EQ(GetIntOption(kOptShowTerritory), 1);
    // The last point of TB taken off leaves no TB behind.
    ASSERT_TRUE(Click(tab, "ee", kIdTB));
    EXPECT_EQ(Text(Current(tab)), "(;SZ[9]TY[ef]V[1])");
}

TEST_F(MarkPointTest, PropertyOfTheClickFollowsModeAndOtherColour) {
    ProbeTab* tab = TabWith("(;SZ[9])");
    struct Case {
        int mode;
        bool otherColor;
        int expected;
    };
    const Case cases[] = {{18, false, kIdKB}, {18, true, kIdKW}, {14, true, kIdTC}, {9, true, kIdTP},
                          {11, true, kIdTW},  {2, true, kIdAW},  {5, true, kIdTR},  {13, false, kIdTY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        tab->SetMouseMode(c.mode);
        // A property of 0 leaves the choice to the tab's mouse mode, which is why the mode is set
        // first. Mode 18 gives KB, and KW with the other colour; mode 5, triangles, has no second
        // colour and stays TR. The command is only asked here, never performed.
        MarkPointCmd click(tab, 0, At("ee"), At("ee"), true, c.otherColor, false, false, false, 0);
        EXPECT_EQ(click.PropertyToMark(), c.expected);
    }
}

TEST_F(MarkPointTest, DeadStonesFlipWholeBlocks) {
    // Black owns the left, White the right; two white stones sit in Black's area.
    ProbeTab* tab = TabWith("(;SZ[5]KM[0.5]AB[ca][cb][cc][cd][ce]AW[da][db][dc][dd][de][ab][ac])");
    Node* node = Current(tab);
    // In SGF the column comes first, so ab and ac are neighbours in the first column and form one
    // block; a click on one marks both.
    ASSERT_TRUE(Click(tab, "ab", kIdDS));
    PointSet dead;
    ASSERT_TRUE(node->GetPointSet(kIdDS, dead));
    EXPECT_TRUE(dead.Contains(At("ab")));
    EXPECT_TRUE(dead.Contains(At("ac")));
    PointSet black;
    ASSERT_TRUE(node->GetPointSet(kIdTB, black));
    // The point under a dead white stone counts as Black's territory, so it is in TB as well as in
    // DS.
    EXPECT_TRUE(black.Contains(At("ab")));
    EXPECT_TRUE(node->HasProperty(kIdV));
    // Alive again.
    ASSERT_TRUE(Click(tab, "ac", kIdDS));
    node->GetPointSet(kIdDS, dead);
    EXPECT_FALSE(dead.Contains(At("ab")));
    EXPECT_FALSE(dead.Contains(At("ac")));
}

TEST_F(MarkPointTest, DeadStoneClickOnAnAreaMarkTakesOnlyThatArea) {
    ProbeTab* tab = TabWith("(;SZ[9]TY[aa][ab][ac][ee]TZ[ab])");
    ASSERT_TRUE(Click(tab, "aa", kIdDS));
    // The joined points aa, ab and ac leave TY together. The separate TY point ee stays, and so
    // does TZ at ab, although ab lies inside the area taken away.
    EXPECT_EQ(Text(Current(tab)), "(;SZ[9]TY[ee]TZ[ab])");
}

TEST_F(MarkPointTest, DeadStoneClickOnNoOnesPointChangesNothing) {
    ProbeTab* tab = TabWith("(;SZ[9]AB[ee]AW[ef])");
    const std::string before = Text(Current(tab));
    // The empty region around aa touches both a black and a white stone, so it belongs to neither
    // side and the command reports failure.
    EXPECT_FALSE(Click(tab, "aa", kIdDS));
    EXPECT_EQ(Text(Current(tab)), before);
}

TEST_F(MarkPointTest, WholeBlocksAndRectangles) {
    ProbeTab* tab = TabWith("(;SZ[9]AB[cc][cd][ce])");
    // The whole-block flag is on: the click on the middle stone cd has to reach cc and ce too.
    MarkPointCmd block(tab, 0, At("cd"), At("cd"), true, false, true, false, false, kIdSQ);
    ASSERT_TRUE(ui->Perform(&block));
    // The corners are given lower right first; the rectangle must come out the same as from gg to
    // hh.
    MarkPointCmd area(tab, 0, At("hh"), At("gg"), true, false, false, false, true, kIdMA);
    ASSERT_TRUE(ui->Perform(&area));
    // Points that fill a rectangle are written as a corner pair, so cc:ce stands for three points
    // and gg:hh for four.
    EXPECT_EQ(Text(Current(tab)), "(;SZ[9]AB[cc:ce]SQ[cc:ce]MA[gg:hh])");
}

TEST_F(MarkPointTest, PointsOffTheBoardChangeNothing) {
    ProbeTab* tab = TabWith("(;SZ[9];B[cc])");
    Select(tab, "0+1");
    Node* node = Current(tab);
    const std::string before = Text(node->Root());
    // A negative point, the null point, and row 9 of a board whose rows run from 0 to 8; the last
    // would be a real point on a larger board.
    for (Point p : {Point(-1), Point(kNullPoint), Point(MakePoint(9, 0))}) {
        SCOPED_TRACE(p);
        std::vector<std::unique_ptr<Command>> commands;
        commands.push_back(std::make_unique<MarkPointCmd>(tab, 0, p, p, true, false, false, false, false, kIdTR));
        commands.push_back(std::make_unique<MarkPointCmd>(tab, 0, p, p, true, false, false, false, false, kIdLB));
        // Here and in the next command the first corner is on the board and only the second is off
        // it: the rectangle must be refused as a whole, not cut down to the part that fits.
        commands.push_back(std::make_unique<MarkPointCmd>(tab, 0, At("aa"), p, true, false, false, false, true, kIdTR));
        commands.push_back(std::make_unique<SelectRectCmd>(tab, 0, At("aa"), p, kIdPartialBoard));
        commands.push_back(std::make_unique<GoToMoveCmd>(tab, 0, p, true));
        commands.push_back(std::make_unique<MarkStonesCmd>(tab, 0, p));
        commands.push_back(std::make_unique<EditLabelCmd>(tab, 0, p));
        commands.push_back(std::make_unique<MarkMoveCmd>(tab, 0, p, false));
        commands.push_back(std::make_unique<LabelAsNumberCmd>(tab, 0, p));
        commands.push_back(std::make_unique<TextLabelCmd>(tab, 0, p, String8("x"), node));
        for (auto& command : commands) {
            String8 name;
            command->GetName(name);
            SCOPED_TRACE(name.Text());
            EXPECT_FALSE(ui->Perform(command.get()));
            EXPECT_EQ(Current(tab), node);
            // The text is taken from the root, so a change at any node of the game would show, not
            // just one at the current node.
            EXPECT_EQ(Text(node->Root()), before);
        }
    }
}

TEST_F(MarkPointTest, SelectRectSetsTheSelectionList) {
    ProbeTab* tab = TabWith("(;SZ[9])");
    // The corners lie on the rising diagonal: columns b to c and rows a to b give ba, ca, bb and
    // cb, four points.
    SelectRectCmd select(tab, 0, At("cb"), At("ba"), kIdPartialBoard);
    ASSERT_TRUE(ui->Perform(&select));
    List points;
    ASSERT_TRUE(Current(tab)->GetPointList(kIdPartialBoard, points));
    EXPECT_EQ(points.Count(), 4);
    EXPECT_TRUE(points.Contains(At("ba")));
    EXPECT_TRUE(points.Contains(At("cb")));
}

}  // namespace
