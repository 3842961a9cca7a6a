// Deleting nodes and games while a record shows them. The record and the games array
// must not keep a pointer to a freed node: every path below deletes only after it has
// moved the record away and told it (ForgetNodesIn) and the games array (ResetToRoot),
// and then uses the history, the entries and the record again. Run under the address
// sanitizer, any pointer kept by mistake shows up as a use after free.

#include "core/tree/step_direction.h"
#include "record/game_record_fixture.h"

namespace {

const char* kGames =
    "(;SZ[9];B[ee];W[cc](;B[gc];W[gg];B[cg]C[end])(;B[cg];W[gc]))"
    "(;SZ[9];B[dd];W[ff])";

class RecordDeletion : public GameRecordTest {
protected:
    // Exercises everything that remembers nodes: history both ways, the entries, walks.
    void UseEverything() {
        while (record->GoBack()) {
        }
        while (record->GoForward()) {
        }
        for (int g = 0; g < games.VisibleCount(); ++g) {
            record->SelectNode(games.At(g), true, g);
            record->VisitAllNodes();
        }
        record->SelectNode(games.At(0), true, 0);
        EXPECT_EQ(Position(Board()), FreshPosition(record->CurrentNode()));
    }
    // Visits a few nodes so that history, last node, comment and clock all hold some.
    void Wander() {
        for (const char* path : {"0+1", "0+3", "0+5", "0+2#2+1", "0+4"}) Select(At(path));
        record->SetCommentEdit(At("0+5"), true);
        record->CommentNodes().Append(At("0+5"));
        record->RememberVariation(At("0+2"), 1);
    }
    // The deletion protocol of a subtree: away, forget, entries back, free.
    void DeleteSubtree(Node* top) {
        Node* father = top->Father();
        record->SelectNode(father, true, -1);
        record->ForgetNodesIn(top);
        games.ResetToRoot(top);
        top->DeleteAllSons();
        top->Free();
    }
};

TEST_F(RecordDeletion, DeletingTheShownNode) {
    Load(kGames);
    Wander();
    Node* shown = At("0+5");
    Select(shown);
    record->DeleteCurrentNode();
    EXPECT_EQ(record->CurrentNode(), At("0+4"));
    EXPECT_EQ(record->CommentEditNode(), nullptr);
    EXPECT_FALSE(record->CanGoBack());
    UseEverything();
}

TEST_F(RecordDeletion, DeletingTheFatherOfTheShownNode) {
    Load(kGames);
    Wander();
    Node* shown = At("0+5");
    Select(shown);
    DeleteSubtree(shown->Father());
    EXPECT_EQ(record->CurrentNode(), At("0+3"));
    EXPECT_EQ(record->LastNode(), nullptr);  // the comment node was inside
    EXPECT_EQ(games.At(0), At("0+3"));
    EXPECT_EQ(record->LastVariationAt(At("0+2")), 1);  // outside the subtree: kept
    UseEverything();
}

TEST_F(RecordDeletion, DeletingAVariationTheHistoryPassedThrough) {
    Load(kGames);
    Wander();
    Select(At("0+1"));
    DeleteSubtree(At("0+3"));  // the main-line branch after W[cc]
    EXPECT_EQ(PathOf(At("0+3")), "0+3");  // the other variation moved up
    UseEverything();
}

TEST_F(RecordDeletion, DeletingAWholeGame) {
    Load(kGames);
    Wander();
    Node* root = At("0");
    record->SelectNode(games.At(1), true, 1);
    record->ForgetNodesIn(root);
    games.RemoveAt(0);  // the owning array frees the tree
    EXPECT_EQ(games.Count(), 1);
    EXPECT_EQ(record->CurrentNode()->Root(), games.At(0)->Root());
    UseEverything();
    EXPECT_EQ(record->GameIndex(), 0);
}

TEST_F(RecordDeletion, DeletingAllGames) {
    Load(kGames);
    Wander();
    record->DeleteTrees();
    EXPECT_EQ(record->CurrentNode(), nullptr);
    EXPECT_EQ(games.Count(), 0);
    EXPECT_FALSE(record->GoBack());
    EXPECT_FALSE(record->GoForward());
    Load("(;SZ[9];B[ee])");
    Select(At("0+1"));
    EXPECT_EQ(Position(Board()), FreshPosition(At("0+1")));
}

}  // namespace
