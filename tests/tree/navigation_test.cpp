#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tree/int_property.h"
#include "core/tree/node_walker.h"
#include "core/tree/step_direction.h"
#include "tree/game_tree_fixture.h"

namespace {

using tree_test::FindNode;

class NavigationTest : public GameTreeTest {
protected:
    // r(1(2(3) 4(5) 6) 7(8)): nodes are named by their move point, the root "r".
    void SetUp() override {
        GameTreeTest::SetUp();
        root = NewTree("1(2(3) 4(5) 6) 7(8)");
    }
    Node* N(int point) { return FindNode(root, point); }
    std::string Name(const Node* node) {
        if (node == nullptr) return "null";
        return node->IsRoot() ? "r" : std::to_string(node->MovePoint());
    }
    Node* ByName(const std::string& name) { return name == "r" ? root : N(std::stoi(name)); }
    static bool AnyWalkMark(Node* top) {
        for (Node* n = top; n != nullptr; n = n->NextInSubtree(top)) {
            if (n->HasFlag(Node::kWalkMark)) return true;
        }
        return false;
    }

    Node* root = nullptr;
};

TEST_F(NavigationTest, StepDirections) {
    const struct {
        int direction;
        const char* from;
        const char* to;
    } cases[] = {
        {kStepFather, "r", "null"},         {kStepFather, "3", "2"},           {kStepFather, "1", "r"},
        {kStepFirstSon, "r", "1"},          {kStepFirstSon, "3", "null"},      {kStepLastSon, "1", "6"},
        {kStepLastSon, "r", "7"},           {kStepLastSon, "8", "null"},       {kStepPreviousInTree, "r", "8"},
        {kStepPreviousInTree, "1", "r"},    {kStepPreviousInTree, "4", "3"},   {kStepPreviousInTree, "7", "6"},
        {kStepNextInTree, "8", "r"},        {kStepNextInTree, "3", "4"},       {kStepNextInTree, "6", "7"},
        {kStepNextInTree, "r", "1"},        {kStepPreviousLeaf, "4", "3"},     {kStepPreviousLeaf, "3", "8"},
        {kStepPreviousLeaf, "r", "8"},      {kStepNextLeaf, "3", "5"},         {kStepNextLeaf, "8", "3"},
        {kStepBranchPointAbove, "3", "1"},  {kStepBranchPointAbove, "r", "null"}, {kStepBranchPointAbove, "8", "r"},
        {kStepBranchPointAbove, "1", "r"},  {kStepBranchPointBelow, "r", "1"}, {kStepBranchPointBelow, "1", "3"},
        {kStepBranchPointBelow, "3", "null"}, {kStepTenBack, "3", "r"},        {kStepTenBack, "r", "null"},
        {kStepTenForward, "r", "3"},        {kStepTenForward, "3", "null"},    {kStepPreviousSibling, "4", "2"},
        {kStepPreviousSibling, "2", "6"},   {kStepPreviousSibling, "3", "3"},  {kStepPreviousSibling, "r", "r"},
        {kStepNextSibling, "2", "4"},       {kStepNextSibling, "6", "2"},      {kStepNextSibling, "3", "3"},
        {kStepNextSibling, "r", "r"},       {kStepMainLineDeparture, "5", "1"}, {kStepMainLineDeparture, "3", "3"},
        {kStepMainLineDeparture, "8", "r"}, {kStepRoot, "5", "r"},             {kStepEndOfLine, "4", "5"},
        {kStepEndOfLine, "1", "3"},         {kStepEndOfLine, "3", "3"},        {kStepEndOfMainLine, "5", "3"},
        {kStepEndOfMainLine, "8", "3"},     {kStepMainBranchAbove, "4", "2"},  {kStepMainBranchAbove, "5", "2"},
        {kStepMainBranchAbove, "3", "2"},   {kStepMainBranchAbove, "8", "1"},  {kStepMainBranchAbove, "1", "1"},
        {kStepMainBranchAbove, "r", "r"},   {kStepNextChoiceBelow, "r", "1"},  {kStepNextChoiceBelow, "1", "2"},
        {kStepNextChoiceBelow, "2", "3"},   {kStepNextChoiceBelow, "3", "null"}, {kStepMainLineCounterpart, "5", "2"},
        {kStepMainLineCounterpart, "8", "1"}, {kStepMainLineCounterpart, "3", "3"}, {99, "4", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " from " + c.from);
        EXPECT_EQ(Name(ByName(c.from)->Step(c.direction)), c.to);
    }
}

TEST_F(NavigationTest, AlternativesOrder) {
    std::vector<std::string> forward;
    Node* n = root;
    do {
        forward.push_back(Name(n));
        n = n->Step(kStepNextAlternative);
    } while (n != root && forward.size() < 20);
    EXPECT_EQ(forward, (std::vector<std::string>{"r", "1", "7", "8", "2", "4", "5", "6", "3"}));
    std::vector<std::string> backward;
    do {
        n = n->Step(kStepPreviousAlternative);
        backward.insert(backward.begin(), Name(n));
    } while (n != root && backward.size() < 20);
    EXPECT_EQ(backward, forward);
}

// Both orders visit every node once on other shapes too, small cells included.
TEST_F(NavigationTest, OrdersVisitEveryNodeOnce) {
    for (const char* shape : {"1", "1(2(3(4)))", "1 2 3", "1(2 3(4 5) 6(7(8 9)))", "1(2(3 4) 5) 6(7 8(9))"}) {
        for (bool small : {false, true}) {
            SCOPED_TRACE(std::string(shape) + (small ? " small" : ""));
            Node* tree = NewTree(shape, small);
            int count = 0;
            for (Node* m = tree; m != nullptr; m = m->NextInSubtree(tree)) ++count;
            for (int direction : {kStepNextInTree, kStepNextAlternative}) {
                int steps = 0;
                Node* m = tree;
                do {
                    Node* next = m->Step(direction);
                    EXPECT_TRUE(Node::SameNode(next->Step(direction - 1), m));  // the inverse step
                    m = next;
                    ++steps;
                } while (m != tree && steps <= count);
                EXPECT_EQ(steps, count);
            }
        }
    }
}

TEST_F(NavigationTest, SpecialStepCases) {
    Node* line = NewTree("1(2(3(4(5(6(7))))))", true);
    EXPECT_EQ(FindNode(line, 7)->Step(kStepTenBack), line);
    EXPECT_EQ(FindNode(line, 2)->Step(kStepTenForward), FindNode(line, 7));
    Node* brothers = NewTree("1 2 3");
    EXPECT_EQ(FindNode(brothers, 3)->Step(kStepNextSibling), FindNode(brothers, 1));
    EXPECT_EQ(FindNode(line, 3)->Step(kStepNextSibling), FindNode(line, 3));
    EXPECT_EQ(N(8)->Step(kStepNextInTree), root);
    EXPECT_EQ(root->Step(kStepPreviousInTree), N(8));
    EXPECT_EQ(root->BranchPointAbove(), nullptr);
    EXPECT_EQ(N(5)->BranchPointAbove(), N(1));
    EXPECT_EQ(root->NextBranchPoint(), N(1));
    EXPECT_EQ(N(2)->NextBranchPoint(), nullptr);
}

TEST_F(NavigationTest, Walkers) {
    auto walk = [this](auto walker, Node* start, bool postOrder) {
        walker.Start(start, postOrder);
        std::string names;
        for (Node* n = nullptr; walker.Next(n);) names += Name(n) + " ";
        return names;
    };
    EXPECT_EQ(walk(NodeWalker(), root, false), "r 1 2 3 4 5 6 7 8 ");
    EXPECT_EQ(walk(NodeWalker(), N(4), false), "4 5 6 7 8 r 1 2 3 ");
    EXPECT_EQ(walk(SubtreeWalker(), N(4), false), "4 5 ");
    EXPECT_EQ(walk(SubtreeWalker(), N(3), false), "3 ");
    EXPECT_EQ(walk(SubtreeWalker(), N(1), false), "1 2 3 4 5 6 ");
    EXPECT_EQ(walk(NodeWalker(), root, true), "3 2 5 4 6 1 8 7 r ");
    EXPECT_EQ(walk(NodeWalker(), N(1), true), "3 2 5 4 6 1 ");
    EXPECT_EQ(walk(SubtreeWalker(), N(3), true), "3 ");

    NodeWalker post;
    post.Start(root, true);
    EXPECT_EQ(post.depth, 3);
    std::vector<int> depths;
    for (Node* n = nullptr; post.Next(n);) depths.push_back(post.depth);
    // Depth after handing out 3 2 5 4 6 1 8 7 r.
    EXPECT_EQ(depths, (std::vector<int>{2, 3, 2, 2, 1, 2, 1, 0, 0}));

    ListOf<Node> list;
    N(1)->SubtreeList(list);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Head(), N(1));
    EXPECT_EQ(list.Tail(), N(6));
}

