#include <gtest/gtest.h>

#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/tree/int_property.h"
#include "core/tree/list_property.h"
#include "core/tree/property_display.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"
#include "support/recording_hooks.h"
#include "tree/game_tree_fixture.h"

namespace {

using NodePropertyAccessTest = GameTreeTest;

List Points(std::initializer_list<Point> points) {
    List list;
    for (Point p : points) list.Append(p);
    return list;
}

TEST_F(NodePropertyAccessTest, PointLists) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    List out = Points({5});
    EXPECT_FALSE(node->GetPointList(kIdTR, out));
    EXPECT_TRUE(out.IsEmpty());

    node->SetPointList(kIdTR, Points({MakePoint(0, 0), MakePoint(2, 3)}));
    EXPECT_TRUE(node->GetPointList(kIdTR, out));
    EXPECT_TRUE(out.IsEqual(Points({MakePoint(0, 0), MakePoint(2, 3)})));
    node->SetPointList(kIdTR, Points({MakePoint(4, 4)}));
    EXPECT_TRUE(node->GetPointList(kIdTR, out));
    EXPECT_TRUE(out.IsEqual(Points({MakePoint(4, 4)})));

    // An empty list removes an existing property, and adds one without points otherwise.
    node->SetPointList(kIdTR, List());
    EXPECT_FALSE(node->HasProperty(kIdTR));
    node->SetPointList(kIdTR, List());
    EXPECT_TRUE(node->HasProperty(kIdTR));
    EXPECT_TRUE(node->GetPointList(kIdTR, out));
    EXPECT_TRUE(out.IsEmpty());

    // Territory marks may stand on a root; header ids and root-only ids where they belong.
    root->SetPointList(kIdTB, Points({MakePoint(1, 1)}));
    EXPECT_TRUE(root->HasProperty(kIdTB));
    root->SetPointList(kIdFF, Points({MakePoint(1, 1)}));
    EXPECT_FALSE(root->FindPropertyIfFull(kIdFF));
    node->SetPointList(kIdVW, Points({MakePoint(1, 1)}));
    EXPECT_TRUE(node->HasProperty(kIdVW));
}

TEST_F(NodePropertyAccessTest, OnlyOnBoardPointsAreStored) {
    GameInfoNode* root = NewRoot();
    root->SetInt(kIdSZ, 9);
    Node* node = root->NewFirstSon(false);
    node->SetPointList(kIdMA, Points({MakePoint(8, 8), MakePoint(9, 0), MakePoint(0, 9), kPass, 500, -3}));
    List out;
    EXPECT_TRUE(node->GetPointList(kIdMA, out));
    EXPECT_TRUE(out.IsEqual(Points({MakePoint(8, 8)})));
    // A list holding only points off the board leaves nothing behind.
    node->SetPointList(kIdMA, Points({MakePoint(12, 12)}));
    EXPECT_FALSE(node->HasProperty(kIdMA));

    PointSet set;
    set.Add(MakePoint(0, 0));
    set.Add(MakePoint(18, 18));  // beyond a 9 x 9 board
    node->SetPointSet(kIdSL, set);
    PointSet back;
    EXPECT_TRUE(node->GetPointSet(kIdSL, back));
    EXPECT_EQ(back.Count(), 1);
    EXPECT_TRUE(back.Contains(MakePoint(0, 0)));
}

TEST_F(NodePropertyAccessTest, BoardSizeStaysOnTheBoard) {
    const struct {
        int sz;
        int size;
    } cases[] = {{19, 19}, {9, 9}, {0, 19}, {2, 2}, {1, 2}, {25, 19}, {200, 19}, {255, 19}, {-5, 2}, {127, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sz);
        GameInfoNode* root = NewRoot();
        root->SetInt(kIdSZ, c.sz);
        Node* node = root->NewFirstSon(true);
        EXPECT_EQ(node->BoardSize(), c.size);
        EXPECT_EQ(root->BoardSize(), c.size);
        // A point set from a node never reaches beyond the board.
        List everywhere;
        for (int p = 0; p < 400; ++p) everywhere.Append(p);
        node->SetPointList(kIdTB, everywhere);
        PointSet set;
        node->GetPointSet(kIdTB, set);
        EXPECT_EQ(set.Count(), c.size * c.size);
    }
}

