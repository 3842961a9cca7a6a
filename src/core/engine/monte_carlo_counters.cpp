/*
 * Adds up playout games, moves and milliseconds in one static set of atomics and derives three
 * rates from the totals after each addition. Threads add without a lock, and the registry receives
 * pointers to these same atomics, which stay valid because the object is static.
 */
#include "core/engine/monte_carlo_counters.h"

#include <mutex>

#include "core/settings/statistics.h"

namespace {

MonteCarloCounters gCounters;
std::once_flag gRegistered;

// Stored truncated to 32 bits and sign-extended, as the registry has always shown them.
int64_t Truncated(uint64_t value) { return int64_t(int32_t(uint32_t(value))); }

}  // namespace

MonteCarloCounters& GetMonteCarloCounters() { return gCounters; }

void AddPlayoutCounts(int64_t games, int64_t moves, int64_t milliseconds) {
    // fetch_add returns the value before the addition, so adding games again gives the total as of
    // this call.
    const int64_t totalGames = gCounters.games.fetch_add(games, std::memory_order_relaxed) + games;
    const int64_t totalMoves = gCounters.moves.fetch_add(moves, std::memory_order_relaxed) + moves;
    int64_t totalTime = gCounters.time.load(std::memory_order_relaxed);
    if (milliseconds != 0) totalTime = gCounters.time.fetch_add(milliseconds, std::memory_order_relaxed) + milliseconds;
    // Until some time has been counted the two per-second rates keep their earlier values, which
    // avoids a division by zero.
    if (totalTime != 0) {
        // 50 games in 200 ms give 50 * 1000 / 200 = 250 games per second.
        gCounters.gamesPerSecond.store(Truncated(uint64_t(totalGames) * 1000 / uint64_t(totalTime)),
                                       std::memory_order_relaxed);
        gCounters.movesPerSecond.store(Truncated(uint64_t(totalMoves) * 1000 / uint64_t(totalTime)),
                                       std::memory_order_relaxed);
    }
    // Integer division drops the fraction: 7 moves in 2 games give 3.
    if (totalGames != 0) gCounters.movesPerGame.store(totalMoves / totalGames, std::memory_order_relaxed);
}

bool RegisterMonteCarloStatistics() {
    std::call_once(gRegistered, [] {
        Statistics::RegisterStatistics("Monte Carlo Moves", &gCounters.moves);
        Statistics::RegisterStatistics("Monte Carlo Games", &gCounters.games);
        Statistics::RegisterStatistics("Monte Carlo Time", &gCounters.time);
        Statistics::RegisterStatistics("Monte Carlo Games/s", &gCounters.gamesPerSecond);
        Statistics::RegisterStatistics("Monte Carlo Moves/s", &gCounters.movesPerSecond);
        Statistics::RegisterStatistics("Monte Carlo Moves/Game", &gCounters.movesPerGame);
    });
    return true;
}

void ExitMonteCarloStatisticsModule() {}
