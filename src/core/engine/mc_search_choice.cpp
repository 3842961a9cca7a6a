// Reading the tree's statistics: the dynamic komi, the move choice with its pass rules,
// and the territory estimate with the open-boundary rule.

#include <cmath>

#include "core/board/go_board.h"
#include "core/board/territory.h"
#include "core/engine/mc_search.h"

namespace {

constexpr int kChoicePlayouts = 100;  // a pass and its rivals count from this many playouts
constexpr int kLinePlayouts = 10;     // the principal variation follows children this busy

bool IsPassPoint(Point p) { return p >= kPass && p <= kSpecialPass; }

// The share of the node's own playouts that the colour won on the plain line.
float PlainShare(const ScoreHistogram& h, StoneColor color) {
    const int n = h.Visits();
    // An unvisited node answers 0, which avoids a division by zero.
    return n == 0 ? 0.0f : float(h.Wins(color)) / float(n);
}

}  // namespace

// Takes the highest cautious win rate among the root's or another node's children, lowering each
// rate by a margin that shrinks with visits. A rate of 0.60 over 100 visits counts as about 0.50,
// over 25 visits as about 0.40. Children below 10 visits are skipped, and the answer is 0 if no
// bound is positive.
float MCSearch::MaxChildLowerBound(int n, StoneColor color, int shift) const {
    float best = 0.0f;
    for (int c = Rep(n).firstChild; c != 0; c = At(c).nextSibling) {
        const ScoreHistogram& h = Stats(c).histogram;
        const int visits = h.Visits();
        if (visits < 10) continue;
        const float bound = h.WinRate(color, shift) - 0.97995f / std::sqrt(float(visits));
        if (bound > best) best = bound;
    }
    return best;
}

// Moves the komi shift within -7 to 7. It rises one step at a time while the player is winning
// clearly, and falls as many steps as it takes to bring the win rate back to 0.8.
void MCSearch::AdjustKomiShift(int total) {
    const ScoreHistogram& h = Stats(root).histogram;
    float w = h.WinRate(player, komiShift);
    // Tested one step higher than the present shift, to see whether a child would still do well
    // there.
    const float m = MaxChildLowerBound(root, player, komiShift + 1);
    if (w >= 0.9f) {
        if (m >= 0.8f && komiShift < 7) ++komiShift;
        return;
    }
    // This has to come before the lowering test: at shift -1 with a win rate of 0.5, that test
    // would go on to -2 instead of returning to 0.
    if (0.45f < w && 0.45f < m && komiShift == -1) {
        komiShift = 0;
        return;
    }
    // The thresholds depend on the side of zero. A positive shift is given up below 0.8 and a
    // negative one lowered further below 0.7, while leaving zero takes a rate under 0.25 and at
    // least 512 playouts.
    if ((w < 0.8f && komiShift > 0) || (w < 0.7f && komiShift < 0) || (w < 0.25f && total >= 512 && komiShift == 0)) {
        while (komiShift > -7) {
            --komiShift;
            // The histogram can be read at another shift without new playouts, so several steps
            // can be taken at once.
            w = h.WinRate(player, komiShift);
            if (w >= 0.8f) break;
        }
    }
}

// Chooses the most visited child, lets the pass rules overrule it, and writes the line that
// follows from it. With remaining given, it also reports whether more playouts could still matter.
void MCSearch::BestMove(int n, bool considerPasses, List& pv, int* remaining) {
    // Passes can be chosen from 6 moves on in an even game, and from 10 on with handicap 2.
    const bool late = considerPasses && board->moveCount >= 2 * board->param.handicap + 6;
    int best = 0;
    int bestVisits = 0;
    int second = 0;
    int secondVisits = 0;
    const int rep = At(n).representative;
    for (int c = At(rep).firstChild; c != 0; c = At(c).nextSibling) {
        const int v = Visits(c);
        if (v == 0) continue;
        const bool eligible = late || !IsPassPoint(At(c).move & 0x3FF);
        if (eligible && v > bestVisits) {
            // The old leader becomes runner-up only if it beats the present one. Visits of 50, 80
            // and 60 leave 80 as best and 60 as second. A pass that is not eligible can still be
            // the runner-up.
            if (bestVisits > secondVisits) {
                second = best;
                secondVisits = bestVisits;
            }
            best = c;
            bestVisits = v;
        } else if (v > secondVisits) {
            second = c;
            secondVisits = v;
        }
    }
    // Nothing can be chosen, so the line is empty, which MonteCarloMove reads as a pass.
    if (best == 0) {
        pv.Clear();
        if (remaining != nullptr) *remaining = 0;
        return;
    }
    if (late) {
        int pass = 0;
        for (int c = At(rep).firstChild; c != 0 && pass == 0; c = At(c).nextSibling)
            if (IsPassPoint(At(c).move & 0x3FF) && At(c).data.histogram.Visits() >= kChoicePlayouts) pass = c;
        if (pass != 0) {
            const StoneColor mover = ColorToMoveAt(n);
            int better = 0;
            // Stops at the first busy child that beats the pass, which need not be the strongest
            // one.
            for (int c = At(rep).firstChild; c != 0 && better == 0; c = At(c).nextSibling) {
                if (IsPassPoint(At(c).move & 0x3FF) || At(c).data.histogram.Visits() < kChoicePlayouts) continue;
                if (IsBetterThanPass(c, pass, mover)) better = c;
            }
            // A better move replaces the pass only where the pass was leading. If none is better,
            // the pass wins even over a more visited move, except at shift -7, where the most
            // visited child stays.
            if (better != 0) {
                if (best == pass) best = better;
            } else if (komiShift >= -6) {
                best = pass;
            }
        }
    }
    // With 60,000 visits against 35,000 and 20,000 playouts left, the runner-up cannot close the
    // gap and the rest is dropped. With 30,000 left, the value stays as it is.
    if (remaining != nullptr) {
        if (second == 0) {
            *remaining = 0;
        } else if (best != second && Visits(best) - Visits(second) > *remaining) {
            *remaining = 0;
        }
    }
    pv.Clear();
    pv.Append(At(best).move & 0x3FF);
    for (int node = best;;) {
        int next = 0;
        int nextVisits = 0;
        for (int c = Rep(node).firstChild; c != 0; c = At(c).nextSibling) {
            const int v = Visits(c);
            // The strict comparison lets the earlier child win a tie.
            if (v > nextVisits) {
                next = c;
                nextVisits = v;
            }
        }
        if (next == 0 || nextVisits < kLinePlayouts) break;
        pv.Append(At(next).move & 0x3FF);
        node = next;
    }
}

