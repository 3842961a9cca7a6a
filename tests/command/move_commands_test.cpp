// Move entry and navigation commands on a games tab, performed by command id or built
// the way the board and the views build them.

#include <algorithm>

#include "command/command_fixture.h"
#include "core/command/move_entry_commands.h"
#include "core/command/navigation_commands.h"

namespace {

// Checks move entry and navigation by loading a short SGF game into a tab, selecting a node,
// running a command and looking at the current node, the tree, the tab's modes and the options.
// Commands are run by id through ui->PerformCommandId, or built as objects and run through
// ui->Perform or their own Perform. The ui records its calls in one log that keeps growing until
// Clear, so sound counts add up within a test. Integer options are set without naming a tab, so
// tests that depend on one set it first. MakePoint takes row then column from 0, while SGF writes
// the column first: cb is MakePoint(1, 2).
class MoveCommandsTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    // The colour comes from the record at the moment of the call, so the node must be selected
    // before Play. The move goes through ui->Perform, and the answer is that of the command: false
    // means refused.
    bool Play(GamesTab* tab, int point, bool refuseIllegal = true) {
        PlayMoveCmd cmd(tab, kAsksEnabled, point, tab->Record().ToPlay(), false, false, false, refuseIllegal);
        return ui->Perform(&cmd);
    }
    // Matches the whole logged text, so Sounds(2) counts only "PlaySound(2)" entries made since
    // the log was last cleared.
    int Sounds(int kind) const { return int(std::count(ui->calls.begin(), ui->calls.end(), "PlaySound(" + std::to_string(kind) + ")")); }
    static List TrPoints(Node* node) {
        List points;
        node->GetPointList(kIdTR, points);
        return points;
    }
};

// The branch point is B[aa], the first son of the root, which has three sons. B[aa] itself has no
// brothers.
constexpr const char* kThreeVariations = "(;GN[v];B[aa](;W[bb])(;W[cc])(;W[dd]))";

