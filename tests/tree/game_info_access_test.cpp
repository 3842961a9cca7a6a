/*
 * Checks how a game tree answers when properties are read, written, searched and removed by id, on
 * the root and on the nodes below it. The root keeps its header numbers as packed fields and its
 * header texts as indices into a shared pool, so these reads and writes leave no property objects
 * behind, while other nodes hold real property objects. Some ids name no stored value: groups, the
 * winner, loser and margin columns, and tags are worked out from other fields on each request. The
 * tests build their trees through the fixture, which starts the registry and the pool first and
 * deletes the trees afterwards. Its Text helper returns "(none)" when GetText reports false, which
 * keeps a missing text apart from an empty one.
 */
#include <gtest/gtest.h>

#include "core/settings/language_ids.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/int_property.h"
#include "core/tree/list_property.h"
#include "core/tree/property_statistics.h"
#include "core/tree/text_property.h"
#include "support/recording_hooks.h"
#include "tree/game_tree_fixture.h"

namespace {

using GameInfoAccessTest = GameTreeTest;

// A fresh root gives a usable number for each field, but a readable value does not mean the
// property is present: only SZ, with its default of 19, counts as set. GM reads 1 and FI reads -1
// while HasProperty still says false.
TEST_F(GameInfoAccessTest, NewRoot) {
    GameInfoNode* root = NewRoot();
    const struct {
        int id;
        int value;
        bool has;
    } fields[] = {
        {kIdSZ, 19, true}, {kIdGM, 1, false}, {kIdHA, 0, false}, {kIdFI, -1, false}, {kIdKM, 0, false},
        {kIdFF, 0, false}, {kIdFO, 0, false},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(root->GetInt(f.id), f.value);
        EXPECT_EQ(root->HasProperty(f.id), f.has);
    }
    // GetIntField returns the stored number as it is, and -1 there means the moves have not been
    // counted. GetInt counts them and stores the result, so the raw read has to come before it;
    // afterwards the raw field holds 0.
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), -1);
    EXPECT_EQ(root->GetInt(kIdNM), 0);  // counted on first read: no moves
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 0);
    EXPECT_FALSE(root->HasProperty(kIdPB));
    EXPECT_FALSE(root->HasProperty(kIdGN));
    EXPECT_TRUE(root->HasProperty(kIdGameInfoGroup));
    EXPECT_TRUE(root->HasProperty(kIdNone));
    EXPECT_FALSE(root->HasMove());
    EXPECT_FALSE(root->AsRoot()->HasFirstMoves());
    // Slot 0 holds the number of moves, so the moves themselves start at slot 1. Unused slots hold
    // kNullPoint, not zero, because zero could be read as a point.
    EXPECT_EQ(root->AsRoot()->FirstMoves()[1], kNullPoint);
    EXPECT_EQ(root->AsRoot()->FirstMoves()[80], kNullPoint);
}

