// Copying trees, grafting one tree onto another, merging games by name, and the user's
// layer over a stored game: what it marks, and what taking it out again leaves.

#include <gtest/gtest.h>

#include "core/board/hash_code.h"
#include "core/tree/merge_games.h"
#include "core/tree/node_pool.h"
#include "core/tree/node_walker.h"
#include "core/tree/property.h"
#include "tree/game_tree_fixture.h"

namespace {

using tree_test::FindNode;
using tree_test::Shape;

// Builds small trees from shape texts, copies, grafts, merges or edits them, and compares the
// resulting shape and marks. Two node flags carry the state: kUserSubtree, set by
// MarkSubtreeBit19, stands for a stored node, and kUserLayer for a node with user data. A property
// has a user mark of its own besides. The order matters: a tree is marked as stored first, so that
// edits made after that count as the user's.
class UserLayerTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        // The game-name hash draws on the hash keys, as after start-up.
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }
    static void Comment(Node* node, const char* text) { node->SetText(kIdC, String8(text)); }
    static std::string CommentOf(const Node* node) { return Text(node, kIdC); }
    // Answers false both for a property without the mark and for a missing one, so a test that
    // expects false also checks that the text is still there.
    static bool UserWord(const Node* node, int id) {
        Property* p = node->GetProperty(id);
        return p != nullptr && p->IsUserLayer();
    }
    // A line of `count` nodes below the root, small cells one after the other.
    Node* NewLine(int count) {
        GameInfoNode* root = NewRoot();
        // Move points start at 1 and repeat after 300 nodes, so FindNode cannot single out a node
        // in a longer line.
        tree_test::AddSmallLine(root, count, 1);
        return root;
    }
    // The first small cell with a son on the line below the node.
    static Node* SmallCellBelow(Node* node) {
        // Follows first sons only and passes over cells at the end of the line. It can come back
        // with null, which the callers check before they use the cell.
        for (Node* n = node->FirstSon(); n != nullptr; n = n->FirstSon()) {
            if (n->IsSmall() && n->FirstSon() != nullptr) return n;
        }
        return nullptr;
    }
    // Counts in a loop, without the node itself. Shape calls itself once per level and would need
    // a deep stack for the long lines measured here.
    static int LineLength(const Node* node) {
        int length = 0;
        for (const Node* n = node->FirstSon(); n != nullptr; n = n->FirstSon()) ++length;
        return length;
    }
};

