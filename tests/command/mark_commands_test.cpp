// The colour to play, the board's mouse modes and the clearing of marks and labels,
// performed by command id on a games tab.

#include "command/command_fixture.h"
#include "core/command/mark_commands.h"
#include "core/command/mouse_mode_commands.h"
#include "core/command/set_to_play_command.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "command/command_test_text.h"

namespace {

using command_test::Text;

// Each test loads a short game into a tab, performs commands by their ids and checks what they
// leave behind: the mouse mode, the colour to play, the remembered options, the node's properties
// or the written game. Checked builds a new command for each question, so its answer comes from
// the present state and not from a command performed earlier. Where a test performs several
// commands on one tab, their order matters, as each starts from the state the last one left.
class MarkCommandsTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static std::string Bytes(GamesTab* tab) { return Text(Current(tab)->Root()); }
    // An id for which no command is created counts as unchecked.
    bool Checked(int id, GamesTab* tab) {
        std::unique_ptr<Command> command = CreateCommand(id, tab, false);
        return command != nullptr && UserInterface::IsChecked(command.get());
    }
};

TEST_F(MarkCommandsTest, SetToPlayWritesPlAndFollowsWithTheMouse) {
    ProbeTab* tab = TabWith("(;SZ[9];B[cc])");
    // After Black's move at cc it is White's turn, which ToPlay gives as 2; Black is 1.
    tab->Record().SelectNode(Current(tab)->FirstSon(), true, -1);
    EXPECT_EQ(tab->Record().ToPlay(), 2);
    EXPECT_TRUE(Checked(4082, tab));
    EXPECT_FALSE(Checked(4081, tab));

    ASSERT_TRUE(ui->PerformCommandId(4081, tab, false));
    EXPECT_EQ(tab->Record().ToPlay(), 1);
    // Choosing the colour also sets the mouse to play it: mode 0 for Black, mode 1 for White.
    EXPECT_EQ(tab->MouseMode(), 0);
    EXPECT_TRUE(Checked(4081, tab));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc]PL[B])");
    EXPECT_TRUE(tab->IsDirty());

    // The opponent of Black is White again.
    ASSERT_TRUE(ui->PerformCommandId(4247, tab, false));
    EXPECT_EQ(tab->Record().ToPlay(), 2);
    EXPECT_EQ(tab->MouseMode(), 1);
    EXPECT_TRUE(Checked(4082, tab));
}