// KM is stored in sixteenths of a point: 104 / 16 gives "6.5", 112 / 16 gives "7" and -8 / 16
// gives "-0.5". The other fields print as plain whole numbers.
TEST_F(GameInfoAccessTest, IntFields) {
    GameInfoNode* root = NewRoot();
    const struct {
        int id;
        int value;
        const char* text;
    } fields[] = {
        {kIdFF, 4, "4"}, {kIdSZ, 13, "13"}, {kIdGM, 1, "1"}, {kIdFI, 1234567, "1234567"}, {kIdHA, 9, "9"},
        {kIdKM, 104, "6.5"}, {kIdNM, 211, "211"}, {kIdFO, 99999, "99999"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        root->SetInt(f.id, f.value);
        EXPECT_EQ(root->GetInt(f.id), f.value);
        EXPECT_EQ(Text(root, f.id), f.text);
    }
    root->SetInt(kIdKM, 112);
    EXPECT_EQ(Text(root, kIdKM), "7");
    root->SetInt(kIdKM, -8);
    EXPECT_EQ(Text(root, kIdKM), "-0.5");
    // A KM of 0 counts as no text at all, so GetText reports false. An FI of -1 behaves
    // differently: GetText succeeds and hands back an empty text.
    root->SetInt(kIdKM, 0);
    EXPECT_EQ(Text(root, kIdKM), "(none)");
    root->SetInt(kIdFI, -1);
    EXPECT_EQ(Text(root, kIdFI), "");
    // Every field keeps its own bits.
    EXPECT_EQ(root->GetInt(kIdHA), 9);
    EXPECT_EQ(root->GetInt(kIdSZ), 13);
    EXPECT_EQ(root->GetInt(kIdNM), 211);
    EXPECT_EQ(root->GetInt(kIdFF), 4);
    // No property object stands for a header field.
    EXPECT_FALSE(root->HasProperties());
}

TEST_F(GameInfoAccessTest, TextFieldsAndThePool) {
    GameInfoNode* root = RootWith({{kIdPB, "Alpha"}, {kIdPW, "Beta"}, {kIdGN, "Game 1"}, {kIdEV, "Cup"}});
    EXPECT_EQ(Text(root, kIdPB), "Alpha");
    EXPECT_EQ(Text(root, kIdGN), "Game 1");
    EXPECT_EQ(Text(root, kIdEV), "Cup");
    EXPECT_EQ(Text(root, kIdRO), "(none)");
    EXPECT_TRUE(root->HasProperty(kIdPB));
    // A group id is present as soon as one of its members is; here the black player's name is
    // enough.
    EXPECT_TRUE(root->HasProperty(kIdBlackPlayerGroup));
    EXPECT_FALSE(root->HasProperties());

    // Equal texts share one pooled entry.
    GameInfoNode* other = RootWith({{kIdPW, "Alpha"}, {kIdEV, "Cup"}});
    // The pool is shared between fields as well as between games: "Alpha" as White's name in one
    // game has the same index as "Alpha" as Black's name in another. Comparing indices is
    // therefore enough to compare texts.
    EXPECT_EQ(other->PooledIndex(kIdPW), root->PooledIndex(kIdPB));
    EXPECT_EQ(other->PooledIndex(kIdEV), root->PooledIndex(kIdEV));
    EXPECT_NE(root->PooledIndex(kIdPB), root->PooledIndex(kIdPW));

    // Storing an empty text is how a header text is cleared. Index 0 stands for "no text", so
    // HasProperty turns false along with it.
    root->SetText(kIdPB, String8());
    EXPECT_FALSE(root->HasProperty(kIdPB));
    EXPECT_EQ(root->PooledIndex(kIdPB), 0u);

    // A TAB would cut a pooled text short.
    root->SetText(kIdT, String8("a\tb"));
    // The TAB is replaced by a space, so the text keeps its length and its second half.
    EXPECT_EQ(Text(root, kIdT), "a b");
}

TEST_F(GameInfoAccessTest, PlayerNamesTranslateUnlessRaw) {
    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    Options options;
    options.Register();
    GameInfoNode* root = RootWith({{kIdPB, "Alpha"}, {kIdRE, "B+R"}});
    // The translation hangs on the pool entry, not on this game, which is why it is addressed by
    // the index that PB holds.
    GetGameInfoStore()->SetTranslation(int(root->PooledIndex(kIdPB)), kLanguageJapanese, String8("\xE3\x82\xA2"));
    SetIntOption(kOptLanguageNames, kLanguageJapanese);
    String8 out;
    EXPECT_TRUE(root->GetText(kIdPB, out));
    EXPECT_STREQ(out.Text(), "\xE3\x82\xA2");
    // The third argument asks for the raw text, which bypasses the language option and yields the
    // name as it was stored.
    EXPECT_TRUE(root->GetText(kIdPB, out, true));
    EXPECT_STREQ(out.Text(), "Alpha");
    // The winner column picks PB because the result starts with B, and then translates it just as
    // a direct read of PB would.
    EXPECT_TRUE(root->GetText(kIdWinnerColumn, out, false));
    EXPECT_STREQ(out.Text(), "\xE3\x82\xA2");
    // With the option back at 0 the stored name is returned, although the pool entry still has its
    // Japanese translation.
    SetIntOption(kOptLanguageNames, 0);
    EXPECT_EQ(Text(root, kIdPB), "Alpha");
}

// The winner and loser columns need both a decided result and a name for that side. For "W+2.5"
// with Black "Alpha" and no White name, the loser exists but the winner does not; "Jigo" or an
// empty result gives neither.
TEST_F(GameInfoAccessTest, WinnerAndLoser) {
    const struct {
        const char* result;
        const char* black;
        const char* white;
        bool winner;
        bool loser;
        const char* winnerName;
    } cases[] = {
        {"B+R", "Alpha", "Beta", true, true, "Alpha"},
        {"W+2.5", "Alpha", "", false, true, "(none)"},
        {"W+2.5", "", "Beta", true, false, "Beta"},
        {"Jigo", "Alpha", "Beta", false, false, "(none)"},
        {"", "Alpha", "Beta", false, false, "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        GameInfoNode* root = RootWith({{kIdRE, c.result}, {kIdPB, c.black}, {kIdPW, c.white}});
        EXPECT_EQ(root->HasProperty(kIdWinnerColumn), c.winner);
        EXPECT_EQ(root->HasProperty(kIdLoserColumn), c.loser);
        EXPECT_EQ(Text(root, kIdWinnerColumn), c.winnerName);
        // The column is worked out from RE and the names, so there is no property object to return
        // even when the name exists.
        EXPECT_EQ(root->GetProperty(kIdWinnerColumn), nullptr);
    }
    GameInfoNode* root = RootWith({{kIdRE, "W+3.5"}});
    double score = 0;
    // Starts as true so that the check below proves Winner writes the flag. "W+3.5" gives 2 for
    // White, a score of 3.5 and no resignation.
    bool byResignation = true;
    EXPECT_EQ(root->Winner(score, byResignation), 2);
    EXPECT_DOUBLE_EQ(score, 3.5);
    EXPECT_FALSE(byResignation);
    EXPECT_EQ(Text(root, kIdResultMarginColumn), "3.5");
    EXPECT_TRUE(root->HasProperty(kIdResultMarginColumn));
}

TEST_F(GameInfoAccessTest, RemovingTheGameInformationGroup) {
    GameInfoNode* root = RootWith({{kIdGN, "g"}, {kIdPB, "b"}, {kIdPW, "w"}, {kIdBR, "1d"}, {kIdWR, "2d"},
                                   {kIdEV, "e"}, {kIdRO, "r"}, {kIdDT, "2001"}, {kIdPC, "p"}, {kIdRE, "B+R"},
                                   {kIdCP, "c"}, {kIdUS, "u"}, {kIdRU, "Japanese"}, {kIdAP, "app"},
                                   {kIdCA, "UTF-8"}, {kIdT, "tags"}});
    root->SetInt(kIdHA, 2);
    root->SetInt(kIdKM, 8);
    root->SetInt(kIdFO, 77);
    root->SetInt(kIdNM, 12);
    root->SetInt(kIdFF, 4);
    root->SetInt(kIdSZ, 13);
    root->SetInt(kIdGM, 1);
    root->SetInt(kIdFI, 3);
    root->SetText(kIdGC, String8("comment"));  // a property object on the root
    root->SetText(kIdC, String8("node comment"));
    // Removing the group clears pooled texts, number fields and the GC property object in one
    // call. FF, SZ, FI, AP, CA, T and the node comment lie outside it and must survive.
    EXPECT_TRUE(root->RemovePropertyId(kIdGameInfoGroup));

    for (int id : {kIdGN, kIdPB, kIdPW, kIdBR, kIdWR, kIdEV, kIdRO, kIdDT, kIdPC, kIdHA, kIdKM, kIdRE, kIdCP,
                   kIdUS, kIdRU, kIdFO, kIdGC}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(root->HasProperty(id));
    }
    // The move count goes back to "not counted" rather than to 0. It is read raw because GetInt
    // would count the moves again and hide the -1.
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), -1);
    EXPECT_EQ(root->GetInt(kIdFF), 4);
    EXPECT_EQ(root->GetInt(kIdSZ), 13);
    EXPECT_EQ(root->GetInt(kIdFI), 3);
    EXPECT_EQ(Text(root, kIdAP), "app");
    EXPECT_EQ(Text(root, kIdCA), "UTF-8");
    EXPECT_EQ(Text(root, kIdT), "tags");
    EXPECT_TRUE(root->HasProperty(kIdC));

    // A single header id clears its field, also when it was empty.
    EXPECT_TRUE(root->RemovePropertyId(kIdSZ));
    // A cleared board size reads as the default 19, not as 0.
    EXPECT_EQ(root->GetInt(kIdSZ), 19);
    EXPECT_TRUE(root->RemovePropertyId(kIdPB));
    // The root-group clears what the root keeps, but SZ and FI stay.
    root->SetInt(kIdSZ, 9);
    EXPECT_TRUE(root->RemovePropertyId(kIdRootGroup));
    EXPECT_EQ(root->GetInt(kIdFF), 0);
    EXPECT_EQ(root->GetInt(kIdSZ), 9);
    EXPECT_EQ(root->GetInt(kIdFI), 3);
    EXPECT_EQ(Text(root, kIdAP), "(none)");
    EXPECT_FALSE(root->RemovePropertyId(kIdNone));
}

