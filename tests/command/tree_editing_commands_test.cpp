// Tree editing commands on a games tab: taking moves back, deleting nodes and
// variations, inserting nodes, the insert-moves counter; each edit and its inverse
// write the game's bytes unchanged.

#include <algorithm>

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/command/move_entry_commands.h"
#include "core/command/navigation_commands.h"
#include "core/command/tree_editing_commands.h"
#include "core/settings/text_lookup.h"
#include "core/tree/property.h"
#include "core/tree/step_direction.h"

namespace {

// Fixture for edits on a loaded game. Tests give a game as SGF text, select a node, run a command,
// and then compare the tree or its written form.
class TreeEditingTest : public CommandTest {
protected:
    // Each call makes a new tab with its own tree, so the cases of a loop cannot disturb one
    // another.
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static void Select(GamesTab* tab, Node* node) { tab->Record().SelectNode(node, true, -1); }
    // Writes from the root whichever node is current, so two results can be compared even when the
    // selection has moved in between.
    static std::string Bytes(GamesTab* tab) { return record_test::WriteText(Current(tab)->Root()); }
    // The tab was marked changed since the interface's log was last emptied.
    bool MarkedChanged() const {
        return std::find(ui->calls.begin(), ui->calls.end(), "SetDocumentDirty(tab,1)") != ui->calls.end();
    }
    // The colour comes from the record's side to play, so the current node must be selected before
    // calling. The result tells whether the move was accepted.
    bool Play(GamesTab* tab, int point) {
        PlayMoveCmd cmd(tab, kAsksEnabled, point, tab->Record().ToPlay(), false, false, false, true);
        return ui->Perform(&cmd);
    }
};

// Asking for two moves back removes different amounts. In the second case B[cc] and its father
// W[bb] both go. In the third only B[cc] goes, since W[bb] still carries the brother B[dd], but
// the current node is B[aa] in both.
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
        // The path is completed with a leading 0, so "+3" becomes "0+3", the third move down from
        // the root.
        Select(tab, root->FromPathText(String8((std::string("0") + c.path).c_str())));
        DeleteMoveCmd cmd(tab, kAsksEnabled, 2);
        EXPECT_TRUE(ui->Perform(&cmd));
        // The expected tree is read from text and both trees go through the same dump, so
        // differences in SGF formatting cannot matter.
        std::vector<Node*> expected = record_test::ReadText(c.expectedDump);
        EXPECT_EQ(record_test::Dump(root), record_test::Dump(expected[0]));
        // These games belong to no tab, so the test has to free them itself.
        record_test::FreeGames(expected);
        int depth = 0;
        // Counts the steps up to the root: 0 means that the root itself is current, 1 the first
        // move.
        for (Node* n = Current(tab); !n->IsRoot(); n = n->Father()) ++depth;
        EXPECT_EQ(depth, c.expectedDepth);
    }
}

TEST_F(TreeEditingTest, DeleteLastMoveAnswersTheUndoSoTheViewsRefresh) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa];W[bb])");
    std::string before = Bytes(tab);
    Select(tab, Current(tab)->FirstSon()->FirstSon());
    // Plays one move beyond the loaded game, and command 4145 then has to bring back the earlier
    // bytes exactly. ASSERT is used because without this move the command would take back a loaded
    // one.
    ASSERT_TRUE(Play(tab, MakePoint(3, 3)));
    EXPECT_TRUE(ui->PerformCommandId(4145, tab, false));
    EXPECT_EQ(Bytes(tab), before);
    // SGF letters count from a, so bb is row 1 and column 1 counted from zero, the move that was
    // current before playing.
    EXPECT_EQ(Current(tab)->MovePoint(), MakePoint(1, 1));
    // At a node with a son, or at the root, nothing to take back.
    Select(tab, Current(tab)->Root());
    EXPECT_FALSE(ui->IsCommandIdEnabled(4145, tab, false, nullptr));
}

