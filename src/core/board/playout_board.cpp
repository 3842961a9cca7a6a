/*
 * Plays moves and sets up stones while keeping blocks up to date step by step. A block is a ring
 * through nextStone with a shared blockId, which indexes its pseudo-liberty count: an empty point
 * counts once for each stone touching it, so zero means no liberties. A move first takes its point
 * from the neighbouring counts, then places and merges the stone, then captures opposing blocks
 * left at zero, and last sets the ko point. Removing set-up stones can split blocks, so the
 * affected ones are rebuilt.
 */
#include "core/board/playout_board.h"

#include <cstring>

#include "core/base/connected_part_iterator.h"
#include "core/board/playout_board_walk.h"

using namespace playout_walk;

namespace {

// Where Play puts captured stones.
struct CaptureList {
    int* list;
    int* count;
    void Add(Point p) {
        // Appends at *count, so the caller sets the starting count and provides the room; with
        // either pointer null the stones are not reported.
        if (list != nullptr && count != nullptr) list[(*count)++] = p;
    }
};

struct CaptureSet {
    PointSet& set;
    void Add(Point p) { set.Add(p); }
};

}  // namespace

PlayoutBoard::PlayoutBoard(int size) {
    BaseBoard::Init(size);
    boardConst = &GoBoardConst::TablesOfSize(size);
    std::memset(nextStone, 0, sizeof nextStone);
    std::memset(pseudoLiberties, 0, sizeof pseudoLiberties);
    ResetPosition();
}

// Leaves the neighbour words alone, so callers run BaseBoard::Init first. Old nextStone and
// pseudoLiberties entries may remain, as PlaceWithBlock writes both for a new stone.
void PlayoutBoard::ResetPosition() {
    stones[0].Clear();
    stones[1].Clear();
    std::memset(pointColor, 0, sizeof pointColor);
    std::memset(blockId, 0, sizeof blockId);
    lastMove = kNullPoint;
    previousMove = kNullPoint;
    numStones[0] = numStones[1] = 0;
}

void PlayoutBoard::Clear(int size) {
    BaseBoard::Init(size);
    boardConst = &GoBoardConst::TablesOfSize(size);
    ResetPosition();
}

void PlayoutBoard::ClearStones() {
    // Captures and removals already emptied their points; only standing stones are left.
    for (StoneColor color : {StoneColor(kBlack), StoneColor(kWhite)}) {
        ForEachMember(stones[color - 1], [&](Point p) {
            // The update is an XOR, so repeating it for a standing stone cancels its placement and
            // brings back the empty board's words.
            UpdateNeighborWords(p, color);
            pointColor[p] = kEmpty;
            blockId[p] = 0;
        });
    }
    stones[0].Clear();
    stones[1].Clear();
    lastMove = kNullPoint;
    previousMove = kNullPoint;
    numStones[0] = numStones[1] = 0;
}

void PlayoutBoard::SetPosition(const BWSet& position, int ko) {
    BaseBoard::Init(m_size);
    ResetPosition();
    AddStones(position[0], kBlack);
    AddStones(position[1], kWhite);
    koPoint = ko;
}

// ----- Counts of neighbour blocks -----

void PlayoutBoard::RemoveLibertyFromNeighborBlocks(Point p) {
    ForEachInMask(p, Orthogonal(m_neighborWords[p], kAnyStone), [&](Point n) { --pseudoLiberties[blockId[n]]; });
}

void PlayoutBoard::AddLibertyToNeighborBlocks(Point p) {
    ForEachInMask(p, Orthogonal(m_neighborWords[p], kAnyStone), [&](Point n) { ++pseudoLiberties[blockId[n]]; });
}

void PlayoutBoard::AddLibertyToNeighborBlocksOfColor(Point p, StoneColor color) {
    ForEachInMask(p, Orthogonal(m_neighborWords[p], color), [&](Point n) { ++pseudoLiberties[blockId[n]]; });
}

void PlayoutBoard::AddLibertiesToOpponentBlocks(Point p) {
    const StoneColor opponent = Opponent(pointColor[p]);
    ForEachStone(*this, p, [&](Point s) { AddLibertyToNeighborBlocksOfColor(s, opponent); });
}

// ----- Placing and capturing -----