TEST_F(GameInfoAccessTest, RootRefusesHeaderPropertyObjects) {
    GameInfoNode* root = RootWith({{kIdGN, "Name"}});
    Property* gn = Property::New(kIdGN, 0);
    // A refused object stays with the caller, so the test deletes it. Accepting it would give GN
    // two homes, the header field and a property object, which could then disagree.
    EXPECT_FALSE(root->AddProperty(gn));
    delete gn;
    Property* tag = Property::New(kIdC, 0);
    tag->SetWord(300);
    EXPECT_FALSE(root->AddProperty(tag));
    delete tag;
    EXPECT_EQ(root->GetProperty(kIdGN), nullptr);
    EXPECT_TRUE(root->HasProperty(kIdGN));
    EXPECT_FALSE(root->HasProperties());
}

// On a root, tags are parts of the one T text, joined by spaces, each a prefix followed by its
// value. Setting a tag replaces only its own part, and an empty value cuts that part out:
// "Dup:Game_13 Src:x" becomes "Src:x".
TEST_F(GameInfoAccessTest, Tags) {
    int dup = Property::DynamicId(String8("Dup:"));
    int src = Property::DynamicId(String8("Src:"));
    GameInfoNode* root = NewRoot();
    // Clearing a tag that was never set must not create a T text.
    root->SetTag(dup, String8());
    EXPECT_FALSE(root->HasProperty(kIdT));
    root->SetTag(dup, String8("Game_12"));
    EXPECT_EQ(Text(root, kIdT), "Dup:Game_12");
    EXPECT_TRUE(root->HasProperty(dup));
    EXPECT_FALSE(root->HasProperty(src));
    root->SetTag(src, String8("x"));
    EXPECT_EQ(Text(root, kIdT), "Dup:Game_12 Src:x");
    EXPECT_EQ(Text(root, src), "x");
    root->SetTag(dup, String8("Game_13"));
    EXPECT_EQ(Text(root, dup), "Game_13");
    root->SetTag(dup, String8());
    EXPECT_EQ(Text(root, kIdT), "Src:x");
    EXPECT_EQ(Text(root, dup), "(none)");
    // The tag has a value, but the root stores T as a header text, so there is no object to
    // return.
    EXPECT_EQ(root->GetProperty(src), nullptr);

    // On another node the tag lives in its T property.
    Node* node = root->NewFirstSon(false);
    node->SetText(kIdT, String8("Dup: 4"));
    // Asking for the tag returns the whole T property, and only if that text contains the tag's
    // prefix; Src: is absent, so its lookup gives null.
    EXPECT_EQ(node->GetProperty(dup), node->FindPropertyIfFull(kIdT));
    EXPECT_EQ(node->GetProperty(src), nullptr);
    EXPECT_TRUE(node->HasProperty(dup));
}

