#pragma once
// The six process-wide counters of playout work, listed in the statistics registry.
// Searches run on several threads at once, so the counters are atomic and a playout
// adds its counts once, when it ends, rather than once per move.

#include <atomic>
#include <cstdint>

struct MonteCarloCounters {
    std::atomic<int64_t> moves{0};           // "Monte Carlo Moves": moves generated, passes included
    std::atomic<int64_t> games{0};           // "Monte Carlo Games": playouts run
    std::atomic<int64_t> time{0};            // "Monte Carlo Time": milliseconds spent in playouts
    std::atomic<int64_t> gamesPerSecond{0};  // "Monte Carlo Games/s"
    std::atomic<int64_t> movesPerSecond{0};  // "Monte Carlo Moves/s"
    std::atomic<int64_t> movesPerGame{0};    // "Monte Carlo Moves/Game"
};

MonteCarloCounters& GetMonteCarloCounters();

// Adds one finished playout and recomputes the three rates from the totals.
void AddPlayoutCounts(int64_t games, int64_t moves, int64_t milliseconds);

// Initialiser of the playout module: files the six counters with the statistics
// registry, in the order above, once per process (a restarted core finds them filed);
// answers true. The teardown does nothing.
bool RegisterMonteCarloStatistics();
void ExitMonteCarloStatisticsModule();