// With 2 remembered, forward goes to W[cc] and the memory stays. With 4 remembered there is no
// such son, so forward falls back to W[bb] and the memory is reset to 0, the same value as for
// nothing remembered.
TEST_F(MoveCommandsTest, ForwardFollowsARememberedVariationOnlyWhenItExists) {
    ProbeTab* tab = TabWith(kThreeVariations);
    Node* move = Current(tab)->FirstSon();
    struct Case {
        const char* name;
        int remembered;
        int expectedSon;  // counted from 1
        int rememberedAfter;
    };
    const Case cases[] = {
        {"second of three", 2, 2, 2},
        {"fourth of three is forgotten", 4, 1, 0},
        {"none remembered", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the branch point, because the previous forward step left the
        // current node on one of its sons.
        tab->Record().SelectNode(move, true, -1);
        tab->Record().RememberVariation(move, c.remembered);
        EXPECT_TRUE(ui->PerformCommandId(4090, tab, false));
        EXPECT_EQ(Current(tab), move->NthSon(c.expectedSon));
        EXPECT_EQ(tab->Record().LastVariationAt(move), c.rememberedAfter);
    }
}

// From son 1 of 3, command 4094 wraps to son 3, and 4095 then wraps from son 3 back to son 1.
TEST_F(MoveCommandsTest, SiblingStepsWrapAround) {
    ProbeTab* tab = TabWith(kThreeVariations);
    Node* move = Current(tab)->FirstSon();
    tab->Record().SelectNode(move->NthSon(1), true, -1);
    EXPECT_TRUE(ui->PerformCommandId(4094, tab, false));
    EXPECT_EQ(Current(tab), move->NthSon(3));
    EXPECT_TRUE(ui->PerformCommandId(4095, tab, false));
    EXPECT_EQ(Current(tab), move->NthSon(1));

    // The node B[aa] is an only son. The command reports itself disabled there, yet performing it
    // directly still answers true and stays on the node.
    SiblingCmd single(tab, kAsksEnabled, true);
    tab->Record().SelectNode(move, true, -1);
    EXPECT_FALSE(single.IsEnabled());
    EXPECT_TRUE(single.Perform());
    EXPECT_EQ(Current(tab), move);
}

TEST_F(MoveCommandsTest, OnlyForwardDirectionsKeepAutoReplay) {
    ProbeTab* tab = TabWith(kThreeVariations);
    for (int direction = 0; direction <= 21; ++direction) {
        GoInDirectionCmd cmd(tab, kAsksEnabled, direction);
        bool expected = direction == 1 || direction == 4 || direction == 6 || direction == 12;
        EXPECT_EQ(cmd.KeepsAutoReplay(), expected) << direction;
    }
}

// Move four is fewer than ten steps from the root, so 4098 stops there and still succeeds. The
// single step back that follows has nowhere to go and answers false.
TEST_F(MoveCommandsTest, BackTenFromMoveFourStopsAtTheRoot) {
    ProbeTab* tab = TabWith("(;GN[t];B[aa];W[bb];B[cc];W[dd];B[ee])");
    Node* root = Current(tab);
    tab->Record().SelectNode(root->Step(1)->Step(1)->Step(1)->Step(1), true, -1);
    EXPECT_TRUE(ui->PerformCommandId(4098, tab, false));
    EXPECT_EQ(Current(tab), root);
    EXPECT_FALSE(ui->PerformCommandId(4089, tab, false)) << "disabled at the root";
}

// The gain is 10 minus the misses but never below zero: 3 misses add 7 and turn the total of 5
// into 12, while 12 misses would give -2 and add 0. The right guess also clears the misses.
TEST_F(MoveCommandsTest, RightGuessAddsTenMinusTheMissesToTheTotal) {
    struct Case {
        int minus;
        int added;
    };
    for (Case c : {Case{12, 0}, Case{3, 7}}) {
        SCOPED_TRACE(c.minus);
        ProbeTab* tab = TabWith("(;GN[g];B[aa];W[bb])");
        tab->SetContestMode(kModeGuessing, false);
        // The options outlive the tab of the previous case, so all three are set anew before each
        // guess.
        SetIntOption(kOptGuessTotal, 5);
        SetIntOption(kOptGuessMinus, c.minus);
        SetIntOption(kOptGuessRight, 0);
        Node* root = Current(tab);
        EXPECT_TRUE(Play(tab, MakePoint(0, 0)));
        EXPECT_EQ(Current(tab), root->FirstSon()) << "the existing move is taken";
        EXPECT_EQ(GetIntOption(kOptGuessTotal), 5 + c.added);
        EXPECT_EQ(GetIntOption(kOptGuessRight), 1);
        EXPECT_EQ(GetIntOption(kOptGuessMinus), 0);
        // A second guess at the same node counts nothing.
        tab->Record().SelectNode(root, true, -1);
        SetIntOption(kOptGuessMinus, c.minus);
        EXPECT_TRUE(Play(tab, MakePoint(0, 0)));
        EXPECT_EQ(GetIntOption(kOptGuessRight), 1);
    }
}

// At the last node forward has no son to go to, so the move has to come from a label. Exactly one
// such label is played and becomes a new son; with two or none the command answers false and the
// tree stays as it was.
TEST_F(MoveCommandsTest, JosekiModePlaysTheOnlyGraveALabel) {
    struct Case {
        const char* name;
        int labels;
        bool answer;
    };
    for (Case c : {Case{"one label", 1, true}, Case{"two labels", 2, false}, Case{"none", 0, false}}) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith("(;GN[j];B[aa])");
        Node* end = Current(tab)->FirstSon();
        tab->Record().SelectNode(end, true, -1);
        tab->SetContestMode(kModeJoseki, true);
        ViewData& view = tab->Record().View();
        // The labels are written straight into the view here, so the bit for used letters is set
        // by hand along with them.
        if (c.labels > 0) view.m_usedLetters |= 1;
        for (int i = 0; i < c.labels; ++i) view.m_labels[MakePoint(3, 3 + i)].AssignText("`A1");
        GoInDirectionCmd cmd(tab, kAsksEnabled, 1);
        // The command is enabled in all three cases, even without a next node; only Perform tells
        // them apart.
        EXPECT_TRUE(cmd.IsEnabled());
        EXPECT_EQ(cmd.Perform(), c.answer);
        if (c.answer) {
            ASSERT_EQ(end->NumSons(), 1);
            EXPECT_EQ(Current(tab), end->FirstSon());
        } else {
            EXPECT_EQ(Current(tab), end);
            EXPECT_EQ(end->NumSons(), 0);
        }
    }
}

