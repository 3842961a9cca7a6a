// GoBoard questions about a move in thought (liberties and size of the block a move
// would form, self-atari), eyes, and the counter-atari test of the engine's tactics.

#include <climits>

#include "core/board/go_board.h"
#include "core/board/go_board_walk.h"

using namespace board_walk;

namespace {

// Points are numbered with 20 to a row, so the four neighbours of 105 are 104, 106, 85 and 125.
bool AreNeighbours(Point a, Point b) {
    const int d = a - b;
    return d == 1 || d == -1 || d == 20 || d == -20;
}

}  // namespace

// Gathers the liberties in three steps: empty neighbours of p, liberties of the adjoining blocks
// of col, then stones the move captures. The set `counted` keeps a point shared by two blocks from
// counting twice. Once an adjoining block of col takes the count above m the walk stops, so a
// result above m is a lower bound and `counted` may be incomplete.
int GoBoard::LibertiesAfterPlay(Point p, int col, int m, PointSet& counted, bool* captures) {
    if (captures) *captures = false;
    counted.Clear();
    int count = 0;
    auto take = [&](Point q) {
        if (!counted.Contains(q)) {
            counted.Add(q);
            ++count;
        }
    };
    Read(p);
    ForEachInMask(p, Neighbours(Word(p), 0), take);
    int own[4];
    int numOwn = 0;
    bool stopped = false;
    ForEachAdjacentBlock(p, col, [&](Point, const BlockInfo& b) {
        // The reference points into `blocks`, so the subtraction gives the same index that
        // `blockIndex` holds for the stones of that block.
        own[numOwn++] = int(&b - blocks);
        for (int i = 0; i < b.liberties.count; ++i) {
            // p is itself a liberty of these blocks, but the move fills it.
            if (b.liberties[i] != p) take(b.liberties[i]);
        }
        stopped = count > m;
        return !stopped;
    });
    // This exit comes before the capture loop, so `captures` stays false here even if the move
    // takes stones. A caller that needs the flag must pass an m that cannot be exceeded.
    if (stopped) return count;
    // Opposing blocks in atari would be captured: their stones next to the new block
    // become its liberties.
    auto touchesNewBlock = [&](Point s) {
        if (AreNeighbours(s, p)) return true;
        // AllInMask with a negated test asks whether some neighbour of s belongs to a block that p
        // joins.
        return !AllInMask(s, Neighbours(Word(s), col), [&](Point t) {
            for (int i = 0; i < numOwn; ++i) {
                if (blockIndex[t] == own[i]) return false;
            }
            return true;
        });
    };
    const int o = col ^ 3;
    // Clearing the lowest set bit steps through the directions: 0110 becomes 0100, then 0.
    for (int mask = Neighbours(Word(p), o); mask; mask &= mask - 1) {
        const Point q = p + kDirOffset[LowBit(mask)];
        if (!marker.MarkIfNew(Block(q).Anchor())) continue;
        Read(q);
        if (Block(q).NumLiberties() > 1) continue;
        if (captures) *captures = true;
        ForEachStone(*this, q, [&](Point s) {
            if (touchesNewBlock(s)) take(s);
        });
    }
    return count;
}

int GoBoard::NumLibertiesAfterPlay(Point p, int col, int m, bool* captures) {
    PointSet counted;
    return LibertiesAfterPlay(p, col, m, counted, captures);
}

// INT_MAX rules out the early stop, which would leave `counted` short and make the difference with
// `known` too small.
int GoBoard::NumNewLibertiesAfterPlay(Point p, int col, const PointSet& known) {
    PointSet counted;
    LibertiesAfterPlay(p, col, INT_MAX, counted, nullptr);
    counted -= known;
    return counted.Count();
}

bool GoBoard::IsNotSelfAtari(Point p, int col) {
    Read(p);
    if ((pointState[p] & kStateEmpty) == 0) return false;
    // Two empty neighbours already give two liberties, so no block has to be walked. Otherwise the
    // limit of 1 is enough, because the question is just whether the count gets past 1.
    if (PopCount(Neighbours(Word(p), 0)) >= 2) return true;
    return NumLibertiesAfterPlay(p, col, 1) > 1;
}

