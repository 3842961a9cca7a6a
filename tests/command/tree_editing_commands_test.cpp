// Tree editing commands on a games tab: taking moves back, deleting nodes and
// variations, inserting nodes, the insert-moves counter; each edit and its inverse
// write the game's bytes unchanged.

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/command/move_entry_commands.h"
#include "core/command/navigation_commands.h"
#include "core/command/tree_editing_commands.h"
#include "core/tree/step_direction.h"

namespace {

class TreeEditingTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static void Select(GamesTab* tab, Node* node) { tab->Record().SelectNode(node, true, -1); }
    static std::string Bytes(GamesTab* tab) { return record_test::WriteText(Current(tab)->Root()); }
    bool Play(GamesTab* tab, int point) {
        PlayMoveCmd cmd(tab, kAsksEnabled, point, tab->Record().ToPlay(), false, false, false, true);
        return ui->Perform(&cmd);
    }
};

TEST_F(TreeEditingTest, TakingBackTwoMovesDependsOnTheFatherAndBrothers) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* path;           // the current node before
        const char* expectedDump;   // the tree after
        int expectedDepth;          // of the current node after
    };
    const Case cases[] = {
        {"after the first move: only that move", "(;GN[a];B[aa])", "+1", "(;GN[a])", 0},
        {"only son: the move and its father", "(;GN[a];B[aa];W[bb];B[cc])", "+3", "(;GN[a];B[aa])", 1},
        {"with a brother: only the move, two moves back", "(;GN[a];B[aa];W[bb](;B[cc])(;B[dd]))", "+3",
         "(;GN[a];B[aa];W[bb];B[dd])", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith(c.sgf);
        Node* root = Current(tab)->Root();
        Select(tab, root->FromPathText(String8((std::string("0") + c.path).c_str())));
        DeleteMoveCmd cmd(tab, kAsksEnabled, 2);
        EXPECT_TRUE(ui->Perform(&cmd));
        std::vector<Node*> expected = record_test::ReadText(c.expectedDump);
        EXPECT_EQ(record_test::Dump(root), record_test::Dump(expected[0]));
        record_test::FreeGames(expected);
        int depth = 0;
        for (Node* n = Current(tab); !n->IsRoot(); n = n->Father()) ++depth;
        EXPECT_EQ(depth, c.expectedDepth);
    }
}

TEST_F(TreeEditingTest, DeleteLastMoveAnswersTheUndoSoTheViewsRefresh) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa];W[bb])");
    std::string before = Bytes(tab);
    Select(tab, Current(tab)->FirstSon()->FirstSon());
    ASSERT_TRUE(Play(tab, MakePoint(3, 3)));
    EXPECT_TRUE(ui->PerformCommandId(4145, tab, false));
    EXPECT_EQ(Bytes(tab), before);
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(1, 1));
    // At a node with a son, or at the root, nothing to take back.
    Select(tab, Current(tab)->Root());
    EXPECT_FALSE(ui->IsCommandIdEnabled(4145, tab, false, nullptr));
}

TEST_F(TreeEditingTest, DeleteLastMoveAfterTheProgramsReplyTakesBackTwoAndInterruptsTheClock) {
    ProbeTab* tab = TabWith("(;GN[a]PB[me]PW[Kovaldi 1.0];B[aa];W[bb];B[cc];W[dd])");
    Node* root = Current(tab)->Root();
    Select(tab, root->Step(kStepEndOfMainLine));
    tab->SetContestMode(kModePlaying, false);
    tab->Record().clock.SetRunning(true);
    EXPECT_TRUE(ui->PerformCommandId(4145, tab, false));
    EXPECT_EQ(Current(tab), root->FirstSon()->FirstSon());
    EXPECT_EQ(root->FirstSon()->FirstSon()->FirstSon(), nullptr);
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_EQ(tab->Record().clock.GetClockState(), 2);
}