// After B[dc] White is to play and cc would retake the ko at once; cb holds a stone.
constexpr const char* kKo = "(;GN[k]SZ[9]AB[cb][bc][cd]AW[db][ec][dd][cc];B[dc])";

// B[dc] captures the stone on cc and is left with that point as its one liberty, so White at cc is
// the ko retake. The refusal must leave no son behind, play sound 0 once and set the problem
// feedback to 3.
TEST_F(MoveCommandsTest, RefusedMovesLeaveTheGameAndAnswerFalse) {
    ProbeTab* tab = TabWith(kKo);
    Node* after = Current(tab)->FirstSon();
    tab->Record().SelectNode(after, true, -1);
    ASSERT_EQ(tab->Record().ToPlay(), 2);
    for (int point : {MakePoint(2, 2)}) {
        SCOPED_TRACE(point);
        // Clearing the log and the feedback first makes sure that the sound and the 3 come from
        // this attempt.
        ui->Clear();
        tab->SetProblemFeedback(0);
        EXPECT_FALSE(Play(tab, point));
        EXPECT_EQ(Current(tab), after);
        EXPECT_EQ(after->NumSons(), 0);
        EXPECT_EQ(Sounds(0), 1);
        EXPECT_EQ(tab->ProblemFeedback(), 3);
    }
}

// The point is occupied, so the click edits the TR list of the current node instead of adding a
// move. The first click adds the stone's point, the second removes it, and both answer true.
TEST_F(MoveCommandsTest, AClickOnAStoneTogglesATriangle) {
    ProbeTab* tab = TabWith(kKo);
    Node* after = Current(tab)->FirstSon();
    tab->Record().SelectNode(after, true, -1);
    int stone = MakePoint(1, 2);
    EXPECT_TRUE(Play(tab, stone));
    EXPECT_TRUE(TrPoints(after).Contains(stone));
    EXPECT_EQ(after->NumSons(), 0);
    EXPECT_TRUE(Play(tab, stone));
    EXPECT_FALSE(TrPoints(after).Contains(stone));
}

// Unlike an illegal move on the board, these points are refused without sound 0. On this 9 by 9
// board MakePoint(0, 9) is the tenth column and MakePoint(9, 0) the tenth row, so positive numbers
// can be outside too.
TEST_F(MoveCommandsTest, APointOffTheBoardIsRefusedBeforeItsStateIsRead) {
    ProbeTab* tab = TabWith(kKo);
    for (int point : {-5, 0, MakePoint(0, 9), MakePoint(9, 0), 381, 386, 5000}) {
        SCOPED_TRACE(point);
        ui->Clear();
        PlayMoveCmd cmd(tab, kAsksEnabled, point, 1, false, false, false, true);
        EXPECT_FALSE(cmd.Perform());
        // The current node is the root, whose one son is the B[dc] from the file.
        EXPECT_EQ(Current(tab)->NumSons(), 1);
        EXPECT_EQ(Sounds(0), 0);
    }
}

// A stone plays sound 2 and a pass sound 4. The dirty call is counted before the pass, so the 1
// belongs to the stone alone.
TEST_F(MoveCommandsTest, APlayedMoveSoundsAndMarksTheTabDirty) {
    ProbeTab* tab = TabWith("(;GN[p]SZ[9])");
    Node* root = Current(tab);
    EXPECT_TRUE(Play(tab, MakePoint(4, 4)));
    ASSERT_EQ(root->NumSons(), 1);
    EXPECT_EQ(Current(tab), root->FirstSon());
    EXPECT_EQ(Sounds(2), 1);
    EXPECT_EQ(ui->CountOf("SetDocumentDirty"), 1);
    EXPECT_TRUE(Play(tab, kPass));
    EXPECT_EQ(Sounds(4), 1);
}