// White carries the program's name, so the last move W[dd] is its reply. Taking back then removes
// W[dd] and the player's own B[cc], leaving the player to move after W[bb].
TEST_F(TreeEditingTest, DeleteLastMoveAfterTheProgramsReplyTakesBackTwoAndInterruptsTheClock) {
    ProbeTab* tab = TabWith("(;GN[a]PB[me]PW[Kovaldi 1.0];B[aa];W[bb];B[cc];W[dd])");
    Node* root = Current(tab)->Root();
    Select(tab, root->Step(kStepEndOfMainLine));
    // Playing mode and a running clock are set up first, so the checks below can show that the
    // mode is kept and the clock's state changes.
    tab->SetContestMode(kModePlaying, false);
    tab->Record().clock.SetRunning(true);
    EXPECT_TRUE(ui->PerformCommandId(4145, tab, false));
    EXPECT_EQ(Current(tab), root->FirstSon()->FirstSon());
    EXPECT_EQ(root->FirstSon()->FirstSon()->FirstSon(), nullptr);
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_EQ(tab->Record().clock.GetClockState(), 2);
}

// Command 4074 switches inserting on and off again. The record's counter must be back at 0 after
// the second run.
TEST_F(TreeEditingTest, InsertMoveTwiceLeavesTheCounterAtZero) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa];W[bb])");
    EXPECT_TRUE(ui->PerformCommandId(4074, tab, false));
    bool checked = false;
    EXPECT_TRUE(ui->IsCommandIdEnabled(4074, tab, false, &checked));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(ui->PerformCommandId(4074, tab, false));
    EXPECT_EQ(tab->Record().InsertMoves(), 0);
    // The variable still holds true from the first query, so the check below passes only if the
    // enable test also writes the flag when it is off.
    ui->IsCommandIdEnabled(4074, tab, false, &checked);
    EXPECT_FALSE(checked);
}

// Tries three ways of inserting a node at W[bb], which has both a son and a brother. Command 4073
// must remove just the new node: losing B[cc] or changing the order of variations would alter the
// bytes.
TEST_F(TreeEditingTest, AnInsertedNodeDeletedAgainLeavesTheSameBytes) {
    const int kinds[] = {4421, 4422, 4423};
    for (int id : kinds) {
        SCOPED_TRACE(id);
        ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc])(;W[dd]))");
        Select(tab, Current(tab)->FirstSon()->FirstSon());
        std::string before = Bytes(tab);
        ASSERT_TRUE(ui->PerformCommandId(id, tab, false));
        // The inserted node becomes the current one and holds no move, so the deletion that
        // follows acts on it.
        EXPECT_FALSE(Current(tab)->HasMove());
        EXPECT_NE(Bytes(tab), before);
        EXPECT_TRUE(ui->PerformCommandId(4073, tab, false));
        EXPECT_EQ(Bytes(tab), before);
    }
}

TEST_F(TreeEditingTest, DeletedNodesCannotBeReachedThroughTheVisitedHistory) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc];W[ee])(;W[dd];B[ff]))");
    Node* move = Current(tab)->FirstSon();
    // Visits B[ff], then W[ee], then returns to B[aa], so the history holds nodes from both
    // variations that the next command frees.
    tab->GoToNode(move->NthSon(2)->FirstSon(), true, -1);
    tab->GoToNode(move->FirstSon()->FirstSon()->FirstSon(), true, -1);
    tab->GoToNode(move, true, -1);
    // Deletes everything below B[aa], both variations included, while the current node itself
    // stays.
    EXPECT_TRUE(ui->PerformCommandId(1754, tab, false));
    EXPECT_EQ(move->FirstSon(), nullptr);
    // Undo and redo may only land on nodes that still exist (ASan checks the reads).
    UndoGoToCmd undo(tab, kAsksEnabled);
    // The answers of undo and redo are left open; what counts is that neither leaves B[aa], as the
    // other nodes visited through the tab are gone.
    ui->Perform(&undo);
    EXPECT_EQ(Current(tab), move);
    RedoGoToCmd redo(tab, kAsksEnabled);
    ui->Perform(&redo);
    EXPECT_EQ(Current(tab), move);
}

// The game branches twice, after B[aa] and again after B[cc]. The command looks below the current
// node, so a leaf has nothing to offer, and a branch beside the current node must survive.
TEST_F(TreeEditingTest, DeleteVariationsIsEnabledOnlyForBranchesBelowTheSons) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc](;W[ee])(;W[gg]))(;W[dd]))");
    Node* move = Current(tab)->FirstSon();
    Select(tab, move);
    DeleteNodesCmd atSons(tab, kAsksEnabled, 0);
    EXPECT_TRUE(atSons.IsEnabled());  // the branch at B[cc]
    // W[ee] is the end of its line, so there is no branch below it.
    Select(tab, move->FirstSon()->FirstSon()->FirstSon());
    EXPECT_FALSE(ui->IsCommandIdEnabled(1753, tab, false, nullptr));
    Select(tab, move->FirstSon());
    EXPECT_TRUE(ui->PerformCommandId(1753, tab, false));
    // Run from W[bb], the command cuts the branch at B[cc] down to a single son.
    EXPECT_EQ(move->FirstSon()->FirstSon()->NumSons(), 1);
    EXPECT_EQ(move->NumSons(), 2);  // the variation beside the current node stays
}