// Follows a small node that grows to hold properties and shrinks again. Whatever is added has to
// be removed before the final IsSmall check.
TEST_F(GameInfoAccessTest, PropertiesOnOtherNodes) {
    Node* root = NewTree("1(2)", true);
    Node* node = tree_test::FindNode(root, 2);
    EXPECT_TRUE(node->IsSmall());
    node->SetText(kIdC, String8("hello"));
    EXPECT_EQ(Text(node, kIdC), "hello");
    node->AppendComment(String8(" world"));
    EXPECT_EQ(Text(node, kIdC), "hello world");
    node->SetInt(kIdV, 40);
    EXPECT_EQ(node->GetInt(kIdV), 40);
    // Starts at -1 to show that a failed TryGetInt still writes 0 to its output.
    int value = -1;
    EXPECT_FALSE(node->TryGetInt(kIdMN, value));
    EXPECT_EQ(value, 0);
    // 40 is 32 + 8, so bit 8 is set.
    EXPECT_TRUE(node->IntHasBits(kIdV, 8));
    node->SetInt(kIdSZ, 9);  // root only: refused
    EXPECT_FALSE(node->HasProperty(kIdSZ));
    node->SetText(kIdGN, String8("not the root"));  // a game-information text may stand anywhere
    EXPECT_EQ(Text(node, kIdGN), "not the root");
    EXPECT_TRUE(node->ContainsText("WORLD", false));
    EXPECT_FALSE(node->ContainsText("WORLD", true));
    EXPECT_TRUE(node->RemovePropertyId(kIdNodeAnnotationGroup));
    EXPECT_FALSE(node->HasProperty(kIdC));
    // An empty text leaves no property behind, or the node could not be small at the end. A V of 0
    // does stay, since removing it still reports true, whereas the second removal of GN finds
    // nothing and reports false.
    node->SetText(kIdC, String8());
    node->SetInt(kIdV, 0);
    EXPECT_TRUE(node->RemovePropertyId(kIdV));
    EXPECT_TRUE(node->RemovePropertyId(kIdGN));
    EXPECT_FALSE(node->RemovePropertyId(kIdGN));
    EXPECT_TRUE(node->IsSmall());  // folded back once the last property went

    // The player of a result on a node that is not a root comes from its own properties.
    node->SetText(kIdRE, String8("W+R"));
    node->SetText(kIdPW, String8("Beta"));
    EXPECT_EQ(node->GetProperty(kIdWinnerColumn), node->FindPropertyIfFull(kIdPW));
    EXPECT_EQ(node->GetProperty(kIdLoserColumn), nullptr);
    EXPECT_TRUE(node->HasProperty(kIdWinnerColumn));
}

