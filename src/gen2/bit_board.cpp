/*
 * Plays moves on the board and keeps blocks, pseudo-liberties, colour records and ko in step. A
 * board move goes through the suicide test, stone placement with merging, captures, and then the
 * ko test, in that order, since each step reads what the one before it left. Stones of a block
 * form a cycle, and the block's counts are kept at its anchor. rebuildBlocks derives the same
 * block data from the stones alone.
 */
#include "gen2/bit_board.h"

#include <utility>

#include "core/base/bitset.h"

namespace Gen2 {

BitBoard::BitBoard(int64_t size)
    : Neighbors(size), position{PointSet(size), PointSet(size)}, capturedStones(size) {
    b.fill(EmptyBlackWhite::empty);
    nextStone.fill(GoPoint(0));
    block.fill(GoPoint(0));
    numPseudo.fill(0);
    knownLiberties.fill(0);
    param.boardSize = size;
    bitset_initBoardMasks();
    reset(size);
}

void BitBoard::reset(int64_t size) {
    Neighbors::reset(size);
    position.black = PointSet(size);
    position.white = PointSet(size);
    for (GoPoint p : GoBoardSequence(size)) b[p] = EmptyBlackWhite::empty;
    prevMove1 = GoMove{noPoint, BlackWhite::black};
    prevMove2 = prevMove1;
    numStonesOnBoard = {};
    numCaptured = {};
}

void BitBoard::copy(const BitBoard& source) {
    boardSize = source.boardSize;
    nbBits = source.nbBits;
    toPlay = source.toPlay;
    koPoint = source.koPoint;
    position = source.position;
    b = source.b;
    nextStone = source.nextStone;
    block = source.block;
    numPseudo = source.numPseudo;
    knownLiberties = source.knownLiberties;
    param = source.param;
    prevMove1 = source.prevMove1;
    prevMove2 = source.prevMove2;
    numStonesOnBoard = source.numStonesOnBoard;
    numCaptured = source.numCaptured;
}

// Either anchor may survive, so callers must look up block again afterwards. Exchanging one link
// from each cycle joins them: A-B-A and C-D-C become A-D-C-B-A.
void BitBoard::mergeBlocks(GoPoint point, GoPoint otherPoint) {
    GoPoint keep = block[point];
    GoPoint other = block[otherPoint];
    if (keep == other) return;  // one cycle already; exchanging would split it
    if (numPseudo[other] > numPseudo[keep]) std::swap(keep, other);
    numPseudo[keep] += numPseudo[other];
    // Relabelling before the links are exchanged keeps this walk to the absorbed block.
    for (GoPoint s : stones(other)) block[s] = keep;
    std::swap(nextStone[point], nextStone[otherPoint]);
}

bool BitBoard::placeStone(GoPoint point, BlackWhite color) {
    // When the test answers false, its subtraction stays in place: it is the pseudo-liberty that
    // each neighbouring stone loses at this point, so nothing is subtracted again below.
    if (isSuicide(point, color)) return false;
    putStone(point, color);
    // Every block next to the point loses a liberty (a missing direction clears the
    // point's own stale entry, which costs nothing but a later walk).
    const uint32_t occupied = stoneNeighbors(point);
    for (int k = 0; k < 4; ++k) {
        const bool has = (occupied >> k) & 1;
        knownLiberties[block[GoPoint(has ? point.pt + directions_detail::kOffsetOfBit[k] : point.pt)]] = 0;
    }
    knownLiberties[point] = 0;
    // The stone starts as a complete block of one, with its own count, because mergeBlocks needs a
    // valid anchor and cycle on both sides.
    block[point] = point;
    nextStone[point] = point;
    numPseudo[point] = bitsIn(emptyNeighbors(point));
    for (GoPoint q : NeighborSequence{point, colorNeighbors(point, color)}) mergeBlocks(point, q);
    return true;
}

// Here color is the capturing side. The first pass gives its stones one pseudo-liberty per
// captured neighbour, so a stone touching two captured stones gains 2. The links and block entries
// of the captured stones are left as they are, which lets the second pass walk the same cycle
// while it empties the points.
void BitBoard::captureBlock(GoPoint start, BlackWhite color) {
    const BlackWhite opp = opponent(color);
    for (GoPoint s : stones(start))
        for (GoPoint n : NeighborSequence{s, colorNeighbors(s, color)}) {
            numPseudo[block[n]] += 1;
            knownLiberties[block[n]] = 0;
        }
    for (GoPoint s : stones(start)) {
        capturedStones.insert(s);
        numCaptured[color] += 1;
        updateNeighborColors(s, opp);
        position[opp].remove(s);
        b[s] = EmptyBlackWhite::empty;
        numStonesOnBoard[opp] -= 1;
    }
}

void BitBoard::setKoPoint(GoPoint point, bool capturedAny) {
    koPoint = GoPoint(0);
    if (!capturedAny || isEmptyAt(point)) return;
    // Ko needs a lone capturing stone whose only empty neighbour is the point just captured.
    if (colorNeighbors(point, colorAt(point)) != 0 || bitsIn(emptyNeighbors(point)) != 1) return;
    const GoPoint m = firstEmptyNeighbor(point);
    // After a capture of two stones the second emptied point lies beside m, so there is no ko.
    if (emptyNeighbors(m) == 0) koPoint = m;
}

bool BitBoard::play(GoPoint point, BlackWhite color, bool ignoreKo) {
    // Resigning leaves the side to move, the ko point and the move history unchanged.
    if (point == resignPoint) return true;
    if (point.pt > maxPoint) {
        koPoint = GoPoint(0);
        toPlay = opponent(color);
        prevMove2 = prevMove1;
        prevMove1 = GoMove{point, color};
        return true;
    }
    if (point == koPoint && !ignoreKo) return false;
    if (!placeStone(point, color)) return false;
    // Cleared only once the move is accepted, so a refused move keeps the previous list.
    capturedStones.clear();
    const BlackWhite opp = opponent(color);
    const EmptyBlackWhite oppStone = stoneOf(opp);
    // Most moves capture nothing: one unconditional look at the four directions (a
    // direction without an opponent stone counts for nothing) decides before the walk.
    const uint32_t oppNeighbors = colorNeighbors(point, opp);
    bool anyCapture = false;
    for (int k = 0; k < 4; ++k) {
        const bool has = (oppNeighbors >> k) & 1;
        const GoPoint q(has ? point.pt + directions_detail::kOffsetOfBit[k] : point.pt);
        anyCapture |= has & (numPseudo[block[q]] == 0);
    }
    if (anyCapture) {
        // The neighbour set was read before any capture. If one block touches the point twice, its
        // first capture empties both points, and the colour check then skips the second.
        for (GoPoint q : NeighborSequence{point, oppNeighbors})
            if (b[q] == oppStone && numPseudo[block[q]] == 0) captureBlock(q, color);
    }
    setKoPoint(point, !capturedStones.isEmpty());
    toPlay = opp;
    prevMove2 = prevMove1;
    prevMove1 = GoMove{point, color};
    return true;
}

// The first pass must finish before any merging, since a merge may reach a stone that comes later
// in the board order.
void BitBoard::rebuildBlocks() {
    for (GoPoint p : GoBoardSequence(boardSize)) {
        if (isEmptyAt(p)) continue;
        block[p] = p;
        nextStone[p] = p;
        numPseudo[p] = 0;
    }
    for (GoPoint p : GoBoardSequence(boardSize)) {
        if (isEmptyAt(p)) continue;
        // Adding at the current anchor keeps the sum right whatever was merged before: two joined
        // stones with three empty neighbours each end with 6.
        numPseudo[block[p]] += bitsIn(emptyNeighbors(p));
        for (GoPoint q : NeighborSequence{p, colorNeighbors(p, colorAt(p))}) mergeBlocks(p, q);
    }
    knownLiberties.fill(0);
}

}  // namespace Gen2
