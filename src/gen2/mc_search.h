#pragma once
// The search of the second engine: a fixed number of playouts from one position through
// a tree grown from it. Each playout descends from the position by the children's
// blended win rates (their own playouts and their all-moves-as-first samples), expands
// a node once it has enough playouts, plays on to the end, and adds its binned final
// score to every node of its path. A node's children are one per legal empty point of
// the side to move that is not its own eye and is worth trying (near a stone or on the
// third to fifth line), and a pass at the position and after a pass. The answer is the
// position's most visited child.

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
    // The playouts of numWins that Black won (bins 8 to 15), kept for the descent.
    int64_t numBlackWins = 0;
    int16_t numRaveCounts = 0;
    int16_t numRaveWins = 0;
    bool hasGenAllMoves = false;
    bool visitedAllChildren = false;
    // The children are the numChildren nodes from firstChild on: a node's children are
    // added together, so a range stands for them and growing the tree allocates nothing.
    int64_t firstChild = 0;
    int64_t numChildren = 0;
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
    // A node's children are added once it holds this many playouts on nine lines, and
    // as many more as the board has times the points: a wider node costs more to make
    // and to choose from.
    static constexpr int64_t kExpandVisits = 8;
    // Room for the nodes: this many at set-up, more as a search starts when its playouts
    // can fill more, up to the capacity; a node whose children would not fit stays a leaf.
    static constexpr int64_t kInitialNodes = 10000;
    static constexpr int64_t kNodeCapacity = 400000;
    // After the opponent's pass, a pass with this many playouts is weighed against the
    // most visited move.
    static constexpr int64_t kMinPassVisits = 50;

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
    // its win rate for the side to move.
    std::pair<std::vector<GoPoint>, double> search(const BitBoard& source);
    // After one playout: the children of node n played first by its side to move count
    // the playout as a win or a loss for that side.
    void updateRave(int64_t n, const ScoreCounterArray32& counter, const PointSet& blackPlayed, const PointSet& whitePlayed);

    // The bin of a final score: min(15, max(0, trunc((s + 15) / 2))).
    static int64_t scoreBin(int64_t score);

    // The child of the node that a playout descends to: the best blend of its own win
    // rate and its all-moves-as-first rate for the side to move; 0 without children.
    int64_t selectChild(int64_t node) const;
    // The most visited child of the node (ties to the better win rate) and its win rate
    // for the side to move; a pass when no child has a playout.
    std::pair<GoPoint, double> bestChild(int64_t node) const;
    // The node's children: its legal moves and, with withPass, a pass.
    void addChildren(int64_t node, BitBoard& board, bool withPass);

private:
    void setUpSimulator(int64_t boardSize);
    // Adds one playout's bin to the node's statistics.
    void addResult(int64_t node, const ScoreCounterArray32& counter, bool blackWon);
};

}  // namespace Gen2