// The current node is the last move of the second variation. Deletion has to climb to W[dd], where
// that variation leaves B[aa], and remove all three of its moves.
TEST_F(TreeEditingTest, DeleteVariationRemovesTheWholeCurrentVariation) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc])(;W[dd];B[ee];W[ff]))");
    Node* move = Current(tab)->FirstSon();
    Select(tab, move->NthSon(2)->FirstSon()->FirstSon());
    EXPECT_TRUE(ui->PerformCommandId(4265, tab, false));
    EXPECT_EQ(move->NumSons(), 1);
    // The current node was among those deleted, so the selection moves to the point where the
    // variation branched off.
    EXPECT_EQ(Current(tab), move);
    // One line is left, so there is no variation to delete any more.
    EXPECT_FALSE(ui->IsCommandIdEnabled(4265, tab, false, nullptr));
}

TEST_F(TreeEditingTest, MakeMainBranchPromotesTheVariation) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb](;B[cc])(;B[ee]))(;W[dd]))");
    Node* move = Current(tab)->FirstSon();
    // NthSon counts from 1, so this is B[ee], the second choice after W[bb] and off the main line
    // until it is promoted.
    Node* deep = move->FirstSon()->NthSon(2);
    Select(tab, deep);
    EXPECT_TRUE(ui->PerformCommandId(4077, tab, false));
    EXPECT_TRUE(deep->IsOnMainLine());
    // A node already on the main line has nothing to promote, so the command becomes disabled.
    EXPECT_FALSE(ui->IsCommandIdEnabled(4077, tab, false, nullptr));
}

// Two diagrams already stand in the side variation, so the next one made there is number 3. The
// new diagram is a node of its own below the current one, without a move.
TEST_F(TreeEditingTest, VariationDiagramsAreNumberedByThoseOffTheMainLine) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];B[cc])(;W[dd]FG[257:Variation 1];B[ee]FG[257:Variation 2]))");
    Node* side = Current(tab)->FirstSon()->NthSon(2)->FirstSon();  // B[ee]
    Select(tab, side);
    EXPECT_TRUE(ui->IsCommandIdEnabled(4229, tab, false, nullptr));
    EXPECT_TRUE(ui->PerformCommandId(4229, tab, false));
    Node* made = Current(tab);
    EXPECT_EQ(made->Father(), side);
    EXPECT_FALSE(made->HasMove());
    // Fills the '^' of the title text with 3, the two diagrams in the variation plus the new one.
    String8 expected = GetLangText(306);
    expected.ReplaceCharWithInt('^', 3);
    String8 title;
    made->GetText(kIdFG, title);
    EXPECT_EQ(std::string(title.Text()), expected.Text());
    // Inside a variation the move numbers run on, so no number is set on the new node.
    EXPECT_FALSE(made->HasProperty(kIdMN));

    // On the main line the new diagram also restarts the move numbers.
    Node* mainLine = made->Root()->FirstSon()->FirstSon();  // W[bb]
    Select(tab, mainLine);
    EXPECT_TRUE(ui->PerformCommandId(4229, tab, false));
    EXPECT_EQ(Current(tab)->Father(), mainLine);
    EXPECT_EQ(Current(tab)->GetInt(kIdMN), 1);
}

