/*
 * Runs the main loop of the tree search and turns its outcome into a move. MonteCarloMove builds a
 * search with a timed control, calls Search, applies the resignation test and, when the answer is
 * a pass and no territory was asked for, searches again on the same tree. Search repeats Simulate
 * from the root; each call descends one tree level, the last one runs a playout, and the score is
 * added to the nodes while the calls unwind. The steps share the board, playout engine and
 * komiShift as members, so Search has to set these before Simulate or BestMove runs.
 */
#include "core/engine/mc_search.h"

#include <algorithm>

#include "core/base/clock.h"
#include "core/board/go_board.h"
#include "core/board/territory.h"
#include "core/settings/options.h"

namespace {

constexpr int kCheckpointPlayouts = 2048;
constexpr int kKomiPeriod = 64;
constexpr int kOptionComputerMayResign = 232;

bool IsRealPoint(Point p) { return p > 0 && p < kNullPoint; }
bool IsPassPoint(Point p) { return p >= kPass && p <= kSpecialPass; }

}  // namespace

MCSearchParam MakeSearchParam(int boardSize) {
    MCSearchParam param;
    // Size 10 still gets 12, size 12 gets 16 and size 13 gets 20.
    param.forceResignMinScore = boardSize <= 10 ? 12.0f : (boardSize <= 12 ? 16.0f : 20.0f);
    return param;
}

MCSearchControl::~MCSearchControl() {
    // The search must outlive its control, because this line writes to it.
    if (search != nullptr) search->SetControl(nullptr);
}

bool TimeMCSearchControl::ShouldStop() {
    if (CurrentMSec() >= deadline) return true;
    return abort != nullptr && abort->IsAborted();
}

MCSearch::MCSearch(const MCSearchParam& searchParam, int nodeCapacity, int tableSize) : param(searchParam) {
    Init(nodeCapacity, tableSize);
    int lastChild = 0;
    bool isNew = false;
    // The root has depth 1, so ColorToMoveAt gives odd depths to the player to move and even
    // depths to the opponent.
    root = AddNode(0, 1, kNullPoint, HashCode(), lastChild, isNew);
}

MCSearch::~MCSearch() = default;

void MCSearch::Search(GoBoard& searchBoard, int maxPlayouts, MCSearchControl* searchControl, List& pv,
                      Territory* territory) {
    // Leaving here keeps pv and numPlayouts as they were, so a caller that reads them has to reset
    // them itself.
    if (searchControl != nullptr && searchControl->ShouldStop()) return;
    const int size = searchBoard.boardSize;
    if (playout && playout->boardSize != size) playout.reset();
    filterBoard = std::make_unique<PlayoutBoard>(size);
    if (!playout) playout = std::make_unique<MCPlayout>(size, MakePlayoutParam(size), &random);

    board = &searchBoard;
    player = searchBoard.toPlay;
    const bool notified = searchBoard.notifyObservers;
    searchBoard.SetNotifyObservers(false);
    // The ownership counts and the dynamic komi start afresh, but the tree does not: a second
    // Search adds to the nodes of the first and must be given the same position.
    for (auto& counts : ownershipCounts) counts = {0, 0};
    komiShift = 0;

    const int16_t* onBoard = searchBoard.Tables().allPoints;
    int total = 0;
    int checkpoint = 0;
    while (total < maxPlayouts) {
        ScoreHistogram result;
        BWSet sets;
        if (territory != nullptr) {
            // A territory search records ownership in place of the played-move sets, so it leaves
            // the RAVE counts alone.
            Simulate(root, result, nullptr, &sets);
            for (const int16_t* p = onBoard; *p != 0; ++p) {
                ownershipCounts[size_t(*p)][0] += sets[0].Contains(*p);
                ownershipCounts[size_t(*p)][1] += sets[1].Contains(*p);
            }
        } else {
            Simulate(root, result, &sets, nullptr);
        }
        // A tree move that the board refuses brings back an empty result. Counting it as one keeps
        // the loop moving towards maxPlayouts.
        total += std::max(1, result.Visits());
        if (total / kCheckpointPlayouts > checkpoint) {
            if (searchControl != nullptr && searchControl->ShouldStop()) break;
            int remaining = maxPlayouts - total;
            // BestMove sets remaining to 0 when the runner-up can no longer catch the leader,
            // which ends the search early.
            BestMove(root, true, pv, &remaining);
            checkpoint = total / kCheckpointPlayouts;
            if (remaining <= 0) break;
        }
        if (territory == nullptr && total % kKomiPeriod == 0) AdjustKomiShift(total);
    }
    numPlayouts = total;
    if (territory != nullptr) FillTerritory(*territory);
    // Without a territory the ownership counts are all zero, so no open point is found and passes
    // are considered.
    const bool considerPasses = !HasOpenBoundaryPoint();
    BestMove(root, considerPasses, pv, nullptr);
    filterBoard.reset();
    searchBoard.SetNotifyObservers(notified);
}

