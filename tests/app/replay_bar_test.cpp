// The replay bar and the tools panel in real document windows: the slider through main
// lines and variations, the panel's rows per tab type, its row names and buttons, the
// toggling, tearing off and re-targeting of the panel, auto replay under the document's
// own timer, and the images of checked commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "app/cg_popovers.h"
#include "app/control_action_target.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/replay_bar.h"
#include "app/tools_button.h"
#include "app/tools_line.h"
#include "app/tools_line_label.h"
#include "app/tools_panel.h"
#include "app/tools_panel_controller.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/command/command.h"
#include "core/command/tree_editing_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"
#include "kit/image_button.h"
#include "kit/kit_popover.h"
#include "kit/nsui_label.h"
#include "support/temp_folder.h"

namespace {

// Main line of six moves; below White's first move a variation of five nodes.
constexpr const char* kBranchedGame =
    "(;GM[1]FF[4]SZ[9]GN[branched];B[aa];W[bb](;B[cc];W[dd];B[ee];W[ff])(;B[gg];W[hh];B[ii];W[ha];B[hb]))";

class ReplayBarTest : public AppTest {
protected:
    KovaldiDocument* OpenText(const char* name, const std::string& sgf, int width = 1000) {
        KovaldiDocument* document = Open(m_files.Write(name, sgf));
        if (document == nullptr) return nullptr;
        // Launching finished: the popover manager is there.
        if (CgPopovers::popovers() == nullptr) delegate().applicationDidFinishLaunching();
        GamesTab* tab = document->tab();
        tab->GoToNode(tab->Games().At(0)->Root(), true, 0);
        document->gamesWithBoard()->window()->resize(width, 700);
        Settle();
        Bar(document)->layoutIfNeeded();
        return document;
    }
    static ReplayBar* Bar(KovaldiDocument* document) { return document->gamesWithBoard()->replayBar(); }
    static void Press(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        Settle();
    }
    static ToolsPanel* PanelShown() {
        CgPopovers* popovers = CgPopovers::popovers();
        return popovers != nullptr ? dynamic_cast<ToolsPanel*>(popovers->currentViewInPopoverOrDetachedWindow())
                                   : nullptr;
    }
    template <typename Condition>
    static bool RunUntil(Condition condition) {
        QElapsedTimer deadline;
        deadline.start();
        while (!condition()) {
            if (deadline.elapsed() > 30000) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    TempFolder m_files;
};

TEST_F(ReplayBarTest, TheSliderRunsThroughTheLineOfTheNode) {
    KovaldiDocument* document = OpenText("branched.sgf", kBranchedGame);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ReplayBar* bar = Bar(document);
    Node* root = tab->Record().CurrentNode()->Root();
    Node* branchPoint = root->FirstSon()->FirstSon();
    Node* variation[5];
    variation[0] = branchPoint->FirstSon()->NextBrother();
    for (int i = 1; i < 5; ++i) variation[i] = variation[i - 1]->FirstSon();

    // The variation's own nodes: the third sits halfway, and halfway leads back to it.
    EXPECT_FLOAT_EQ(ReplayBar::sliderFractionAtNode(variation[2]), 0.5f);
    EXPECT_EQ(ReplayBar::nodeAtSliderFraction(variation[2], 0.5f), variation[2]);
    EXPECT_FALSE(ReplayBar::atLeastTwoMovesAtNode(nullptr));
    EXPECT_FALSE(ReplayBar::atLeastTwoMovesAtNode(variation[0]->NextBrother()));

    // Dragging the slider goes through the user interface to the node, and back to the bar.
    QSlider* slider = bar->slider();
    tab->GoToNode(variation[2], true, 0);
    document->gamesWithBoard()->setNode(variation[2]);
    ASSERT_EQ(bar->node(), variation[2]);
    for (int i = 0; i < 5; ++i) {
        slider->setValue(i * ReplayBar::kSliderSteps / 4);
        Settle();
        EXPECT_EQ(tab->Record().CurrentNode(), variation[i]) << i;
        EXPECT_EQ(bar->node(), variation[i]) << i;
    }
    // On the main line 0 is the start and the end the last move.
    tab->GoToNode(root->FirstSon(), true, 0);
    document->gamesWithBoard()->setNode(root->FirstSon());
    slider->setValue(0);
    Settle();
    EXPECT_EQ(tab->Record().CurrentNode(), root->FirstSon()->NodeAtMove(0));
    slider->setValue(ReplayBar::kSliderSteps);
    Settle();
    Node* last = tab->Record().CurrentNode();
    EXPECT_EQ(last->MoveNumber(true, false), root->LineMoveCount());
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("Move 6"));
    EXPECT_TRUE(slider->isEnabled());
    // Without a running clock taking back asks the delete-last-move command.
    DeleteLastMoveCmd deleteLast(tab, kAsksEnabled);
    EXPECT_EQ(bar->canDeleteLastMove(), UserInterface::IsEnabled(&deleteLast));
}

TEST_F(ReplayBarTest, AGameOfNoMovesHasNoSlider) {
    KovaldiDocument* document = OpenText("empty.sgf", "(;GM[1]FF[4]SZ[9]GN[empty])");
    ASSERT_NE(document, nullptr);
    ReplayBar* bar = Bar(document);
    ASSERT_NE(bar->node(), nullptr);
    EXPECT_EQ(bar->slider()->value(), ReplayBar::kSliderSteps);
    EXPECT_FALSE(bar->slider()->isEnabled());
    EXPECT_TRUE(bar->slider()->isHidden());
    EXPECT_TRUE(bar->getToolsButton()->isVisible());
}

TEST_F(ReplayBarTest, RowTagsStandForTheirModesCommands) {
    const struct {
        int tag, command;
    } cases[] = {{3462, 4430}, {3464, 4431}, {303, 4431}, {3465, 4432}, {3210, 4425}, {312, 4426}, {337, 4426},
                 {4047, 4427}, {4307, 4433}, {3463, 0},    {3505, 0},    {4090, 4090}, {4279, 4279}};
    for (const auto& c : cases) EXPECT_EQ(CommandIdForTag(c.tag), c.command) << c.tag;
}

TEST_F(ReplayBarTest, TheToolsButtonOpensAndClosesThePanel) {
    KovaldiDocument* document = OpenText("branched.sgf", kBranchedGame);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ReplayBar* bar = Bar(document);
    QPushButton* tools = bar->getToolsButton();
    EXPECT_EQ(tools->text(), QStringLiteral("Replay"));

    Press(tools);
    ToolsPanel* panel = PanelShown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->target(), bar);
    EXPECT_EQ(panel->size(), QSize(320, 429));
    EXPECT_EQ(panel->solveLine(), nullptr);
    ASSERT_NE(panel->matchingLine2(), nullptr);
    EXPECT_EQ(panel->matchingLine2()->geometry(), QRect(0, 15 + 8 * 46, 320, 46));
    // A second press closes it; a third opens it anew.
    Press(tools);
    EXPECT_EQ(PanelShown(), nullptr);
    Press(tools);
    panel = PanelShown();
    ASSERT_NE(panel, nullptr);

