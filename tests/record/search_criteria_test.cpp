#include <gtest/gtest.h>

#include <memory>

#include "core/board/point_text.h"
#include "core/record/search_criteria.h"
#include "core/tree/int_property.h"
#include "core/tree/text_list_property.h"
#include "tree/game_tree_fixture.h"

namespace {

Point At(const char* coordinate) { return ParsePoint(String8(coordinate), 19, nullptr, true, false); }

class SearchCriteriaTest : public GameTreeTest {
protected:
    // A node below a fresh root.
    Node* NewNode() { return NewRoot()->NewFirstSon(false); }

    static void SetLabels(Node* node, std::initializer_list<std::pair<const char*, const char*>> labels) {
        auto* lb = static_cast<TextListProperty*>(Property::New(kIdLB, 0));
        for (const auto& [point, text] : labels) lb->SetText(At(point), String8(text));
        node->AddProperty(lb);
    }
    static void SetRegion(Node* node, std::initializer_list<const char*> points) {
        List list;
        for (const char* p : points) list.Append(At(p));
        node->SetPointList(kIdRG, list);
    }
    static void SetEmphasis(Node* node, int id, int value) {
        auto* p = static_cast<MultipleProperty*>(Property::New(id, 0));
        p->SetValue(value);
        node->AddProperty(p);
    }
    static bool Text(Node* node, const char* text, bool caseSensitive, bool right = false, bool wrong = false) {
        TextSearchCriteria criteria{String8(text), caseSensitive, right, wrong};
        return criteria.AnnotateNode(node, nullptr);
    }
    static bool Prop(Node* node, int id, bool emphasis = false, bool isDouble = false, bool next = false) {
        PropSearchCriteria criteria{id, emphasis, isDouble, next};
        return criteria.AnnotateNode(node, nullptr);
    }
};

TEST_F(SearchCriteriaTest, TextIsFoundInAnyTextOfTheNode) {
    GameInfoNode* root = RootWith({{kIdGN, "Honinbo final"}, {kIdPB, "Alpha"}, {kIdEV, "Meijin"}});
    root->SetText(kIdC, String8("Game comment here"));
    Node* node = root->NewFirstSon(false);
    node->SetText(kIdC, String8("A famous Tesuji"));
    node->SetText(kIdN, String8("Turning point"));

    struct Case {
        const char* name;
        Node* node;
        const char* text;
        bool caseSensitive;
        bool found;
    };
    const Case cases[] = {
        {"game name", root, "honinbo", false, true},
        {"header text", root, "meijin", false, true},
        {"player", root, "Alpha", true, true},
        {"root comment", root, "comment", false, true},
        {"case matters when asked", root, "honinbo", true, false},
        {"node comment", node, "tesuji", false, true},
        {"node comment, exact case", node, "tesuji", true, false},
        {"node name", node, "turning", false, true},
        {"absent", node, "ladder", false, false},
        {"header texts belong to the root only", node, "Meijin", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(c.node, c.text, c.caseSensitive), c.found);
    }
}

TEST_F(SearchCriteriaTest, RightAndWrongMovesUseLabelsAndRegion) {
    Node* labelInRegion = NewNode();
    SetLabels(labelInRegion, {{"D4", "right"}, {"Q16", "wrong"}});
    SetRegion(labelInRegion, {"C3", "D4"});
    Node* labelOutside = NewNode();
    SetLabels(labelOutside, {{"Q16", "wrong"}});
    SetRegion(labelOutside, {"C3", "D4"});
    Node* emptyRegion = NewNode();
    SetLabels(emptyRegion, {{"Q16", "x"}});
    SetRegion(emptyRegion, {});
    Node* noRegion = NewNode();
    SetLabels(noRegion, {{"D4", "x"}});
    Node* noLabels = NewNode();
    SetRegion(noLabels, {"D4"});

    struct Case {
        const char* name;
        Node* node;
        const char* text;
        bool right, wrong, found;
    };
    const Case cases[] = {
        {"right, empty text, label in region", labelInRegion, "", true, false, true},
        {"wrong, empty text, label in region", labelInRegion, "", false, true, false},
        {"right, empty text, no label in region", labelOutside, "", true, false, false},
        {"wrong, empty text, no label in region", labelOutside, "", false, true, true},
        {"empty region answers the wrong switch", emptyRegion, "", false, true, true},
        {"empty region, right only", emptyRegion, "", true, false, false},
        {"no RG at all", noRegion, "", true, true, false},
        {"no LB at all", noLabels, "", true, true, false},
        {"right, text on a label in region", labelInRegion, "RIGHT", true, false, true},
        {"right, text only on a label outside", labelInRegion, "wrong", true, false, false},
        {"wrong, text on a label outside", labelInRegion, "wrong", false, true, true},
        {"wrong, text only inside", labelInRegion, "right", false, true, false},
        {"text on no label", labelInRegion, "none", true, true, false},
        {"empty region counts as outside", emptyRegion, "x", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(c.node, c.text, false, c.right, c.wrong), c.found);
    }
}

TEST_F(SearchCriteriaTest, PropertySearch) {
    Node* plain = NewNode();
    Node* single = NewNode();
    SetEmphasis(single, kIdTE, 1);
    Node* doubled = NewNode();
    SetEmphasis(doubled, kIdTE, 2);
    Node* commented = NewNode();
    commented->SetText(kIdC, String8("x"));

    struct Case {
        const char* name;
        Node* node;
        int id;
        bool emphasis, isDouble, found;
    };
    const Case cases[] = {
        {"property 0 matches a bare node", plain, 0, false, false, true},
        {"property 0 ignores emphasis", plain, 0, true, true, true},
        {"absent property", plain, kIdTE, false, false, false},
        {"present, emphasis not asked", single, kIdTE, false, true, true},
        {"double asked, single held", single, kIdTE, true, true, false},
        {"double asked, double held", doubled, kIdTE, true, true, true},
        {"single asked, double held", doubled, kIdTE, true, false, false},
        {"single asked, single held", single, kIdTE, true, false, true},
        {"no emphasis class: emphasis ignored", commented, kIdC, true, true, true},
        {"pseudo id: a leaf", plain, 159, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prop(c.node, c.id, c.emphasis, c.isDouble), c.found);
    }
}

TEST_F(SearchCriteriaTest, MoveAnnotationsInTheNextMoves) {
    // r - a (BM) - b ; r's second son c has a son d with TE.
    Node* root = NewTree("1(2) 3(4)");
    Node* a = tree_test::FindNode(root, 1);
    Node* c = tree_test::FindNode(root, 3);
    SetEmphasis(a, kIdBM, 1);
    SetEmphasis(tree_test::FindNode(root, 4), kIdTE, 2);

    EXPECT_TRUE(Prop(root, kIdBM, false, false, true)) << "a son carries BM";
    EXPECT_FALSE(Prop(a, kIdBM, false, false, true)) << "the annotated node's own son has none";
    EXPECT_TRUE(Prop(a, kIdBM)) << "without the switch the node itself counts";
    EXPECT_TRUE(Prop(c, kIdTE, true, true, true)) << "emphasis is tested on the son";
    EXPECT_FALSE(Prop(c, kIdTE, true, false, true));
    EXPECT_FALSE(Prop(root, kIdTE)) << "the root itself has no TE";
    // Not a move annotation: the switch is ignored.
    a->SetText(kIdC, String8("x"));
    EXPECT_TRUE(Prop(a, kIdC, false, false, true));
    EXPECT_FALSE(Prop(root, kIdC, false, false, true));
}

TEST_F(SearchCriteriaTest, VariationSearchFollowsTheMarkupStyle) {
    struct Case {
        int id;
        bool alternate;
        int adaptedId;  // 0: kept as it is
    };
    const Case cases[] = {
        {157, true, 158}, {158, false, 157}, {157, false, 0}, {158, true, 0}, {kIdTE, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PropSearchCriteria criteria{c.id, true, false, false};
        std::unique_ptr<PropSearchCriteria> adapted(criteria.AdaptedToMarkupStyle(c.alternate));
        if (c.adaptedId == 0) {
            EXPECT_EQ(adapted, nullptr);
            continue;
        }
        ASSERT_NE(adapted, nullptr);
        EXPECT_EQ(adapted->PropertyId(), c.adaptedId);
        EXPECT_FALSE(adapted->MatchEmphasis());
        EXPECT_TRUE(adapted->DoubleEmphasis());
        EXPECT_TRUE(adapted->InNextMoves());
        EXPECT_EQ(adapted->Kind(), Annotator::kNodeKind);
        EXPECT_EQ(adapted->Id(), Annotator::kSearchId);
    }
}

TEST_F(SearchCriteriaTest, ClonesNamesAndKinds) {
    TextSearchCriteria text{String8("abc"), true, false, true};
    std::unique_ptr<Annotator> textCopy(text.Clone());
    auto* t = dynamic_cast<TextSearchCriteria*>(textCopy.get());
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->Text().Text(), "abc");
    EXPECT_TRUE(t->CaseSensitive());
    EXPECT_FALSE(t->RightMove());
    EXPECT_TRUE(t->WrongMove());

    PropSearchCriteria prop{kIdBM, true, false, true};
    std::unique_ptr<Annotator> propCopy(prop.Clone());
    auto* p = dynamic_cast<PropSearchCriteria*>(propCopy.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PropertyId(), kIdBM);
    EXPECT_TRUE(p->MatchEmphasis());
    EXPECT_FALSE(p->DoubleEmphasis());
    EXPECT_TRUE(p->InNextMoves());

    String8 name("old");
    text.Name(name);
    EXPECT_STREQ(name.Text(), "Text");
    prop.Name(name);
    EXPECT_STREQ(name.Text(), "Prop");
    for (Annotator* a : {textCopy.get(), propCopy.get()}) {
        EXPECT_EQ(a->Kind(), Annotator::kNodeKind);
        EXPECT_EQ(a->Id(), Annotator::kSearchId);
        EXPECT_TRUE(a->Reserved9());
    }
}

}  // namespace