TEST_F(UserLayerTest, GraftMatchesSonsByPositionAndMarksTheSonsItAdds) {
    struct Case {
        const char* name;
        int userMark;
        bool sourceBit19;
    };
    // The first two cases differ in the mark asked for; the third has stored marks in the source
    // and asks for no user mark.
    const Case cases[] = {
        {"user overlay", 1, false},
        {"plain graft", 0, false},
        {"stored source", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* source = NewTree("1(4) 2(5) 3");
        Node* target = NewTree("7(8(9))");
        // Marking comes before the comment, so in the third case the comment is user data within
        // the source. The graft without a user mark must not bring that mark along.
        if (c.sourceBit19) source->MarkSubtreeBit19();
        Comment(FindNode(source, 4), "from the source");
        Node::GraftSons(source, target, c.userMark, false);
        // The first son merged into the target's son (taking its move), the rest added.
        EXPECT_EQ(Shape(target), "r(1(4(9)) 2(5) 3)");
        // This node was 7 and became 1. Taking over a move does not make it user data.
        Node* merged = target->FirstSon();
        EXPECT_FALSE(merged->HasFlag(Node::kUserLayer)) << "an existing son keeps its marks";
        // Nodes 2, 5 and 3 had no counterpart in the target. They get the user mark when it is
        // asked for, and keep the stored mark their source nodes had.
        for (int point : {2, 5, 3}) {
            Node* added = FindNode(target, point);
            EXPECT_EQ(added->HasFlag(Node::kUserLayer), c.userMark != 0) << point;
            EXPECT_EQ(added->HasFlag(Node::kUserSubtree), c.sourceBit19) << point;
        }
        // This node was 8, merged with the source's 4. Unlike its father it received a property,
        // and so the user mark reaches both the property and the node.
        Node* commented = FindNode(target, 4);
        EXPECT_EQ(CommentOf(commented), "from the source");
        EXPECT_EQ(UserWord(commented, kIdC), c.userMark != 0);
        EXPECT_EQ(commented->HasFlag(Node::kUserLayer), c.userMark != 0);
        EXPECT_EQ(Shape(source), "r(1(4) 2(5) 3)") << "the source is left alone";
    }
}

TEST_F(UserLayerTest, RootOnlyGraftMergesTheRootAlone) {
    Node* source = NewTree("1 2");
    Comment(source, "root note");
    Node* target = NewTree("7");
    // With the last argument set, only the root's properties go over: 7 is neither renamed to 1
    // nor joined by 2.
    Node::GraftSons(source, target, 1, true);
    EXPECT_EQ(Shape(target), "r(7)");
    EXPECT_EQ(CommentOf(target), "root note");
    EXPECT_TRUE(UserWord(target, kIdC));
}

TEST_F(UserLayerTest, CopyKeepsKindsAndDropsTheUserLayer) {
    Node* root = NewTree("1 2");
    // The line takes the points 20 to 39, apart from 1 and 2, so a move point names one node in
    // the whole tree.
    tree_test::AddSmallLine(FindNode(root, 2), 20, 20);
    // Cells taken one after another lie side by side, bar the odd run boundary.
    Node* indirect = SmallCellBelow(FindNode(root, 2));
    ASSERT_NE(indirect, nullptr);
    // Without the stored mark on the nodes, the comment below would not count as the user's.
    root->MarkSubtreeBit19();
    Comment(indirect, "user text");  // the cell gets a record of its own
    ASSERT_TRUE(indirect->IsIndirect());
    ASSERT_TRUE(UserWord(indirect, kIdC));

    Node* copy = root->CopyTree();
    // Kept as text because the original's sons are deleted before the last comparison.
    std::string shape = Shape(root);
    EXPECT_EQ(Shape(copy), shape);
    EXPECT_TRUE(copy->IsRoot());
    NodeWalker walker;
    walker.Start(copy, false);
    for (Node* node; walker.Next(node);) {
        SCOPED_TRACE(node->MovePoint());
        EXPECT_FALSE(node->HasFlag(Node::kUserLayer | Node::kUserSubtree));
        // Copy and original are paired by move point; the root is paired by hand, since FindNode
        // passes over roots.
        Node* original = node->IsRoot() ? root : FindNode(root, node->MovePoint());
        // The pool tells where a node was allocated, IsIndirect whether a small cell has a record
        // of its own. An original cell with such a record has to come out as a full node, so both
        // are needed for the expected kind.
        bool wasCell = NodePools::Small().Contains(original);
        bool isCell = NodePools::Small().Contains(node);
        EXPECT_EQ(isCell, wasCell && !original->IsIndirect()) << "small stays small, indirect becomes full";
    }
    Node* copied = FindNode(copy, indirect->MovePoint());
    EXPECT_EQ(CommentOf(copied), "user text");
    EXPECT_FALSE(UserWord(copied, kIdC));
    // The copy owns its nodes: it outlives the original.
    root->DeleteAllSons();
    EXPECT_EQ(Shape(copy), shape);
    copy->DeleteGameTree();
}

TEST_F(UserLayerTest, CopyOfASmallTopIsADetachedFullNode) {
    Node* root = NewRoot();
    tree_test::AddSmallLine(root, 20, 1);
    Node* top = SmallCellBelow(root);
    ASSERT_NE(top, nullptr);
    Node* copy = top->CopyTree();
    EXPECT_FALSE(copy->IsSmall());
    EXPECT_EQ(copy->Father(), nullptr);
    EXPECT_EQ(Shape(copy), Shape(top));
    // This copy has no game root above it, so it is taken down in two steps. The sons go first, as
    // they could no longer be reached once the top is freed.
    copy->DeleteAllSons();
    copy->Free();
}

TEST_F(UserLayerTest, CopyAndGraftOfAVeryLongLineTakeNoStack) {
    // One stack frame per level would be 100,000 frames deep here, so copying and grafting have to
    // get by without recursion along the line.
    constexpr int kLength = 100000;
    Node* line = NewLine(kLength);
    Node* copy = line->CopyTree();
    EXPECT_EQ(LineLength(copy), kLength);
    Node* target = NewTree("1");
    // The first node of the copy merges into the target's only son and the other 99,999 are added
    // below it. The length is therefore 100,000 and not one more, and the user mark begins at the
    // second node.
    Node::GraftSons(copy, target, 1, false);
    EXPECT_EQ(LineLength(target), kLength);
    EXPECT_FALSE(target->FirstSon()->HasFlag(Node::kUserLayer));
    EXPECT_TRUE(target->FirstSon()->FirstSon()->HasFlag(Node::kUserLayer));
    copy->DeleteGameTree();
}

TEST_F(UserLayerTest, MergeByNameGraftsTheFirstGameOfTheName) {
    auto named = [this](const char* name, const char* sons) {
        Node* root = NewTree(sons);
        // An empty name leaves GN unset altogether, instead of storing an empty text.
        if (*name) root->SetText(kIdGN, String8(name));
        return root;
    };
    Node* firstA = named("A", "1");
    Node* secondA = named("A", "2");
    Node* onlyB = named("B", "3");
    Node* unnamed = named("", "4");
    ListOf<Node> overlay;
    // The order of appending decides between the two games named A: firstA is in front and is the
    // one grafted.
    for (Node* root : {firstA, secondA, onlyB, unnamed}) overlay.Append(root);

    Node* gameA = named("A", "");
    Node* gameB = named("B", "5 6");
    Node* gameC = named("C", "");
    Node* gameWithoutName = named("", "");
    ListOf<Node> games;
    for (Node* root : {gameA, gameB, gameC, gameWithoutName}) games.Append(root);

    // The overlay is the source and the games are the targets. In game B, 3 merges into the first
    // son 5 by position and 6 stays, which gives "3 6".
    MergeGamesByName(overlay, games, 1, false);
    EXPECT_EQ(Shape(gameA), "r(1)") << "the first of two games named A";
    EXPECT_EQ(Shape(gameB), "r(3 6)");
    EXPECT_EQ(Shape(gameC), "r") << "no game of that name";
    EXPECT_EQ(Shape(gameWithoutName), "r") << "games without a name take no part";
    EXPECT_EQ(Shape(firstA), "r(1)");
    EXPECT_EQ(Shape(unnamed), "r(4)");

    MergeGamesByName(overlay, games, 0, true);
    EXPECT_EQ(Shape(gameC), "r");
    EXPECT_EQ(Shape(gameB), "r(3 6)") << "root only adds no sons";
}

TEST_F(UserLayerTest, NamesThatShareABucketStillMatchExactly) {
    // The bucket hash reads at most the first 16 bytes and stops at a TAB.
    Node* a = NewTree("1");
    // "Collection game " is exactly 16 bytes long, so the two names differ only in what the hash
    // does not read.
    a->SetText(kIdGN, String8("Collection game 0001"));
    Node* b = NewTree("2");
    b->SetText(kIdGN, String8("Collection game 0002"));
    // Makes sure that the names really collide, as the test would prove nothing otherwise; the
    // next check shows that the hash still tells other names apart.
    ASSERT_EQ(String8("Collection game 0001").Hash(), String8("Collection game 0002").Hash());
    ASSERT_NE(String8("Collection game 0001").Hash(), String8("Other game").Hash());
    Node* target = NewTree("");
    // The name of the overlay game appended second. A match by hash alone could take the first one
    // and give "r(1)".
    target->SetText(kIdGN, String8("Collection game 0002"));
    ListOf<Node> overlay;
    overlay.Append(a);
    overlay.Append(b);
    ListOf<Node> games;
    games.Append(target);
    MergeGamesByName(overlay, games, 1, false);
    EXPECT_EQ(Shape(target), "r(2)");
}

TEST_F(UserLayerTest, EditsOfAStoredGameAreUserData) {
    Node* root = NewTree("1(2(3)) 4");
    root->MarkSubtreeBit19();
    EXPECT_FALSE(root->HasFlag(Node::kUserLayer));
    Node* base = FindNode(root, 2);
    // One edit of a stored node marks both the new property and the node that holds it.
    Comment(base, "my note");
    EXPECT_TRUE(UserWord(base, kIdC));
    EXPECT_TRUE(base->HasFlag(Node::kUserLayer));
    // A node added under a stored one gets the user mark but not its father's stored mark. The
    // missing stored mark is what later tells an added node from a stored node that was merely
    // edited.
    Node* variation = FindNode(root, 1)->AddSon(false);
    variation->StoreMove(tree_test::MoveAt(9));
    Node* below = variation->NewFirstSon(true);
    below->StoreMove(tree_test::MoveAt(10));
    EXPECT_TRUE(variation->HasFlag(Node::kUserLayer));
    EXPECT_FALSE(variation->HasFlag(Node::kUserSubtree));
    EXPECT_TRUE(below->HasFlag(Node::kUserLayer));

    EXPECT_FALSE(root->HasFlag(Node::kUserLayer));
    // Edits mark the nodes they touch and leave the root alone until this call. It is made from 3,
    // which was not edited itself, and still brings the mark to the root.
    FindNode(root, 3)->PropagateUserFlag();
    EXPECT_TRUE(root->HasFlag(Node::kUserLayer));
}

TEST_F(UserLayerTest, PropagationLeavesAGameWithoutUserDataAlone) {
    Node* root = NewTree("1(2) 3");
    root->MarkSubtreeBit19();
    // Stored marks alone are no user data, so there is nothing to carry up to the root.
    FindNode(root, 2)->PropagateUserFlag();
    EXPECT_FALSE(root->HasFlag(Node::kUserLayer));
}

TEST_F(UserLayerTest, RemovingTheUserLayerKeepsStoredNodesInPlace) {
    Node* root = NewTree("1(2(3)) 4");
    root->MarkSubtreeBit19();
    Node* base = FindNode(root, 2);
    Comment(base, "my note");  // a stored move with the user's comment
    // The variation becomes the second son of 1, beside the stored 2, and gets a son of its own.
    Node* variation = FindNode(root, 1)->AddSon(false);
    variation->StoreMove(tree_test::MoveAt(9));
    variation->NewFirstSon(false)->StoreMove(tree_test::MoveAt(10));
    Comment(root, "root note");
    root->PropagateUserFlag();
    ASSERT_EQ(Shape(root), "r(1(2(3) 9(10)) 4)");

    // Nodes 9 and 10 carry the user mark without the stored one and go. Node 2 carries both
    // because of its comment, so it stays with its son. The answer tells whether a node was
    // removed.
    EXPECT_TRUE(root->RemoveUserNodes());
    EXPECT_EQ(Shape(root), "r(1(2(3)) 4)") << "a stored node with a user comment stays";
    EXPECT_EQ(CommentOf(base), "my note") << "properties go separately";
    EXPECT_TRUE(base->RemoveUserProperties());
    EXPECT_EQ(CommentOf(base), "(none)");
    // The first call took the only user property of this node, so a second one finds nothing and
    // says so.
    EXPECT_FALSE(base->RemoveUserProperties());
    // The root's note outlived the call on node 2, so this call still has something to remove.
    EXPECT_TRUE(root->RemoveUserProperties());
    EXPECT_FALSE(root->RemoveUserNodes());
}

TEST_F(UserLayerTest, RemovingUserNodesMovesTheirSonsUp) {
    // In a game without stored marks, the nodes the user layer made carry bit 18 only.
    Node* root = NewTree("1(2(3(4)))");
    FindNode(root, 2)->SetFlag(Node::kUserLayer, true);
    FindNode(root, 3)->SetFlag(Node::kUserLayer, true);
    root->SetFlag(Node::kUserLayer, true);
    // Nodes 2 and 3 are taken out one above the other, and 4 ends up directly below 1. The call
    // starts at the unmarked 4 at the bottom, so it cannot be limited to the subtree of its node.
    EXPECT_TRUE(FindNode(root, 4)->RemoveUserNodes()) << "the walk covers the whole game";
    EXPECT_EQ(Shape(root), "r(1(4))");
    EXPECT_TRUE(root->HasFlag(Node::kUserLayer)) << "a root is never freed";
}

TEST_F(UserLayerTest, ClearingTheUserLayerTakesEveryMark) {
    Node* root = NewTree("1(2) 3");
    root->MarkSubtreeBit19();
    Comment(FindNode(root, 2), "note");
    // This son is left without a move on purpose: the loop below tells it from the stored nodes by
    // that.
    FindNode(root, 3)->AddSon(false);
    root->PropagateUserFlag();
    // Called on one node, it clears the marks in the whole game, the root and the other branch
    // included.
    FindNode(root, 2)->ClearUserLayer();
    NodeWalker walker;
    walker.Start(root, false);
    for (Node* node; walker.Next(node);) {
        EXPECT_FALSE(node->HasFlag(Node::kUserLayer)) << node->MovePoint();
        bool stored = node->IsRoot() || node->HasMove();  // the added son has no move
        EXPECT_EQ(node->HasFlag(Node::kUserSubtree), stored) << "the stored mark stays";
    }
    // Clearing takes the mark and leaves the text, which from then on is ordinary data;
    // RemoveUserProperties would have removed the comment itself.
    EXPECT_EQ(CommentOf(FindNode(root, 2)), "note");
    EXPECT_FALSE(UserWord(FindNode(root, 2), kIdC));
}

TEST_F(UserLayerTest, MarkingASubtreeLeavesTheRestOfTheGame) {
    Node* root = NewTree("1(2(3)) 4");
    // Marks go down from the node only: 3 gets one, while the father 1, the root and the other
    // branch 4 do not.
    FindNode(root, 2)->MarkSubtreeBit19();
    EXPECT_TRUE(FindNode(root, 2)->HasFlag(Node::kUserSubtree));
    EXPECT_TRUE(FindNode(root, 3)->HasFlag(Node::kUserSubtree));
    EXPECT_FALSE(FindNode(root, 1)->HasFlag(Node::kUserSubtree));
    EXPECT_FALSE(FindNode(root, 4)->HasFlag(Node::kUserSubtree));
    EXPECT_FALSE(root->HasFlag(Node::kUserSubtree));
}

}  // namespace
