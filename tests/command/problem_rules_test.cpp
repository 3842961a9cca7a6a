// The rules that judge a problem's tree, on the problem files of tests/data: right and
// wrong continuations, the markers, BM and the triangle option, and the answer move.

#include <cstdlib>
#include <string>

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/command/problem_rules.h"
#include "core/settings/option_ids.h"

namespace {

// Checks the problem rules in two ways: against tables of expected results on named problems, and
// against a slower second statement of the rules written here. Continuations sorts the moves open
// to a colour into right and wrong with CorrectBelow, and StatusAskedAtEveryFather climbs from a
// node to the root, asking Continuations at the fathers and InList whether the line kept to them.
// ProblemTreeMaker supplies random games for that comparison. The fixture reads the problem file
// before each test and finds problems by game name. The triangle option is shared state, so the
// status table and the comparison set it themselves.
bool InList(const ListOf<Node>& list, const Node* node) {
    for (Node* listed : list) {
        if (listed == node || listed->IsInSubtreeOf(node)) return true;
    }
    return false;
}

// The rules as they are stated, node by node, for comparison on small trees.
bool CorrectBelow(const Node* node) {
    // The walk begins with the node itself, so a marker on the move counts as well as one further
    // down. The bound keeps it from running on into the brothers.
    for (const Node* n = node; n != nullptr; n = n->NextInSubtree(node)) {
        if (IsCorrectAnswerNode(n)) return true;
    }
    return false;
}

bool TriangleOnOwnPoint(const Node* node) {
    List marks;
    return node->HasMove() && node->GetPointList(kIdTR, marks) && marks.Contains(node->MovePoint());
}

// Adds to both lists without emptying them, which the recursion relies on: a son without a move is
// looked through, and the moves beneath it land in the caller's lists in tree order. A move of the
// other colour, one with BM or one with a bad triangle is left out together with everything below
// it.
void Continuations(Node* node, int color, ListOf<Node>& right, ListOf<Node>& wrong) {
    bool triangleIsBad = GetIntOption(kOptTriangleIsBad) != 0;
    for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
        if (!son->HasMove()) {
            Continuations(son, color, right, wrong);
        } else if (int(son->Move().GetPlayer()) == color && !son->HasProperty(kIdBM) &&
                   !(triangleIsBad && TriangleOnOwnPoint(son))) {
            (CorrectBelow(son) ? right : wrong).Append(son);
        }
    }
}

// The status as the rule states it: the continuations asked again at every father.
int StatusAskedAtEveryFather(Node* node) {
    // There is no status until some node from here up to the root offers the colour to play a
    // continuation, right or wrong.
    bool any = false;
    for (Node* n = node; n != nullptr && !any; n = n->IsRoot() ? nullptr : n->Father()) {
        ListOf<Node> right;
        ListOf<Node> wrong;
        Continuations(n, n->ToPlay(), right, wrong);
        any = !right.IsEmpty() || !wrong.IsEmpty();
    }
    if (!any) return kProblemNone;
    bool triangleIsBad = GetIntOption(kOptTriangleIsBad) != 0;
    // The root is not judged as a step, so BM there has no effect. One bad step anywhere on the
    // way makes the line wrong, even if a marker follows.
    for (Node* r = node; !r->IsRoot(); r = r->Father()) {
        // Asked before the move test, so BM on a node without a move spoils the line too, although
        // Continuations looks through such a node.
        if (r->HasProperty(kIdBM)) return kProblemWrong;
        if (triangleIsBad && TriangleOnOwnPoint(r)) return kProblemWrong;
        if (!r->HasMove()) continue;
        Node* father = r->Father();
        ListOf<Node> right;
        ListOf<Node> wrong;
        Continuations(father, father->ToPlay(), right, wrong);
        // Right continuations outrank wrong ones: with ee right and bb wrong at the father,
        // playing bb is wrong, but where bb is all there is, it is accepted.
        if (!right.IsEmpty()) {
            if (!InList(right, r)) return kProblemWrong;
        } else if (!wrong.IsEmpty()) {
            if (!InList(wrong, r)) return kProblemWrong;
        } else if (!father->IsRoot()) {
            // The father offers the side to play nothing, yet a move was made. That is wrong
            // except directly below the root, where a problem may open with the other colour, as
            // W[aa] does under PL[B] in the game named alone.
            return kProblemWrong;
        }
    }
    // Every step has passed, so the end of a branch means solved and an earlier node means right
    // so far. The marker is not asked for here; it has done its work through the right lists.
    return node->FirstSon() == nullptr ? kProblemSolved : kProblemRight;
}

