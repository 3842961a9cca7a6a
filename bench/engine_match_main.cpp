// A match of the built-in Monte Carlo engine against GNU Go over GTP: colours alternate,
// a fixed playout budget per move, GNU Go seeded per game. Prints one line per game and
// the win rate of the scored games with its 95% Wilson interval (GNU Go's time-outs and
// other faults are counted apart), our seconds per move and playouts per second. It
// judges nothing; CI plays one short game in the engine tests instead.
//
//   engine_match [--games 100] [--playouts 10000] [--size 9] [--komi 7.5] [--level 1]
//                [--jobs 1] [--seed 1] [--max-moves 400]

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/base/point_set.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"
#include "core/settings/options.h"
#include "support/engine_match.h"
#include "support/gtp_process.h"

namespace {

// These defaults stand for options not given on the command line; ParseArguments overwrites only
// the fields named there.
struct Settings {
    int games = 100;
    int playouts = 10000;
    int size = 9;
    double komi = 7.5;
    int level = 1;
    int jobs = 1;
    int seed = 1;
    int maxMoves = 400;
};

// Reads name and value pairs after the program name and returns false on an unknown name. Numbers
// go through atoi, which gives 0 for text that is no number, so the final range check also turns
// such text away for games, playouts, size and jobs.
bool ParseArguments(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--games") s.games = std::atoi(value);
        else if (name == "--playouts") s.playouts = std::atoi(value);
        else if (name == "--size") s.size = std::atoi(value);
        else if (name == "--komi") s.komi = std::atof(value);
        else if (name == "--level") s.level = std::atoi(value);
        else if (name == "--jobs") s.jobs = std::atoi(value);
        else if (name == "--seed") s.seed = std::atoi(value);
        else if (name == "--max-moves") s.maxMoves = std::atoi(value);
        else return false;
    }
    // The program name plus whole pairs makes argc odd. A last name without its value makes it
    // even; the loop stops before that name, and only this test catches it.
    return argc % 2 == 1 && s.games > 0 && s.playouts > 0 && s.size >= 2 && s.size <= 19 && s.jobs > 0;
}

// One instance is shared by all workers, which change it only while holding the mutex; main reads
// it after joining them.
struct Totals {
    std::mutex mutex;
    int played = 0;
    int wins = 0;
    int losses = 0;
    int timeOuts = 0;
    // Counted from the result's own fields, not from its outcome: no fault was reported, yet the
    // game did not finish.
    int unfinished = 0;
    int faults = 0;
    int ourMoves = 0;
    double ourSeconds = 0;
    long ourPlayouts = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!ParseArguments(argc, argv, s)) {
        std::fprintf(stderr, "usage: %s [--games N] [--playouts N] [--size N] [--komi K] [--level L] [--jobs N] "
                             "[--seed S] [--max-moves N]\n", argv[0]);
        return 2;
    }
    // This setup runs once on the main thread, before any worker makes an engine.
    PointSet::InitBoardMasks();
    SeedRandom(true);
    InitHashCodeTables();
    // The + 1 keeps the state nonzero for seed 0, since a multiplicative generator never leaves
    // zero. Seed 1 gives 7920.
    SetParkMillerState(uint64_t(s.seed) * 7919 + 1);
    RegisterIntOption(232, "ComputerMayResign", 1);

    std::printf("# %d games, %d playouts per move, %dx%d, komi %.1f, GNU Go level %d, %d at once\n", s.games,
                s.playouts, s.size, s.size, s.komi, s.level, s.jobs);
    std::fflush(stdout);
    Totals totals;
    // Hands out game numbers, so a quick worker takes more games than a slow one. With 3 games and
    // 2 jobs the workers draw 0, 1 and 2, then 3 and 4, which end their loops.
    std::atomic<int> next{0};
    auto worker = [&] {
        // Each thread has its own engine and keeps it for all the games it plays.
        auto engine = MakeMonteCarloMatchEngine(s.playouts);
        for (int game = next++; game < s.games; game = next++) {
            const StoneColor ours = game % 2 == 0 ? kBlack : kWhite;
            // The seed follows the game number, not the worker: with seed 1, game 4 gets 5 however
            // many jobs run.
            GtpProcess gnugo(GnuGoArguments(s.level, s.seed + game));
            const MatchGameResult r = PlayMatchGame(*engine, gnugo, s.size, s.komi, ours, s.maxMoves);
            // Taken only after the game is over, so that games run in parallel. It also covers the
            // printing, which keeps a record line under its game line; games appear in the order
            // they finish. The lock is released before gnugo is destroyed.
            std::lock_guard<std::mutex> lock(totals.mutex);
            const MatchOutcome outcome = OutcomeOf(r, ours);
            ++totals.played;
            totals.wins += outcome == MatchOutcome::kWin;
            totals.losses += outcome == MatchOutcome::kLoss;
            totals.timeOuts += outcome == MatchOutcome::kTimeOut;
            totals.faults += outcome == MatchOutcome::kFault;
            totals.unfinished += r.fault.empty() && !r.finished;
            totals.ourMoves += r.ourMoves;
            totals.ourSeconds += r.ourSeconds;
            totals.ourPlayouts += r.ourPlayouts;
            std::printf("game %d ours %s result %s %s moves %d s/move %.2f playouts/s %.0f%s%s\n", game,
                        ours == kBlack ? "B" : "W", r.score.c_str(), OutcomeName(outcome), r.moves,
                        r.ourMoves ? r.ourSeconds / r.ourMoves : 0.0,
                        r.ourSeconds > 0 ? r.ourPlayouts / r.ourSeconds : 0.0, r.fault.empty() ? "" : " FAULT ",
                        r.fault.c_str());
            std::printf("  record%s\n", r.record.c_str());
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> threads;
    // Each thread gets a copy of the lambda, but its captures are references, so all share s,
    // totals and next.
    for (int j = 0; j < s.jobs; ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    // Only wins and losses enter the rate. Of 100 games with 57 wins, 38 losses and 5 time-outs,
    // 95 are scored and the rate is 0.600.
    const int scored = totals.wins + totals.losses;
    double low = 0, high = 0;
    WilsonInterval(totals.wins, scored, low, high);
    std::printf("# games %d scored %d wins %d losses %d win rate %.3f (95%% Wilson %.3f-%.3f) GNU Go time-outs %d "
                "other faults %d unfinished %d\n",
                totals.played, scored, totals.wins, totals.losses, scored ? double(totals.wins) / scored : 0.0, low,
                high, totals.timeOuts, totals.faults, totals.unfinished);
    // The seconds are summed over games that may have run side by side, so the speed is that of
    // one engine, not of all jobs together.
    std::printf("# our moves %d seconds/move %.3f playouts/s %.0f (with %d games at once)\n", totals.ourMoves,
                totals.ourMoves ? totals.ourSeconds / totals.ourMoves : 0.0,
                totals.ourSeconds > 0 ? totals.ourPlayouts / totals.ourSeconds : 0.0, s.jobs);
    return 0;
}