void MCSearch::Simulate(int n, ScoreHistogram& result, BWSet* amaf, BWSet* ownership) {
    int firstMove = kNullPoint;
    if (board->IsGameOver(true)) {
        playout->Playout(firstMove, *board, result, amaf, ownership);
        Stats(n).histogram.Add(result);
        if (amaf != nullptr) UpdateRave(n, result, *amaf);
        return;
    }
    // A node grows in two stages: its first visit files just the playout's first move, and the
    // next visit generates the full set of children.
    if (!Stats(n).hasGenAllMoves && Stats(n).histogram.Visits() >= 1) {
        const Point moved = At(n).move & 0x3FF;
        ExpandNode(n, n == root || IsPassPoint(moved));
        Stats(n).hasGenAllMoves = true;
    }
    if (Stats(n).hasGenAllMoves) {
        const int s = SelectChild(n);
        if (s == 0) {
            playout->Playout(firstMove, *board, result, amaf, ownership);
            Stats(n).histogram.Add(result);
            if (amaf != nullptr) {
                UpdateRave(n, result, *amaf);
                (*amaf)[0].Clear();
                (*amaf)[1].Clear();
            }
            Stats(n).histogram.Add(result);
            return;
        }
        const int move = At(s).move;
        const Point p = move & 0x3FF;
        const StoneColor color = (move >> 10) & 3;
        if (!board->Play(p, color)) {
            if (amaf != nullptr) {
                (*amaf)[0].Clear();
                (*amaf)[1].Clear();
            }
            return;
        }
        Simulate(s, result, amaf, ownership);
        Stats(n).histogram.Add(result);
        if (amaf != nullptr) {
            // The move is marked after the recursion, so the sets that UpdateRave sees for n hold
            // this move and those played below it, but none from above n.
            if (IsRealPoint(p)) MarkPlay(*amaf, p, color);
            UpdateRave(n, result, *amaf);
        }
        // Matches the Play above; without it the board would no longer fit the parent's node.
        board->Undo();
        return;
    }

    playout->Playout(firstMove, *board, result, amaf, ownership);
    Stats(n).histogram.Add(result);
    if (amaf != nullptr) UpdateRave(n, result, *amaf);
    // AddChild runs the tactical filter at these depths, and the filter reads filterBoard, so the
    // copy has to be made before that call.
    if (At(n).depth <= filterDepth) board->CopyToPlayoutBoard(*filterBoard);
    int lastChild = LastChild(n);
    const int k = AddChild(n, lastChild, firstMove);
    if (k != 0) {
        // The playout began with this very move, so its score counts as the child's first visit as
        // well.
        Stats(k).histogram.Add(result);
        if (amaf != nullptr) UpdateRave(k, result, *amaf);
        return;
    }
    // The first move cannot be filed: a win for the player who moved into n.
    result.Clear();
    // Scores are Black's points minus White's, so +1 is a win for Black when White is to move at
    // n. The nodes above n receive this value in place of the playout's score.
    result.AddScore(ColorToMoveAt(n) == kWhite ? 1 : -1);
    if (amaf != nullptr) {
        (*amaf)[0].Clear();
        (*amaf)[1].Clear();
    }
}

int MCSearch::LastChild(int n) const {
    int last = 0;
    for (int c = Rep(n).firstChild; c != 0; c = At(c).nextSibling) last = c;
    return last;
}

// ----- Entry points -----

int MonteCarloMove(GoBoard& board, int maxPlayouts, int milliseconds, Territory* territory, AbortController* abort,
                   MonteCarloMoveInfo* info) {
    const MCSearchParam param = MakeSearchParam(board.boardSize);
    auto search = std::make_unique<MCSearch>(param, 100000, 16384);
    // A negative time counts as 0. The deadline is then already reached, both searches return at
    // once, and the answer is a pass.
    auto* control = new TimeMCSearchControl(search.get(), CurrentMSec() + uint64_t(std::max(milliseconds, 0)), abort);
    search->SetControl(control);
    List pv;
    search->Search(board, maxPlayouts, control, pv, territory);
    int playouts = search->numPlayouts;
    Point move = pv.IsEmpty() ? kPass : Point(pv.Head());

    const int root = search->root;
    // Read before the re-check below, whose Search sets komiShift back to 0.
    const float winRate = search->Stats(root).histogram.WinRate(search->player, search->komiShift);
    // Resigning needs a komi shift already below zero and a root win rate under 5 percent even so.
    // With handicap 4 it also needs 14 moves on the board.
    if (GetIntOption(kOptionComputerMayResign) != 0 && board.moveCount >= 2 * board.param.handicap + 6 &&
        search->komiShift < 0 && winRate < param.forceResignMaxWinRatio) {
        move = kResign;
    }
    bool rechecked = false;
    // The second search collects ownership, so HasOpenBoundaryPoint can now rule the pass out. Its
    // 1500 playouts stay below the first checkpoint, so the control is asked once, at the start.
    if (territory == nullptr && move == kPass) {
        Territory scratch;
        search->numPlayouts = 0;
        search->Search(board, 1500, control, pv, &scratch);
        playouts += search->numPlayouts;
        rechecked = search->numPlayouts > 0;
        move = pv.IsEmpty() ? kPass : Point(pv.Head());
    }
    if (info != nullptr) {
        info->playouts = playouts;
        info->winRate = winRate;
        info->komiShift = search->komiShift;
        info->passRechecked = rechecked;
    }
    if (search->playout) search->playout->ClearAtariBlocks();
    // Has to come before the search is destroyed at the end of this function, since the destructor
    // detaches the control from it.
    delete control;
    // The colour sits above the ten point bits: colour 1 with the pass, 382, gives 1024 + 382 =
    // 1406.
    return (board.toPlay & 3) << 10 | (move & 0x3FF);
}

int TimedMonteCarloSearch(GoBoard& board, int milliseconds, Territory* territory, AbortController* abort) {
    return MonteCarloMove(board, 100000, milliseconds, territory, abort);
}

void AnalyzePositionSearch(GoBoard& board, int milliseconds, Territory* territory) {
    TimedMonteCarloSearch(board, milliseconds, territory, nullptr);
}

bool InitMonteCarloSearchModule() { return true; }

void ExitMonteCarloSearchModule() {}