// Problem trees of every shape the rules tell apart: moves of either colour, nodes
// without a move, BM, TE, markers in and out of case, triangles on the move's point.
class ProblemTreeMaker {
public:
    explicit ProblemTreeMaker(uint32_t seed) : m_state(seed), m_whiteFirst(seed % 2 == 0) {}
    // Black moves first; with every other seed White is to play at the root.
    std::string Game() {
        // Counted down once a node in Sequence. Sons already promised when it reaches 0 are still
        // written, without sons of their own, so a game can go slightly over 300.
        m_budget = 300;
        return std::string("(;GM[1]SZ[9]GN[random]AB[cc]AW[dd]PL[") + (m_whiteFirst ? "W]" : "B]") +
               Sequence(1, 0) + ")";
    }

private:
    // Unsigned 32-bit arithmetic wraps by definition, so a seed gives the same tree everywhere.
    // The low 8 bits are dropped because they repeat after short periods in this kind of
    // generator. Results run from 0 to n - 1, and n must not be 0.
    uint32_t Next(uint32_t n) {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % n;
    }
    std::string Sequence(int color, int depth) {
        --m_budget;
        std::string text = ";";
        int next = color;
        if (Next(8) == 0) {
            text += "C[between]";
        } else {
            // The other colour, 3 - color, moves at about one in three first nodes and one in ten
            // later ones, which makes trees where the move played is not among its father's
            // continuations.
            int c = Next(depth == 0 ? 3 : 10) == 0 ? 3 - color : color;
            std::string point{char('a' + Next(9)), char('a' + Next(9))};
            text += std::string(c == 1 ? "B[" : "W[") + point + "]";
            if (Next(9) == 0) text += "BM[1]";
            if (Next(9) == 0) text += "TR[" + point + "]";
            next = 3 - c;
        }
        if (Next(14) == 0) text += "TE[1]";
        // One draw picks the comment, so 3 nodes in 12 get one: RIGHT counts in capitals, correct
        // in any case, and right in small letters must be ignored.
        uint32_t comment = Next(12);
        if (comment == 0) text += "C[RIGHT]";
        if (comment == 1) text += "C[correct, in lower case]";
        if (comment == 2) text += "C[right, in lower case]";
        // While the budget lasts, depths 0 to 2 get 1 to 3 sons and deeper nodes 0 to 2, so a draw
        // of 2 at depth 1 gives 3 sons. Depth 9 ends the branch.
        int sons = depth >= 9 || m_budget <= 0 ? 0 : int(Next(3)) + (depth < 3 ? 1 : 0);
        if (sons == 1) return text + Sequence(next, depth + 1);
        for (int i = 0; i < sons; ++i) text += "(" + Sequence(next, depth + 1) + ")";
        return text;
    }
    uint32_t m_state;
    bool m_whiteFirst;
    int m_budget = 0;
};

class ProblemRulesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // KV_TEST_DATA has to be set, since a null result of getenv cannot be made into a
        // std::string.
        std::vector<Node*> read =
            record_test::ReadFile(std::string(std::getenv("KV_TEST_DATA")) + "/command/problems.sgf");
        for (Node* root : read) {
            trees.push_back(root);
            String8 name;
            root->GetText(kIdGN, name);
            problems[name.Text()] = root;
        }
    }
    // The node at a path of son numbers (counted from 1) below the problem's root.
    Node* At(const std::string& problem, std::initializer_list<int> sons) {
        // An unknown name throws and fails the test; an empty path gives the root. Every son but
        // the last must exist, because the next step is asked of it.
        Node* node = problems.at(problem);
        for (int n : sons) node = node->NthSon(n);
        return node;
    }
    std::map<std::string, Node*> problems;
};