TEST_F(NodePropertyAccessTest, PointSets) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    PointSet set;
    set.Add(MakePoint(3, 3));
    set.Add(MakePoint(0, 1));
    node->SetPointSet(kIdTW, set);
    List out;
    node->GetPointList(kIdTW, out);
    EXPECT_TRUE(out.IsEqual(Points({MakePoint(0, 1), MakePoint(3, 3)})));  // ascending
    PointSet back;
    EXPECT_TRUE(node->GetPointSet(kIdTW, back));
    EXPECT_EQ(back, set);
    // An empty set removes the property and never adds an empty one.
    node->SetPointSet(kIdTW, PointSet());
    EXPECT_FALSE(node->HasProperty(kIdTW));
    node->SetPointSet(kIdTW, PointSet());
    EXPECT_FALSE(node->HasProperty(kIdTW));
    EXPECT_FALSE(node->GetPointSet(kIdTW, back));
    EXPECT_TRUE(back.IsEmpty());
}

TEST_F(NodePropertyAccessTest, Figures) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    EXPECT_EQ(node->FigureFlags(), 0);
    EXPECT_TRUE(node->FigureName().IsEmpty());
    node->SetPropFromText(kIdFG, 19, String8("38:Diagram 2"));
    EXPECT_EQ(node->FigureFlags(), 38);
    EXPECT_STREQ(node->FigureName().Text(), "Diagram 2");

    bool first = false, second = true;
    node->LayoutFlags(first, second);  // no LA: unchanged
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    node->SetText(kIdLA, String8("N"));
    node->LayoutFlags(first, second);
    EXPECT_FALSE(first || second);
    node->SetText(kIdLA, String8("CP"));
    node->LayoutFlags(first, second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(NodePropertyAccessTest, SetPropFromText) {
    GameInfoNode* root = NewRoot();
    Node* node = root->NewFirstSon(false);
    node->SetPropFromText(kIdAB, 19, String8("aa:bb"));
    List out;
    node->GetPointList(kIdAB, out);
    EXPECT_EQ(out.Count(), 4);
    node->SetPropFromText(kIdC, 19, String8("a ] text"));
    EXPECT_EQ(Text(node, kIdC), "a ] text");
    node->SetPropFromText(kIdV, 19, String8("2.5"));
    EXPECT_EQ(node->GetInt(kIdV), 40);
    node->SetPropFromText(kIdW, 19, String8("zz"));  // refused by its reader, kept anyway
    EXPECT_NE(node->FindPropertyIfFull(kIdW), nullptr);

    root->SetPropFromText(kIdKM, 19, String8("6.5"));
    EXPECT_EQ(root->GetInt(kIdKM), 104);
    root->SetPropFromText(kIdPB, 19, String8("Alpha"));
    EXPECT_EQ(Text(root, kIdPB), "Alpha");
    root->SetPropFromText(kIdHA, 19, String8(""));
    EXPECT_EQ(root->GetInt(kIdHA), 0);
    root->SetPropFromText(kIdNM, 19, String8("4097"));
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 4097);
    root->SetPropFromText(kIdNM, 19, String8("99999999"));  // more than the field holds: not counted
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), -1);
    root->SetPropFromText(kIdNM, 19, String8(""));
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), -1);
    EXPECT_FALSE(root->HasProperties());

    RecordingTextHooks textHooks;
    root->AsRoot()->SetFieldFromText(String8("Caf\xE9"), kIdPC, kEncodingLatin1);
    EXPECT_EQ(Text(root, kIdPC), "Caf\xC3\xA9");
}

TEST_F(NodePropertyAccessTest, SetPropsFromList) {
    GameInfoNode* root = NewRoot();
    PropertyList list;
    auto add = [&](int id, const char* value) {
        Property* p = Property::New(id, 0);
        p->ReadValue(String8(value), 4, 19, kEncodingUTF8);
        list.Add(p);
    };
    add(kIdSZ, "13");
    add(kIdKM, "0.5");
    add(kIdPW, "Beta");
    add(kIdC, "comment");
    add(kIdAB, "aa");
    root->SetPropsFromList(list);
    EXPECT_EQ(root->GetInt(kIdSZ), 13);
    EXPECT_EQ(root->GetInt(kIdKM), 8);
    EXPECT_EQ(Text(root, kIdPW), "Beta");
    EXPECT_EQ(Text(root, kIdC), "comment");
    EXPECT_FALSE(root->HasProperty(kIdAB));
}

