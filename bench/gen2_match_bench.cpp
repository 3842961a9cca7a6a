// The second engine against GNU Go (level 1, Chinese rules, 9x9, komi 7.5) over GTP: every
// answer of the second engine is played on GNU Go, which refuses illegal moves; a game
// ends by two passes in a row or a resignation and is scored by GNU Go. Reports the
// second engine's win rate, illegal answers, unfinished games and its playouts per second
// over all its requests. Games per run: KV_MATCH_GAMES (default 4), colours alternating.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>

#include "gen2/pelmara_monte_carlo.h"
#include "gen2/point_text.h"
#include "gtp_process.h"

namespace {

using namespace Gen2;

constexpr int kSize = 9;
constexpr int kMoveCap = 250;  // a game this long counts as unfinished

struct Tally {
    int games = 0;
    int wins = 0;
    int illegal = 0;
    int unfinished = 0;
    long moves = 0;
    long requests = 0;
    double requestSeconds = 0;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Plays one game; the second engine has Black when gen2Black.
void PlayGame(GtpProcess& gnugo, bool gen2Black, Tally& tally) {
    gnugo.Ask("boardsize " + std::to_string(kSize));
    gnugo.Ask("clear_board");
    gnugo.Ask("komi 7.5");
    GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomiRawRules(kSize, 0, 7.5, int64_t(GoRules::chinese));
    PelmaraMonteCarlo engine;
    engine.statisticsOut = nullptr;
    int passes = 0;
    bool black = true;
    for (int n = 0; n < kMoveCap; ++n, black = !black) {
        const char* color = black ? "b" : "w";
        GoPoint move;
        if (black == gen2Black) {
            const auto start = std::chrono::steady_clock::now();
            move = GoPoint(engine.computeMoveUsingPelmaraWithParamAndMoves(position));
            tally.requestSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++tally.requests;
            if (move != passPoint && !isOnBoard(move, kSize)) {
                ++tally.illegal;
                return;
            }
            if (!gnugo.Ask(std::string("play ") + color + " " + gtpVertexText(move, kSize, true)).ok) {
                ++tally.illegal;
                return;
            }
        } else {
            const std::string answer = Lower(gnugo.Ask(std::string("genmove ") + color).text);
            if (answer == "resign") {
                ++tally.games;
                ++tally.wins;
                tally.moves += n;
                return;
            }
            const std::optional<GoPoint> parsed = parseMoveText(answer, kSize);
            if (!parsed) return;  // no usable answer: the game is dropped
            move = *parsed;
        }
        position.addMoveWithPoint(move.pt, black ? 1 : 2);
        passes = move == passPoint ? passes + 1 : 0;
        if (passes == 2) {
            const std::string score = gnugo.Ask("final_score").text;
            ++tally.games;
            tally.moves += n + 1;
            if (!score.empty() && (score[0] == 'B') == gen2Black && score[0] != '0') ++tally.wins;
            return;
        }
    }
    ++tally.unfinished;
}

void BM_Gen2AgainstGnuGo(benchmark::State& state) {
    const char* env = std::getenv("KV_MATCH_GAMES");
    const int games = env ? std::max(1, std::atoi(env)) : 4;
    Tally tally;
    for (auto _ : state) {
        GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp", "--level", "1", "--chinese-rules"});
        if (!gnugo.IsRunning()) {
            state.SkipWithError("GNU Go did not start");
            return;
        }
        for (int g = 0; g < games; ++g) PlayGame(gnugo, g % 2 == 0, tally);
    }
    state.counters["games"] = tally.games;
    state.counters["gen2 wins"] = tally.wins;
    state.counters["gen2 win rate"] = tally.games > 0 ? double(tally.wins) / tally.games : 0;
    state.counters["illegal"] = tally.illegal;
    state.counters["unfinished"] = tally.unfinished;
    state.counters["moves/game"] = tally.games > 0 ? double(tally.moves) / tally.games : 0;
    state.counters["gen2 playouts/s"] =
        tally.requestSeconds > 0 ? double(tally.requests) * double(MCSearch::kPlayoutsPerSearch) / tally.requestSeconds : 0;
}
BENCHMARK(BM_Gen2AgainstGnuGo)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
