#pragma once
// The search of the second engine: a fixed number of playouts from one position, every
// final score binned into the position's histogram, and an all-moves-as-first update of
// the position's children. The position gets one child per legal empty point of the
// side to move that is not its own eye; the answer is the child with the best
// all-moves-as-first win rate among those with enough samples, else a pass.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "gen2/bit_board.h"
#include "gen2/mc_simulator.h"
#include "gen2/playout_policy.h"

namespace Gen2 {

struct ScoreCounterArray32 {
    uint32_t array[16] = {};  // bins of 2 points; 8 to 15 are Black's wins
    int64_t count = 16;
};

struct ScoreCounter {
    ScoreCounterArray32 numScore;
    int64_t totalNumScores = 0;
};

struct MCData {
    int64_t depth = 0;
    BlackWhite playerAtNode = BlackWhite::black;
    GoPoint move = passPoint;
    ScoreCounter numWins;
    int16_t numRaveCounts = 0;
    int16_t numRaveWins = 0;
    bool hasGenAllMoves = false;
    bool visitedAllChildren = false;
    std::vector<int64_t> children;
};

struct MonteCarloPolicy {
    float forceResignMaxWinRatio = 0.05f;
    float forceResignMinScore = 20.0f;
    bool restrictMovesToTry = true;
    bool restrictMovesLine1 = true;
    bool useUCBTuned2 = false;
    bool useHeuristicValues = false;
    float uctFactor = 0.45f;
    float raveBiasB = 0.0009f;

    static MonteCarloPolicy forBoardSize(int64_t n);
};

class MCSearch {
public:
    static constexpr int64_t kPlayoutsPerSearch = 50000;
    // Children with fewer all-moves-as-first samples are not chosen.
    static constexpr int64_t kMinRaveSamples = 20;

    std::vector<MCData> data;
    int64_t root = 0;
    BlackWhite player = BlackWhite::black;
    int64_t nextNode = 0;
    MonteCarloPolicy searchPolicy;
    PlayoutPolicy playoutPolicy;
    // The board every playout runs on; the simulator points at it.
    BitBoard workingBoard;
    MCSimulator simulator;
    int64_t optimizeScore = 0;
    // Playouts per search (tests ask for fewer) and where the statistics line goes
    // (none when null).
    int64_t numPlayouts = kPlayoutsPerSearch;
    std::FILE* statisticsOut = stdout;
    // Asked before every playout; true ends the search early (a closing window). The
    // answer is then chosen from the playouts run so far.
    std::function<bool()> stopRequested;

    // A search set up for the board size, with node 0.
    explicit MCSearch(int64_t boardSize);
    MCSearch(const MCSearch&) = delete;
    MCSearch& operator=(const MCSearch&) = delete;

    // Appends a fresh node and answers its index.
    int64_t addNode();
    // Runs the playouts from the board: the chosen move (a board point or a pass) and
    // its all-moves-as-first win rate for the side to move.
    std::pair<std::vector<GoPoint>, double> search(const BitBoard& source);
    // After one playout: the children of node n played first by its side to move count
    // the playout as a win or a loss for that side.
    void updateRave(int64_t n, const ScoreCounterArray32& counter, const PointSet& blackPlayed, const PointSet& whitePlayed);

    // The bin of a final score: min(15, max(0, trunc((s + 15) / 2))).
    static int64_t scoreBin(int64_t score);

private:
    void setUpSimulator(int64_t boardSize);
    void addChildren(int64_t node, BitBoard& board);
    std::pair<GoPoint, double> bestChild(int64_t node) const;
};

}  // namespace Gen2
