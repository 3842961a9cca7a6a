// The count at the end of a game: the dead stones and the territory of the final
// positions of the games of GNU Go against itself that the count's tests keep, on 9, 13
// and 19 lines, as the end of a game counts them (the region test, the eye spaces read,
// the groups judged), or those of another file the script wrote (KV_COUNT_GAMES). Each
// position is counted afresh; the counters give the mean and the slowest count, each
// position's fastest over the iterations. BM_SlowestCounts counts the positions of every size
// that took the count longest in the games its developers measured.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"
#include "core/count/scoring.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_registry.h"

namespace {

void StartCore() {
    static bool started = false;
    if (started) return;
    started = true;
    PointSet::InitBoardMasks();
    GoBoardConst::ModuleInit();
    SeedRandom(true);
    InitHashCodeTables();
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
}

// The final position of each game of the file of the size (0: every size), both passes played.
std::vector<std::unique_ptr<GoBoard>> FinalPositions(const char* file, int size) {
    std::vector<std::unique_ptr<GoBoard>> boards;
    std::ifstream in(file);
    static const std::regex move(R"(;([BW])\[([a-s]{2})?\])");
    static const std::regex setup(R"(AB((\[[a-s]{2}\])+))");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || (size != 0 && std::stoi(line) != size)) continue;
        const std::string sgf = line.substr(line.find('\t') + 1, line.find('\t', line.find('\t') + 1));
        auto board = std::make_unique<GoBoard>(GoBoardParam(std::stoi(line), 0, Rules::chinese, CouponStack(0, 0, 0), 0));
        std::smatch stones;
        if (std::regex_search(sgf, stones, setup)) {
            const std::string list = stones[1].str();
            for (size_t i = 1; i + 1 < list.size(); i += 4) {
                board->AddStone(MakePoint(list[i + 1] - 'a', list[i] - 'a'), 1);
            }
        }
        for (auto it = std::sregex_iterator(sgf.begin(), sgf.end(), move); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            const int color = m[1].str() == "B" ? 1 : 2;
            const Point p = m[2].matched ? MakePoint(m[2].str()[1] - 'a', m[2].str()[0] - 'a') : kPass;
            board->Play(p, color);
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

// Counts each board afresh on every iteration and reports the mean and the slowest count,
// each position's fastest over the iterations: a count the machine interrupted is not the
// count's own cost.
void CountEach(benchmark::State& state, const std::vector<std::unique_ptr<GoBoard>>& boards) {
    if (boards.empty()) {
        state.SkipWithError("no games of this size in the file");
        return;
    }
    std::vector<double> fastest(boards.size(), 1e300);
    for (auto _ : state) {
        for (size_t i = 0; i < boards.size(); ++i) {
            const auto& board = boards[i];
            GameInfoNode* root = GameInfoNode::New();
            const auto start = std::chrono::steady_clock::now();
            UpdateScoringOn(*board, root, true, false);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            fastest[i] = std::min(fastest[i], ms);
            root->DeleteGameTree();
        }
    }
    double worst = 0, total = 0;
    size_t slowest = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
        total += fastest[i];
        if (fastest[i] > worst) {
            worst = fastest[i];
            slowest = i;
        }
    }
    state.counters["positions"] = double(boards.size());
    state.counters["mean_ms"] = total / double(boards.size());
    state.counters["worst_ms"] = worst;
    // Which game it was, counting from 0 among the file's games of the size.
    state.counters["slowest"] = double(slowest);
}

void BM_CountAtTheEnd(benchmark::State& state) {
    StartCore();
    // Another file of games written by scripts/make-gnugo-games may be named instead.
    const char* other = std::getenv("KV_COUNT_GAMES");
    CountEach(state, FinalPositions(other != nullptr ? other : KV_COUNT_GAMES, int(state.range(0))));
}
BENCHMARK(BM_CountAtTheEnd)->Arg(9)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond);

void BM_SlowestCounts(benchmark::State& state) {
    StartCore();
    CountEach(state, FinalPositions(KV_SLOWEST_COUNT_GAMES, 0));
}
BENCHMARK(BM_SlowestCounts)->Unit(benchmark::kMillisecond);

}  // namespace
