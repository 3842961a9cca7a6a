#include "gen2/mc_search.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cinttypes>

#include "gen2/pmc_random.h"

namespace Gen2 {

MonteCarloPolicy MonteCarloPolicy::forBoardSize(int64_t n) {
    MonteCarloPolicy policy;
    policy.forceResignMinScore = n < 11 ? 12.0f : n <= 12 ? 16.0f : 20.0f;
    return policy;
}

MCSearch::MCSearch(int64_t boardSize) : workingBoard(boardSize) {
    data.reserve(size_t(kInitialNodes));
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

namespace {

// Whether the search tries the point: near a stone (two orthogonal steps at most) or on
// the third to fifth line. The all-moves-as-first rates favour the edge, whose points
// the playouts fill last, by the side already ahead: left open, the search opens on the
// first and second lines.
bool worthTrying(const BitBoard& board, GoPoint p) {
    const int64_t n = board.boardSize;
    const int64_t column = p.pt % 20;
    const int64_t row = p.pt / 20 + 1;
    const int64_t line = std::min(std::min(column, row), std::min(n + 1 - column, n + 1 - row));
    if (line >= 3 && line <= 5) return true;
    for (int64_t dr = -2; dr <= 2; ++dr) {
        const int64_t r = row + dr;
        if (r < 1 || r > n) continue;
        const int64_t reach = 2 - (dr < 0 ? -dr : dr);
        for (int64_t dc = -reach; dc <= reach; ++dc) {
            const int64_t c = column + dc;
            if (c < 1 || c > n) continue;
            if (!board.isEmptyAt(GoPoint((r - 1) * 20 + c))) return true;
        }
    }
    return false;
}

}  // namespace

void MCSearch::addChildren(int64_t node, BitBoard& board, bool withPass) {
    const BlackWhite mover = board.toPlay;
    const int64_t depth = data[size_t(node)].depth + 1;
    const int64_t first = nextNode;
    for (GoPoint p : GoBoardSequence(board.boardSize)) {
        if (!board.isEmptyAt(p) || p == board.koPoint) continue;
        if (searchPolicy.restrictMovesToTry && !worthTrying(board, p)) continue;
        if (board.isSuicide(p, mover)) continue;
        board.undoSuicideTest(p);
        if (isOwnEye(board, p, mover)) continue;
        const int64_t child = addNode();
        data[size_t(child)].move = p;
        data[size_t(child)].playerAtNode = opponent(mover);
        data[size_t(child)].depth = depth;
    }
    if (withPass) {
        const int64_t child = addNode();
        data[size_t(child)].playerAtNode = opponent(mover);
        data[size_t(child)].depth = depth;
    }
    MCData& parent = data[size_t(node)];
    parent.firstChild = first;
    parent.numChildren = nextNode - first;
    parent.hasGenAllMoves = true;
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
    const int64_t last = node.firstChild + node.numChildren;
    for (int64_t k = node.firstChild; k < last; ++k) {
        MCData& child = data[size_t(k)];
        const bool grid = isGridPoint(child.move);
        const GoPoint asked(grid ? child.move.pt : 0);  // the set is read inside its words only
        const int16_t counts = int16_t(grid & played.contains(asked) & (child.numRaveCounts != 32767));
        child.numRaveWins = int16_t(child.numRaveWins + (win & -counts));
        child.numRaveCounts = int16_t(child.numRaveCounts + counts);
    }
}

int64_t MCSearch::selectChild(int64_t node) const {
    const MCData& n = data[size_t(node)];
    if (n.numChildren == 0) return 0;
    const bool black = n.playerAtNode == BlackWhite::black;
    const float bias = searchPolicy.raveBiasB;
    // The walk starts at a random child, so that equal values do not all go to the first
    // point of the board.
    const int64_t start = PMC_RandomGenerator::randomIndex(n.numChildren);
    int64_t best = 0;
    float bestValue = -1;
    for (int64_t i = 0, k = n.firstChild + start; i < n.numChildren; ++i, ++k) {
        if (k == n.firstChild + n.numChildren) k = n.firstChild;
        const MCData& child = data[size_t(k)];
        const int64_t visits = child.numWins.totalNumScores;
        const int64_t wins = black ? child.numBlackWins : visits - child.numBlackWins;
        const float m = float(child.numRaveCounts);
        const float v = float(visits);
        const float own = visits > 0 ? float(wins) / v : 0.0f;
        float value = 1.0f;  // untried and unsampled: tried first
        if (child.numRaveCounts > 0) {
            const float beta = m / (m + v + bias * v * m);
            value = beta * (float(child.numRaveWins) / m) + (1 - beta) * own;
        } else if (visits > 0) {
            value = own;
        }
        if (value > bestValue) {
            bestValue = value;
            best = k;
        }
    }
    return best;
}

std::pair<GoPoint, double> MCSearch::bestChild(int64_t node) const {
    const MCData& n = data[size_t(node)];
    const bool black = n.playerAtNode == BlackWhite::black;
    GoPoint best = passPoint;
    int64_t bestVisits = 0;
    double bestRate = 0;
    double passRate = -1;
    for (int64_t k = n.firstChild; k < n.firstChild + n.numChildren; ++k) {
        const MCData& child = data[size_t(k)];
        const int64_t visits = child.numWins.totalNumScores;
        if (visits == 0) continue;
        const int64_t wins = black ? child.numBlackWins : visits - child.numBlackWins;
        const double rate = double(wins) / double(visits);
        if (child.move == passPoint && visits >= kMinPassVisits) passRate = rate;
        if (visits > bestVisits || (visits == bestVisits && rate > bestRate)) {
            bestVisits = visits;
            bestRate = rate;
            best = child.move;
        }
    }
    // After the opponent's pass, a pass that ends the game no worse than playing on ends
    // it: filling its own area would only drag the game on.
    if (n.move == passPoint && passRate >= bestRate) return {passPoint, passRate};
    return {best, bestRate};
}

void MCSearch::addResult(int64_t node, const ScoreCounterArray32& counter, bool blackWon) {
    ScoreCounter& wins = data[size_t(node)].numWins;
    for (int b = 0; b < 16; ++b) wins.numScore.array[b] += counter.array[b];
    wins.totalNumScores += 1;
    data[size_t(node)].numBlackWins += blackWon ? 1 : 0;
}

std::pair<std::vector<GoPoint>, double> MCSearch::search(const BitBoard& source) {
    if (source.boardSize != workingBoard.boardSize) setUpSimulator(source.boardSize);
    BitBoard& working = workingBoard;
    working = BitBoard(source.boardSize);
    working.param = source.param;
    working.copy(source);
    // The most children a node can have: every point and a pass.
    const int64_t widest = source.boardSize * source.boardSize + 1;
    // A playout expands at most one node, so the budget bounds the nodes this search
    // adds. Reserving only that keeps the playouts free of allocations without taking
    // the whole capacity for a short search.
    const int64_t budget = std::clamp<int64_t>(numPlayouts, 0, kNodeCapacity);
    const int64_t mostNodes = nextNode + 1 + widest * (budget + 1);
    data.reserve(size_t(std::min(mostNodes, kNodeCapacity)));
    const int64_t f = addNode();
    data[size_t(f)].playerAtNode = source.toPlay;
    // The position's own last move, so that a pass after a pass ends the game below.
    data[size_t(f)].move = source.prevMove1.point == passPoint ? passPoint : noPoint;
    addChildren(f, working, true);
    const int64_t expandVisits = kExpandVisits * std::max<int64_t>(1, widest / 81);
    const auto start = std::chrono::steady_clock::now();
    AMAFData amaf;
    amaf.alreadyPlayed.black = PointSet(source.boardSize);
    amaf.alreadyPlayed.white = PointSet(source.boardSize);
    PlayoutOwnership ownership;
    ownership.owned.black = PointSet(source.boardSize);
    ownership.owned.white = PointSet(source.boardSize);
    ownership.countOnly = true;
    constexpr int64_t kMaxPath = 400;
    int64_t path[kMaxPath];
    int64_t played = 0;
    for (; played < numPlayouts; ++played) {
        if (stopRequested && stopRequested()) break;
        working.copy(source);
        // Down the tree: its moves are played on the working board.
        int64_t depth = 0;
        path[0] = f;
        bool ended = false;
        for (int64_t n = f; depth + 1 < kMaxPath;) {
            if (!data[size_t(n)].hasGenAllMoves) {
                if (data[size_t(n)].numWins.totalNumScores < expandVisits || nextNode + widest > kNodeCapacity) break;
                addChildren(n, working, data[size_t(n)].move == passPoint);
            }
            const int64_t k = selectChild(n);
            if (k == 0) break;
            const GoPoint move = data[size_t(k)].move;
            if (!working.play(move, data[size_t(n)].playerAtNode, false)) break;
            path[++depth] = k;
            // Two passes end the game: the board is counted as it stands, so that the
            // search passes only once the opponent's dead stones are off its area.
            if (move == passPoint && data[size_t(n)].move == passPoint) {
                ended = true;
                break;
            }
            n = k;
        }
        ScoreCounterArray32 counter;
        simulator.prepare(working, ownership);
        int64_t score = 0;
        if (ended) {
            amaf.alreadyPlayed.black.clear();
            amaf.alreadyPlayed.white.clear();
            score = simulator.score(ownership);
        } else {
            score = simulator.playout(amaf, ownership).first;
        }
        const int64_t bin = scoreBin(score);
        counter.array[bin] = 1;
        const bool blackWon = bin >= 8;
        for (int64_t d = 0; d <= depth; ++d) addResult(path[d], counter, blackWon);
        // Back up: each tree move counts as its colour's first move at its point, over
        // what the playout recorded there.
        updateRave(path[depth], counter, amaf.alreadyPlayed.black, amaf.alreadyPlayed.white);
        for (int64_t d = depth; d >= 1; --d) {
            const GoPoint move = data[size_t(path[d])].move;
            if (isGridPoint(move)) {
                const BlackWhite color = data[size_t(path[d - 1])].playerAtNode;
                amaf.alreadyPlayed[color].insert(move);
                amaf.alreadyPlayed[opponent(color)].remove(move);
            }
            updateRave(path[d - 1], counter, amaf.alreadyPlayed.black, amaf.alreadyPlayed.white);
        }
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