TEST_F(NodePropertyAccessTest, WritePropValue) {
    GameInfoNode* root = RootWith({{kIdGN, "A]B\\C"}, {kIdPB, "Plain"}});
    const struct {
        int id;
        int value;
        bool written;
        const char* text;
    } cases[] = {
        {kIdHA, 0, false, ""}, {kIdHA, 2, true, "2"}, {kIdSZ, 19, true, "19"}, {kIdFF, 0, true, "0"},
        {kIdFO, 0, false, ""}, {kIdKM, 0, false, ""},  {kIdKM, 104, true, "6.5"}, {kIdFI, -1, true, "-1"},
    };
    String8 out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        root->SetInt(c.id, c.value);
        EXPECT_EQ(root->WritePropValue(c.id, out), c.written);
        if (c.written) {
            EXPECT_STREQ(out.Text(), c.text);
        }
    }
    EXPECT_TRUE(root->WritePropValue(kIdGN, out));
    EXPECT_STREQ(out.Text(), "A\\]B\\\\C");
    EXPECT_TRUE(root->WritePropValue(kIdPB, out));
    EXPECT_STREQ(out.Text(), "Plain");
    EXPECT_TRUE(root->WritePropValue(kIdRO, out));
    EXPECT_STREQ(out.Text(), "");
    EXPECT_FALSE(root->WritePropValue(kIdC, out));
    EXPECT_TRUE(root->WritePropValue(kIdNM, out));  // counted: no moves
    EXPECT_STREQ(out.Text(), "0");
}

TEST_F(NodePropertyAccessTest, ClearingById) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);  // a black move
    node->ClearId(kIdW);
    EXPECT_TRUE(node->HasMove());
    node->ClearId(kIdB);
    EXPECT_FALSE(node->HasMove());
    node->StoreMove(GoMove(3, kWhite));
    node->ClearId(kIdMoveGroup);
    EXPECT_FALSE(node->HasMove());

    root->SetText(kIdEV, String8("Cup"));
    root->SetInt(kIdSZ, 9);
    root->ClearId(kIdEV);
    EXPECT_FALSE(root->HasProperty(kIdEV));
    root->StoreMove(GoMove(5, kBlack));
    root->SetText(kIdPB, String8("x"));
    root->AsRoot()->ClearHeader();
    EXPECT_FALSE(root->HasMove());
    EXPECT_FALSE(root->HasProperty(kIdPB));
    EXPECT_EQ(root->GetInt(kIdSZ), 19);
}

TEST_F(NodePropertyAccessTest, DisplayTexts) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    root->SetText(kIdPB, String8("Alpha"));
    root->SetText(kIdBR, String8("9p"));
    EXPECT_EQ(PropText(root, kIdBlackPlayerGroup), "Alpha 9p");
    root->SetText(kIdPB, String8("Alpha 9p"));
    root->SetText(kIdBR, String8("9P"));
    EXPECT_EQ(PropText(root, kIdBlackPlayerGroup), "Alpha 9p");
    EXPECT_EQ(PropText(root, kIdWhitePlayerGroup), "");

    root->SetText(kIdRE, String8("W+3.5"));
    EXPECT_EQ(PropText(root, kIdResultMarginColumn), "3.5");
    root->SetText(kIdRE, String8("Void"));
    EXPECT_EQ(PropText(root, kIdResultMarginColumn), "Void");
    root->SetText(kIdRE, String8("B+R"));
    EXPECT_EQ(PropText(root, kIdWinnerColumn), "Alpha 9p");
    EXPECT_EQ(PropText(root, kIdLoserColumn), "");

    node->SetText(kIdC, String8("two\nlines"));
    EXPECT_EQ(PropText(node, kIdC), "two lines");
    node->SetText(kIdN, String8("name"));
    EXPECT_EQ(PropText(node, kIdN), "name");
    node->SetPropFromText(kIdAB, 19, String8("aa"));
    node->SetPropFromText(kIdAB, 19, String8("bb"));  // replaces
    EXPECT_EQ(PropText(node, kIdAB), "bb");
    List two;
    two.Append(MakePoint(0, 0));
    two.Append(MakePoint(1, 1));
    node->SetPointList(kIdAB, two);
    EXPECT_EQ(PropText(node, kIdAB), "aa][bb");
    EXPECT_EQ(PropText(node, kIdAW), "(none)");
    EXPECT_EQ(PropText(root, kIdSZ), "19");
    EXPECT_EQ(PropText(root, kIdKM), "(none)");
    EXPECT_EQ(PropText(root, 166), "(none)");
    EXPECT_EQ(PropText(root, kIdMarkupGroup), "");
    EXPECT_EQ(PropText(root, kIdFileNameColumn), "(none)");
    int dup = Property::DynamicId(String8("Dup:"));
    root->AsRoot()->SetTag(dup, String8("7"));
    EXPECT_EQ(PropText(node, dup), "7");
}