// Removes one property from a given list of nodes. An id that none of them holds is still accepted
// but does not mark the tab changed, while a refused id answers false and changes nothing.
TEST_F(TreeEditingTest, DeletePropsRemovesTheIdFromTheListedNodesOnly) {
    struct Case {
        const char* name;
        int id;
        bool answer;
        const char* comments;  // which of the three moves keep their comment
        bool dirty;
    };
    // The comments column has a letter for each move in order. "--y" means that the two listed
    // moves lost their comment and the third, which is not listed, kept it.
    const Case cases[] = {
        {"comments of the listed nodes", kIdC, true, "--y", true},
        {"an id no listed node holds", kIdTE, true, "yyy", false},
        {"board size is refused", kIdSZ, false, "yyy", false},
        {"file index is refused", kIdFI, false, "yyy", false},
        {"the in-play mark is refused", 246, false, "yyy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith("(;GN[a]SZ[9];B[aa]C[one];W[bb]C[two];B[cc]C[three])");
        Node* first = Current(tab)->FirstSon();
        Node* current = first->FirstSon()->FirstSon();
        Select(tab, current);
        ListOf<Node> nodes;
        // The current node is left out of the list on purpose, so its comment shows whether the
        // command reaches beyond the nodes it was given.
        nodes.Append(first);
        nodes.Append(first->FirstSon());
        DeletePropsCmd remove(tab, 0, c.id, nodes);
        // Empties the log after loading, so MarkedChanged reports just what this command did.
        ui->Clear();
        EXPECT_EQ(ui->Perform(&remove), c.answer);
        std::string kept;
        // Follows the first sons from the first move, which covers the whole game because it has
        // no variations.
        for (Node* n = first; n != nullptr; n = n->FirstSon()) kept += n->HasProperty(kIdC) ? "y" : "-";
        EXPECT_EQ(kept, c.comments);
        EXPECT_EQ(Current(tab), current);
        EXPECT_EQ(MarkedChanged(), c.dirty);
        EXPECT_EQ(current->Root()->GetInt(kIdSZ), 9);
    }
}

TEST_F(TreeEditingTest, RestoringAStoredGameDropsTheUsersNodesPropertiesAndSolvedMark) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa]C[stored];W[bb];B[cc])");
    Node* root = Current(tab)->Root();
    // Taken before any user change, as the text that the restored game has to match, including the
    // comment on B[aa].
    std::string stored = Bytes(tab);
    // Marks the nodes present now. The variation is added later and so is not covered by this
    // call.
    root->MarkSubtreeBit19();
    Node* first = root->FirstSon();
    Node* second = first->FirstSon();
    // The user's own variation, comment and solved mark over the stored game.
    Node* variation = first->AddSon(false);
    variation->StoreMove(GoMove(MakePoint(5, 5), kWhite));
    variation->SetFlag(Node::kUserLayer, true);
    second->FirstSon()->SetText(kIdC, String8("mine"));
    second->FirstSon()->GetProperty(kIdC)->SetExtraFlags(1);
    root->SetInt(kIdCH, 1);
    // Runs after the changes on the nodes below have been flagged, because it spreads what it
    // finds there.
    root->PropagateUserFlag();
    // Selecting the variation and then W[bb] leaves the variation in the visited history, which
    // the loop at the end depends on. W[bb] belongs to the stored game, so it can stay current
    // through the restore.
    Select(tab, variation);
    Select(tab, second);

    RestoreProGameCmd restore(tab, 0, root);
    ui->Clear();
    EXPECT_TRUE(ui->Perform(&restore));
    EXPECT_EQ(first->NumSons(), 1);
    EXPECT_EQ(Current(tab), second);
    EXPECT_EQ(Bytes(tab), stored);
    EXPECT_TRUE(MarkedChanged());
    // The visited history no longer leads to the freed variation.
    while (tab->Record().CanGoBack()) {
        // ASSERT ends the test if a step fails; with EXPECT the loop could run forever, as
        // CanGoBack would stay true.
        ASSERT_TRUE(tab->Record().GoBack());
        ASSERT_NE(Current(tab), nullptr);
        // Climbing to the root reads the node itself, so a freed node left in the history would be
        // noticed here.
        EXPECT_EQ(Current(tab)->Root(), root);
    }
}

// Moves the third son to place 0. The others keep their order behind it, so bb, cc, dd becomes dd,
// bb, cc.
TEST_F(TreeEditingTest, MoveNodeReordersTheBrothers) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb])(;W[cc])(;W[dd]))");
    Node* move = Current(tab)->FirstSon();
    Node* last = move->NthSon(3);
    MoveNodeCmd toFront(tab, 0, last, 0);
    EXPECT_TRUE(ui->Perform(&toFront));
    std::string order;
    for (Node* son = move->FirstSon(); son != nullptr; son = son->NextBrother()) {
        // Records the sons by point number, and the expected text is built from MakePoint in the
        // same way.
        order += std::to_string(son->MovePoint()) + " ";
    }
    EXPECT_EQ(order, std::to_string(MakePoint(3, 3)) + " " + std::to_string(MakePoint(1, 1)) + " " +
                         std::to_string(MakePoint(2, 2)) + " ");
}

}  // namespace