// Every neighbour on the board must be a stone of col. With no opposing stone on the diagonals the
// point passes, with two or more it fails, and with exactly one it depends on the low four bits of
// `pointInfo`. The state of p itself is not looked at.
bool GoBoard::IsEye(Point p, int col) const {
    const int o = col ^ 3;
    const uint32_t w = Word(p);
    if (Neighbours(w, 0) || Neighbours(w, o)) return false;
    const int diagonals = PopCount(Diagonals(w, o));
    if (diagonals == 0) return true;
    if (diagonals == 1) return (Tables().pointInfo[p] & 0xF) != 1;
    return false;
}

// Looks for a single liberty in the order LibertiesAfterPlay counts them and stops at the first,
// answering kNullPoint if the move would have none.
Point GoBoard::LibertyAfterPlay(Point p, int col) {
    Read(p);
    const int empty = Neighbours(Word(p), 0);
    if (empty) return p + kDirOffset[LowBit(empty)];
    int own[4];
    int numOwn = 0;
    Point found = kNullPoint;
    ForEachAdjacentBlock(p, col, [&](Point, const BlockInfo& b) {
        own[numOwn++] = int(&b - blocks);
        for (int i = 0; i < b.liberties.count && found == kNullPoint; ++i) {
            if (b.liberties[i] != p) found = b.liberties[i];
        }
        // The walk runs to its end when nothing is found, so `own` is complete whenever the
        // capture search below needs it.
        return found == kNullPoint;
    });
    if (found != kNullPoint) return found;
    const int o = col ^ 3;
    for (int mask = Neighbours(Word(p), o); mask && found == kNullPoint; mask &= mask - 1) {
        const Point q = p + kDirOffset[LowBit(mask)];
        Read(q);
        if (Block(q).NumLiberties() > 1) continue;
        ForEachStone(*this, q, [&](Point s) {
            if (found != kNullPoint) return;
            bool touches = AreNeighbours(s, p);
            ForEachInMask(s, Neighbours(Word(s), col), [&](Point t) {
                for (int i = 0; i < numOwn; ++i) touches = touches || blockIndex[t] == own[i];
            });
            if (touches) found = s;
        });
    }
    return found;
}

// Starts at 1 for the new stone. A result above m may be partial: with m = 3 and adjoining blocks
// of 3 and 4 stones, it can stop at 1 + 3 = 4 instead of reaching 8.
int GoBoard::BlockSizeAfterPlay(Point p, int col, int m) {
    int size = 1;
    ForEachAdjacentBlock(p, col, [&](Point, const BlockInfo& b) {
        size += b.NumStones();
        return size <= m;
    });
    return size;
}

// Counts the liberties of q's block after col plays at p. If p touches that block, the two are
// treated as one, which requires q to be of colour col. Otherwise p takes none of its liberties,
// and the block can gain some only through captures; m is not used on that path.
int GoBoard::NumLibertiesAfterPlayFor(Point q, Point p, int col, int m) {
    Read(p);
    Read(q);
    const int target = blockIndex[q];
    const bool touches = !AllInMask(p, Neighbours(Word(p), 3), [&](Point t) { return blockIndex[t] != target; });
    if (touches) return NumLibertiesAfterPlay(p, col, m);
    int count = Block(q).NumLiberties();
    int seen[4];
    int numSeen = 0;
    ForEachInMask(p, Neighbours(Word(p), col ^ 3), [&](Point r) {
        const int b = blockIndex[r];
        for (int i = 0; i < numSeen; ++i) {
            if (seen[i] == b) return;
        }
        seen[numSeen++] = b;
        if (blocks[b].NumLiberties() > 1) return;
        ForEachStone(*this, r, [&](Point s) {
            // Captured stones were occupied until now, so they cannot be among the liberties
            // already counted and no set is needed.
            if (!AllInMask(s, Neighbours(Word(s), 3), [&](Point t) { return blockIndex[t] != target; })) ++count;
        });
    });
    return count;
}