    // The view row's name does nothing and leaves the panel; the edit row's name edits.
    panel->grab();
    EXPECT_EQ(panel->viewLine()->labelColor().alpha(), 196);
    EXPECT_EQ(panel->viewLine()->labelColor().rgb(), QColorFromRGBA(ColorForIndex(13)).rgb());
    QTest::mouseClick(panel->viewLine()->label(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(PanelShown(), panel);
    EXPECT_EQ(tab->ShownContestMode(), kModeReplaying);
    QTest::mouseClick(panel->editLine()->label(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(PanelShown(), nullptr);
    EXPECT_EQ(tab->ShownContestMode(), kModeNone);
    EXPECT_EQ(tools->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(bar->button(kRbInsertOne)->isVisible());

    // A button of the panel performs its command for the tab: the replay row's next move.
    Press(tools);
    panel = PanelShown();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->replayLine()->label(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(tab->ShownContestMode(), kModeReplaying);
    Press(tools);
    panel = PanelShown();
    ASSERT_NE(panel, nullptr);
    Node* before = tab->Record().CurrentNode();
    auto* next = dynamic_cast<ToolsButton*>(panel->replayLine()->buttons()[4]);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->cmdID(), 4090);
    QTest::mouseClick(next, Qt::LeftButton, Qt::NoModifier, next->rect().center());
    Settle();
    EXPECT_EQ(tab->Record().CurrentNode(), before->FirstSon());
    EXPECT_EQ(PanelShown(), nullptr);
}

TEST_F(ReplayBarTest, ATornOffPanelFollowsTheWindowsAndEndsWhenClosed) {
    KovaldiDocument* document = OpenText("branched.sgf", kBranchedGame);
    ASSERT_NE(document, nullptr);
    ReplayBar* bar = Bar(document);
    Press(bar->getToolsButton());
    CgPopovers* popovers = CgPopovers::popovers();
    ASSERT_NE(popovers->popover(), nullptr);
    popovers->popover()->detach();
    Settle();
    ASSERT_TRUE(popovers->tearOffWindowVisible());
    ToolsPanel* torn = PanelShown();
    ASSERT_NE(torn, nullptr);
    EXPECT_EQ(torn->target(), bar);

    // The tools button brings it forward, aimed at the panel itself for the bar's tab.
    Press(bar->getToolsButton());
    EXPECT_EQ(PanelShown(), torn);
    EXPECT_EQ(torn->target(), torn);
    EXPECT_EQ(torn->gamesTab(), document->tab());
    // Its buttons act by themselves now: next move, and the panel stays.
    GamesTab* tab = document->tab();
    Node* before = tab->Record().CurrentNode();
    auto* next = dynamic_cast<ToolsButton*>(torn->replayLine()->buttons()[4]);
    QTest::mouseClick(next, Qt::LeftButton, Qt::NoModifier, next->rect().center());
    Settle();
    EXPECT_EQ(tab->Record().CurrentNode(), before->FirstSon());

    // Another window coming to the front takes the panel over for its own tab.
    KovaldiDocument* other = OpenText("other.sgf", kBranchedGame);
    ASSERT_NE(other, nullptr);
    other->gamesWithBoard()->refreshAfterWindowGetsFocus();
    EXPECT_EQ(torn->gamesTab(), other->tab());
    EXPECT_EQ(torn->replayLine()->gamesTab(), other->tab());
    document->gamesWithBoard()->refreshAfterWindowGetsFocus();
    EXPECT_EQ(torn->gamesTab(), document->tab());

    // A closing window leaves it no tab.
    bar->windowWillClose();
    EXPECT_EQ(torn->gamesTab(), nullptr);
    EXPECT_EQ(torn->replayLine()->gamesTab(), nullptr);
    // Closed, the torn-off state ends and the tools button opens a popover again.
    popovers->detachedHUDPanel()->close();
    Settle();
    EXPECT_FALSE(popovers->tearOffWindowVisible());
    Press(bar->getToolsButton());
    ASSERT_NE(popovers->popover(), nullptr);
    EXPECT_NE(PanelShown(), nullptr);
}

TEST_F(ReplayBarTest, ThePanelsRowsFollowTheTabType) {
    KovaldiDocument* problems = OpenText("p.prb", "(;GM[1]FF[4]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[ee]C[RIGHT])");
    ASSERT_NE(problems, nullptr);
    ASSERT_EQ(problems->tab()->TabType(), kTabProblems);
    Press(Bar(problems)->getToolsButton());
    ToolsPanel* panel = PanelShown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTotalHeight(), 245.0f);
    ASSERT_NE(panel->solveLine(), nullptr);
    EXPECT_EQ(panel->editLine(), nullptr);
    EXPECT_EQ(Bar(problems)->getToolsButton()->text(), QStringLiteral("Solve"));
    // The solve row's name performs the play command, as the play row's would.
    QTest::mouseClick(panel->solveLine()->label(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(PanelShown(), nullptr);
    EXPECT_EQ(problems->tab()->ContestMode(), kModePlaying);

    // The matching tab: no matching rows, a guess row of the guess button alone.
    KovaldiDocument* games = OpenText("branched.sgf", kBranchedGame);
    ASSERT_NE(games, nullptr);
    games->tab()->Interface()->PerformCommandId(4896, games->tab(), false);
    Settle();
    KovaldiDocument* matching = nullptr;
    for (KovaldiDocument* open : controller().documents()) {
        if (open->tab() != nullptr && open->tab()->TabType() == kTabMatching) matching = open;
    }
    ASSERT_NE(matching, nullptr);
    ToolsPanelController controller;
    controller.setGamesTab(matching->tab());
    controller.setTarget(Bar(matching));
    EXPECT_EQ(controller.computeContentSize(), QSize(320, 337));
    ToolsPanel* matchingPanel = controller.panel();
    EXPECT_EQ(matchingPanel->matchingLine(), nullptr);
    ASSERT_NE(matchingPanel->guessLine(), nullptr);
    int realButtons = 0;
    for (QAbstractButton* button : matchingPanel->guessLine()->buttons()) {
        realButtons += dynamic_cast<ToolsButton*>(button)->cmdID() != 4279;
    }
    EXPECT_EQ(realButtons, 1);
}

TEST_F(ReplayBarTest, RowsPlaceTheirButtonsInLinesOfFive) {
    ToolsLine three(QRect(), 3465, true, nullptr, nullptr);
    for (int id : {4089, 4279, 4090}) three.addButton(new ToolsButton(QRect(), id, nullptr, nullptr));
    three.resize(320, 46);
    three.setNeedsLayout();
    three.layoutIfNeeded();
    ASSERT_EQ(three.buttons().size(), 3u);
    EXPECT_EQ(three.buttons()[0]->geometry(), QRect(320 - 122, 4, 36, 40));
    // The gap keeps its empty frame; its column stays free.
    EXPECT_TRUE(three.buttons()[1]->geometry().isEmpty());
    EXPECT_EQ(three.buttons()[2]->geometry(), QRect(320 - 42, 4, 36, 40));
    EXPECT_TRUE(ToolsButton::nameOfImage(4279, nullptr).isEmpty());

    ToolsLine seven(QRect(), 4047, true, nullptr, nullptr);
    for (int id : {4272, 4271, 4101, 4103, 4100, 4102, 4104}) {
        seven.addButton(new ToolsButton(QRect(), id, nullptr, nullptr));
    }
    seven.resize(320, 92);
    seven.setNeedsLayout();
    seven.layoutIfNeeded();
    EXPECT_EQ(seven.buttons()[0]->geometry(), QRect(320 - 202, 4, 36, 40));
    EXPECT_EQ(seven.buttons()[5]->geometry(), QRect(320 - 202, 50, 36, 40));
    EXPECT_EQ(seven.buttons()[6]->geometry(), QRect(320 - 162, 50, 36, 40));
}

TEST_F(ReplayBarTest, AutoReplayStepsOnTheDocumentsTimer) {
    KovaldiDocument* document = OpenText("branched.sgf", kBranchedGame);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ReplayBar* bar = Bar(document);
    EXPECT_EQ(bar->button(kRbAutoStop)->imageName(), QStringLiteral("tabmenu-play"));
    Press(bar->button(kRbAutoStop));
    ASSERT_TRUE(tab->AutoReplayOn());
    bar->layoutIfNeeded();
    EXPECT_TRUE(bar->autoReplaySpeed()->isVisible());
    EXPECT_EQ(bar->autoReplaySpeed()->text(), QStringLiteral("3"));
    EXPECT_EQ(bar->button(kRbAutoStop)->imageName(), QStringLiteral("tabmenu-pause"));
    // Faster shortens the normal speed's delay, which the label shows.
    Press(bar->button(kRbAutoFaster));
    EXPECT_LT(GetIntOption(239), 3000);
    EXPECT_EQ(bar->autoReplaySpeed()->text(), ReplayBar::speedText(GetIntOption(239)));
    Node* start = tab->Record().CurrentNode();
    ASSERT_TRUE(RunUntil([&] { return bar->node() != start; }));
    EXPECT_EQ(bar->node(), tab->Record().CurrentNode());
    Press(bar->button(kRbAutoStop));
    EXPECT_FALSE(tab->AutoReplayOn());
    bar->layoutIfNeeded();
    EXPECT_FALSE(bar->autoReplaySpeed()->isVisible());
    EXPECT_EQ(bar->button(kRbAutoStop)->imageName(), QStringLiteral("tabmenu-play"));

    const struct {
        int milliseconds;
        const char* text;
    } speeds[] = {{10000, "10"}, {3000, "3"}, {1000, "1"}, {2500, "2.5"}};
    for (const auto& s : speeds) EXPECT_EQ(ReplayBar::speedText(s.milliseconds), QString::fromLatin1(s.text));
}

TEST_F(ReplayBarTest, CheckedMouseModesShowTheirSelectedImages) {
    KovaldiDocument* document = OpenText("branched.sgf", kBranchedGame);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ReplayBar* bar = Bar(document);
    tab->Interface()->PerformCommandId(4427, tab, false);
    Settle();
    bar->layoutIfNeeded();
    ASSERT_TRUE(bar->button(kRbAddWhite)->isVisible());
    Press(bar->button(kRbAddWhite));
    EXPECT_EQ(tab->MouseMode(), 3);
    EXPECT_EQ(bar->button(kRbAddWhite)->imageName(), QStringLiteral("markup-white-selected"));
    EXPECT_EQ(bar->button(kRbAddBlack)->imageName(), QStringLiteral("markup-black"));
    Press(bar->button(kRbMarkTriangle));
    EXPECT_EQ(tab->MouseMode(), 5);
    EXPECT_EQ(bar->button(kRbAddWhite)->imageName(), QStringLiteral("markup-white"));
    // Without a selected image of its own a checked button shows its image tinted.
    EXPECT_EQ(bar->button(kRbMarkTriangle)->imageName(), QStringLiteral("markup-triangle+tint"));
    // The whole-board area is tinted only while the tab matches joseki.
    EXPECT_FALSE(ToolsButton::isTintedButton(4503, tab));
}

}  // namespace
