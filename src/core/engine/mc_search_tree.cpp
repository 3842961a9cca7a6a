// Growing the search tree and descending it: which moves are filed as children, the
// tree filter's tactical tests, the selection value and the all-moves-as-first update.

#include <bit>
#include <cmath>

#include "core/board/go_board.h"
#include "core/engine/mc_search.h"
#include "core/engine/tactical_reader.h"

namespace {

// Rows lie 20 points apart. The order matches the four orthogonal bits in a neighbourhood word, so
// a bit's number is the index of its offset.
constexpr int kOffsets[4] = {-20, -1, 1, 20};
// Children of one node: every point, the pass and a child filed by a first visit.
constexpr int kMaxChildren = 2 * kPointTableSize;

bool IsRealPoint(Point p) { return p > 0 && p < kNullPoint; }
bool IsPassPoint(Point p) { return p >= kPass && p <= kSpecialPass; }
// A word holds one byte for each kind of neighbour, orthogonal bits low and diagonal bits high:
// kind 1 has its orthogonal bits at 8 to 11 and its diagonal ones at 12 to 15.
unsigned Orthogonal(uint32_t word, int kind) { return (word >> (8 * kind)) & 0xF; }
unsigned Diagonal(uint32_t word, int kind) { return (word >> (8 * kind + 4)) & 0xF; }

}  // namespace

void MCSearch::ExpandNode(int n, bool withPass) {
    const StoneColor color = board->toPlay;
    int16_t candidates[kPointTableSize + 1];
    const int count = GenerateMovesToTry(color, candidates);
    // Copied once for the whole loop: AddChild takes its trial move back, so the copy fits each
    // candidate.
    if (At(n).depth <= filterDepth) board->CopyToPlayoutBoard(*filterBoard);
    int lastChild = LastChild(n);
    for (int i = 0; i < count; ++i) AddChild(n, lastChild, color << 10 | candidates[i]);
    // Away from the root and from replies to a pass, the pass is tried only when no other move
    // could be filed, which keeps the node from being left childless.
    if (!withPass && Rep(n).firstChild != 0) return;
    AddChild(n, lastChild, color << 10 | kPass);
}

int MCSearch::GenerateMovesToTry(StoneColor color, int16_t* out) const {
    const int size = board->boardSize;
    PointSet allowed = PointSet::BoardMask(size);
    if (param.restrictMovesToTry) {
        allowed = board->stones[0] | board->stones[1];
        allowed.GrowOnBoard(size);
        allowed.GrowOnBoard(size);
        const GoBoardConstTables& tables = board->Tables();
        allowed |= tables.lineSets[2];
        allowed |= tables.lineSets[3];
        allowed |= tables.lineSets[4];
    }
    const PointSet points = board->emptyPoints & allowed;
    int n = 0;
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        // Clearing the lowest set bit each time gives ascending points: bit 5 of word 1 is point
        // 37.
        for (uint32_t w = points.m_words[i]; w != 0; w &= w - 1) {
            const Point p = 32 * i + std::countr_zero(w);
            if (!board->IsEye(p, color)) out[n++] = int16_t(p);
        }
    }
    return n;
}

// Files a move under n after playing it on trial, and answers 0 when the filter or the board
// rejects it. At depths the filter covers, filterBoard must already show n's position.
int MCSearch::AddChild(int n, int& lastChild, int move) {
    const Point p = move & 0x3FF;
    const StoneColor color = (move >> 10) & 3;
    const int depth = At(n).depth;
    if (depth <= filterDepth && IsBadTreeMove(p, color)) return 0;
    // Suicide is switched off for the trial move, so both ways out below have to restore the
    // caller's setting.
    const bool suicideAllowed = board->selfRemoval;
    board->selfRemoval = false;
    if (p == kNullPoint || !board->Play(p, color)) {
        board->selfRemoval = suicideAllowed;
        return 0;
    }
    const int rep = At(n).representative;
    int found = 0;
    // A node keeps one pass child, whichever pass point was filed first.
    if (IsPassPoint(p)) {
        for (int c = At(rep).firstChild; c != 0 && found == 0; c = At(c).nextSibling)
            if (IsPassPoint(At(c).move & 0x3FF)) found = c;
    }
    if (found == 0) {
        HashCode key = board->hashCode;
        // Mixing in the side to move gives equal stones with different players to move different
        // keys, so their nodes are not taken for the same position.
        key.XorKey(board->toPlay);
        bool isNew = false;
        found = AddNode(rep, depth + 1, move, key, lastChild, isNew);
    }
    board->Undo();
    board->selfRemoval = suicideAllowed;
    return found;
}