TEST_F(TreeEditingTest, InsertMoveTwiceLeavesTheCounterAtZero) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa];W[bb])");
    EXPECT_TRUE(ui->PerformCommandId(4074, tab, false));
    bool checked = false;
    EXPECT_TRUE(ui->IsCommandIdEnabled(4074, tab, false, &checked));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(ui->PerformCommandId(4074, tab, false));
    EXPECT_EQ(tab->Record().InsertMoves(), 0);
    ui->IsCommandIdEnabled(4074, tab, false, &checked);
    EXPECT_FALSE(checked);
}

TEST_F(TreeEditingTest, AnInsertedNodeDeletedAgainLeavesTheSameBytes) {
    const int kinds[] = {4421, 4422, 4423};
    for (int id : kinds) {
        SCOPED_TRACE(id);
        ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc])(;W[dd]))");
        Select(tab, Current(tab)->FirstSon()->FirstSon());
        std::string before = Bytes(tab);
        ASSERT_TRUE(ui->PerformCommandId(id, tab, false));
        EXPECT_FALSE(Current(tab)->HasMove());
        EXPECT_NE(Bytes(tab), before);
        EXPECT_TRUE(ui->PerformCommandId(4073, tab, false));
        EXPECT_EQ(Bytes(tab), before);
    }
}

TEST_F(TreeEditingTest, DeletedNodesCannotBeReachedThroughTheVisitedHistory) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc];W[ee])(;W[dd];B[ff]))");
    Node* move = Current(tab)->FirstSon();
    tab->GoToNode(move->NthSon(2)->FirstSon(), true, -1);
    tab->GoToNode(move->FirstSon()->FirstSon()->FirstSon(), true, -1);
    tab->GoToNode(move, true, -1);
    EXPECT_TRUE(ui->PerformCommandId(1754, tab, false));
    EXPECT_EQ(move->FirstSon(), nullptr);
    // Undo and redo may only land on nodes that still exist (ASan checks the reads).
    UndoGoToCmd undo(tab, kAsksEnabled);
    ui->Perform(&undo);
    EXPECT_EQ(Current(tab), move);
    RedoGoToCmd redo(tab, kAsksEnabled);
    ui->Perform(&redo);
    EXPECT_EQ(Current(tab), move);
}

TEST_F(TreeEditingTest, DeleteVariationsIsEnabledOnlyForBranchesBelowTheSons) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc](;W[ee])(;W[gg]))(;W[dd]))");
    Node* move = Current(tab)->FirstSon();
    Select(tab, move);
    DeleteNodesCmd atSons(tab, kAsksEnabled, 0);
    EXPECT_TRUE(atSons.IsEnabled());  // the branch at B[cc]
    Select(tab, move->FirstSon()->FirstSon()->FirstSon());
    EXPECT_FALSE(ui->IsCommandIdEnabled(1753, tab, false, nullptr));
    Select(tab, move->FirstSon());
    EXPECT_TRUE(ui->PerformCommandId(1753, tab, false));
    EXPECT_EQ(move->FirstSon()->FirstSon()->NumSons(), 1);
    EXPECT_EQ(move->NumSons(), 2);  // the variation beside the current node stays
}

TEST_F(TreeEditingTest, DeleteVariationRemovesTheWholeCurrentVariation) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc])(;W[dd];B[ee];W[ff]))");
    Node* move = Current(tab)->FirstSon();
    Select(tab, move->NthSon(2)->FirstSon()->FirstSon());
    EXPECT_TRUE(ui->PerformCommandId(4265, tab, false));
    EXPECT_EQ(move->NumSons(), 1);
    EXPECT_EQ(Current(tab), move);
    EXPECT_FALSE(ui->IsCommandIdEnabled(4265, tab, false, nullptr));
}

TEST_F(TreeEditingTest, MakeMainBranchPromotesTheVariation) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb](;B[cc])(;B[ee]))(;W[dd]))");
    Node* move = Current(tab)->FirstSon();
    Node* deep = move->FirstSon()->NthSon(2);
    Select(tab, deep);
    EXPECT_TRUE(ui->PerformCommandId(4077, tab, false));
    EXPECT_TRUE(deep->IsOnMainLine());
    EXPECT_FALSE(ui->IsCommandIdEnabled(4077, tab, false, nullptr));
}

}  // namespace