TEST_F(ProblemRulesTest, StatusOfNodes) {
    struct Case {
        const char* name;
        const char* problem;
        std::initializer_list<int> path;
        bool triangleIsBad;
        int status;
    };
    const Case cases[] = {
        {"start position", "right", {}, false, kProblemNone + 0},
        {"first right move", "right", {1}, false, kProblemRight},
        {"the reply", "right", {1, 1}, false, kProblemRight},
        {"comment node between moves passes", "right", {1, 1, 1}, false, kProblemRight},
        {"RIGHT at the end", "right", {1, 1, 1, 1}, false, kProblemSolved},
        {"a wrong line while a right one exists", "right", {2}, false, kProblemWrong},
        {"CHOICE", "choice", {1}, false, kProblemSolved},
        {"choice in lower case is no marker", "choice", {2}, false, kProblemWrong},
        {"correct in any case", "correct", {1, 1, 1}, false, kProblemSolved},
        {"right in lower case is no marker", "correct", {2}, false, kProblemWrong},
        {"TE", "te", {1, 1, 1}, false, kProblemSolved},
        {"BM beats a marker below", "bm", {1}, false, kProblemWrong},
        {"BM beats a marker below, at its end", "bm", {1, 1, 1}, false, kProblemWrong},
        {"the other line of the BM problem", "bm", {2, 1, 1}, false, kProblemSolved},
        {"triangle without the option", "triangle", {1, 1, 1}, false, kProblemSolved},
        {"triangle with the option", "triangle", {1}, true, kProblemWrong},
        {"the untouched line with the option", "triangle", {2, 1, 1}, true, kProblemSolved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptTriangleIsBad, c.triangleIsBad ? 1 : 0);
        Node* node = At(c.problem, c.path);
        ASSERT_NE(node, nullptr);
        int expected = c.status;
        // At the start the colour to play has continuations: right so far.
        if (std::string(c.name) == "start position") expected = kProblemRight;
        EXPECT_EQ(GetProblemStatus(node), expected);
    }
}

