#pragma once
// BitBoard: the board of the second engine, one flat block of memory copied before
// every playout. Blocks are cycles through the stones (nextStone) with one anchor per
// block (block), and liberties are counted as pseudo-liberties at the anchor: the pairs
// (stone of the block, empty orthogonal neighbour). It plays moves with captures, simple
// ko and a suicide test whatever the rules say; it does not test superko, does not test
// that a point is empty or on the board, and keeps its game parameters without reading them.
//
// After construction, copy and every play: b, position and the colour groups of the
// neighbour words agree; every stone's block entry names its anchor, nextStone runs
// through exactly the block's stones, and numPseudo at each anchor is exact;
// knownLiberties at each anchor is 0 or right. Entries at empty points and at non-anchors
// are stale and never read.

#include <cstdint>

#include "gen2/directions.h"
#include "gen2/fixed_size_array.h"
#include "gen2/game_param.h"
#include "gen2/go_point.h"
#include "gen2/neighbors.h"
#include "gen2/point_set.h"
#include "gen2/small_fixed_array.h"

namespace Gen2 {

// The liberties of one block as the playout generators ask for them: how many distinct
// ones (3 standing for three or more) and the first two met on a walk from a given stone.
// count <= 1 is isInAtari, count == 2 is hasTwoLiberties with the same two points, and
// first is firstLiberty, all from the same stone.
struct BlockLiberties {
    int64_t count = 0;
    GoPoint first;
    GoPoint second;
};

class BitBoard final : public Neighbors {
public:
    BlackWhite toPlay = BlackWhite::black;
    // Where the side to move may not play because of ko; 0 for none.
    GoPoint koPoint;
    GoBoardBits position;
    FixedSizeArray8<EmptyBlackWhite> b;
    FixedSizeArray64<GoPoint> nextStone;
    FixedSizeArray64<GoPoint> block;
    FixedSizeArray64<int64_t> numPseudo;
    // At a block's anchor, what a liberty walk found while the block stayed as it was: 0
    // when unknown, else 1 + the number of liberties, 3 standing for three or more. A
    // stone put next to a block or taken from beside it clears the entry. The playouts
    // ask about the same blocks move after move, and most have three or more.
    mutable FixedSizeArray8<int8_t> knownLiberties;
    GoGameParam param;
    GoMove prevMove1;
    GoMove prevMove2;
    // The stones captured by the last board-point move.
    PointSet capturedStones;
    BWArray<int64_t> numStonesOnBoard;
    // Stones captured by each colour.
    BWArray<int64_t> numCaptured;

    // An empty board of the size (2 to 19) with black to play.
    explicit BitBoard(int64_t size = defaultBoardSize);

    // Sets the size and empties the board; leaves toPlay, koPoint, blocks,
    // capturedStones and param alone. Only the constructor calls it.
    void reset(int64_t size) override;
    // Makes this board equal to the source, whatever the two sizes; capturedStones stays.
    void copy(const BitBoard& source);

    // Plays a special code (381 to 385) or an empty board point. False when the move is
    // refused (at the ko point unless ignoreKo, or suicide), and then nothing changed.
    bool play(GoPoint point, BlackWhite color, bool ignoreKo);
    // The stone-placing step of play: no captures, no ko; false on suicide.
    bool placeStone(GoPoint point, BlackWhite color);
    // The suicide test. It takes one pseudo-liberty from the block of every occupied
    // orthogonal neighbour, and gives them back only when it answers true: a caller that
    // only asks must add them back (1 per occupied orthogonal neighbour).
    bool isSuicide(GoPoint point, BlackWhite color);
    // Gives back what isSuicide took when it answered false.
    void undoSuicideTest(GoPoint point);
    // Puts a stone on the colour records only (no blocks, no pseudo-liberties).
    void putStone(GoPoint point, BlackWhite color);
    // Joins the blocks of two stones.
    void mergeBlocks(GoPoint point, GoPoint otherPoint);
    // The ko rule of play as an operation of its own.
    void setKoPoint(GoPoint point, bool capturedAny);
    // Recomputes every block (cycles, anchors, pseudo-liberties) from the stones, after
    // stones were taken off outside play.
    void rebuildBlocks();