TEST_F(NavigationTest, CommonAncestorLeavesNoMark) {
    Node* other = NewTree("1(2)");
    const struct {
        const char* a;
        const char* b;
        const char* ancestor;
    } cases[] = {
        {"3", "5", "1"}, {"5", "3", "1"}, {"3", "3", "3"}, {"r", "8", "r"}, {"8", "r", "r"},
        {"3", "8", "r"}, {"2", "3", "2"}, {"6", "4", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(Name(Node::CommonAncestor(ByName(c.a), ByName(c.b))), c.ancestor);
        EXPECT_FALSE(AnyWalkMark(root));
    }
    EXPECT_EQ(Node::CommonAncestor(N(3), FindNode(other, 2)), nullptr);
    EXPECT_FALSE(AnyWalkMark(root));
    EXPECT_FALSE(AnyWalkMark(other));

    int count = -1;
    ListOf<Node> path;
    Node::PathBetween(N(3), N(5), count, path);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(path.Count(), 2);
    EXPECT_EQ(path.GetAt(0), N(4));
    EXPECT_EQ(path.GetAt(1), N(5));
    Node::PathBetween(N(5), N(1), count, path);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_FALSE(AnyWalkMark(root));
}

TEST_F(NavigationTest, PathTexts) {
    Node* game = NewTree("1(2) 3(4(5))");
    const struct {
        int point;
        const char* path;
    } cases[] = {{0, "0"}, {1, "0+1"}, {2, "0+2"}, {3, "0#2"}, {5, "0#2+2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Node* node = c.point == 0 ? game : FindNode(game, c.point);
        String8 text;
        node->PathText(text);
        EXPECT_STREQ(text.Text(), c.path);
        EXPECT_EQ(FindNode(game, 2)->FromPathText(text), node);
    }
    String8 text;
    N(5)->PathText(text);
    EXPECT_STREQ(text.Text(), "0+1#2+1");
    EXPECT_EQ(root->FromPathText(text), N(5));
    N(8)->PathText(text);
    EXPECT_STREQ(text.Text(), "0#2+1");

    const struct {
        const char* text;
        const char* node;
    } reads[] = {
        {"0#9", "r"},  {"0#2", "7"},     {"0+9", "3"},  {"0+1#3", "6"}, {"0+1#3+4", "6"}, {"0#0", "r"},
        {"0+1x#2", "1"}, {"1+1", "null"}, {"", "null"}, {"0x", "null"}, {"0", "r"},       {"0#", "r"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Name(N(6)->FromPathText(String8(r.text))), r.node);
    }
}

TEST_F(NavigationTest, Searches) {
    N(4)->SetText(kIdN, String8("here"));
    N(7)->SetText(kIdN, String8("there"));
    EXPECT_EQ(N(5)->UpToProperty(kIdN), N(4));
    EXPECT_EQ(N(3)->UpToProperty(kIdN), root);
    EXPECT_EQ(N(5)->UpToPropertyAlt(kIdMoveGroup), N(5));
    EXPECT_EQ(root->FindInDirection(kIdN, String8("there"), kStepNextInTree), N(7));
    EXPECT_EQ(N(8)->FindInDirection(kIdN, String8("here"), kStepNextInTree), N(4));
    EXPECT_EQ(N(7)->FindInDirection(kIdN, String8("nowhere"), kStepNextInTree), nullptr);
    EXPECT_EQ(N(3)->FindInDirection(kIdN, String8("here"), kStepFather), nullptr);
    EXPECT_EQ(N(5)->FindInDirection(kIdN, String8("here"), kStepFather), N(4));

    EXPECT_EQ(N(4)->FindWithProperty(kStepNextInTree, kIdN, String8(), false), N(7));
    EXPECT_EQ(N(7)->FindWithProperty(kStepNextInTree, kIdN, String8(), false), N(4));
    EXPECT_EQ(N(7)->FindWithProperty(kStepPreviousInTree, kIdN, String8(), false), N(4));
    N(4)->SetText(kIdN, String8());
    EXPECT_EQ(N(7)->FindWithProperty(kStepNextInTree, kIdN, String8(), false), N(7));  // itself last
    EXPECT_EQ(N(7)->FindWithProperty(kStepNextInTree, kIdC, String8(), false), nullptr);
    EXPECT_EQ(N(7)->FindWithProperty(kStepFather, kIdN, String8(), false), nullptr);
    EXPECT_EQ(N(7)->FindWithProperty(kStepNextInTree, 0, String8(), false), nullptr);
    N(2)->SetText(kIdC, String8("Look at This"));
    EXPECT_EQ(root->FindWithProperty(kStepNextAlternative, 156, String8("this"), false), N(2));
    EXPECT_EQ(root->FindWithProperty(kStepNextAlternative, 156, String8("this"), true), nullptr);

    N(5)->SetPropFromText(kIdFG, 19, String8("1:Diagram 1"));
    N(8)->SetPropFromText(kIdFG, 19, String8("1:Diagram 2"));
    EXPECT_EQ(root->FindFigure(String8("Diagram")), N(5));
    EXPECT_EQ(N(5)->FindFigure(String8("Diagram")), N(8));
    EXPECT_EQ(N(8)->FindFigure(String8("Diagram 2")), N(8));
    EXPECT_EQ(N(8)->FindFigure(String8("Diagram 3")), nullptr);
}

class MoveNumberTest : public GameTreeTest {
protected:
    // A main line of moves; 'B' and 'W' moves, 'p' a pass of the next colour, '.' no move.
    Node* Line(const char* moves) {
        Node* node = NewRoot();
        int color = kBlack;
        for (const char* m = moves; *m; ++m, color = Opponent(color)) {
            node = node->NewFirstSon(true);
            if (*m == 'p') node->StoreMove(GoMove(kPass, color));
            if (*m == 'B' || *m == 'W') node->StoreMove(GoMove(MakePoint(int(m - moves), 3), *m == 'B' ? kBlack : kWhite));
        }
        return node->Root();
    }
    static Node* At(Node* root, int depth) {
        Node* node = root;
        for (int i = 0; i < depth; ++i) node = node->FirstSon();
        return node;
    }
};

TEST_F(MoveNumberTest, LineMoveCount) {
    const struct {
        const char* line;
        int count;
    } cases[] = {
        {"BWBpp", 3}, {"BpW", 3}, {"", 0}, {"pp", 0}, {"B.W", 2}, {"B.p", 1}, {"BWBW", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Node* root = Line(c.line);
        EXPECT_EQ(root->LineMoveCount(), c.count);
        EXPECT_EQ(root->GameMoveCount(), c.count);
        EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), c.count);
        EXPECT_EQ(root->RootMark(), root);
    }
}

TEST_F(MoveNumberTest, LineMoveCountFollowsFirstSonsBelowTheNode) {
    Node* root = Line("BWBW");
    Node* variation = At(root, 1)->AddSon(false);
    variation->StoreMove(GoMove(kPass, kWhite));
    Node* below = variation->NewFirstSon(false);
    below->StoreMove(GoMove(5, kBlack));
    EXPECT_EQ(variation->LineMoveCount(), 3);
    EXPECT_EQ(At(root, 2)->LineMoveCount(), 4);
    EXPECT_EQ(root->GameMoveCount(), 4);
}

TEST_F(MoveNumberTest, NodeAtMove) {
    Node* root = Line("BpW.B");
    EXPECT_EQ(root->NodeAtMove(2), At(root, 3));
    EXPECT_EQ(root->NodeAtMove(1), At(root, 1));
    EXPECT_EQ(root->NodeAtMove(0), root);
    EXPECT_EQ(At(root, 4)->NodeAtMove(-3), root);
    EXPECT_EQ(root->NodeAtMove(3), At(root, 5));
    EXPECT_EQ(root->NodeAtMove(50), At(root, 5));
}

TEST_F(MoveNumberTest, SetMoveKeepsTheCount) {
    Node* root = Line("BW.");
    EXPECT_EQ(root->GameMoveCount(), 2);
    At(root, 3)->SetMove(GoMove(MakePoint(9, 9), kBlack), true);
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 3);
    At(root, 3)->SetMove(GoMove(kNullPoint, kEmpty), true);
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 2);
    At(root, 3)->SetMove(GoMove(MakePoint(9, 9), kBlack), false);
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 2);  // without keep count

    // After a pass the count is taken again: the pass now counts.
    Node* passed = Line("Bp.");
    EXPECT_EQ(passed->GameMoveCount(), 1);
    At(passed, 3)->SetMove(GoMove(MakePoint(9, 9), kBlack), true);
    EXPECT_EQ(passed->AsRoot()->GetIntField(kIdNM), 3);

    // A variation leaves the count alone.
    Node* variation = At(root, 1)->AddSon(false);
    int before = root->AsRoot()->GetIntField(kIdNM);
    variation->SetMove(GoMove(MakePoint(1, 1), kWhite), true);
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), before);

    // Unknown counts are counted when adjusted.
    root->AsRoot()->SetIntField(kIdNM, -1);
    At(root, 1)->AdjustMoveCount(5);
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), root->LineMoveCount());
    At(root, 1)->AdjustMoveCount(5);
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), root->LineMoveCount() + 5);
}

