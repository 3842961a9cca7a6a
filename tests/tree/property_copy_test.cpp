/*
 * Checks how properties travel between nodes, one field at a time through CopyHeaderField,
 * CopyPropertyFrom and MovePropertyFrom, or a whole node at a time through CopyAllProperties and
 * CopyHeaderFromNode. The destination comes first and the source second in these calls. The tests
 * build small trees or separate roots, run a call and then often read both ends, because what the
 * source keeps matters as much as what arrives. A null result does not by itself mean that nothing
 * happened: moves and root header fields are transferred without a property object to return.
 */
#include <gtest/gtest.h>

#include "core/tree/int_property.h"
#include "tree/game_tree_fixture.h"

namespace {

using PropertyCopyTest = GameTreeTest;

TEST_F(PropertyCopyTest, MovesAreCopiedByColour) {
    Node* root = NewTree("1 2");
    Node* white = tree_test::FindNode(root, 1);
    white->StoreMove(GoMove(MakePoint(3, 3), kWhite));
    Node* target = tree_test::FindNode(root, 2);
    // Node 1 now holds a white move, so asking for B finds nothing to copy. The target must keep
    // its own move at point 2 in that case.
    EXPECT_FALSE(Node::CopyHeaderField(target, white, kIdB));
    EXPECT_EQ(target->MovePoint(), 2);
    EXPECT_TRUE(Node::CopyHeaderField(target, white, kIdW));
    EXPECT_EQ(target->Move(), white->Move());
    EXPECT_EQ(Node::CopyPropertyFrom(target, white, kIdMoveGroup), nullptr);
    EXPECT_EQ(target->Move(), white->Move());
}

TEST_F(PropertyCopyTest, MovingAMoveClearsTheSource) {
    Node* root = NewTree("1 2");
    Node* source = tree_test::FindNode(root, 1);
    Node* target = tree_test::FindNode(root, 2);
    // Read before the call, because the source has no move left afterwards.
    GoMove move = source->Move();
    EXPECT_EQ(Node::MovePropertyFrom(target, source, kIdMoveGroup), nullptr);
    EXPECT_FALSE(source->HasMove());
    EXPECT_EQ(target->Move(), move);
    // A move of the other colour stays where it is.
    target->StoreMove(GoMove(7, kBlack));
    Node::MovePropertyFrom(source, target, kIdW);
    EXPECT_TRUE(target->HasMove());
    EXPECT_FALSE(source->HasMove());
}

TEST_F(PropertyCopyTest, HeaderFieldsBetweenRootsAndNodes) {
    GameInfoNode* a = RootWith({{kIdGN, "First"}, {kIdPB, "Alpha"}});
    a->SetInt(kIdHA, 3);
    GameInfoNode* b = NewRoot();
    EXPECT_TRUE(Node::CopyHeaderField(b, a, kIdHA));
    EXPECT_EQ(b->GetInt(kIdHA), 3);
    EXPECT_TRUE(Node::CopyHeaderField(b, a, kIdPB));
    EXPECT_EQ(Text(b, kIdPB), "Alpha");
    // KM was never set on a. The result says that the field was accepted, not that it held a
    // value.
    EXPECT_TRUE(Node::CopyHeaderField(b, a, kIdKM));  // zero copied too
    EXPECT_EQ(b->GetInt(kIdKM), 0);
    EXPECT_TRUE(Node::CopyHeaderField(b, a, 300));  // a tag: accepted, nothing stored
    // A comment is no header field. CopyPropertyFrom is the call that carries it.
    EXPECT_FALSE(Node::CopyHeaderField(b, a, kIdC));

    // Moving GN between roots clears the source.
    EXPECT_EQ(Node::MovePropertyFrom(b, a, kIdGN), nullptr);
    EXPECT_EQ(Text(b, kIdGN), "First");
    EXPECT_FALSE(a->HasProperty(kIdGN));

    // From an ordinary node's GN object into a root: the text is copied, the object stays.
    Node* node = a->NewFirstSon(false);
    node->SetText(kIdGN, String8("Second"));
    // b already holds "First", so this also shows that an existing text is overwritten.
    Node::MovePropertyFrom(b, node, kIdGN);
    EXPECT_EQ(Text(b, kIdGN), "Second");
    EXPECT_EQ(Text(node, kIdGN), "Second");
}

TEST_F(PropertyCopyTest, CopyAndMovePropertyObjects) {
    Node* root = NewTree("1 2");
    Node* source = tree_test::FindNode(root, 1);
    Node* target = tree_test::FindNode(root, 2);
    source->SetText(kIdC, String8("note"));
    Property* copy = Node::CopyPropertyFrom(target, source, kIdC);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Text(target, kIdC), "note");
    EXPECT_EQ(Text(source, kIdC), "note");
    // The source has no N yet, so there is nothing to copy and no object to return.
    EXPECT_EQ(Node::CopyPropertyFrom(target, source, kIdN), nullptr);

    source->SetText(kIdN, String8("name"));
    Property* moved = Node::MovePropertyFrom(target, source, kIdN);
    // The returned pointer is the very object that the target now holds, so a caller can go on
    // working with it.
    EXPECT_EQ(moved, target->FindPropertyIfFull(kIdN));
    EXPECT_FALSE(source->HasProperty(kIdN));