bool MCSearch::IsBetterThanPass(int m, int p, StoneColor mover) const {
    const ScoreHistogram& hm = At(m).data.histogram;
    const ScoreHistogram& hp = At(p).data.histogram;
    const int nm = hm.Visits();
    const int np = hp.Visits();
    const float wm = PlainShare(hm, mover);
    const float wp = PlainShare(hp, mover);
    const float em = nm == 0 ? 0.0f : 1.0f / std::sqrt(float(nm));
    const float ep = np == 0 ? 0.0f : 1.0f / std::sqrt(float(np));
    // Each share gets a margin of one over the root of its visits. At 100 visits each the margins
    // are 0.1, so a move at 0.50 loses to a pass at 0.75, because 0.60 is below 0.65, but stays in
    // play against a pass at 0.65.
    if (wm + em < wp - ep) return false;
    float meanM = hm.MeanBin();
    float meanP = hp.MeanBin();
    // Scores grow in Black's favour, so White's means are negated to make larger mean better for
    // the mover.
    if (mover == kWhite) {
        meanM = -meanM;
        meanP = -meanP;
    }
    return meanM > meanP + 0.33f;
}

void MCSearch::FillTerritory(Territory& t) const {
    // A komi of 6.5 is stored as -104.
    t.komi = Value(int32_t(-16.0 * board->param.komi));
    // Emptying the sets first keeps points from an earlier use of the same object out of the new
    // estimate.
    t.territory[0].Clear();
    t.territory[1].Clear();
    t.ty.Clear();
    t.tz.Clear();
    t.marks[0].Clear();
    t.marks[1].Clear();
    t.tc.Clear();
    t.tp.Clear();
    t.th.Clear();
    t.pairMarks[0].Clear();
    t.pairMarks[1].Clear();
    t.dMarks.Clear();
    t.tx.Clear();
    t.extraSet1.Clear();
    t.extraSet2.Clear();
    t.stones[0] = board->stones[0];
    t.stones[1] = board->stones[1];
    t.boardSize = board->boardSize;
    t.prisoners[0] = board->numCaptured[0];
    t.prisoners[1] = board->numCaptured[1];
    const BWArray<int> passes = board->CountPasses();
    t.passes[0] = passes[0];
    t.passes[1] = passes[1];
    t.handicap = board->param.handicap;
    for (const int16_t* q = board->Tables().allPoints; *q != 0; ++q) {
        const uint32_t b = ownershipCounts[size_t(*q)][0];
        const uint32_t w = ownershipCounts[size_t(*q)][1];
        // Points that were never counted stay in neither set, and the division below is spared a
        // zero.
        if (b + w == 0) continue;
        const double total = double(b) + double(w);
        // The share is taken of the playouts in which the point had an owner, not of all of them.
        // Counts of 30 and 10 give Black 0.75 and the point; 11 and 9 give 0.55, which is not
        // enough for either side.
        if (double(b) / total > 0.55) {
            t.territory[0].Add(*q);
        } else if (double(w) / total > 0.55) {
            t.territory[1].Add(*q);
        }
    }
}

// Looks for an empty point between the two estimated territories that the player to move could
// still fill. If one exists, Search does not let BestMove choose a pass.
bool MCSearch::HasOpenBoundaryPoint() {
    Territory scratch;
    FillTerritory(scratch);
    const int16_t* points = board->Tables().allPoints;
    // The answer depends on the whole board, so all its points are entered in readSet.
    for (const int16_t* q = points; *q != 0; ++q) board->readSet[size_t(*q)] = 1;
    for (const int16_t* q = points; *q != 0; ++q) {
        const Point p = *q;
        if ((board->pointState[p] & kStateEmpty) == 0) continue;
        bool nextToBlack = false;
        bool nextToWhite = false;
        for (const int16_t* n = board->Tables().neighborLists[GoBoardConstTables::kOrthogonal][p]; *n != 0; ++n) {
            nextToBlack |= scratch.territory[0].Contains(*n);
            nextToWhite |= scratch.territory[1].Contains(*n);
        }
        if (!nextToBlack || !nextToWhite) continue;
        // Fewer than 20 owned playouts say too little about a point.
        if (ownershipCounts[size_t(p)][0] + ownershipCounts[size_t(p)][1] <= 19) continue;
        if (board->IsNotSelfAtari(p, board->toPlay)) return true;
    }
    return false;
}