TEST_F(MoveNumberTest, MovesStillInTheirFileHaveNoCountBeyondNM) {
    Node* root = Line("BWB");
    root->SetInt(kIdFO, 120);  // a byte offset into the moves file
    EXPECT_TRUE(root->HasStoredMoveCount());
    EXPECT_EQ(root->GameMoveCount(), -1);  // unknown until the moves are loaded
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), -1);
    root->SetInt(kIdNM, 211);
    EXPECT_EQ(root->GameMoveCount(), 211);
    EXPECT_EQ(root->GetInt(kIdNM), 211);
    root->SetInt(kIdFO, -120);  // loaded
    EXPECT_FALSE(root->HasStoredMoveCount());
    EXPECT_EQ(root->GameMoveCount(), 3);
}

TEST_F(MoveNumberTest, RootMark) {
    Node* root = NewTree("1(2(3) 4(5))");
    EXPECT_EQ(root->RootMark(), nullptr);
    FindNode(root, 3)->MarkInRoot();
    EXPECT_EQ(root->RootMark(), FindNode(root, 3));
    FindNode(root, 5)->MarkInRoot();
    EXPECT_EQ(root->RootMark(), FindNode(root, 1));
    FindNode(root, 2)->ClearRootMark();
    EXPECT_EQ(root->RootMark(), nullptr);
    Node::SetRootMark(root, FindNode(root, 4));
    EXPECT_EQ(FindNode(root, 5)->RootMark(), FindNode(root, 4));
}

