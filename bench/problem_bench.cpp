// Problem mode as the user meets it: the games tab's timer step with nothing to do; the
// title of the next-problem item over a collection of 10,000 problems, asked whenever a
// menu opens and kept until a game changes; and one move of the user on a 1,000-node
// problem with its judgement and the program's answer from the timer. The clock is the
// recording hooks' clock, so the program's wait before answering costs nothing.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/base/record_stream.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/move_entry_commands.h"
#include "core/command/problem_commands.h"
#include "core/command/problem_rules.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/record/record_reader.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_core.h"

namespace {

RecordCore& Core() {
    static RecordCore core;
    static bool tables = [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        InitHashCodeTables();
        return true;
    }();
    (void)tables;
    return core;
}

struct Model {
    explicit Model(int tabType) : core(Core()) {
        core.system.milliseconds = 1000000;
        SetIntOption(kOptRandomOrder, 0);
        SetIntOption(kOptRandomOrient, 0);
        SetIntOption(kOptRandomColor, 0);
        SetIntOption(kOptRandomChoice, 0);
        tab = GameTabs::CreateTab(tabType);
    }
    ~Model() {
        delete tab;
        for (Node* root : trees) root->DeleteGameTree();
    }
    void Load(const ListOf<Node>& roots) {
        for (Node* root : roots) trees.push_back(root);
        tab->Record().LoadGames(roots, false, false);
    }
    RecordCore& core;
    KvGlobalData global;
    UserInterface ui{&global};
    GamesTab* tab = nullptr;
    std::vector<Node*> trees;
};

Node* ProblemRoot(int number) {
    Node* root = GameInfoNode::New();
    root->SetInt(kIdSZ, 19);
    root->SetText(kIdGN, String8(("problem " + std::to_string(number)).c_str()));
    return root;
}

Node* AddMove(Node* father, int row, int column, int color) {
    Node* son = father->AddSon(false);
    son->StoreMove(GoMove(MakePoint(row, column), color));
    return son;
}

std::string SgfMove(int row, int column, int color) {
    return std::string(color == 1 ? ";B[" : ";W[") + char('a' + column) + char('a' + row) + "]";
}

// A line of moves on free points of the lower half, alternating from the colour.
std::string Line(int length, int color, int& nextPoint) {
    std::string text;
    for (int i = 0; i < length; ++i, color ^= 3) {
        int p = nextPoint++;
        text += SgfMove(10 + (p / 19) % 9, p % 19, color);
    }
    return text;
}

// A right line of 40 moves on the upper half; at every turn of the solver four wrong
// tries of six moves, at every turn of the program two other answers of eleven moves,
// all in front of the right move, so that every search for a right answer meets them
// first. About 1,000 nodes, read from SGF text as a problem file would be.
Node* ThousandNodeProblem(int& nodes) {
    int nextPoint = 0;
    std::string tail = "C[RIGHT]";
    // Built from the end of the right line back to its start.
    for (int i = 39; i >= 0; --i) {
        int color = i % 2 == 0 ? 1 : 2;
        int tries = color == 1 ? 4 : 2;
        int length = color == 1 ? 6 : 11;
        std::string level;
        for (int t = 0; t < tries; ++t) level += "(" + Line(length, color, nextPoint) + ")";
        tail = level + "(" + SgfMove(i / 19, i % 19, color) + tail + ")";
    }
    std::string text = "(;GM[1]FF[4]SZ[19]GN[problem]" + tail + ")";
    RecordStream stream(text.c_str());
    ListOf<Node> read;
    ReadGames(stream, read, nullptr, false, nullptr);
    Node* root = read.GetAt(0);
    nodes = 0;
    for (Node* n = root; n != nullptr; n = n->NextInSubtree(root)) ++nodes;
    return root;
}

// The steps that are due, with nothing to replay, no labels waiting and no problem to
// answer.
void BM_IdleTimerStep(benchmark::State& state) {
    Model model(kTabGames);
    ListOf<Node> roots;
    Node* root = ProblemRoot(0);
    AddMove(root, 3, 3, 1);
    roots.Append(root);
    model.Load(roots);
    model.tab->GoToNode(root->FirstSon(), true, 0);
    for (auto _ : state) {
        model.core.system.milliseconds += 250;
        model.tab->OnTimer();
    }
}
BENCHMARK(BM_IdleTimerStep)->Unit(benchmark::kNanosecond);

// The same call inside the 100 ms spacing: nothing runs.
void BM_TimerCallBetweenSteps(benchmark::State& state) {
    Model model(kTabGames);
    model.tab->OnTimer();
    for (auto _ : state) model.tab->OnTimer();
}
BENCHMARK(BM_TimerCallBetweenSteps)->Unit(benchmark::kNanosecond);

// 10,000 problems, a third of them marked.
void LoadTenThousandProblems(Model& model) {
    ListOf<Node> roots;
    for (int i = 0; i < 10000; ++i) {
        Node* root = ProblemRoot(i);
        AddMove(root, 4, 4, 1)->SetText(kIdC, String8("RIGHT"));
        if (i % 3 == 0) root->SetInt(kIdCH, 1);
        if (i % 7 == 0) root->SetInt(kIdHO, 1);
        roots.Append(root);
    }
    model.Load(roots);
    model.tab->GoToNode(roots.GetAt(0), true, 0);
}

// "clean solves / attempted", as a menu asks it again and again.
void BM_NextProblemTitle(benchmark::State& state) {
    Model model(kTabProblems);
    LoadTenThousandProblems(model);
    String8 text;
    for (auto _ : state) {
        NextProblemCmd next(model.tab, 0xa0);
        next.GetText(false, text);
        benchmark::DoNotOptimize(text.Text());
    }
    state.SetLabel(text.Text());
}
BENCHMARK(BM_NextProblemTitle)->Unit(benchmark::kMicrosecond);

// The same after every change of some game's information: the games are counted again.
void BM_NextProblemTitleAfterAChange(benchmark::State& state) {
    Model model(kTabProblems);
    LoadTenThousandProblems(model);
    Node* first = model.tab->Record().CurrentNode();
    String8 text;
    for (auto _ : state) {
        { GameInfoChangeScope change(first); }
        NextProblemCmd next(model.tab, 0xa0);
        next.GetText(false, text);
        benchmark::DoNotOptimize(text.Text());
    }
    state.SetLabel(text.Text());
}
BENCHMARK(BM_NextProblemTitleAfterAChange)->Unit(benchmark::kMicrosecond);

// The user plays the right first move (the command judges it), the next timer step
// plays the program's answer and judges it. Going back to the start is not measured.
void BM_UserMoveJudgedAndAnswered(benchmark::State& state) {
    Model model(kTabProblems);
    model.tab->SetSolving(true);
    int nodes = 0;
    Node* root = ThousandNodeProblem(nodes);
    ListOf<Node> roots;
    roots.Append(root);
    model.Load(roots);
    Point first = root->LastSon()->MovePoint();
    Point answer = root->LastSon()->LastSon()->MovePoint();
    for (auto _ : state) {
        state.PauseTiming();
        model.tab->GoToNode(root, true, 0);
        root->RemovePropertyId(kIdCH);
        root->RemovePropertyId(kIdHO);
        state.ResumeTiming();
        PlayMoveCmd move(model.tab, kAsksEnabled, first, 1, false, false, false, true);
        model.ui.Perform(&move);
        model.core.system.milliseconds += 250;
        model.tab->OnTimer();
        if (model.tab->Record().CurrentNode()->MovePoint() != answer) {
            state.SkipWithError("the program did not answer");
            break;
        }
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_UserMoveJudgedAndAnswered)->Unit(benchmark::kMicrosecond);

// The judgement alone, after the user's move and after the answer.
void BM_ProblemStatus(benchmark::State& state) {
    RecordCore& core = Core();
    (void)core;
    int nodes = 0;
    Node* root = ThousandNodeProblem(nodes);
    Node* userMove = root->LastSon();
    Node* answer = userMove->LastSon();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetProblemStatus(userMove));
        benchmark::DoNotOptimize(GetProblemStatus(answer));
    }
    root->DeleteGameTree();
}
BENCHMARK(BM_ProblemStatus)->Unit(benchmark::kMicrosecond);

}  // namespace