// Finishing with one point raises alert 511 and still answers true. With two points the selection
// moves from the temporary property to VW, and the menu command then shows as checked.
TEST_F(MoveCommandsTest, PartialBoardSelectionOfOnePoint) {
    ProbeTab* tab = TabWith("(;GN[s]SZ[9];B[aa])");
    tab->SetMouseMode(kMouseSelectPartialBoard);
    List one;
    one.Append(MakePoint(1, 1));
    Current(tab)->SetPointList(kIdPartialBoard, one);
    PartialBoardCmd finish(tab, kAsksChecked, true);
    EXPECT_TRUE(finish.Perform());
    std::vector<int> ids;
    TakeAlerts(&ids);
    EXPECT_EQ(ids, std::vector<int>{511});
    PartialBoardCmd menu(tab, kAsksChecked, false);
    // After the alert the menu command ends the selection, so the mouse mode has to be set again
    // for the second round.
    EXPECT_TRUE(menu.Perform());
    EXPECT_EQ(tab->MouseMode(), 0) << "back to move entry";

    tab->SetMouseMode(kMouseSelectPartialBoard);
    // The list still holds the first point, so this makes two.
    one.Append(MakePoint(3, 3));
    Current(tab)->SetPointList(kIdPartialBoard, one);
    EXPECT_TRUE(finish.Perform());
    List view;
    EXPECT_TRUE(Current(tab)->GetPointList(kIdVW, view));
    EXPECT_EQ(view.Count(), 2);
    EXPECT_FALSE(Current(tab)->HasProperty(kIdPartialBoard));
    EXPECT_TRUE(menu.IsChecked());
}

// Going to a node through the command records the visit, which gives 4331 a place to return to and
// 4332 a place to go forward to. Before that, 4331 answers false.
TEST_F(MoveCommandsTest, GoToHistoryUndoAndRedo) {
    ProbeTab* tab = TabWith("(;GN[h];B[aa];W[bb])");
    Node* root = Current(tab);
    EXPECT_FALSE(ui->PerformCommandId(4331, tab, false)) << "nothing visited yet";
    GoToNodeCmd go(tab, 0, root->FirstSon()->FirstSon());
    EXPECT_TRUE(ui->Perform(&go));
    EXPECT_TRUE(ui->PerformCommandId(4331, tab, false));
    EXPECT_EQ(Current(tab), root);
    EXPECT_TRUE(ui->PerformCommandId(4332, tab, false));
    EXPECT_EQ(Current(tab), root->FirstSon()->FirstSon());
}

// ----- The tab's own rules -----

TEST_F(MoveCommandsTest, SteppingBackInAGameInPlayStopsIt) {
    // The step back succeeds on both tabs, but only the games tab drops from playing to replaying;
    // the problems tab keeps its mode.
    for (int type : {kTabGames, kTabProblems}) {
        SCOPED_TRACE(type);
        ProbeTab* tab = NewTab(type);
        Load(tab, "(;GN[m];B[aa];W[bb])");
        tab->Record().SelectNode(Current(tab)->FirstSon()->FirstSon(), true, -1);
        tab->SetContestMode(kModePlaying, false);
        EXPECT_TRUE(ui->PerformCommandId(4089, tab, false));
        EXPECT_EQ(tab->ContestMode(), type == kTabGames ? kModeReplaying : kModePlaying);
    }
}

// Analysis may overwrite V on the node, as the 160 does here. Leaving must put back the earlier
// value, or remove the property if the node had none.
TEST_F(MoveCommandsTest, LeavingAnalysisGivesBackTheModeAndV) {
    struct Case {
        const char* name;
        const char* sgf;
        bool hasV;
    };
    for (Case c : {Case{"with V", "(;GN[a];B[aa]V[3])", true}, Case{"without V", "(;GN[a];B[aa])", false}}) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith(c.sgf);
        Node* node = Current(tab)->FirstSon();
        tab->Record().SelectNode(node, true, -1);
        // The value is read back through GetInt rather than written as 3, so the later comparison
        // uses the same stored form.
        int before = node->GetInt(kIdV);
        tab->EnterAnalysisMode();
        EXPECT_EQ(tab->ContestMode(), kModeAnalysis);
        node->SetInt(kIdV, 160);
        tab->LeaveAnalysisMode();
        EXPECT_EQ(tab->ContestMode(), kModeReplaying);
        EXPECT_EQ(node->HasProperty(kIdV), c.hasV);
        if (c.hasV) EXPECT_EQ(node->GetInt(kIdV), before);
        EXPECT_EQ(tab->AnalysisNode(), nullptr);
    }
}

