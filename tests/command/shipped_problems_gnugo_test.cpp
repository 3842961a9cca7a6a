// The problem collection shipped among the resources, checked by GNU Go 3.8's reading
// over GTP: problem mode judges each listed first move as the file means it (right moves
// solve, tries marked BM are wrong and the program answers them with their refutation),
// GNU Go proves every right move and every refutation, and no move near the stones that
// the file does not list as right would reach the goal. Life and death is read with
// owl_attack / owl_defend, capturing races and tesuji with attack / defend.

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/board/point_text.h"
#include "core/command/problem_rules.h"
#include "support/gtp_process.h"

namespace {

const char* const kGnuGo = "/usr/games/gnugo";
constexpr int kProblemsWanted = 60;

struct Reading {
    int code = -1;  // 0 fails, 1 succeeds, other values ko
    Point move = kNullPoint;
};

// One problem as the file states it: the side to play, the marked stone of the group in
// question, and whether reading is owl (life and death) or tactical.
struct Task {
    int size = 19;
    int toPlay = 0;
    Point target = kNullPoint;
    bool attacking = false;
    bool owl = true;
    List black;
    List white;
};

const char* ColorName(int color) { return color == 1 ? "black" : "white"; }

class ProblemJudge {
public:
    explicit ProblemJudge(const Task& task) : m_task(task) {}

    bool Start(GtpProcess& gnugo) {
        m_gnugo = &gnugo;
        std::vector<std::string> commands = {"boardsize " + std::to_string(m_task.size), "clear_board"};
        for (int i = 0; i < m_task.black.Count(); ++i)
            commands.push_back("play black " + Vertex(Point(m_task.black.GetAt(i))));
        for (int i = 0; i < m_task.white.Count(); ++i)
            commands.push_back("play white " + Vertex(Point(m_task.white.GetAt(i))));
        std::vector<GtpProcess::Response> responses;
        if (!gnugo.Ask(commands, responses)) return false;
        for (const GtpProcess::Response& r : responses)
            if (!r.ok) return false;
        return true;
    }

    std::string Vertex(Point p) const {
        String8 text;
        AppendPointText(p, text, m_task.size);
        return text.Text();
    }

    // The side to play reaches its goal with the move: the group is taken, or the
    // opponent, moving next, finds no way to reach its own.
    bool Reaches(Point move) {
        if (!Play(m_task.toPlay, move)) return false;
        bool reached = TargetGone() ? m_task.attacking : Read(!m_task.attacking).code == 0;
        Undo();
        return reached;
    }

    // After the try and the reply the side to play can no longer reach its goal.
    bool Refutes(Point tried, Point reply) {
        if (!Play(m_task.toPlay, tried)) return false;
        bool refuted = false;
        if (Play(3 - m_task.toPlay, reply)) {
            refuted = TargetGone() ? !m_task.attacking : Read(m_task.attacking).code == 0;
            Undo();
        }
        Undo();
        return refuted;
    }

