/*
 * Builds small game trees from text, edits them through the methods of Node, and compares the
 * outcome with the expected text. BuildTree and Shape share one notation, in which a number is a
 * node's move point, brothers are separated by spaces, sons stand in parentheses and r is the
 * root; FindNode picks a node by that number. Many cases run once with full nodes and once with
 * small cells, since the two store their links differently but must behave alike. Finish ends most
 * tests by running CheckTree over the links and then deleting the tree, so an edit that looks
 * right but leaves a bad link still fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tree/int_property.h"
#include "core/tree/text_property.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property_ids.h"
#include "core/tree/tree_self_test.h"
#include "tree/tree_test_util.h"

using namespace tree_test;

namespace {

class TreeEditingTest : public testing::Test {
protected:
    // The properties have to be registered before a test creates or looks up one of them.
    void SetUp() override { EnsurePropertiesRegistered(); }

    // Runs the checker and deletes the tree.
    static void Finish(Node* root) {
        String8 problem;
        EXPECT_TRUE(CheckTree(root, problem)) << problem.Text();
        root->DeleteGameTree();
    }

    // Answers -1 both for a node without a record and for one whose record lacks the property.
    // HasRecord is asked first because a node without a record has no property list to search.
    static int NN(Node* node) {
        if (!node->HasRecord()) return -1;
        Property* nn = node->Record()->m_properties.Find(kIdNN);
        return nn == nullptr ? -1 : static_cast<IntProperty*>(nn)->Value();
    }
};

TEST_F(TreeEditingTest, ReadingTheStructure) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small ? "small cells" : "full nodes");
        Node* root = BuildTree("1(2(3) 4 5(6)) 7", small);
        Node* n1 = FindNode(root, 1);
        Node* n2 = FindNode(root, 2);
        Node* n3 = FindNode(root, 3);
        Node* n4 = FindNode(root, 4);
        Node* n5 = FindNode(root, 5);
        Node* n6 = FindNode(root, 6);
        Node* n7 = FindNode(root, 7);
        EXPECT_EQ(Shape(root), "r(1(2(3) 4 5(6)) 7)");
        EXPECT_EQ(root->Father(), nullptr);
        EXPECT_EQ(n4->Father(), n1);
        EXPECT_EQ(n6->Father(), n5);
        EXPECT_EQ(n1->NumSons(), 3);
        EXPECT_EQ(n1->LastSon(), n5);
        EXPECT_EQ(n2->LastBrother(), n5);
        EXPECT_EQ(n4->FirstSibling(), n2);
        // A root has no brothers, so it is its own first sibling, has index 0 and starts no
        // variation.
        EXPECT_EQ(root->FirstSibling(), root);
        EXPECT_EQ(n5->IndexAmongBrothers(), 2);
        EXPECT_EQ(root->IndexAmongBrothers(), 0);
        EXPECT_EQ(n5->PreviousBrother(), n4);
        EXPECT_EQ(n2->PreviousBrother(), nullptr);
        EXPECT_FALSE(n2->StartsVariation());
        EXPECT_TRUE(n4->StartsVariation());
        EXPECT_FALSE(root->StartsVariation());
        // The main line takes the first son at every step. Node 6 is a first son, but its father 5
        // is the third son of 1, so 6 is off the line; 7 is off it as the root's second son.
        EXPECT_TRUE(n3->IsOnMainLine());
        EXPECT_FALSE(n6->IsOnMainLine());
        EXPECT_FALSE(n7->IsOnMainLine());
        EXPECT_TRUE(root->IsOnMainLine());
        EXPECT_EQ(n6->Root(), root);
        EXPECT_TRUE(n6->IsInSubtreeOf(n1));
        EXPECT_TRUE(n6->IsInSubtreeOf(n6));
        EXPECT_FALSE(n6->IsInSubtreeOf(n7));
        // The list runs from the root down and ends with the node itself: root, 1, 5, 6.
        ListOf<Node> ancestors;
        n6->AncestorList(ancestors);
        ASSERT_EQ(ancestors.Count(), 4);
        EXPECT_EQ(ancestors.GetAt(0), root);
        EXPECT_EQ(ancestors.GetAt(3), n6);
        Finish(root);
    }
}

TEST_F(TreeEditingTest, NthSonStaysInsideTheSons) {
    Node* root = BuildTree("1 2 3");
    struct Case {
        int n;
        int point;
    };
    // Sons are counted from 1 here, and numbers outside the range are pulled to the nearest end:
    // -1 and 0 give the first son, 7 gives the third. Only a node without sons answers null.
    const Case cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(root->NthSon(c.n)->MovePoint(), c.point);
    }
    EXPECT_EQ(FindNode(root, 2)->NthSon(1), nullptr);
    Finish(root);
}

// The sons move up into the gap in their old order, between the brothers before and after the
// freed node, and keep their own subtrees. A leaf simply drops out.
TEST_F(TreeEditingTest, FreeingANodeLetsItsSonsTakeItsPlace) {
    struct Case {
        const char* name;
        const char* tree;
        int freed;
        const char* after;
    };
    const Case cases[] = {
        {"three sons in the middle of five", "1 2 3(6 7 8) 4 5", 3, "r(1 2 6 7 8 4 5)"},
        {"first son with sons", "1(3 4) 2", 1, "r(3 4 2)"},
        {"last son with sons", "1 2(3 4)", 2, "r(1 3 4)"},
        {"only son with a line", "1(2(3))", 1, "r(2(3))"},
        {"leaf in the middle", "1 2 3", 2, "r(1 3)"},
        {"first leaf", "1 2", 1, "r(2)"},
        {"last leaf", "1 2", 2, "r(1)"},
        {"son with a subtree between brothers", "1 2(3(4 5) 6) 7", 2, "r(1 3(4 5) 6 7)"},
    };
    for (const Case& c : cases) {
        for (bool small : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (small ? " (small cells)" : ""));
            Node* root = BuildTree(c.tree, small);
            FindNode(root, c.freed)->Free();
            EXPECT_EQ(Shape(root), c.after);
            Finish(root);
        }
    }
}

TEST_F(TreeEditingTest, FreeingSmallCellsOfALine) {
    // The small cases of unlinking: first son with a son, and a late son with a son.
    NodePools::Release();  // fresh blocks give adjacent cells
    Node* root = GameInfoNode::New();
    Node* top = root->NewFirstSon(true);
    top->StoreMove(MoveAt(1));
    Node* a = top->NewFirstSon(true);
    a->StoreMove(MoveAt(2));
    Node* b = a->NewFirstSon(true);
    b->StoreMove(MoveAt(3));
    AddSmallLine(b, 2, 4);
    // Checked first because the test is about small cells; with a full node the call below would
    // take another path.
    ASSERT_TRUE(a->IsSmall());
    a->Free();
    EXPECT_EQ(Shape(root), "r(1(3(4(5))))");
    String8 problem;
    EXPECT_TRUE(CheckTree(root, problem)) << problem.Text();

    Node* late = FindNode(root, 4);
    // The new son goes in front, so 4 is now last among its brothers while still having 5 below
    // it. Freeing it must put 5 behind 9.
    Node* first = FindNode(root, 3)->NewFirstSon(true);  // 4 becomes a late son
    first->StoreMove(MoveAt(9));
    ASSERT_TRUE(late->IsSmall());
    late->Free();
    EXPECT_EQ(Shape(root), "r(1(3(9 5)))");
    Finish(root);
}

// The new node takes over the place among the brothers, and the old node becomes its only son with
// its subtree intact. Later brothers stay at the upper level: 1 2 3 with a father for 1 gives 0(1)
// 2 3, not 0(1 2 3).
TEST_F(TreeEditingTest, InsertFatherTakesTheNodesPlace) {
    struct Case {
        const char* name;
        const char* tree;
        int node;
        const char* after;
    };
    const Case cases[] = {
        {"first son with two later brothers", "1 2 3", 1, "r(0(1) 2 3)"},
        {"middle son", "1 2(4) 3", 2, "r(1 0(2(4)) 3)"},
        {"last son", "1 2", 2, "r(1 0(2))"},
        {"inside a line", "1(2(3))", 2, "r(1(0(2(3))))"},
    };
    for (const Case& c : cases) {
        for (bool small : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (small ? " (small cells)" : ""));
            Node* root = BuildTree(c.tree, small);
            Node* inserted = FindNode(root, c.node)->InsertFather();
            // The inserted node has no move yet; point 0 gives it a name in the shape.
            inserted->StoreMove(MoveAt(0));
            EXPECT_EQ(Shape(root), c.after);
            Finish(root);
        }
    }
}

TEST_F(TreeEditingTest, InsertBrotherAfterAndAddSon) {
    Node* root = BuildTree("1 2", true);
    FindNode(root, 1)->InsertBrotherAfter()->StoreMove(MoveAt(5));
    FindNode(root, 2)->InsertBrotherAfter()->StoreMove(MoveAt(6));
    // AddSon appends behind the last son, while InsertBrotherAfter puts the new node directly
    // behind the given one. That is why 5 stands before 2 and 7 comes after 6.
    root->AddSon(true)->StoreMove(MoveAt(7));
    FindNode(root, 6)->AddSon(true)->StoreMove(MoveAt(8));
    EXPECT_EQ(Shape(root), "r(1 5 2 6(8) 7)");
    // A root can have neither father nor brother: both calls answer null and the tree stays as it
    // was.
    EXPECT_EQ(root->InsertFather(), nullptr);
    EXPECT_EQ(root->InsertBrotherAfter(), nullptr);
    Finish(root);
}

TEST_F(TreeEditingTest, NewFirstSonPutsTheOldSonsBehindIt) {
    NodePools::Release();
    Node* root = GameInfoNode::New();
    Node* father = root->NewFirstSon(true);
    Node* old = father->NewFirstSon(true);
    old->StoreMove(MoveAt(2));
    // The cases below depend on the son lying in the cell right after its father, which the
    // released pools make possible.
    ASSERT_EQ(old, father + 1);
    Node* first = father->NewFirstSon(true);
    first->StoreMove(MoveAt(1));
    EXPECT_EQ(first->NextBrother(), old);
    EXPECT_TRUE(old->IsSmall()) << "still the cell after its father, now the last son";
    Node* full = father->NewFirstSon(false);
    full->StoreMove(MoveAt(0));
    // The father was given no move, and its MovePoint shows as 381.
    EXPECT_EQ(Shape(father), "381(0 1 2)");
    Finish(root);
}

TEST_F(TreeEditingTest, AppendSonChainAttachesBrothersLast) {
    Node* root = BuildTree("1(2)");
    Node* chain = BuildTree("5 6 7");
    Node* first = chain->FirstSon();
    // The chain is cut from its old root before that root is freed, so that freeing it does not
    // touch nodes about to join another tree.
    chain->SetFirstSon(nullptr);
    chain->Free();
    FindNode(root, 1)->AppendSonChain(first);
    EXPECT_EQ(Shape(root), "r(1(2 5 6 7))");
    Node* empty = BuildTree("3");
    // Node 2 has no sons yet, so the chain becomes its first sons. The old father is cut off after
    // the append this time, but still before it is freed.
    FindNode(root, 2)->AppendSonChain(empty->FirstSon());
    empty->SetFirstSon(nullptr);
    empty->Free();
    EXPECT_EQ(Shape(root), "r(1(2(3) 5 6 7))");
    Finish(root);
}

// The index names a place in the list as it was before the move: the node goes in front of the son
// that had that index. So 1 and 2 both leave node 2 where it is, 3 puts it before node 4, and 4 or
// more puts it last.
TEST_F(TreeEditingTest, MoveToSonIndexOfTheSecondOfFourSons) {
    struct Case {
        int index;
        const char* after;
    };
    const Case cases[] = {
        {0, "r(2 1 3 4)"}, {1, "r(1 2 3 4)"}, {2, "r(1 2 3 4)"},
        {3, "r(1 3 2 4)"}, {4, "r(1 3 4 2)"}, {9, "r(1 3 4 2)"},
    };
    for (const Case& c : cases) {
        for (bool small : {false, true}) {
            SCOPED_TRACE(c.index);
            Node* root = BuildTree("1 2 3 4", small);
            FindNode(root, 2)->MoveToSonIndex(c.index);
            EXPECT_EQ(Shape(root), c.after);
            Finish(root);
        }
    }
}

// Moving forward, node 1 with index 2 lands before node 3, which gives 2 1 3. Moving back, node 3
// with index 1 lands before node 2. An index past the end leaves the last son last.
TEST_F(TreeEditingTest, MoveToSonIndexOfTheFirstAndTheLastSon) {
    struct Case {
        int node;
        int index;
        const char* after;
    };
    const Case cases[] = {
        {1, 2, "r(2 1 3)"}, {1, 3, "r(2 3 1)"}, {3, 0, "r(3 1 2)"},
        {3, 1, "r(1 3 2)"}, {3, 5, "r(1 2 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.node) + " to " + std::to_string(c.index));
        Node* root = BuildTree("1 2 3", true);
        FindNode(root, c.node)->MoveToSonIndex(c.index);
        EXPECT_EQ(Shape(root), c.after);
        Finish(root);
    }
}

// MakeFirstSon reorders one set of brothers. PromoteVariation climbs from the node: with true it
// stops after the nearest fork, so for node 6 just 5 goes before 4; with false it goes on to the
// root, so 3 also goes before 2 and the node ends on the main line.
TEST_F(TreeEditingTest, MakeFirstSonAndPromoteVariation) {
    struct Case {
        const char* name;
        int node;
        int how;  // 0 make first, 1 promote nearest, 2 promote all
        const char* after;
    };
    const char* tree = "1(2 3(4 5(6)) 7) 8";
    const Case cases[] = {
        {"make first", 3, 0, "r(1(3(4 5(6)) 2 7) 8)"},
        {"make first of a first son", 2, 0, "r(1(2 3(4 5(6)) 7) 8)"},
        {"nearest only", 6, 1, "r(1(2 3(5(6) 4) 7) 8)"},
        {"all the way up", 6, 2, "r(1(3(5(6) 4) 2 7) 8)"},
        {"from a variation of the root", 8, 2, "r(8 1(2 3(4 5(6)) 7))"},
        {"on the main line already", 2, 2, "r(1(2 3(4 5(6)) 7) 8)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = BuildTree(tree);
        Node* node = FindNode(root, c.node);
        if (c.how == 0) {
            node->MakeFirstSon();
        } else {
            node->PromoteVariation(c.how == 1);
        }
        EXPECT_EQ(Shape(root), c.after);
        if (c.how == 2) {
            EXPECT_TRUE(node->IsOnMainLine());
        }
        Finish(root);
    }
    Node* root = BuildTree(tree);
    // A root has no brothers to pass and no fork above it, so both calls must leave the tree
    // unchanged.
    root->MakeFirstSon();
    root->PromoteVariation(false);
    EXPECT_EQ(Shape(root), std::string("r(") + tree + ")");
    Finish(root);
}

TEST_F(TreeEditingTest, MakeFirstSonRecountsTheGamesMoves) {
    Node* root = BuildTree("1(2) 3(4(5))");
    EXPECT_EQ(root->GetInt(kIdNM), 2);
    FindNode(root, 3)->MakeFirstSon();
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 3) << "stored without asking";
    FindNode(root, 1)->MoveToSonIndex(0);
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 2);
    // Moving the first son further down gives the father a new first son as well.
    FindNode(root, 1)->MoveToSonIndex(2);
    EXPECT_EQ(Shape(root), "r(3(4(5)) 1(2))");
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 3) << "stored without asking";
    Finish(root);
}

// The node is taken out, its sons move up into its place, and it is put back one step higher or
// lower. Moving 2 down first leaves 1(3(4) 5) and then puts 2 between 3 and 4, so 5 becomes a
// brother of 3.
TEST_F(TreeEditingTest, MoveNodeUpAndDownSwapWithFatherAndSon) {
    struct Case {
        const char* name;
        int node;
        bool up;
        const char* after;
        // When a move takes place another node is answered, so callers must go on with the
        // returned pointer. The old one is kept only where nothing can move: a root's son going
        // up, or a leaf going down.
        bool same;  // the node itself is answered
    };
    const Case cases[] = {
        {"up below a root's son", 2, true, "r(2(1(3(4) 5)))", false},
        {"up of a root's son", 1, true, "r(1(2(3(4) 5)))", true},
        {"down in a line", 2, false, "r(1(3(2(4)) 5))", false},
        {"down above a leaf", 3, false, "r(1(2(4(3) 5)))", false},
        {"down of a leaf", 4, false, "r(1(2(3(4) 5)))", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = BuildTree("1(2(3(4) 5))");
        Node* node = FindNode(root, c.node);
        Node* moved = c.up ? node->MoveNodeUp() : node->MoveNodeDown();
        EXPECT_EQ(moved == node, c.same);
        EXPECT_EQ(moved->MovePoint(), c.node);
        EXPECT_EQ(Shape(root), c.after);
        Finish(root);
    }
}

TEST_F(TreeEditingTest, MoveNodeUpCopiesTheDataIntoTheUserLayer) {
    Node* root = BuildTree("1(2(3 4))");
    Node* node = FindNode(root, 2);
    node->AddProperty(Property::New(kIdTE, 0));
    Node* moved = node->MoveNodeUp();
    EXPECT_EQ(Shape(root), "r(2(1(3 4)))");
    EXPECT_EQ(moved->MovePoint(), 2);
    ASSERT_TRUE(moved->HasProperties());
    Property* te = moved->Record()->m_properties.Find(kIdTE);
    ASSERT_NE(te, nullptr);
    // The property arrives marked as user layer, and the node's own flag has to agree with it.
    EXPECT_TRUE(te->IsUserLayer());
    EXPECT_TRUE(moved->HasFlag(Node::kUserLayer));

    Node* down = FindNode(root, 2)->MoveNodeDown();
    EXPECT_EQ(Shape(root), "r(1(2(3) 4))") << "it goes above the first son's first son";
    EXPECT_EQ(down->MovePoint(), 2);
    Finish(root);
}

// The count includes the node itself, so the root gives 6. It is stored just on nodes that have
// brothers: node 1 stores 4 for 1, 2, 3 and 4, while 3, an only son, stores nothing.
TEST_F(TreeEditingTest, CountSubtreeMarksNodesBelowBranchPoints) {
    Node* root = BuildTree("1(2(3) 4) 5");
    EXPECT_EQ(root->CountSubtree(false), 6);
    EXPECT_EQ(NN(root), -1) << "a root is never marked without markTop";
    EXPECT_EQ(NN(FindNode(root, 1)), 4);
    EXPECT_EQ(NN(FindNode(root, 5)), 1);
    EXPECT_EQ(NN(FindNode(root, 2)), 2);
    EXPECT_EQ(NN(FindNode(root, 4)), 1);
    EXPECT_EQ(NN(FindNode(root, 3)), -1) << "an only son";
    Finish(root);

    struct Case {
        const char* name;
        const char* tree;
        bool markTop;
        int nn;
    };
    // The answer is 1 for each leaf; markTop decides only whether an only son stores it as well.
    const Case leaves[] = {
        {"only son, markTop", "1(2)", true, 1},
        {"only son", "1(2)", false, -1},
        {"one of two sons", "1(2 3)", false, 1},
    };
    for (const Case& c : leaves) {
        SCOPED_TRACE(c.name);
        Node* tree = BuildTree(c.tree);
        Node* leaf = FindNode(tree, 2);
        EXPECT_EQ(leaf->CountSubtree(c.markTop), 1);
        EXPECT_EQ(NN(leaf), c.nn);
        Finish(tree);
    }
}

TEST_F(TreeEditingTest, CountSubtreeOfADeepLineDoesNotRecurse) {
    Node* root = GameInfoNode::New();
    // The root, its son and 200000 more nodes make 200002. One nested call for each node could
    // exhaust the stack at this depth, and Finish sends the same line through the checker and the
    // deletion.
    AddSmallLine(root->NewFirstSon(true), 200000, 1);
    EXPECT_EQ(root->CountSubtree(false), 200002);
    Finish(root);
}

TEST_F(TreeEditingTest, DeletingSubtrees) {
    Node* root = BuildTree("1(2(3) 4(5) 6) 7(8)");
    // DeleteVariations keeps the first son with its subtree and removes the later sons with
    // theirs, whereas DeleteAllSons leaves a bare leaf.
    FindNode(root, 1)->DeleteVariations();
    EXPECT_EQ(Shape(root), "r(1(2(3)) 7(8))");
    FindNode(root, 7)->DeleteAllSons();
    EXPECT_EQ(Shape(root), "r(1(2(3)) 7)");
    Finish(root);

    // Deleting a whole tree gives every entry back.
    Node* tree = BuildTree("1(2(3) 4) 5", true);
    AddSmallLine(FindNode(tree, 3), 500, 10);
    // The free counts are taken while the tree still holds its entries. Afterwards more than 500
    // small cells must be back, as the tree had small nodes besides the added line, and exactly
    // one root. ReleaseGameTree also sets the caller's pointer to null.
    int small = NodePools::Small().FreeCount();
    int full = NodePools::Full().FreeCount();
    int roots = NodePools::Roots().FreeCount();
    ReleaseGameTree(tree);
    EXPECT_EQ(tree, nullptr);
    EXPECT_GT(NodePools::Small().FreeCount(), small + 500);
    EXPECT_GT(NodePools::Full().FreeCount(), full);
    EXPECT_EQ(NodePools::Roots().FreeCount(), roots + 1);
}

TEST_F(TreeEditingTest, CopyDataSkipsWhatTheTargetCannotHold) {
    Node* root = BuildTree("1 2");
    Node* source = FindNode(root, 1);
    Node* target = FindNode(root, 2);
    source->StoreMove(GoMove(100, 2));
    source->AddProperty(Property::New(kIdC, 0));
    source->AddProperty(Property::New(kIdGN, 0));
    root->AddProperty(Property::New(kIdST, 0));
    // With 0 as the last argument the copies are not marked as user layer. The target is no root,
    // so both properties, GN included, go into its list.
    Node::CopyData(target, source, 0);
    EXPECT_EQ(target->Move().m_packed, GoMove(100, 2).m_packed);
    EXPECT_EQ(target->Record()->m_properties.Count(), 2);
    EXPECT_FALSE(target->HasFlag(Node::kUserLayer));

    Node::CopyData(target, root, 1);  // ST is root only
    EXPECT_EQ(target->Record()->m_properties.Find(kIdST), nullptr);

    GameInfoNode* other = GameInfoNode::New();
    static_cast<TextProperty*>(source->Record()->m_properties.Find(kIdGN))->SetText(String8("Game 1"));
    // The same property now goes into the header field of a root, not its list. The last argument
    // 1 marks the copied C as user layer.
    Node::CopyData(other, source, 1);  // GN lives in a root's header
    EXPECT_EQ(other->m_properties.Find(kIdGN), nullptr);
    String8 name;
    EXPECT_TRUE(other->GetText(kIdGN, name));
    EXPECT_STREQ(name.Text(), "Game 1");
    EXPECT_EQ(other->GetInt(kIdSZ), 0) << "the plain copy takes zeros too";
    EXPECT_EQ(other->Move().m_packed, GoMove(100, 2).m_packed);
    ASSERT_NE(other->m_properties.Find(kIdC), nullptr);
    EXPECT_TRUE(other->m_properties.Find(kIdC)->IsUserLayer());
    EXPECT_TRUE(other->HasFlag(Node::kUserLayer));
    // Root to root: every header field but the move count.
    root->SetText(kIdPB, String8("Shusaku"));
    root->AsRoot()->SetIntField(kIdKM, 104);
    // Set to 7 so that a wrong copy would show: the target's own count must still be -1 at the
    // end.
    root->AsRoot()->SetIntField(kIdNM, 7);
    Node::CopyData(other, root, 0);
    EXPECT_TRUE(other->GetText(kIdPB, name));
    EXPECT_STREQ(name.Text(), "Shusaku");
    EXPECT_EQ(other->GetInt(kIdKM), 104);
    EXPECT_EQ(other->GetInt(kIdSZ), 19);
    EXPECT_FALSE(other->GetText(kIdGN, name)) << "the source's empty name is copied too";
    EXPECT_EQ(other->GetIntField(kIdNM), -1);
    other->Free();
    Finish(root);
}

TEST_F(TreeEditingTest, RandomEditsKeepTheStoreRules) {
    // The seeds are fixed, so a failing series of edits can be repeated exactly. The count above 1
    // at the end makes sure the tree has grown and the checker had something to look at.
    for (uint32_t seed : {1u, 2u, 3u, 17u, 2024u}) {
        SCOPED_TRACE(seed);
        Node* root = GameInfoNode::New();
        String8 problem;
        EXPECT_TRUE(TestTreeEditing(root, 3000, seed, true, problem)) << problem.Text();
        int count = 0;
        EXPECT_TRUE(CheckTree(root, problem, &count)) << problem.Text();
        EXPECT_GT(count, 1);
        root->DeleteGameTree();
    }
}

TEST_F(TreeEditingTest, CheckerFindsBrokenTrees) {
    struct Case {
        const char* name;
        void (*breakIt)(Node* root);
        // Part of the message the checker must give, so a tree rejected for some other reason does
        // not pass.
        const char* rule;
    };
    const Case cases[] = {
        {"walk mark left", [](Node* root) { FindNode(root, 2)->SetFlag(Node::kWalkMark, true); }, "walk mark"},
        {"last son linking elsewhere",
         [](Node* root) { FindNode(root, 3)->Record()->m_link = root; }, "father"},
        {"son chain with a cycle",
         [](Node* root) {
             Node* last = FindNode(root, 3);
             // Node 3 is the last son and normally links to its father. Linked as a brother to 2,
             // it makes a ring that a walk along the brothers would never leave.
             last->SetLink(FindNode(root, 2), true);
         },
         "twice"},
        {"leaf whose son is its own father",
         [](Node* root) { FindNode(root, 3)->Record()->m_firstSon = FindNode(root, 1); }, "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = BuildTree("1(2 3)");
        String8 problem;
        ASSERT_TRUE(CheckTree(root, problem)) << problem.Text();
        // Both nodes are looked up while the tree is whole, since a search through a broken one
        // might not end.
        Node* two = FindNode(root, 2);
        Node* three = FindNode(root, 3);
        Node* saved = three->Record()->m_link;
        Node* savedSon = three->Record()->m_firstSon;
        // The cases change different parts of node 3, so its link, first son and flags are saved
        // and put back together. Finish then confirms that the mended tree passes the checker
        // again.
        uint64_t savedFlags = three->m_flags;
        c.breakIt(root);
        EXPECT_FALSE(CheckTree(root, problem));
        EXPECT_TRUE(problem.Contains(c.rule, true)) << problem.Text();
        // Mend it again so the tree can be deleted.
        two->SetFlag(Node::kWalkMark, false);
        three->Record()->m_link = saved;
        three->Record()->m_firstSon = savedSon;
        three->m_flags = savedFlags;
        Finish(root);
    }
}

}  // namespace
