// The rules that judge a problem's tree, on the problem files of tests/data: right and
// wrong continuations, the markers, BM and the triangle option, and the answer move.

#include <cstdlib>

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/command/problem_rules.h"
#include "core/settings/option_ids.h"

namespace {

class ProblemRulesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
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

TEST_F(ProblemRulesTest, ADeepLineIsWalkedWithoutRecursion) {
    // Far more nodes than a call stack holds frames for.
    Node* root = problems.at("te");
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

}  // namespace