TEST_F(MoveNumberTest, ToPlay) {
    Node* root = Line("BW.");
    EXPECT_EQ(root->ToPlay(), kBlack);  // the first son's move
    EXPECT_EQ(At(root, 1)->ToPlay(), kWhite);
    EXPECT_EQ(At(root, 2)->ToPlay(), kBlack);
    EXPECT_EQ(At(root, 3)->ToPlay(), kBlack);  // climbs to the W move
    At(root, 3)->SetPropFromText(kIdPL, 19, String8("W"));
    EXPECT_EQ(At(root, 3)->ToPlay(), kWhite);
    Node* resigned = Line("B");
    At(resigned, 1)->StoreMove(GoMove(kResign, kBlack));
    EXPECT_EQ(At(resigned, 1)->ToPlay(), kBlack);
    EXPECT_EQ(NewRoot()->ToPlay(), kBlack);
}

TEST_F(MoveNumberTest, AppendMoves) {
    Node* root = Line("B");
    Node* last = At(root, 1)->AppendMoves(String8("ddppdpx"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Root(), root);
    EXPECT_EQ(At(root, 2)->Move(), GoMove(MakePoint(3, 3), kWhite));
    EXPECT_EQ(At(root, 3)->Move(), GoMove(MakePoint(15, 15), kBlack));
    EXPECT_EQ(At(root, 4), last);
    EXPECT_EQ(last->Move(), GoMove(MakePoint(15, 3), kWhite));
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), 4);
    EXPECT_EQ(At(root, 4)->AppendMoves(String8("zz")), nullptr);
}

TEST_F(MoveNumberTest, AnnotationMarks) {
    Node* root = Line("BWB");
    Node* plain = At(root, 1);
    Node* marked = At(root, 2);
    Node* strong = At(root, 3);
    marked->SetInt(kIdTE, 1);
    strong->SetInt(kIdBM, 2);
    EXPECT_TRUE(plain->IsPlainOrMarkedMove());
    EXPECT_TRUE(marked->HasTesujiMark());
    EXPECT_TRUE(marked->IsPlainOrMarkedMove());
    EXPECT_FALSE(strong->HasBadMoveMark());
    EXPECT_FALSE(strong->IsPlainOrMarkedMove());
    EXPECT_FALSE(root->IsPlainOrMarkedMove());
    marked->SetText(kIdC, String8("and a comment"));
    EXPECT_FALSE(marked->IsPlainOrMarkedMove());
    strong->SetInt(kIdBM, 1);
    EXPECT_TRUE(strong->HasBadMoveMark());
    EXPECT_TRUE(strong->IsPlainOrMarkedMove());
}

}  // namespace