bool PlayoutBoard::TakeLibertyUnlessSuicide(Point p, StoneColor color) {
    // The point is taken from the counts before judging: an opposing block now at zero will be
    // captured, and an own block still above zero has another liberty. On true the counts stay
    // reduced, so the caller must place the stone or add the liberty back; on false they are
    // already restored.
    RemoveLibertyFromNeighborBlocks(p);
    const uint32_t w = m_neighborWords[p];
    if (Orthogonal(w, kEmpty) != 0) return true;
    bool lives = false;
    ForEachInMask(p, Orthogonal(w, Opponent(color)), [&](Point n) { lives |= pseudoLiberties[blockId[n]] == 0; });
    if (lives) return true;
    ForEachInMask(p, Orthogonal(w, color), [&](Point n) { lives |= pseudoLiberties[blockId[n]] > 0; });
    if (lives) return true;
    AddLibertyToNeighborBlocks(p);
    return false;
}

void PlayoutBoard::MergeBlocks(Point p, Point n) {
    const int a = blockId[p];
    const int b = blockId[n];
    // The new stone may touch one block from two sides. Swapping the links again within a single
    // ring would split it.
    if (a == b) return;
    // Relabel the block with fewer pseudo-liberties; on a tie p's block keeps its id.
    const bool keepA = pseudoLiberties[a] >= pseudoLiberties[b];
    const int kept = keepA ? a : b;
    pseudoLiberties[kept] = pseudoLiberties[a] + pseudoLiberties[b];
    ForEachStone(*this, keepA ? n : p, [&](Point s) { blockId[s] = kept; });
    // Swapping two links joins the rings: p->p and n->x->n become p->x->n->p.
    const int next = nextStone[p];
    nextStone[p] = nextStone[n];
    nextStone[n] = next;
}

void PlayoutBoard::PlaceWithBlock(Point p, StoneColor color) {
    stones[color - 1].Add(p);
    pointColor[p] = color;
    UpdateNeighborWords(p, color);
    ++numStones[color - 1];
    const uint32_t w = m_neighborWords[p];
    nextStone[p] = p;
    // A block's id is the point of one of its own stones, so an empty point's number is free for
    // the new block. Only p's own empty neighbours are counted here; MergeBlocks adds the counts
    // of the blocks it joins.
    blockId[p] = p;
    pseudoLiberties[p] = std::popcount(Orthogonal(w, kEmpty));
    ForEachInMask(p, Orthogonal(w, color), [&](Point n) { MergeBlocks(p, n); });
}

template <class Sink>
bool PlayoutBoard::CaptureIfDead(Point s, Sink& sink) {
    if (pseudoLiberties[blockId[s]] != 0) return false;
    // Must run while the block still has its colour, which tells whose counts to raise. It also
    // gives the capturing stone its new liberties: taking a single stone adds one to each adjacent
    // opposing stone's block.
    AddLibertiesToOpponentBlocks(s);
    const StoneColor color = pointColor[s];
    ForEachStone(*this, s, [&](Point t) {
        sink.Add(t);
        stones[color - 1].Remove(t);
        UpdateNeighborWords(t, color);
        pointColor[t] = kEmpty;
        blockId[t] = 0;
        --numStones[color - 1];
    });
    return true;
}

void PlayoutBoard::SetKoPointAfterCapture(Point p, StoneColor color) {
    const uint32_t w = m_neighborWords[p];
    const unsigned empties = Orthogonal(w, kEmpty);
    // A ko needs a lone capturing stone with one empty neighbour q, itself without empty
    // neighbours. Had two connected stones been captured, q would lie beside the other emptied
    // point and no ko would be set.
    if (Orthogonal(w, color) != 0 || std::popcount(empties) != 1) return;
    const Point q = p + kOrthogonalOffset[std::countr_zero(empties)];
    if (Orthogonal(m_neighborWords[q], kEmpty) == 0) koPoint = q;
}

template <class Sink>
bool PlayoutBoard::PlayMove(int move, Sink& sink, bool resignChangesToPlay) {
    const Point p = MovePoint(move);
    const StoneColor color = MoveColor(move);
    if (p >= kNullPoint) {
        if (p != kResign || resignChangesToPlay) toPlay = Opponent(color);
        koPoint = 0;
    } else {
        // Both refusals leave the position unchanged. Whether p is occupied is not tested here, so
        // the caller must pass an empty point.
        if (p == koPoint) return false;
        if (!TakeLibertyUnlessSuicide(p, color)) return false;
        PlaceWithBlock(p, color);
        const StoneColor opponent = Opponent(color);
        bool captured = false;
        ForEachInMask(p, Orthogonal(m_neighborWords[p], opponent), [&](Point n) {
            // The mask predates the captures, so a block touching p twice comes up again after its
            // stones are gone; the colour test skips it.
            if (pointColor[n] == opponent) captured |= CaptureIfDead(n, sink);
        });
        koPoint = 0;
        if (captured) SetKoPointAfterCapture(p, color);
        toPlay = opponent;
    }
    previousMove = lastMove;
    lastMove = move;
    return true;
}