TEST_F(MarkCommandsTest, MouseModeIdsChooseTheirModeAndSecondChoiceReturnsToMoves) {
    struct Case {
        int id;
        int mode;
        bool editing;  // switches the tab to board editing
    };
    // Ids 4106 and 4931 share mode 10, so the modes do not identify the ids.
    const Case cases[] = {{4100, 4, true},   {4101, 5, true},   {4102, 8, true},   {4103, 6, true},
                          {4104, 7, true},   {4105, 9, true},   {4106, 10, false}, {4107, 11, false},
                          {4108, 12, false}, {4109, 13, false}, {4110, 14, false}, {4111, 15, true},
                          {4112, 16, true},  {4143, 18, false}, {4271, 2, true},   {4272, 3, true},
                          {4931, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new tab for each case keeps the mode and the board editing of the case before out of
        // this one.
        ProbeTab* tab = TabWith("(;SZ[9];B[cc])");
        tab->Record().SelectNode(Current(tab)->FirstSon(), true, -1);
        EXPECT_FALSE(Checked(c.id, tab));
        ASSERT_TRUE(ui->PerformCommandId(c.id, tab, false));
        EXPECT_EQ(tab->MouseMode(), c.mode);
        EXPECT_TRUE(Checked(c.id, tab));
        EXPECT_EQ(tab->ContestMode() == kModeEditing, c.editing);
        // The same choice again: White, to play here, plays the next stone.
        ASSERT_TRUE(ui->PerformCommandId(c.id, tab, false));
        EXPECT_EQ(tab->MouseMode(), 1);
        EXPECT_FALSE(Checked(c.id, tab));
    }
}

TEST_F(MarkCommandsTest, RememberedMarkerAndAreaModes) {
    ProbeTab* tab = TabWith("(;SZ[9];B[cc])");
    ASSERT_TRUE(ui->PerformCommandId(4105, tab, false));  // circles
    ASSERT_TRUE(ui->PerformCommandId(4109, tab, false));  // TY
    ASSERT_TRUE(ui->PerformCommandId(4081, tab, false));  // back to moves
    // The two groups are remembered apart: choosing mode 13 leaves the 9 in place, and going back
    // to moves clears neither.
    EXPECT_EQ(GetIntOption(kOptMarkBoardMode), 9);
    EXPECT_EQ(GetIntOption(kOptMarkTerrMode), 13);
    // Command 4156 takes up the remembered marker mode and 4144 the remembered area mode.
    ASSERT_TRUE(ui->PerformCommandId(4156, tab, false));
    EXPECT_EQ(tab->MouseMode(), 9);
    ASSERT_TRUE(ui->PerformCommandId(4144, tab, false));
    EXPECT_EQ(tab->MouseMode(), 13);
}

TEST_F(MarkCommandsTest, DeadStoneModeStartsScoringAndTerritoryModesDropDeadStones) {
    // Black walls off the left, White the right; a lone white stone sits in Black's area.
    ProbeTab* tab = TabWith(
        "(;SZ[5]KM[0.5]AB[ca][cb][cc][cd][ce]AW[da][db][dc][dd][de][ab])");
    Node* node = Current(tab);
    ASSERT_TRUE(ui->PerformCommandId(4931, tab, false));
    PointSet dead;
    ASSERT_TRUE(node->GetPointSet(kIdDS, dead));
    // SGF writes the column first and MakePoint takes the row first, so the stone at ab is row 1,
    // column 0.
    EXPECT_TRUE(dead.Contains(MakePoint(1, 0)));
    // Entering the mode is enough to write both territories and the score; no stone has to be
    // clicked.
    EXPECT_TRUE(node->HasProperty(kIdTB));
    EXPECT_TRUE(node->HasProperty(kIdTW));
    EXPECT_TRUE(node->HasProperty(kIdV));
    EXPECT_TRUE(tab->IsDirty());
    // Territory modes keep TB and TW but drop the dead stones.
    ASSERT_TRUE(ui->PerformCommandId(4107, tab, false));
    // The same node is looked at again: only the dead stones go, while Black's territory stays.
    EXPECT_FALSE(node->HasProperty(kIdDS));
    EXPECT_TRUE(node->HasProperty(kIdTB));
}

TEST_F(MarkCommandsTest, DeleteMarksAndLabelsAreEnabledOnlyWithSomethingToDelete) {
    ProbeTab* tab = TabWith("(;SZ[9];B[cc]TR[aa]LB[bb:A]TB[ee]V[16])");
    tab->Record().SelectNode(Current(tab)->FirstSon(), true, -1);
    struct Case {
        int id;
        const char* after;
    };
    // The cases build on each other in this order. The first removes the label, the second the
    // territory and the score, the third the triangle, and each text is what the next command
    // finds.
    const Case cases[] = {{4284, "(;SZ[9];B[cc]TR[aa]TB[ee]V[16])"},
                          {4368, "(;SZ[9];B[cc]TR[aa])"},
                          {4171, "(;SZ[9];B[cc])"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<Command> command = CreateCommand(c.id, tab, false);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(UserInterface::IsEnabled(command.get()));
        EXPECT_TRUE(ui->Perform(command.get()));
        EXPECT_EQ(Bytes(tab), c.after);
        // With its marks gone the command must be disabled, even while marks of the other kinds
        // are still on the node.
        std::unique_ptr<Command> again = CreateCommand(c.id, tab, false);
        EXPECT_FALSE(UserInterface::IsEnabled(again.get()));
    }
}

}  // namespace