TEST_F(GameInfoAccessTest, UserLayerNodesMarkTheirProperties) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    // The flag must be set before the text is stored, because the new property takes its
    // user-layer mark from the node at that moment. Storing it also marks the node itself.
    node->SetFlag(Node::kUserSubtree, true);
    node->SetText(kIdC, String8("mine"));
    EXPECT_TRUE(node->FindPropertyIfFull(kIdC)->IsUserLayer());
    EXPECT_TRUE(node->HasFlag(Node::kUserLayer));
}

TEST_F(GameInfoAccessTest, ComputedIds) {
    // The root has sons 1 and 5, node 1 has sons 2 and 3, and node 3 has the single son 4. That
    // gives a fork at two levels, an only son and three leaves.
    Node* root = NewTree("1(2 3(4)) 5");
    Node* n1 = tree_test::FindNode(root, 1);
    Node* n2 = tree_test::FindNode(root, 2);
    Node* n4 = tree_test::FindNode(root, 4);
    Node* n5 = tree_test::FindNode(root, 5);
    // The tree builder makes these moves Black's, so node 2 is overwritten to have a white move
    // and a pass in one.
    n2->StoreMove(GoMove(kPass, kWhite));
    const struct {
        const char* name;
        const Node* node;
        int id;
        bool has;
    } cases[] = {
        {"root has no move", root, kIdMoveGroup, false},
        {"move", n1, kIdMoveGroup, true},
        {"black move", n1, kIdB, true},
        {"not white", n1, kIdW, false},
        {"white pass", n2, kIdW, true},
        {"root group", root, kIdRootGroup, true},
        {"root group on a move", n1, kIdRootGroup, false},
        {"two sons", n1, 157, true},
        {"two sons at the root", root, 157, true},
        {"one son", tree_test::FindNode(root, 3), 157, false},
        {"first son with a brother", n1, 158, true},
        {"first son without brother", n4, 158, false},
        {"later brother", n5, 158, false},
        {"leaf", n4, 159, true},
        {"not a leaf", n1, 159, false},
        {"pass", n2, 160, true},
        {"no pass", n1, 160, false},
        {"root is no empty node", root, 161, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.node->HasProperty(c.id), c.has);
    }
    // A move with no point and no colour turns the leaf into an empty node. The root has no move
    // either, yet the table above expects it not to count as empty.
    n4->StoreMove(GoMove(kNullPoint, kEmpty));
    EXPECT_TRUE(n4->HasProperty(161));
}