// Rejects moves that tactical reading shows to be poor: hopeless rescues, bad self-ataris and lone
// stones pushed into the opponent's shape.
bool MCSearch::IsBadTreeMove(Point p, StoneColor color) {
    if (IsSpecialPoint(p)) return false;
    // While a ko point is set for the side to move nothing is filtered, so moves that lose locally
    // remain available as ko threats.
    if (board->koPoint != kNullPoint && board->toPlay == board->koColor) return false;
    board->readSet[size_t(p)] = 1;
    if ((board->pointState[p] & kStateEmpty) == 0) return true;

    const uint32_t w = board->Word(p);
    // A point touches at most four blocks, and the fifth entry holds the closing zero.
    short blocks[5];
    board->GetAdjacentBlocksWithMaxLiberties(p, color, 1, blocks);
    for (const short* b = blocks; *b != 0; ++b) {
        bool open = false;
        for (unsigned mask = Orthogonal(w, kEmpty); mask != 0; mask &= mask - 1) {
            const Point e = p + kOffsets[std::countr_zero(mask)];
            open |= std::popcount(Orthogonal(board->Word(e), kEmpty)) == 4;
        }
        // A move beside an own block in atari is bad if reading still has the block captured. The
        // exception is a closed-in point where the stones form a nakade or small shape, since
        // giving those up can be worthwhile.
        if ((open || !IsNakadeShapeOrSmall(*filterBoard, color, p)) && IsCapturedByReading(*filterBoard, *b, color))
            return true;
    }
    if (IsBadSelfAtari(*filterBoard, color, p)) return true;

    // Here the stone would have one liberty and no friend beside it. Without diagonal support it
    // is kept only if it touches an opponent block of at most two liberties.
    if (std::popcount(Orthogonal(w, kEmpty)) == 1 && Orthogonal(w, color) == 0) {
        const int diagonals = std::popcount(Diagonal(w, color));
        const bool edge = (board->Tables().pointInfo[p] & 0xF) == 1;
        if (diagonals == 0 || (diagonals == 1 && edge)) {
            const StoneColor opponent = Opponent(color);
            return !board->HasAdjacentBlockWithMaxLiberties(p, opponent, 1) &&
                   !board->HasAdjacentBlockWithMaxLiberties(p, opponent, 2);
        }
    }
    return false;
}

// Tries unvisited children first, in random order, then takes the child of highest value. It
// answers 0 only when there are no children.
int MCSearch::SelectChild(int n) {
    const int rep = At(n).representative;
    int list[kMaxChildren];
    int count = 0;
    if (!At(rep).data.visitedAllChildren) {
        for (int c = At(rep).firstChild; c != 0; c = At(c).nextSibling)
            if (Visits(c) == 0 && count < kMaxChildren) list[count++] = c;
        if (count > 0) return list[random.RandomInt(count)];
        // Remembered on the representative, so later visits skip the scan for unvisited children.
        At(rep).data.visitedAllChildren = true;
    }
    float best = -1.0f;
    for (int c = At(rep).firstChild; c != 0; c = At(c).nextSibling) {
        const float value = ChildValue(n, c);
        // A new best empties the list and then enters itself through the equality test below;
        // later equals join it and one is drawn at random.
        if (value > best) {
            best = value;
            count = 0;
        }
        if (value == best && count < kMaxChildren) list[count++] = c;
    }
    if (count == 0) return 0;
    return count == 1 ? list[0] : list[random.RandomInt(count)];
}

// Rates child d for the colour to move at n, either by blending its win rate with the RAVE rate or
// by adding an exploration term.
float MCSearch::ChildValue(int n, int d) {
    const StoneColor color = ColorToMoveAt(n);
    const MCData& stats = Stats(d);
    const int nc = stats.histogram.Visits();
    // A child reached through several parents can have more visits than n, and the logarithm must
    // not fall behind them.
    const int bigN = std::max(Visits(n), nc);
    float w = stats.histogram.WinRate(color, komiShift);
    const Point moved = At(d).move & 0x3FF;
    // One time in four a pass that wins at least 80 percent gets a bonus, so its value can exceed
    // 1.
    if (w >= 0.8f && IsPassPoint(moved) && random.RandomInt(4) == 0) w += 0.1f;
    const float fnc = float(nc);
    if (param.useRave) {
        const bool plainPass = moved == kPass;
        const float m = plainPass ? 0.0f : float(stats.numRaveCounts);
        const float rw = plainPass ? 0.0f : float(stats.numRaveWins);
        const float denominator = m + fnc + param.raveBiasB * fnc * m;
        // The RAVE share fades as real visits come in. With 1000 RAVE counts, 100 visits give 1000
        // / 1190, about 0.84, and 10,000 visits give 1000 / 20,000 = 0.05.
        const float beta = denominator > 0.0f ? m / denominator : 0.0f;
        const float raveRate = m > 0.0f ? rw / m : 0.0f;
        return beta * raveRate + (1.0f - beta) * w;
    }
    if (nc == 0) return w;
    const float logN = std::log(float(bigN));
    if (param.useUCBTuned) {
        // The floor keeps some exploration for children at a rate of 0 or 1, and the root's
        // argument from going negative when the pass bonus lifts w above 1.
        const float v = std::max((1.0f - w) * w, 0.001f);
        const float root = std::sqrt(v * logN / fnc);
        return logN / fnc + w + root;
    }
    return w + param.uctFactor * std::sqrt(logN / fnc);
}

// Credits each child whose move its colour also played later in the same simulation, as if it had
// been played at n. Nodes not yet expanded are skipped.
void MCSearch::UpdateRave(int n, const ScoreHistogram& result, const BWSet& amaf) {
    if (!Stats(n).hasGenAllMoves) return;
    const StoneColor color = ColorToMoveAt(n);
    const bool won = result.Winner() == color;
    const PointSet& played = amaf[color - 1];
    for (int c = Rep(n).firstChild; c != 0; c = At(c).nextSibling) {
        const Point p = At(c).move & 0x3FF;
        if (!IsRealPoint(p) || !played.Contains(p)) continue;
        MCData& stats = Stats(c);
        // Both counters stop together at the limit, so the ratio of wins to counts stays
        // meaningful.
        if (stats.numRaveCounts >= 65535) continue;
        ++stats.numRaveCounts;
        if (won) ++stats.numRaveWins;
    }
}