    // The empty points next to the stones' box, where any answer would lie.
    std::vector<Point> NearbyEmptyPoints() const {
        std::set<Point> stones;
        int top = m_task.size, bottom = -1, left = m_task.size, right = -1;
        for (const List* list : {&m_task.black, &m_task.white}) {
            for (int i = 0; i < list->Count(); ++i) {
                Point p = Point(list->GetAt(i));
                stones.insert(p);
                int row = (p - 1) / kBoardGridWidth, column = (p - 1) % kBoardGridWidth;
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
        std::vector<Point> points;
        for (int row = std::max(0, top - 1); row <= std::min(m_task.size - 1, bottom + 1); ++row) {
            for (int column = std::max(0, left - 1); column <= std::min(m_task.size - 1, right + 1); ++column) {
                Point p = MakePoint(row, column);
                if (stones.count(p) == 0) points.push_back(p);
            }
        }
        return points;
    }

    bool Play(int color, Point p) {
        std::string v = Vertex(p);
        if (m_gnugo->Ask(std::string("is_legal ") + ColorName(color) + " " + v).text != "1") return false;
        return m_gnugo->Ask(std::string("play ") + ColorName(color) + " " + v).ok;
    }
    void Undo() { EXPECT_TRUE(m_gnugo->Ask("undo").ok); }

private:
    bool TargetGone() { return m_gnugo->Ask("color " + Vertex(m_task.target)).text == "empty"; }
    // The attacker's (attack) or the defender's (not attack) reading, that side moving first.
    Reading Read(bool attack) {
        std::string command = m_task.owl ? (attack ? "owl_attack " : "owl_defend ") : (attack ? "attack " : "defend ");
        GtpProcess::Response response = m_gnugo->Ask(command + Vertex(m_task.target));
        EXPECT_TRUE(response.ok) << command << response.text;
        Reading reading;
        std::istringstream words(response.text);
        std::string move;
        words >> reading.code >> move;
        if (!move.empty()) reading.move = ParsePoint(String8(move.c_str()), m_task.size, nullptr, true, false);
        return reading;
    }

    const Task& m_task;
    GtpProcess* m_gnugo = nullptr;
};

std::string TextOf(const Node* node, int id) {
    String8 text;
    node->GetText(id, text);
    return text.Text();
}

class ShippedProblemsTest : public CommandTest {
protected:
    void TearDown() override {
        record_test::FreeGames(games);
        CommandTest::TearDown();
    }
    // The side to play chooses at the node (GNU Go holds its position): every move the
    // file marks right reaches the goal, and where the line goes on the program's reply
    // is the file's and the next choice holds as well; every try marked wrong is answered
    // with a reply that refutes it; no other move near the stones reaches the goal.
    void CheckChoice(ProblemJudge& judge, const Task& task, Node* node, int& tries) {
        std::set<Point> right;
        for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
            ASSERT_TRUE(son->HasMove());
            ASSERT_EQ(int(son->Move().GetPlayer()), task.toPlay);
            const Point move = son->MovePoint();
            const std::string where = judge.Vertex(move);
            SCOPED_TRACE(where);
            const int status = GetProblemStatus(son);
            if (status == kProblemSolved || status == kProblemRight) {
                right.insert(move);
                EXPECT_TRUE(judge.Reaches(move)) << " is marked right";
                if (status == kProblemSolved) continue;
                // The program answers from the tree, and the line goes on.
                Node* reply = son->FirstSon();
                ASSERT_NE(reply, nullptr);
                ASSERT_EQ(reply->NextBrother(), nullptr);
                CodedMove answer;
                ASSERT_TRUE(PickResponseMove(son, 3 - task.toPlay, false, answer));
                EXPECT_EQ(answer.GetPoint(), reply->MovePoint());
                EXPECT_EQ(GetProblemStatus(reply), kProblemRight);
                ASSERT_TRUE(judge.Play(task.toPlay, move));
                ASSERT_TRUE(judge.Play(3 - task.toPlay, reply->MovePoint())) << judge.Vertex(reply->MovePoint());
                CheckChoice(judge, task, reply, tries);
                judge.Undo();
                judge.Undo();
                continue;
            }
            ++tries;
            EXPECT_EQ(status, kProblemWrong);
            EXPECT_TRUE(son->HasProperty(kIdBM));
            // The program answers the try with its refutation, and the problem stays failed.
            CodedMove answer;
            ASSERT_TRUE(PickResponseMove(son, 3 - task.toPlay, false, answer));
            Node* reply = son->FirstSon();
            ASSERT_NE(reply, nullptr);
            EXPECT_EQ(answer.GetPoint(), reply->MovePoint());
            EXPECT_EQ(GetProblemStatus(reply), kProblemWrong);
            EXPECT_FALSE(judge.Reaches(move)) << " is marked wrong";
            EXPECT_TRUE(judge.Refutes(move, reply->MovePoint())) << " is not refuted by " << judge.Vertex(reply->MovePoint());
        }
        EXPECT_FALSE(right.empty());
        // A right move the file does not list would be judged wrong.
        for (Point p : judge.NearbyEmptyPoints()) {
            if (right.count(p) == 0) EXPECT_FALSE(judge.Reaches(p)) << judge.Vertex(p) << " works too";
        }
    }

    std::vector<Node*> games;
};

TEST_F(ShippedProblemsTest, EveryAnswerIsProvedByGnuGo) {
    const char* resources = std::getenv("KOVALDI_RESOURCES");
    ASSERT_NE(resources, nullptr);
    games = record_test::ReadFile(std::string(resources) + "/problems.index.prb");
    ASSERT_GE(games.size(), size_t(kProblemsWanted));
    GtpProcess gnugo({kGnuGo, "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning()) << kGnuGo;

    std::map<std::string, int> kinds;
    std::set<std::string> levels;
    std::set<std::string> names;
    for (Node* root : games) {
        const std::string name = TextOf(root, kIdGN);
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second) << "problems are told apart by name";
        const std::string kind = TextOf(root, kIdGE);
        ASSERT_TRUE(kind == "life and death" || kind == "capturing race" || kind == "tesuji") << kind;
        ++kinds[kind];
        levels.insert(TextOf(root, kIdDI));

        Task task;
        task.size = root->BoardSize();
        task.toPlay = root->ToPlay();
        task.owl = kind == "life and death";
        ASSERT_TRUE(task.toPlay == 1 || task.toPlay == 2);
        root->GetPointList(kIdAB, task.black);
        root->GetPointList(kIdAW, task.white);
        List marked;
        ASSERT_TRUE(root->GetPointList(kIdTR, marked) && marked.Count() == 1) << "one stone marks the group";
        task.target = Point(marked.Head());
        const bool blackTarget = task.black.Contains(task.target);
        ASSERT_TRUE(blackTarget || task.white.Contains(task.target));
        task.attacking = (blackTarget ? 1 : 2) != task.toPlay;

        ProblemJudge judge(task);
        ASSERT_TRUE(judge.Start(gnugo));
        EXPECT_EQ(GetProblemStatus(root), kProblemRight) << "the start is a problem to answer";
        int tries = 0;
        CheckChoice(judge, task, root, tries);
        EXPECT_GE(tries, 1) << "a natural try is refuted";
    }
    EXPECT_GE(kinds["life and death"], 20);
    EXPECT_GE(kinds["capturing race"], 5);
    EXPECT_GE(kinds["tesuji"], 5);
    EXPECT_GE(levels.size(), 3u) << "problems of several levels";
}

}  // namespace