// The games list's modified mark follows the flag of the file that holds the game.
TEST_F(NodePropertyAccessTest, FileChangedMarkFollowsTheGamesFile) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    EXPECT_EQ(PropText(root, kIdFileChangedColumn), "") << "no store";
    FileStore store;
    EXPECT_EQ(PropText(root, kIdFileChangedColumn), "") << "a game of no file";
    // The store must not free the fixture's game.
    const int index = store.Add(String8("/nowhere/game.sgf"), false);
    FileStore::StampRoot(root, index);
    EXPECT_EQ(PropText(node, kIdFileChangedColumn), "");
    store.At(index)->SetModified(true);
    EXPECT_EQ(PropText(root, kIdFileChangedColumn), "*");
    EXPECT_EQ(PropText(node, kIdFileChangedColumn), "*");
    store.At(index)->SetModified(false);
    EXPECT_EQ(PropText(root, kIdFileChangedColumn), "");
}

TEST_F(NodePropertyAccessTest, MoveAnnotationMarks) {
    const struct {
        int id;
        int value;
        const char* before;
        const char* after;
    } cases[] = {
        {kIdTE, 2, "12: good", "12!!: good"}, {kIdTE, 1, "12", "12!"},  {kIdBM, 1, "5: x", "5?: x"},
        {kIdBM, 2, "5", "5??"},               {kIdIT, 1, "7", "7!?"},   {kIdDO, 1, "12", "12?!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        PropertyList list;
        list.Add(Property::New(kIdC, 0));
        Property* mark = Property::New(c.id, 0);
        if (auto* number = dynamic_cast<IntProperty*>(mark)) number->SetValue(c.value);
        list.Add(mark);
        String8 text(c.before);
        EXPECT_TRUE(AppendMoveAnnotationMark(list, text));
        EXPECT_STREQ(text.Text(), c.after);
    }
    PropertyList none;
    none.Add(Property::New(kIdGB, 0));
    String8 text("3");
    EXPECT_FALSE(AppendMoveAnnotationMark(none, text));
    EXPECT_STREQ(text.Text(), "3");
    String8 mark;
    EXPECT_FALSE(MoveAnnotationMark(kIdGB, 1, mark));
}

TEST_F(NodePropertyAccessTest, NonAsciiTexts) {
    Node* root = NewTree("1(2)");
    Node* n2 = tree_test::FindNode(root, 2);
    EXPECT_FALSE(root->TreeHasNonAsciiText());
    n2->SetText(kIdC, String8("caf\xC3\xA9"));
    EXPECT_TRUE(root->TreeHasNonAsciiText());
    EXPECT_FALSE(root->HasNonAsciiText());
    GameInfoNode* other = RootWith({{kIdPW, "\xE6\x9C\xAC"}});
    EXPECT_TRUE(other->HasNonAsciiText());
    EXPECT_TRUE(other->HasNonAsciiField(kIdPW));
    EXPECT_FALSE(other->HasNonAsciiField(kIdPB));
    GameInfoNode* named = RootWith({{kIdGN, "\xE6\x9C\xAC"}});
    EXPECT_FALSE(named->HasNonAsciiText());  // GN is left to the caller
    EXPECT_TRUE(named->HasNonAsciiField(kIdGN));
}

}  // namespace
