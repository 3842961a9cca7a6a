#pragma once
// MCSearch: the move search of the built-in engine, a Monte Carlo tree search over a
// GoBoard. Each iteration descends from the root by a selection rule that blends the
// playouts' win rate with all-moves-as-first (RAVE) statistics, adds nodes, runs one
// playout and adds its score to every node on the way; a dynamic komi keeps the root's
// win rate in a useful range. The search plays on the caller's board and takes every
// move back: on return the board is as it was given, and no other thread may use it
// meanwhile.
//
// Threads: a search belongs to one thread. It draws its random numbers from its own
// Park-Miller stream (seeded by one draw from the process-wide one), so searches on
// several threads at once share nothing but the playout counters.

#include <array>
#include <cstdint>
#include <memory>

#include "core/base/list.h"
#include "core/board/playout_board.h"
#include "core/engine/abort_controller.h"
#include "core/engine/mc_playout.h"
#include "core/engine/park_miller_stream.h"
#include "core/engine/search_node_store.h"

class GoBoard;
class Territory;
class MCSearch;

struct MCSearchParam {
    float forceResignMaxWinRatio = 0.05f;  // resign below this root win rate
    float forceResignMinScore = 12;        // stored, not read
    bool restrictMovesToTry = true;        // tree moves near stones and on lines 3 to 5
    bool restrictMovesLine1 = true;        // stored, not read
    bool useUCBTuned = false;
    bool useRave = true;
    bool spare = false;
    float uctFactor = 0.45f;
    float raveBiasB = 0.0009f;
};

// The parameters every search is built with; forceResignMinScore by board size.
MCSearchParam MakeSearchParam(int boardSize);

// A stop test bound to one search, asked at every checkpoint (each 2048 playouts).
class MCSearchControl {
public:
    explicit MCSearchControl(MCSearch* boundSearch) : search(boundSearch) {}
    // Detaches itself from its search.
    virtual ~MCSearchControl();
    virtual bool ShouldStop() = 0;

    MCSearch* search;
};

// Stops at the deadline (CurrentMSec milliseconds) or when the abort controller, if any,
// says the work was cancelled.
class TimeMCSearchControl : public MCSearchControl {
public:
    TimeMCSearchControl(MCSearch* boundSearch, uint64_t deadlineMSec, AbortController* abortController)
        : MCSearchControl(boundSearch), deadline(deadlineMSec), abort(abortController) {}
    bool ShouldStop() override;

    uint64_t deadline;
    AbortController* abort;  // not owned; may be null
};

class MCSearch : public DAG<MCData> {
public:
    MCSearch(const MCSearchParam& searchParam, int nodeCapacity, int tableSize);
    ~MCSearch() override;
    virtual void SetControl(MCSearchControl* searchControl) { control = searchControl; }
    virtual MCSearchControl* GetControl() { return control; }

    // Searches the board's position for at most maxPlayouts playouts and leaves the
    // chosen line in pv (points from the root move down). With a territory it counts
    // which points each colour owns and fills the territory from the counts.
    void Search(GoBoard& searchBoard, int maxPlayouts, MCSearchControl* searchControl, List& pv,
                Territory* territory);

    // ----- The steps of a search, public for tests -----
    StoneColor ColorToMoveAt(int n) const { return (At(n).depth & 1) ? player : Opponent(player); }
    int Visits(int n) const { return Stats(n).histogram.Visits(); }
    void Simulate(int n, ScoreHistogram& result, BWSet* amaf, BWSet* ownership);
    void ExpandNode(int n, bool withPass);
    // The empty points of the board that the colour may try in the tree, ascending.
    int GenerateMovesToTry(StoneColor color, int16_t* out) const;
    int AddChild(int n, int& lastChild, int move);
    bool IsBadTreeMove(Point p, StoneColor color);
    int SelectChild(int n);
    float ChildValue(int n, int d);
    void UpdateRave(int n, const ScoreHistogram& result, const BWSet& amaf);
    void AdjustKomiShift(int total);
    float MaxChildLowerBound(int n, StoneColor color, int shift) const;
    void BestMove(int n, bool considerPasses, List& pv, int* remaining);
    bool IsBetterThanPass(int m, int p, StoneColor mover) const;
    void FillTerritory(Territory& t) const;
    bool HasOpenBoundaryPoint();
    int LastChild(int n) const;

    MCSearchParam param;
    std::unique_ptr<MCPlayout> playout;
    GoBoard* board = nullptr;
    std::unique_ptr<PlayoutBoard> filterBoard;
    int root = 0;
    StoneColor player = kBlack;
    MCSearchControl* control = nullptr;
    int komiShift = 0;

    ParkMillerStream random;
    // The costly tree filter (tactical reading) runs on nodes down to this depth; 0
    // switches it off, which benchmarks use to weigh its share.
    int filterDepth = 100;
    int numPlayouts = 0;  // playouts of the last Search
    // Per point: in how many playouts it ended Black's and White's (territory searches).
    std::array<std::array<uint32_t, 2>, kPointTableSize> ownershipCounts{};
};

// What one engine move took, for callers that measure it.
struct MonteCarloMoveInfo {
    int playouts = 0;     // both searches together
    float winRate = 0;    // the root's, for the player, at the final dynamic komi
    int komiShift = 0;
    bool passRechecked = false;
};

// The timed entry's steps with a playout budget: a search of at most maxPlayouts until
// the deadline, the resignation test and the pass re-check. Answers colour << 10 | point
// (point 382 pass, 385 resign).
int MonteCarloMove(GoBoard& board, int maxPlayouts, int milliseconds, Territory* territory, AbortController* abort,
                   MonteCarloMoveInfo* info = nullptr);
// The engine's move within the milliseconds (at most 100,000 playouts).
int TimedMonteCarloSearch(GoBoard& board, int milliseconds, Territory* territory, AbortController* abort);
// A territory estimate: the timed search with no abort controller; the move is dropped.
void AnalyzePositionSearch(GoBoard& board, int milliseconds, Territory* territory);

// Hooks of the search module in the core's start-up chain: it answers true, the
// teardown does nothing.
bool InitMonteCarloSearchModule();
void ExitMonteCarloSearchModule();