// Narrows down step by step: a block of one or two stones with one liberty, a liberty without
// empty neighbours that touches an opposing stone, and an opposing neighbour in atari. A two-stone
// block must pass further tests on the surrounding blocks.
bool GoBoard::IsCounterAtari(Point p) {
    Read(p);
    const int col = pointState[p] & 3;
    if (col == 0) return false;
    const int o = col ^ 3;
    const int xIndex = blockIndex[p];
    const BlockInfo& x = blocks[xIndex];
    if (x.NumStones() > 2 || x.NumLiberties() != 1) return false;
    const Point liberty = x.liberties[0];
    Read(liberty);
    const uint32_t lw = Word(liberty);
    if (Neighbours(lw, 0) || !Neighbours(lw, o)) return false;

    bool nextToAtari = false;
    ForEachStone(*this, p, [&](Point s) {
        ForEachInMask(s, Neighbours(Word(s), o), [&](Point t) {
            Read(t);
            nextToAtari = nextToAtari || Block(t).NumLiberties() < 2;
        });
    });
    if (!nextToAtari) return false;

    // Opposing blocks at the liberty: all in atari. Own blocks there: exactly one in atari.
    int opposing[4];
    int numOpposing = 0;
    bool allOpposingInAtari = true;
    int ownInAtari = 0;
    bool allOwnInAtari = true;
    int seen[4];
    int numSeen = 0;
    ForEachInMask(liberty, Neighbours(lw, 3), [&](Point t) {
        Read(t);
        const int b = blockIndex[t];
        for (int i = 0; i < numSeen; ++i) {
            if (seen[i] == b) return;
        }
        seen[numSeen++] = b;
        const bool inAtari = blocks[b].NumLiberties() < 2;
        if ((pointState[t] & 3) == o) {
            opposing[numOpposing++] = b;
            allOpposingInAtari = allOpposingInAtari && inAtari;
        } else {
            ownInAtari += inAtari;
            allOwnInAtari = allOwnInAtari && inAtari;
        }
    });
    // The block at p touches this liberty and is in atari, so it accounts for the one allowed; a
    // second own block in atari there fails the test.
    if (!allOpposingInAtari || ownInAtari != 1) return false;
    if (x.NumStones() == 1) return true;
    // Together with the count of one above, this means that a two-stone block must be the sole own
    // block at the liberty.
    if (!allOwnInAtari) return false;

    auto touchesLiberty = [&](int b) {
        for (int i = 0; i < numOpposing; ++i) {
            if (opposing[i] == b) return true;
        }
        return false;
    };
    int stonesWithFarNeighbour = 0;
    ForEachStone(*this, p, [&](Point s) {
        bool far = false;
        ForEachInMask(s, Neighbours(Word(s), o), [&](Point t) { far = far || !touchesLiberty(blockIndex[t]); });
        stonesWithFarNeighbour += far;
    });
    // Fails when both stones touch an opposing block that does not reach the liberty; one such
    // stone is accepted.
    if (stonesWithFarNeighbour == 2) return false;

    for (int i = 0; i < numOpposing; ++i) {
        bool onlyX = true;
        ForEachStone(*this, blocks[opposing[i]].Anchor(), [&](Point s) {
            ForEachInMask(s, Neighbours(Word(s), col), [&](Point t) {
                Read(t);
                // An opposing block at the liberty must not also touch another block of col that
                // is in atari.
                if (Block(t).NumLiberties() <= 1 && blockIndex[t] != xIndex) onlyX = false;
            });
        });
        if (!onlyX) return false;
    }
    return true;
}

// True as well when no adjacent opposing block is in atari, since the loop then has nothing to
// reject.
bool GoBoard::AllAtariNeighborsInCounterAtari(Point p) {
    short anchors[kPointTableSize + 1];
    const int n = GetAdjacentOpponentBlocksWithMaxLiberties(p, 1, anchors);
    for (int i = 0; i < n; ++i) {
        if (!IsCounterAtari(anchors[i])) return false;
    }
    return true;
}
