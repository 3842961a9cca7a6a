#include "gen2/mc_search.h"

#include <charconv>
#include <chrono>
#include <cinttypes>

namespace Gen2 {

MonteCarloPolicy MonteCarloPolicy::forBoardSize(int64_t n) {
    MonteCarloPolicy policy;
    policy.forceResignMinScore = n < 11 ? 12.0f : n <= 12 ? 16.0f : 20.0f;
    return policy;
}

MCSearch::MCSearch(int64_t boardSize) : workingBoard(boardSize) {
    data.reserve(10000);
    searchPolicy = MonteCarloPolicy::forBoardSize(boardSize);
    setUpSimulator(boardSize);
    addNode();
}

void MCSearch::setUpSimulator(int64_t boardSize) {
    playoutPolicy = PlayoutPolicy::forBoardSize(boardSize);
    workingBoard = BitBoard(boardSize);
    simulator.board = &workingBoard;
    simulator.policy = playoutPolicy;
    simulator.komi = 0;
    simulator.japaneseCounting = false;
    simulator.depthInPlayout = 0;
    simulator.diffPassesInPlayout = 0;
    simulator.blocksInAtari = BlocksInAtari::init(workingBoard);
    simulator.patterns = PatternMatcher();
    simulator.patterns.build();
    simulator.moveReason = MCMoveReason::unknown;
}

int64_t MCSearch::addNode() {
    const int64_t i = nextNode++;
    data.push_back(MCData());
    return i;
}

int64_t MCSearch::scoreBin(int64_t score) {
    const int64_t bin = (score + 15) / 2;  // division truncates toward zero
    return bin < 0 ? 0 : bin > 15 ? 15 : bin;
}

void MCSearch::addChildren(int64_t node, BitBoard& board) {
    const BlackWhite mover = board.toPlay;
    for (GoPoint p : GoBoardSequence(board.boardSize)) {
        if (!board.isEmptyAt(p) || p == board.koPoint) continue;
        if (board.isSuicide(p, mover)) continue;
        board.undoSuicideTest(p);
        if (isOwnEye(board, p, mover)) continue;
        const int64_t child = addNode();
        data[size_t(child)].move = p;
        data[size_t(child)].playerAtNode = opponent(mover);
        data[size_t(node)].children.push_back(child);
    }
    data[size_t(node)].hasGenAllMoves = true;
}

void MCSearch::updateRave(int64_t n, const ScoreCounterArray32& counter, const PointSet& blackPlayed,
                          const PointSet& whitePlayed) {
    MCData& node = data[size_t(n)];
    if (!node.hasGenAllMoves) return;
    int64_t blackWins = 0, whiteWins = 0;
    for (int i = 0; i < 8; ++i) whiteWins += counter.array[i];
    for (int i = 8; i < 16; ++i) blackWins += counter.array[i];
    int16_t win = 0;
    if (blackWins > whiteWins) win = node.playerAtNode == BlackWhite::black ? 1 : 0;
    if (whiteWins > blackWins) win = node.playerAtNode == BlackWhite::white ? 1 : 0;
    const PointSet& played = node.playerAtNode == BlackWhite::black ? blackPlayed : whitePlayed;
    // About half the children were played, at random: adding 0 or 1 without a branch
    // costs less than the mispredictions of asking.
    for (int64_t k : node.children) {
        MCData& child = data[size_t(k)];
        const bool grid = isGridPoint(child.move);
        const GoPoint asked(grid ? child.move.pt : 0);  // the set is read inside its words only
        const int16_t counts = int16_t(grid & played.contains(asked) & (child.numRaveCounts != 32767));
        child.numRaveWins = int16_t(child.numRaveWins + (win & -counts));
        child.numRaveCounts = int16_t(child.numRaveCounts + counts);
    }
}

std::pair<GoPoint, double> MCSearch::bestChild(int64_t node) const {
    GoPoint best = passPoint;
    double bestRate = -1;
    for (int64_t k : data[size_t(node)].children) {
        const MCData& child = data[size_t(k)];
        if (child.numRaveCounts < kMinRaveSamples) continue;
        const double rate = double(child.numRaveWins) / double(child.numRaveCounts);
        if (rate > bestRate) {
            bestRate = rate;
            best = child.move;
        }
    }
    return {best, bestRate < 0 ? 0.0 : bestRate};
}

std::pair<std::vector<GoPoint>, double> MCSearch::search(const BitBoard& source) {
    if (source.boardSize != workingBoard.boardSize) setUpSimulator(source.boardSize);
    BitBoard& working = workingBoard;
    working = BitBoard(source.boardSize);
    working.param = source.param;
    working.copy(source);
    const int64_t f = addNode();
    data[size_t(f)].playerAtNode = source.toPlay;
    addChildren(f, working);
    const auto start = std::chrono::steady_clock::now();
    AMAFData amaf;
    amaf.alreadyPlayed.black = PointSet(source.boardSize);
    amaf.alreadyPlayed.white = PointSet(source.boardSize);
    PlayoutOwnership ownership;
    ownership.owned.black = PointSet(source.boardSize);
    ownership.owned.white = PointSet(source.boardSize);
    ownership.countOnly = true;
    int64_t played = 0;
    for (; played < numPlayouts; ++played) {
        if (stopRequested && stopRequested()) break;
        working.copy(source);
        ScoreCounterArray32 counter;
        simulator.prepare(working, ownership);
        const int64_t score = simulator.playout(amaf, ownership).first;
        counter.array[scoreBin(score)] = 1;
        ScoreCounter& wins = data[size_t(f)].numWins;
        for (int b = 0; b < 16; ++b) wins.numScore.array[b] += counter.array[b];
        wins.totalNumScores += 1;
        updateRave(f, counter, amaf.alreadyPlayed.black, amaf.alreadyPlayed.white);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (statisticsOut != nullptr) {
        const int64_t speed = elapsed > 0 ? int64_t(double(played) / elapsed) : 0;
        char seconds[32];
        const auto written = std::to_chars(seconds, seconds + sizeof seconds, elapsed);
        *written.ptr = 0;
        std::fprintf(statisticsOut, "Simul = %" PRId64 ", speed = %" PRId64 ", time = %s\n", played, speed, seconds);
        std::fflush(statisticsOut);
    }
    const auto [move, rate] = bestChild(f);
    return {std::vector<GoPoint>{move}, rate};
}

}  // namespace Gen2