    // --- Tactical queries (read only; a named block must hold a stone) ---
    // A stone of the colour at the empty point would leave its block with at most one
    // liberty, captures counted, except that a stone without own neighbours that captures
    // is never one.
    bool isSelfAtari(GoPoint point, BlackWhite color) const {
        return bitsIn(emptyNeighbors(point)) < 2 && isSelfAtariAfterQuickTest(point, color);
    }
    bool isInAtari(GoPoint point) const;
    bool hasTwoLiberties(GoPoint point) const;
    // hasTwoLiberties, and when it holds the two liberties in the order a LibertySequence
    // from the same point gives them.
    bool twoLiberties(GoPoint point, GoPoint (&liberties)[2]) const;
    // Some liberty of the block of the point, 0 when it has none.
    GoPoint firstLiberty(GoPoint point) const;
    // The three answers above in one walk from the point.
    BlockLiberties blockLiberties(GoPoint point) const;
    // The distinct anchors of the blocks of the colour touching the point, in direction order.
    SmallFixedArray neighborBlocks(GoPoint point, BlackWhite color) const;
    bool isAdjacentToBlock(GoPoint point, GoPoint blockPoint) const;
    bool isSingleStone(GoPoint point) const;
    // The size of the block a stone of the colour at the point would form; the count stops
    // as soon as it exceeds the limit.
    int64_t mergedBlockSize(GoPoint point, BlackWhite color, int64_t limit) const;
    // The distinct anchors of the opponent blocks touching the point's block whose
    // pseudo-liberty counter is exactly 1.
    SmallFixedArray adjacentBlocksInAtari(GoPoint point) const;

    // --- Small helpers over the neighbour words ---
    BlackWhite colorAt(GoPoint p) const { return BlackWhite(uint8_t(b[p]) - 1); }
    bool isEmptyAt(GoPoint p) const { return b[p] == EmptyBlackWhite::empty; }
    // The first empty orthogonal neighbour (up, left, right, down), or 0.
    GoPoint firstEmptyNeighbor(GoPoint p) const {
        const int32_t offset = neighborOffsets[size_t(emptyNeighbors(p)) * 4];
        return offset == 0 ? GoPoint(0) : GoPoint(p.pt + offset);
    }

    // The stones of the block holding `start`, `start` first, along nextStone.
    struct StoneIterator {
        GoPoint start;
        GoPoint point;
        const BitBoard* board = nullptr;
        bool done = false;

        GoPoint operator*() const { return point; }
        StoneIterator& operator++() {
            point = board->nextStone[point];
            done = point == start;
            return *this;
        }
        bool operator!=(NeighborEnd) const { return !done; }
    };
    struct StoneSequence {
        GoPoint start;
        const BitBoard* board = nullptr;

        StoneIterator begin() const { return StoneIterator{start, start, board, false}; }
        NeighborEnd end() const { return {}; }
    };
    StoneSequence stones(GoPoint start) const { return StoneSequence{start, this}; }

    // Each block of the colour touching the point once, as its anchor.
    struct NeighborBlockIterator {
        const BitBoard* board = nullptr;
        ArrayFour anchors;
        GoPoint point;
        int64_t index = 0;
        GoPoint current;

        void step();
        GoPoint operator*() const { return current; }
        NeighborBlockIterator& operator++() {
            step();
            return *this;
        }
        bool operator!=(NeighborEnd) const { return current.pt != 0; }
    };
    struct NeighborBlockSequence {
        const BitBoard* board = nullptr;
        GoPoint point;
        BlackWhite color = BlackWhite::black;