TEST_F(GameInfoAccessTest, RootContainsText) {
    GameInfoNode* root = RootWith({{kIdPB, "Honinbo Shusaku"}, {kIdDT, "1846"}, {kIdGN, "Ear-reddening"}});
    EXPECT_TRUE(root->ContainsText("shusaku", false));
    EXPECT_FALSE(root->ContainsText("shusaku", true));
    EXPECT_TRUE(root->ContainsText("1846", true));
    EXPECT_TRUE(root->ContainsText("reddening", true));
    EXPECT_FALSE(root->ContainsText("Gennan", false));
    // The root's own ContainsText looks at header fields only and misses a node comment. The cast
    // to Node selects the base version, which does search it.
    root->SetText(kIdC, String8("Gennan"));
    EXPECT_FALSE(root->ContainsText("Gennan", false));
    EXPECT_TRUE(static_cast<Node*>(root)->ContainsText("Gennan", false));
}

TEST_F(GameInfoAccessTest, InheritedList) {
    Node* root = NewTree("1(2(3))");
    Node* n1 = tree_test::FindNode(root, 1);
    Node* n3 = tree_test::FindNode(root, 3);
    List points;
    points.Append(MakePoint(0, 0));
    points.Append(MakePoint(1, 1));
    n1->SetPointList(kIdVW, points);
    List out;
    n3->InheritedList(kIdVW, out);
    EXPECT_TRUE(out.IsEqual(points));
    // The list still holds the two points from the call before, so this also shows that finding
    // nothing empties the output. Node 3 found them two levels up, on node 1.
    root->InheritedList(kIdVW, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(GameInfoAccessTest, SignatureAndFirstMoves) {
    GameInfoNode* root = NewRoot();
    EXPECT_FALSE(root->HasSignature());
    GameSignature signature;
    signature.hash = 77;
    root->SetSignature(signature);
    EXPECT_TRUE(root->HasSignature());
    EXPECT_EQ(root->Signature().hash, 77);
    // Turning the flag off is enough to make the signature count as missing.
    root->SetSignatureFlag(false);
    EXPECT_FALSE(root->HasSignature());

    int32_t* moves = GameInfoNode::FirstMovesAt(root);
    // The count goes into slot 0 and packed moves follow it. Without the count, HasFirstMoves
    // would have nothing to go by.
    moves[0] = 2;
    moves[1] = GoMove(MakePoint(3, 3), kBlack).m_packed;
    moves[2] = GoMove(MakePoint(15, 15), kWhite).m_packed;
    EXPECT_TRUE(root->HasFirstMoves());
    GameInfoNode* copy = NewRoot();
    copy->CopyFirstMoves(*root);
    EXPECT_EQ(copy->FirstMoves()[0], 2);
    EXPECT_EQ(copy->FirstMoves()[2], moves[2]);
    EXPECT_EQ(copy->FirstMoves()[3], kNullPoint);
}

TEST_F(GameInfoAccessTest, IteratorsAndModule) {
    std::vector<int> ids;
    for (InfoPropIterator it; it.More(); it.Next()) ids.push_back(it.Id());
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(ids.front(), kIdGM);
    EXPECT_EQ(ids.back(), kIdNM);
    int texts = 0;
    for (TextInfoPropIterator it; it.More(); it.Next()) {
        EXPECT_TRUE(IsGameInfoPooledField(it.Id()) || it.Id() == kIdGN);
        ++texts;
    }
    EXPECT_EQ(texts, 13);
    EXPECT_TRUE(GameInfoModule::Init());
    GameInfoModule::Exit();
}

TEST_F(GameInfoAccessTest, PropertyStatistics) {
    Node* root = NewTree("1(2 3)");
    root->SetText(kIdPB, String8("Alpha"));
    tree_test::FindNode(root, 1)->SetText(kIdC, String8("abc"));
    tree_test::FindNode(root, 3)->StoreMove(GoMove(3, kWhite));
    PropertyStatistics stats;
    // The second argument asks for sizes as well as counts. A size is what the property takes up
    // when written out: id letters, two brackets and the value. A move such as B[aa] takes 1 + 2 +
    // 2 = 5, so two black moves make 10.
    stats.CountSubtree(root, true);
    EXPECT_EQ(stats.Count(kIdB), 2);
    EXPECT_EQ(stats.Count(kIdW), 1);
    EXPECT_EQ(stats.Size(kIdB), 10);
    EXPECT_EQ(stats.Count(kIdPB), 1);
    EXPECT_EQ(stats.Size(kIdPB), 5 + 2 + 2);
    EXPECT_EQ(stats.Count(kIdC), 1);
    EXPECT_EQ(stats.Size(kIdC), 3 + 1 + 2);
    // The board size is counted though nobody set it, because a new root has SZ at 19: two
    // letters, two digits and two brackets.
    EXPECT_EQ(stats.Count(kIdSZ), 1);
    EXPECT_EQ(stats.Size(kIdSZ), 2 + 2 + 2);
    EXPECT_EQ(stats.Count(kIdNM), 1);
    EXPECT_EQ(stats.Size(kIdNM), 0);  // internal: no size
    EXPECT_EQ(stats.Count(kIdMoveGroup), 3);
    EXPECT_EQ(stats.Count(kIdBlackPlayerGroup), 1);
    EXPECT_EQ(stats.Count(kIdNodeAnnotationGroup), 1);
    EXPECT_GE(stats.Count(kIdGameInfoGroup), 2);  // PB and NM
    PropertyStatistics none;
    // Without sizes, only the counts are filled in, and the size stays 0.
    none.CountSubtree(tree_test::FindNode(root, 2), false);
    EXPECT_EQ(none.Count(kIdB), 1);
    EXPECT_EQ(none.Size(kIdB), 0);
}

}  // namespace
