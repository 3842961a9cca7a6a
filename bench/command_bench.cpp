// What every menu opening and every command costs: a tab at move 150 of a 300-move game
// with variations, in a list of 2,000 games. One pass validates every item of the six
// main menus as the shell does before a menu opens (enabled and checked by id, then the
// item's title); one dispatch builds, tests, performs, refreshes and deletes a command
// that does nothing. The record's refresh, which every dispatch ends with, is measured
// apart.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/tree/step_direction.h"

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/command/command.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "bench_core.h"
#include "record/record_core.h"
#include "record/study_markup.h"
#include "support/main_menu_lists.h"

namespace {

class NothingCmd : public Command {
public:
    using Command::Command;
    bool Perform() override { return true; }
    void GetName(String8& name) const override { name.AssignText("NothingCmd"); }
};

Command* BuildNothing(const CommandBuild& build) { return new NothingCmd(build.Tab(), build.Flags()); }

// A side line of three moves at every tenth node of the main line, where the board has
// room for them.
void AddVariations(Node* root) {
    int count = 0;
    for (Node* node = root->FirstSon(); node != nullptr && node->FirstSon() != nullptr; node = node->FirstSon()) {
        if (++count % 10 != 0) continue;
        Node* line = node;
        int color = node->FirstSon()->Move().GetPlayer();
        for (int step = 0; step < 3; ++step, color ^= 3) {
            line = line->AddSon(false);
            line->StoreMove(GoMove(kPass, color));
        }
    }
}

struct Model {
    Model() {
        StartBenchCore();
        tab = GameTabs::CreateTab(kTabGames);
        ListOf<Node> roots;
        Node* game = study_markup::RandomGame(300, 22);
        AddVariations(game);
        roots.Append(game);
        for (int i = 1; i < 2000; ++i) {
            Node* root = GameInfoNode::New();
            root->SetInt(kIdSZ, 19);
            root->SetText(kIdGN, String8(("game " + std::to_string(i)).c_str()));
            root->AddSon(false)->StoreMove(GoMove(MakePoint(3, 3), 1));
            roots.Append(root);
        }
        for (Node* root : roots) trees.push_back(root);
        tab->Record().LoadGames(roots, false, false);
        tab->Record().SelectNode(game->NodeAtMove(150), true, 0);
    }
    ~Model() {
        delete tab;
        for (Node* root : trees) root->DeleteGameTree();
    }
    KvGlobalData global;
    UserInterface ui{&global};
    GamesTab* tab = nullptr;
    std::vector<Node*> trees;
};

void BM_ValidateMainMenus(benchmark::State& state) {
    Model model;
    const std::vector<int> ids = main_menu::AllCommandIds();
    String8 title;
    for (auto _ : state) {
        for (int id : ids) {
            bool checked = false;
            benchmark::DoNotOptimize(model.ui.IsCommandIdEnabled(id, model.tab, false, &checked));
            benchmark::DoNotOptimize(model.ui.MenuTitleForCommand(id, model.tab, title));
        }
    }
    state.counters["items"] = double(ids.size());
}
BENCHMARK(BM_ValidateMainMenus)->Unit(benchmark::kMicrosecond);

// The items of the find, next-move, analysis, replay and filter commands, as a menu
// validates them: enabled and checked by id, then the title.
void BM_ValidateFindReplayFilterItems(benchmark::State& state) {
    Model model;
    std::vector<int> ids = {4096, 4097, 4195, 4273, 4274, 4277, 4323, 4168, 4309, 4310, 4311, 4153, 4241, 4339,
                            4154, 4930, 4428, 4430, 3464, 4431, 3465, 4432, 4307, 4312, 4433, 4047, 4427, 3210,
                            4425, 4162, 4163, 4164, 4165, 4166, 4167, 4395, 4396, 4397, 4398, 4936, 4937, 4938,
                            4939, 4209, 4210, 375,  434,  4509, 4510, 4511, 4513};
    for (int id = 4680; id <= 4699; ++id) ids.push_back(id);
    String8 title;
    for (auto _ : state) {
        for (int id : ids) {
            bool checked = false;
            benchmark::DoNotOptimize(model.ui.IsCommandIdEnabled(id, model.tab, false, &checked));
            benchmark::DoNotOptimize(model.ui.MenuTitleForCommand(id, model.tab, title));
        }
    }
    state.counters["items"] = double(ids.size());
}
BENCHMARK(BM_ValidateFindReplayFilterItems)->Unit(benchmark::kMicrosecond);

// A command id performed from the factory to its deletion, the record's refresh included.
void BM_DispatchNothing(benchmark::State& state) {
    Model model;
    // The families are installed first, so that they do not take the id back later.
    InstallCommandBuilders();
    CommandBuilder saved = SetCommandBuilder(CommandClass::CountNodesCmd, BuildNothing);
    for (auto _ : state) benchmark::DoNotOptimize(model.ui.PerformCommandId(4078, model.tab, false));
    SetCommandBuilder(CommandClass::CountNodesCmd, saved);
}
BENCHMARK(BM_DispatchNothing)->Unit(benchmark::kMicrosecond);

// The refresh every dispatch ends with, alone.
void BM_RecordRefresh(benchmark::State& state) {
    Model model;
    for (auto _ : state) model.tab->Record().Refresh();
}
BENCHMARK(BM_RecordRefresh)->Unit(benchmark::kMicrosecond);

// The first corpus game whose main line has at least 300 moves; null without one.
Node* LongCorpusGame() {
    const char* env = std::getenv("KV_SGF_CORPUS");
    std::string dir = env ? env : KV_SGF_CORPUS_DEFAULT;
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".sgf") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        if (text.find('\0') != std::string::npos) continue;
        RecordStream stream(text.c_str());
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, false, nullptr);
        Node* found = nullptr;
        for (Node* root : list) {
            if (found == nullptr && root->GetInt(kIdSZ) == 19 && root->Step(kStepEndOfMainLine) != nullptr &&
                root->NodeAtMove(300) != nullptr) {
                found = root;
            } else {
                root->DeleteGameTree();
            }
        }
        if (found != nullptr) return found;
    }
    return nullptr;
}

// A 300-move corpus game stepped node by node with the forward command id to its end and
// back to the root with the back command id, as the keys do: factory, enable test,
// perform, the record's refresh and the views' update. One iteration is one node.
void BM_StepThroughCorpusGame(benchmark::State& state) {
    Model model;
    Node* game = LongCorpusGame();
    if (game == nullptr) {
        state.SkipWithError("no 300-move game in the SGF corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    model.trees.push_back(game);
    ListOf<Node> roots;
    roots.Append(game);
    model.tab->Record().LoadGames(roots, false, false);
    model.tab->Record().SelectNode(game, true, 0);
    bool forward = true;
    for (auto _ : state) {
        model.ui.PerformCommandId(forward ? 4090 : 4089, model.tab, false);
        Node* current = model.tab->Record().CurrentNode();
        if (forward && current->FirstSon() == nullptr) forward = false;
        if (!forward && current->IsRoot()) forward = true;
    }
}
BENCHMARK(BM_StepThroughCorpusGame)->Unit(benchmark::kMicrosecond);

}  // namespace