// Guessing turns style 1 into 2 on both the tab and its record, and leaving it brings 1 back on
// both. Automatic and alternate markup are on when coming from style 1 but off when coming from
// style 3.
TEST_F(MoveCommandsTest, GuessModeShowsMarkupTwoAndRestoresTheStyle) {
    ProbeTab* tab = TabWith("(;GN[g];B[aa])");
    tab->SetMarkupMode(1);
    tab->SetContestMode(kModeGuessing, false);
    EXPECT_EQ(tab->MarkupStyle(), 2);
    EXPECT_EQ(tab->Record().markupStyle, 2);
    EXPECT_TRUE(tab->AutoMarkup());
    EXPECT_TRUE(tab->AlternateMarkup());
    EXPECT_EQ(tab->PreviousMode(), kModeReplaying);
    tab->SetContestMode(kModeReplaying, false);
    EXPECT_EQ(tab->MarkupStyle(), 1);
    EXPECT_EQ(tab->Record().markupStyle, 1);

    tab->SetMarkupMode(3);
    tab->SetContestMode(kModeGuessing, false);
    EXPECT_FALSE(tab->AutoMarkup());
    EXPECT_FALSE(tab->AlternateMarkup());
}

TEST_F(MoveCommandsTest, PanesColumnsAndSortKeysByTabType) {
    // These options are switched off first so that the exact mask below doesn't depend on values
    // left by other tests.
    for (int option : {kOptShowComments, kOptShowGamesList, kOptShowPlayersList, kOptShowTreeInLandscape}) {
        SetIntOption(option, 0);
    }
    ProbeTab* games = NewTab(kTabGames);
    uint64_t expected = 0;
    // The cast to 64 bits is needed because bit 41 doesn't fit a 32-bit integer.
    for (int bit : {0, 1, 2, 9, 10, 12, 14, 28, 41}) expected |= uint64_t(1) << bit;
    EXPECT_EQ(games->PaneMask(), expected);

    ProbeTab* library = NewTab(kTabLibrary);
    EXPECT_STREQ(library->FilesColumns().Text(), ",_N,160;,_M,45;,_D,45;,_Z,45;_K,45;");
    EXPECT_TRUE(library->PaneMask() & (uint64_t(1) << kPaneFiles));
    EXPECT_FALSE(library->PaneMask() & (uint64_t(1) << kPaneTree));
    EXPECT_FALSE(library->PaneMask() & (uint64_t(1) << kPaneComment));
    ProbeTab* problems = NewTab(kTabProblems);
    EXPECT_FALSE(problems->ShowPlayers());
    EXPECT_STREQ(problems->GamesSort().Text(), "-DI");

    // Copies the keys in list order, so the comparisons below check the order as well as the
    // values.
    auto keys = [](GamesTab* tab) {
        std::vector<int64_t> out;
        const List& list = tab->Games().SortKeys();
        for (int i = 0; i < list.Count(); ++i) out.push_back(list.GetAt(i));
        return out;
    };
    EXPECT_EQ(keys(NewTab(kTabMatching)), (std::vector<int64_t>{169, -116}));
    EXPECT_EQ(keys(library), (std::vector<int64_t>{-120}));
    EXPECT_EQ(keys(games), (std::vector<int64_t>{-120, -116}));
    EXPECT_EQ(keys(problems), keys(NewTab(kTabTutorial)));
    EXPECT_EQ(keys(NewTab(kTabAnnotated)), (std::vector<int64_t>{-120, -116}));
}

}  // namespace