        NeighborBlockIterator begin() const;
        NeighborEnd end() const { return {}; }
    };

    // Each liberty of the block once, along the stones and in direction order.
    struct LibertyIterator {
        const BitBoard* board = nullptr;
        StoneIterator stones;
        GoPoint point;
        int64_t index = 0;
        PointSet marked;
        GoPoint current;

        void step();
        GoPoint operator*() const { return current; }
        LibertyIterator& operator++() {
            step();
            return *this;
        }
        bool operator!=(NeighborEnd) const { return current.pt != 0; }
    };
    struct LibertySequence {
        const BitBoard* board = nullptr;
        GoPoint block;

        LibertyIterator begin() const;
        NeighborEnd end() const { return {}; }
    };

private:
    // isSelfAtari for a point with at most one empty neighbour.
    bool isSelfAtariAfterQuickTest(GoPoint point, BlackWhite color) const;
    void captureBlock(GoPoint start, BlackWhite color);
    // Whether the opponent block at q would be captured by a stone at the point.
    bool wouldBeCaptured(GoPoint q) const;
    // One liberty test of a block with the given pseudo-liberties: true when every stone
    // has at most one empty neighbour and all of them are the same point.
    bool walkHasSingleLiberty(GoPoint start, int64_t pseudo) const;
    // Adds the amount to the pseudo-liberties of the block of every occupied orthogonal
    // neighbour, once per neighbour.
    void addToNeighborBlocks(GoPoint point, int64_t amount);
};


// ----- The small operations of the inner loops, inline -----

inline void BitBoard::putStone(GoPoint point, BlackWhite color) {
    position[color].insert(point);
    b[point] = stoneOf(color);
    updateNeighborColors(point, color);
    numStonesOnBoard[color] += 1;
}

inline void BitBoard::addToNeighborBlocks(GoPoint point, int64_t amount) {
    // All four directions without a loop: the trip count hardly predicts. A direction
    // without a stone adds 0 at the entry the point's own stale block entry names.
    const uint32_t occupied = stoneNeighbors(point);
    for (int k = 0; k < 4; ++k) {
        const int64_t has = (occupied >> k) & 1;
        const GoPoint q(has != 0 ? point.pt + directions_detail::kOffsetOfBit[k] : point.pt);
        numPseudo[block[q]] += has * amount;
    }
}

inline bool BitBoard::isSuicide(GoPoint point, BlackWhite color) {
    addToNeighborBlocks(point, -1);
    if (emptyNeighbors(point) != 0) return false;
    for (GoPoint q : NeighborSequence{point, colorNeighbors(point, opponent(color))})
        if (numPseudo[block[q]] == 0) return false;
    for (GoPoint q : NeighborSequence{point, colorNeighbors(point, color)})
        if (numPseudo[block[q]] > 0) return false;
    undoSuicideTest(point);
    return true;
}

inline void BitBoard::undoSuicideTest(GoPoint point) { addToNeighborBlocks(point, 1); }

inline bool BitBoard::walkHasSingleLiberty(GoPoint start, int64_t pseudo) const {
    // The walk ends once all pseudo-liberties were met: the stones left have no empty neighbour.
    GoPoint first(0);
    for (GoPoint s : stones(start)) {
        const uint32_t empty = emptyNeighbors(s);
        if (empty == 0) continue;
        if (bitsIn(empty) >= 2) return false;
        const GoPoint x = firstEmptyNeighbor(s);
        if (first.pt == 0) first = x;
        else if (x != first) return false;
        if (--pseudo == 0) break;
    }
    return true;
}

inline bool BitBoard::wouldBeCaptured(GoPoint q) const {
    const int8_t known = knownLiberties[block[q]];
    if (known != 0) return known <= 2;
    const int64_t k = numPseudo[block[q]];
    if (k == 1) return true;
    if (k > 4) return false;
    return walkHasSingleLiberty(q, k);
}

inline bool BitBoard::isInAtari(GoPoint point) const {
    const int8_t known = knownLiberties[block[point]];
    if (known != 0) return known <= 2;
    const int64_t k = numPseudo[block[point]];
    if (k == 1) return true;
    if (k > 4) return false;
    return walkHasSingleLiberty(point, k);
}

inline bool BitBoard::hasTwoLiberties(GoPoint point) const {
    GoPoint found[2];
    return twoLiberties(point, found);
}

inline bool BitBoard::twoLiberties(GoPoint point, GoPoint (&found)[2]) const {
    const int64_t k = numPseudo[block[point]];
    const int8_t known = knownLiberties[block[point]];
    if (k == 1 || k > 8 || (known != 0 && known != 3)) return false;
    int numFound = 0;
    int64_t left = k;  // pseudo-liberties not met yet; none left ends the walk
    for (GoPoint s : stones(point)) {
        const uint32_t empty = emptyNeighbors(s);
        if (empty == 0) continue;
        const int64_t n = bitsIn(empty);
        if (n >= 3) return false;
        for (GoPoint x : NeighborSequence{s, empty}) {
            if (numFound > 0 && x == found[0]) continue;
            if (numFound > 1 && x == found[1]) continue;
            if (numFound == 2) return false;
            found[numFound++] = x;
        }
        left -= n;
        if (left == 0) break;
    }
    return numFound == 2;
}

inline BlockLiberties BitBoard::blockLiberties(GoPoint point) const {
    BlockLiberties result;
    const GoPoint anchor = block[point];
    int8_t& known = knownLiberties[anchor];
    int64_t left = numPseudo[anchor];
    if (left > 8 || known == 4) {  // two liberties touch at most eight stones
        result.count = 3;
        known = 4;
        return result;
    }
    // The walk's first stone has no liberty met before: its first two come straight from
    // the offset table, which settles single stones without a loop.
    const uint32_t firstEmpty = emptyNeighbors(point);
    const int32_t* offsets = &neighborOffsets[size_t(firstEmpty) * 4];
    result.count = bitsIn(firstEmpty);
    result.first = GoPoint(offsets[0] == 0 ? 0 : point.pt + offsets[0]);
    result.second = GoPoint(offsets[1] == 0 ? 0 : point.pt + offsets[1]);
    left -= result.count;
    if (result.count >= 3) {
        result.count = 3;
        known = 4;
        return result;
    }
    if (left == 0) {
        known = int8_t(result.count + 1);
        return result;
    }
    for (GoPoint s = nextStone[point]; s != point; s = nextStone[s]) {
        const uint32_t empty = emptyNeighbors(s);
        if (empty == 0) continue;
        for (GoPoint x : NeighborSequence{s, empty}) {
            if (int(x == result.first) | int(x == result.second)) continue;
            if (result.count == 2) {
                result.count = 3;
                known = 4;
                return result;
            }
            (result.count == 0 ? result.first : result.second) = x;
            ++result.count;
        }
        left -= bitsIn(empty);
        if (left == 0) break;
    }
    known = int8_t(result.count + 1);
    return result;
}

inline GoPoint BitBoard::firstLiberty(GoPoint point) const {
    for (GoPoint s : stones(point))
        if (emptyNeighbors(s) != 0) return firstEmptyNeighbor(s);
    return GoPoint(0);
}

inline bool BitBoard::isSingleStone(GoPoint point) const {
    return !isEmptyAt(point) && colorNeighbors(point, colorAt(point)) == 0;
}

inline bool BitBoard::isAdjacentToBlock(GoPoint point, GoPoint blockPoint) const {
    const GoPoint anchor = block[blockPoint];
    for (GoPoint q : NeighborSequence{point, colorNeighbors(point, colorAt(blockPoint))})
        if (block[q] == anchor) return true;
    return false;
}

}  // namespace Gen2