bool PlayoutBoard::Play(int move, int* captured, int* capturedCount) {
    CaptureList sink{captured, capturedCount};
    return PlayMove(move, sink, false);
}

bool PlayoutBoard::PlayCollectingCaptures(int move, PointSet& captured) {
    CaptureSet sink{captured};
    return PlayMove(move, sink, true);
}

void PlayoutBoard::PlayIgnoringKo(int move) {
    if (MovePoint(move) == koPoint) koPoint = 0;
    Play(move);
}

bool PlayoutBoard::IsLegal(int move) {
    const Point p = MovePoint(move);
    if (p >= kNullPoint) return true;
    if (pointColor[p] != kEmpty || p == koPoint) return false;
    // The trial changes the counts, so a successful one is reversed below; a failed one has
    // already restored them.
    if (!TakeLibertyUnlessSuicide(p, MoveColor(move))) return false;
    AddLibertyToNeighborBlocks(p);
    return true;
}

// ----- Set-up -----

void PlayoutBoard::AddStones(const PointSet& set, StoneColor color) {
    const PointSet& theirs = stones[Opponent(color) - 1];
    if (set.Overlaps(theirs)) RemoveStones(set & theirs);
    // Stones go down in set order without capturing, and one that would be suicide at its turn is
    // left out.
    ForEachMember(set, [&](Point p) {
        if (pointColor[p] != color && TakeLibertyUnlessSuicide(p, color)) PlaceWithBlock(p, color);
    });
}

void PlayoutBoard::RemoveStones(const PointSet& set) {
    // The surviving stones of every block that loses one.
    PointSet survivors[2];
    ForEachMember(set, [&](Point p) {
        const StoneColor c = pointColor[p];
        // Survivors already holding p means its block was gathered through an earlier stone.
        if (c == kEmpty || survivors[c - 1].Contains(p)) return;
        ForEachStone(*this, p, [&](Point s) { survivors[c - 1].Add(s); });
    });
    survivors[0] -= set;
    survivors[1] -= set;

    ForEachMember(set, [&](Point p) {
        const StoneColor c = pointColor[p];
        if (c == kEmpty) return;
        // Only opposing blocks gain the liberty here; p's own block is recounted from scratch
        // below, once all the stones are off.
        AddLibertyToNeighborBlocksOfColor(p, Opponent(c));
        UpdateNeighborWords(p, c);
        pointColor[p] = kEmpty;
        blockId[p] = 0;
        --numStones[c - 1];
    });

    // Each connected part of the survivors becomes a block named by its lowest point,
    // its ring running lowest, highest, then down to the lowest again.
    for (const PointSet& colorSurvivors : survivors) {
        ConnectedPartIterator it;
        for (it.Init(colorSurvivors, m_size); it.WordIndex() < PointSet::kWordCount; it.Advance()) {
            const Point lowest = it.Current().FirstPoint();
            Point previous = lowest;
            int count = 0;
            ForEachMember(it.Current(), [&](Point s) {
                blockId[s] = lowest;
                count += std::popcount(Orthogonal(m_neighborWords[s], kEmpty));
                // For stones 41, 42 and 61 the links become 42->41, 61->42 and finally 41->61; a
                // single stone links to itself.
                if (s != lowest) nextStone[s] = previous;
                previous = s;
            });
            nextStone[lowest] = previous;
            pseudoLiberties[lowest] = count;
        }
    }
    stones.RemovePoints(set);
}

// Changes just the colour, neighbour words and stone count. The stone sets, block ids, rings and
// pseudo-liberties do not learn of the stone, so take it off with RemoveStone and the same colour
// before using methods that rely on blocks.
void PlayoutBoard::PlaceStone(Point p, StoneColor color) {
    pointColor[p] = color;
    UpdateNeighborWords(p, color);
    ++numStones[color - 1];
}

StoneColor PlayoutBoard::RemoveStone(Point p, StoneColor color) {
    UpdateNeighborWords(p, color);
    pointColor[p] = kEmpty;
    --numStones[color - 1];
    return color;
}