    // A root-only property has no place on an ordinary node: it leaves the source and is dropped.
    GameInfoNode* game = NewRoot();
    Property* st = Property::New(kIdST, 0);
    ASSERT_TRUE(game->AddProperty(st));
    EXPECT_EQ(Node::MovePropertyFrom(target, game, kIdST), nullptr);
    EXPECT_FALSE(game->HasProperty(kIdST));
    EXPECT_FALSE(target->HasProperty(kIdST));
}

TEST_F(PropertyCopyTest, MergingHeaderCopy) {
    // A size already set in the destination wins (19 against 9 stays 19), and the source only
    // fills in a missing one (0 against 9 gives 9).
    const struct {
        int destinationSize;
        int sourceSize;
        int result;
    } sizes[] = {{19, 9, 19}, {0, 9, 9}, {0, 0, 0}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.destinationSize);
        GameInfoNode* destination = NewRoot();
        destination->SetInt(kIdSZ, c.destinationSize);
        GameInfoNode* source = NewRoot();
        source->SetInt(kIdSZ, c.sourceSize);
        Node::CopyAllProperties(destination, source, 0);
        EXPECT_EQ(destination->GetIntField(kIdSZ), c.result);
    }

    // The two headers overlap on purpose. PB is in both and the source wins; PW, EV and HA are set
    // only here and stay; RE and KM are set only in the source and arrive. FI and NM are in both,
    // yet the destination keeps its 4 and 10.
    GameInfoNode* destination = RootWith({{kIdPB, "Old"}, {kIdPW, "Kept"}, {kIdEV, "Event"}});
    destination->SetInt(kIdHA, 2);
    destination->SetInt(kIdFI, 4);
    destination->SetInt(kIdNM, 10);
    GameInfoNode* source = RootWith({{kIdPB, "New"}, {kIdRE, "B+R"}});
    source->SetInt(kIdFI, 7);
    source->SetInt(kIdNM, 99);
    source->SetInt(kIdKM, 104);
    source->SetText(kIdC, String8("from source"));
    source->StoreMove(GoMove(5, kBlack));
    destination->SetText(kIdC, String8("replaced"));
    Node::CopyAllProperties(destination, source, 0);
    EXPECT_EQ(Text(destination, kIdPB), "New");
    EXPECT_EQ(Text(destination, kIdPW), "Kept");
    EXPECT_EQ(Text(destination, kIdEV), "Event");
    EXPECT_EQ(Text(destination, kIdRE), "B+R");
    EXPECT_EQ(destination->GetInt(kIdHA), 2);
    EXPECT_EQ(destination->GetInt(kIdKM), 104);
    EXPECT_EQ(destination->GetInt(kIdFI), 4);
    EXPECT_EQ(destination->AsRoot()->GetIntField(kIdNM), 10);
    EXPECT_EQ(Text(destination, kIdC), "from source");
    EXPECT_EQ(destination->MovePoint(), 5);
}

TEST_F(PropertyCopyTest, UserLayerCopies) {
    Node* root = NewTree("1 2");
    Node* source = tree_test::FindNode(root, 1);
    Node* target = tree_test::FindNode(root, 2);
    source->SetText(kIdC, String8("c"));
    source->SetInt(kIdV, 16);
    // The last argument decides the layer of the result: 1 marks the target node and its property
    // objects as user layer.
    Node::CopyAllProperties(target, source, 1);
    EXPECT_TRUE(target->HasFlag(Node::kUserLayer));
    for (Property* p : target->Record()->m_properties) EXPECT_TRUE(p->IsUserLayer());
    Node* plain = tree_test::FindNode(root, 1)->AddSon(false);
    // Copied from a node in the user layer with 0, the properties lose the mark, so the layer
    // follows the argument and not the source.
    Node::CopyAllProperties(plain, target, 0);
    EXPECT_FALSE(plain->HasFlag(Node::kUserLayer));
    for (Property* p : plain->Record()->m_properties) EXPECT_FALSE(p->IsUserLayer());
    EXPECT_EQ(plain->GetInt(kIdV), 16);
}

TEST_F(PropertyCopyTest, PlainHeaderCopyTakesEverythingButTheCount) {
    GameInfoNode* source = RootWith({{kIdPB, "Alpha"}});
    source->SetInt(kIdSZ, 9);
    source->SetInt(kIdNM, 50);
    GameInfoNode* destination = RootWith({{kIdPW, "Beta"}});
    destination->SetInt(kIdHA, 4);
    // Unlike the merging copy above, this one also carries over what the source lacks: HA falls
    // from 4 to 0 and PW is emptied. NM is the exception: the source's 50 is not taken, and the
    // destination, which never had a count set, reads -1.
    GameInfoNode::CopyHeaderFromNode(destination, source);
    EXPECT_EQ(destination->GetInt(kIdSZ), 9);
    EXPECT_EQ(destination->GetInt(kIdHA), 0);
    EXPECT_EQ(Text(destination, kIdPW), "(none)");
    EXPECT_EQ(Text(destination, kIdPB), "Alpha");
    EXPECT_EQ(destination->GetIntField(kIdNM), -1);
}

}  // namespace