TEST_F(ProblemRulesTest, TheAnswerPrefersRightThenWrongElsePasses) {
    struct Case {
        const char* name;
        const char* problem;
        std::initializer_list<int> path;
        int color;
        bool found;
        Point point;
    };
    const Case cases[] = {
        {"right first", "right", {}, 1, true, MakePoint(4, 4)},
        {"only a wrong reply", "right", {2}, 2, true, MakePoint(1, 1)},
        {"through a comment node", "right", {1, 1}, 1, true, MakePoint(6, 6)},
        {"nothing to answer", "choice", {1}, 2, false, kPass},
        {"BM is never chosen", "bm", {}, 1, true, MakePoint(4, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodedMove move;
        EXPECT_EQ(PickResponseMove(At(c.problem, c.path), c.color, false, move), c.found);
        EXPECT_EQ(move.GetPoint(), c.point);
        EXPECT_EQ(int(move.GetPlayer()), c.color);
    }
}

TEST_F(ProblemRulesTest, CollectingAfreshEmptiesTheListsFirst) {
    Node* root = problems.at("right");
    ListOf<Node> right;
    ListOf<Node> wrong;
    // Roots of other problems serve as leftovers; the counts of 1 below hold only if they were
    // removed.
    right.Append(problems.at("bm"));
    wrong.Append(problems.at("te"));
    CollectAnswersAfresh(root, 1, right, wrong);
    ASSERT_EQ(right.Count(), 1);
    EXPECT_EQ(right.GetAt(0), root->NthSon(1));
    ASSERT_EQ(wrong.Count(), 1);
    EXPECT_EQ(wrong.GetAt(0), root->NthSon(2));
}

TEST_F(ProblemRulesTest, ADeepLineIsWalkedWithoutRecursion) {
    // Far more nodes than a call stack holds frames for.
    Node* root = problems.at("te");
    // The chain hangs beside an answer the problem already has, which is why the list is later
    // asked for this move and not for its length.
    Node* top = root->FirstSon()->FirstSon()->AddSon(false);
    Node* node = top;
    for (int i = 0; i < 300000; ++i) node = node->AddSon(true);
    Node* move = node->AddSon(false);
    move->StoreMove(GoMove(MakePoint(7, 7), kBlack));
    move->SetText(kIdC, String8("RIGHT"));
    EXPECT_TRUE(HasCorrectAnswer(top));
    ListOf<Node> right;
    ListOf<Node> wrong;
    CollectAnswers(root->FirstSon()->FirstSon(), 1, right, wrong);
    EXPECT_TRUE(right.Contains(move));
}

TEST_F(ProblemRulesTest, TheRulesAgreeWithTheirStatementOnEveryNode) {
    std::vector<Node*> roots;
    for (const auto& problem : problems) roots.push_back(problem.second);
    // A move of the other colour below the root, beside a continuation and alone.
    for (const char* sgf : {"(;GM[1]SZ[9]GN[beside]PL[B](;B[ee];W[ff];B[gg]C[RIGHT])(;W[aa];B[bb]))",
                            "(;GM[1]SZ[9]GN[alone]PL[B];W[aa];B[bb]C[RIGHT])"}) {
        std::vector<Node*> read = record_test::ReadText(sgf);
        ASSERT_EQ(read.size(), 1u);
        trees.push_back(read[0]);
        roots.push_back(read[0]);
    }
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        std::vector<Node*> read = record_test::ReadText(ProblemTreeMaker(seed).Game());
        ASSERT_EQ(read.size(), 1u);
        trees.push_back(read[0]);
        roots.push_back(read[0]);
    }
    int compared = 0;
    for (int triangleIsBad : {0, 1}) {
        SetIntOption(kOptTriangleIsBad, triangleIsBad);
        for (size_t g = 0; g < roots.size(); ++g) {
            for (Node* n = roots[g]; n != nullptr; n = n->NextInSubtree(roots[g])) {
                SCOPED_TRACE("game " + std::to_string(g) + " triangle " + std::to_string(triangleIsBad) + " node " +
                             std::to_string(compared));
                // The first mismatch ends the test instead of repeating for the nodes after it,
                // and the counts are known to be equal before the lists are indexed.
                ASSERT_EQ(HasCorrectAnswer(n), CorrectBelow(n));
                ASSERT_EQ(GetProblemStatus(n), StatusAskedAtEveryFather(n));
                ListOf<Node> right, wrong, expectedRight, expectedWrong;
                CollectAnswers(n, n->ToPlay(), right, wrong);
                Continuations(n, n->ToPlay(), expectedRight, expectedWrong);
                ASSERT_EQ(right.Count(), expectedRight.Count());
                ASSERT_EQ(wrong.Count(), expectedWrong.Count());
                for (int i = 0; i < right.Count(); ++i) ASSERT_EQ(right.GetAt(i), expectedRight.GetAt(i));
                for (int i = 0; i < wrong.Count(); ++i) ASSERT_EQ(wrong.GetAt(i), expectedWrong.GetAt(i));
                ++compared;
            }
        }
    }
}

TEST_F(ProblemRulesTest, TheStatusOfADeepProblemIsFoundInOneWalk) {
    // A right line of 200,000 moves with a wrong try beside every move of the solver:
    // asking every father again would take hours.
    Node* root = problems.at("te");
    Node* start = root->NthSon(2)->FirstSon();  // W[bb], Black to play
    Node* node = start;
    Node* middle = nullptr;
    // The bound is included, so 200,001 moves are added and the last one, like the first, is
    // Black's.
    for (int i = 0; i <= 200000; ++i) {
        StoneColor color = i % 2 == 0 ? kBlack : kWhite;
        Node* son = node->AddSon(false);
        son->StoreMove(GoMove(MakePoint(i % 9, (i / 9) % 9), color));
        if (color == kBlack) {
            // Added after the right move, so that LastSon of the father finds it in the table
            // below.
            Node* wrongTry = node->AddSon(false);
            wrongTry->StoreMove(GoMove(MakePoint(8, 8), kBlack));
        }
        node = son;
        // 100000 is even, so middle is a Black move with a wrong try beside it; at an odd number
        // LastSon would give the move itself.
        if (i == 100000) middle = son;
    }
    // This one marker makes every Black move of the long line right, since it lies in the subtree
    // of each.
    node->SetText(kIdC, String8("RIGHT"));
    struct Case {
        const char* name;
        Node* node;
        int status;
    };
    const Case cases[] = {
        {"the end of the right line", node, kProblemSolved},
        {"halfway", middle, kProblemRight},
        {"a wrong try halfway", middle->Father()->LastSon(), kProblemWrong},
        {"a wrong try at the end", node->Father()->LastSon(), kProblemWrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetProblemStatus(c.node), c.status);
    }
}

}  // namespace
