// The board's commands: a pane switched on and off with its visibility option, and
// point-list marks with the builders' toggle rule.

#include "core/command/board_commands.h"

#include "command_fixture.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"

namespace {

// Gives the tests one tab with a two-move game on a 9x9 board, open at the root.
class BoardCommandsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The vector from the base fixture owns the tab, and the pointer below just refers to it.
        tabs.push_back(std::make_unique<ProbeTab>(kTabGames, &log));
        tab = tabs.back().get();
        Load(tab, "(;SZ[9];B[cc];W[dd])");
    }
    GamesTab* tab = nullptr;
};

// Performs each switch twice. The first run must flip the pane and the second must restore it, so
// the test holds whichever panes a new tab starts with.
TEST_F(BoardCommandsTest, ShowToolsFlipsThePaneAndItsOption) {
    struct Case {
        const char* name;
        int pane;
        int option;  // 0: none
    };
    const Case cases[] = {{"games list", kPaneGames, kOptShowGamesList},
                          {"players list", kPanePlayers, kOptShowPlayersList},
                          {"tree", kPaneTree, kOptShowTreeInLandscape},
                          {"comment", kPaneComment, kOptShowComments},
                          {"replay bar, no option", 13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Panes are bits of a 64-bit mask, hence 1ULL: pane 13 is 0x2000.
        const uint64_t bit = 1ULL << c.pane;
        const bool before = (tab->PaneMask() & bit) != 0;
        ShowToolsCmd command(tab, 0x40, c.pane);
        EXPECT_EQ(ui->IsChecked(&command), before);
        EXPECT_TRUE(ui->Perform(&command));
        EXPECT_EQ((tab->PaneMask() & bit) != 0, !before);
        // The option follows the new state of the pane: one that was showing writes 0, one that
        // was hidden writes 1.
        if (c.option != 0) EXPECT_EQ(GetIntOption(c.option), before ? 0 : 1);
        EXPECT_TRUE(ui->Perform(&command));
        EXPECT_EQ((tab->PaneMask() & bit) != 0, before);
    }
    // A pane it may not switch (the board) stays as it is.
    const uint64_t mask = tab->PaneMask();
    ShowToolsCmd board(tab, 0x40, kPaneBoard);
    // Performing still reports success here, so an unchanged mask is the sole sign that nothing
    // was switched.
    EXPECT_TRUE(ui->Perform(&board));
    EXPECT_EQ(tab->PaneMask(), mask);
}

TEST_F(BoardCommandsTest, SinglePointMarksFollowTheToggleRule) {
    const Point p = MakePoint(5, 5);
    Node* node = tab->Record().CurrentNode();
    List points;
    // The second pass depends on the mark left by the first: on a bare point the rule adds, on a
    // marked one it removes.
    for (bool adds : {true, false}) {
        MarkPointCmd mark(tab, 0, p, p, true, false, false, false, false, kIdTR);
        mark.ApplyToggleRule();
        EXPECT_EQ(mark.add, adds);
        EXPECT_TRUE(ui->Perform(&mark));
        node->GetPointList(kIdTR, points);
        EXPECT_EQ(points.Contains(p), adds);
    }
    // Labels always add; a rectangle marks its corners and everything between them.
    MarkPointCmd label(tab, 0, p, p, false, false, false, false, false, kIdLB);
    label.ApplyToggleRule();
    EXPECT_TRUE(label.add);
    MarkPointCmd rectangle(tab, 0, p, MakePoint(6, 6), true, false, false, false, true, kIdTR);
    EXPECT_TRUE(ui->Perform(&rectangle));
    node->GetPointList(kIdTR, points);
    // Corners (5,5) and (6,6) span 2 x 2 = 4 points, among them (6,5), which was not named as a
    // corner.
    EXPECT_EQ(points.Count(), 4);
    EXPECT_TRUE(points.Contains(MakePoint(6, 5)));
}

}  // namespace
