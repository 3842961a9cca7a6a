// GoBoard block and liberty queries: the stones and liberties of a block, the blocks
// next to a point or a block, common liberties, and the block iterator. Queries leave
// the position alone; most record the points they read in the read-set.

#include "core/board/go_board.h"
#include "core/board/go_board_walk.h"

using namespace board_walk;

void GoBoard::GetBlockStones(Point p, List& out) {
    Read(p);
    GetBlockStonesNoMark(p, out);
}

void GoBoard::GetBlockStonesNoMark(Point p, List& out) const {
    out.Clear();
    ForEachStone(*this, p, [&](Point s) { out.Append(s); });
}

// Adds to what the set already holds, so calls for several blocks can be combined.
void GoBoard::AddBlockToSet(Point p, PointSet& set) const {
    ForEachStone(*this, p, [&](Point s) { set.Add(s); });
}

// The limit n is inclusive. In these walks the callback returns true to go on and false to stop,
// so counting has to return true throughout.
int GoBoard::NumAdjacentOpponentBlocksWithMaxLiberties(Point p, int n) {
    int count = 0;
    ForEachAdjacentOpponentBlockOfBlock(p, [&](Point, const BlockInfo& b) {
        if (b.NumLiberties() <= n) ++count;
        return true;
    });
    return count;
}

bool GoBoard::HasAdjacentOpponentBlockWithMaxLiberties(Point p, int n) {
    return FirstAdjacentOpponentBlockWithMaxLiberties(p, n) != kNullPoint;
}

// Answers the first match in walk order, which need not be the block with the fewest liberties.
Point GoBoard::FirstAdjacentOpponentBlockWithMaxLiberties(Point p, int n) {
    Point found = kNullPoint;
    ForEachAdjacentOpponentBlockOfBlock(p, [&](Point anchor, const BlockInfo& b) {
        if (b.NumLiberties() > n) return true;
        found = anchor;
        return false;
    });
    return found;
}

void GoBoard::GetAdjacentOpponentBlocksWithMaxLiberties(Point p, int n, List& out) {
    out.Clear();
    ForEachAdjacentOpponentBlockOfBlock(p, [&](Point anchor, const BlockInfo& b) {
        if (b.NumLiberties() <= n) out.Append(anchor);
        return true;
    });
}

// The array is closed with a 0 after the last anchor, so it needs room for one more entry than the
// number of blocks found. The returned count leaves the 0 out.
int GoBoard::GetAdjacentOpponentBlocksWithMaxLiberties(Point p, int n, short* out) {
    int count = 0;
    ForEachAdjacentOpponentBlockOfBlock(p, [&](Point anchor, const BlockInfo& b) {
        if (b.NumLiberties() <= n) out[count++] = short(anchor);
        return true;
    });
    out[count] = 0;
    return count;
}

int GoBoard::GetAdjacentOpponentBlocks(Point p, short* out) {
    int count = 0;
    ForEachAdjacentOpponentBlockOfBlock(p, [&](Point anchor, const BlockInfo&) {
        out[count++] = short(anchor);
        return true;
    });
    out[count] = 0;
    return count;
}

// p must hold a stone, since the opposing colour is derived from it: 1 ^ 3 = 2 and 2 ^ 3 = 1. An
// opposing stone can touch several stones of the block, and `seen` keeps it from being listed
// again.
void GoBoard::GetAdjacentOpponentStones(Point p, List& out) {
    Read(p);
    out.Clear();
    const int o = (pointState[p] & 3) ^ 3;
    PointSet seen;
    ForEachStone(*this, p, [&](Point s) {
        ForEachInMask(s, Neighbours(Word(s), o), [&](Point q) {
            if (!seen.Contains(q)) {
                seen.Add(q);
                out.Append(q);
            }
        });
    });
}

// At most four blocks can touch a point, so five entries are enough for the anchors and the
// closing 0.
int GoBoard::GetAdjacentBlocksWithMaxLiberties(Point p, int col, int n, short* out) {
    int count = 0;
    ForEachAdjacentBlock(p, col, [&](Point anchor, const BlockInfo& b) {
        if (b.NumLiberties() <= n) out[count++] = short(anchor);
        return true;
    });
    out[count] = 0;
    return count;
}

bool GoBoard::HasAdjacentBlockWithMaxLiberties(Point p, int col, int n) {
    return FirstAdjacentBlockWithMaxLiberties(p, col, n) != kNullPoint;
}

void GoBoard::GetAdjacentBlocks(Point p, int col, List& out) {
    out.Clear();
    ForEachAdjacentBlock(p, col, [&](Point anchor, const BlockInfo&) {
        out.Append(anchor);
        return true;
    });
}

int GoBoard::GetAdjacentBlocks(Point p, int col, short* out) {
    int count = 0;
    ForEachAdjacentBlock(p, col, [&](Point anchor, const BlockInfo&) {
        out[count++] = short(anchor);
        return true;
    });
    out[count] = 0;
    return count;
}

// No block has fewer than 0 liberties, so this minimum lets all of them through.
int GoBoard::NumAdjacentBlocks(Point p, int col) { return NumAdjacentBlocksWithMinLiberties(p, col, 0); }

int GoBoard::NumAdjacentBlocksWithMaxLiberties(Point p, int col, int n) {
    int count = 0;
    ForEachAdjacentBlock(p, col, [&](Point, const BlockInfo& b) {
        count += b.NumLiberties() <= n;
        return true;
    });
    return count;
}

int GoBoard::NumAdjacentBlocksWithLiberties(Point p, int col, int n) {
    int count = 0;
    ForEachAdjacentBlock(p, col, [&](Point, const BlockInfo& b) {
        count += b.NumLiberties() == n;
        return true;
    });
    return count;
}

int GoBoard::NumAdjacentBlocksWithMinLiberties(Point p, int col, int n) {
    int count = 0;
    ForEachAdjacentBlock(p, col, [&](Point, const BlockInfo& b) {
        count += b.NumLiberties() >= n;
        return true;
    });
    return count;
}

bool GoBoard::HasAdjacentBlockWithMinLiberties(Point p, int col, int n) {
    bool found = false;
    ForEachAdjacentBlock(p, col, [&](Point, const BlockInfo& b) {
        // Overwriting is fine because the walk ends at the first success; the last value written
        // is the answer.
        found = b.NumLiberties() >= n;
        return !found;
    });
    return found;
}

Point GoBoard::FirstAdjacentBlockWithMaxLiberties(Point p, int col, int n) {
    Point found = kNullPoint;
    ForEachAdjacentBlock(p, col, [&](Point anchor, const BlockInfo& b) {
        if (b.NumLiberties() > n) return true;
        found = anchor;
        return false;
    });
    return found;
}

Point GoBoard::FirstAdjacentBlockWithLiberties(Point p, int col, int n) {
    Point found = kNullPoint;
    ForEachAdjacentBlock(p, col, [&](Point anchor, const BlockInfo& b) {
        if (b.NumLiberties() != n) return true;
        found = anchor;
        return false;
    });
    return found;
}

// Tests the neighbours of q's stones for the block index of p. If p and q lie in the same block of
// two or more stones the answer is true, because its stones touch each other.
bool GoBoard::IsBlockNextToBlock(Point q, Point p) {
    Read(p);
    const int target = blockIndex[p];
    bool next = false;
    ForEachStone(*this, q, [&](Point s) {
        ForEachInMask(s, Neighbours(Word(s), 3), [&](Point t) { next = next || blockIndex[t] == target; });
    });
    return next;
}

// Here p is a single point and may be empty, while q names the block to look for.
bool GoBoard::IsNextToBlock(Point p, Point q) {
    Read(p);
    const int target = blockIndex[q];
    return !AllInMask(p, Neighbours(Word(p), 3), [&](Point t) { return blockIndex[t] != target; });
}

void GoBoard::GetBlocksNextToPoints(const List& points, int col, List& out) {
    out.Clear();
    // One fresh mark covers the whole loop, so a block that touches several of the points is
    // listed once.
    marker.NewMark();
    for (int64_t v : points) {
        const Point p = Point(v);
        Read(p);
        ForEachInMask(p, Neighbours(Word(p), col), [&](Point q) {
            const Point anchor = Block(q).Anchor();
            // A block is left out when its anchor is among the points. Having another of its
            // stones in the list does not exclude it.
            if (marker.MarkIfNew(anchor) && !points.Contains(anchor)) out.Append(anchor);
        });
    }
}

void GoBoard::GetAnchorsOfPoints(const List& points, List& out) const {
    out.Clear();
    for (int64_t v : points) {
        const Point p = Point(v);
        // Empty points have no block to look up and are skipped. The insertion keeps the anchors
        // in sorted order, whatever the order of the points.
        if (pointState[p] & 3) out.InsertSorted(Block(p).Anchor());
    }
}

void GoBoard::GetAnchorSetOfPoints(const List& points, PointSet& out) const {
    out.Clear();
    for (int64_t v : points) {
        const Point p = Point(v);
        if (pointState[p] & 3) out.Add(Block(p).Anchor());
    }
}

void GoBoard::GetStonesOfBlocksAt(const List& points, List& out) {
    out.Clear();
    marker.NewMark();
    for (int64_t v : points) {
        const Point p = Point(v);
        // The colour test must come first, as an empty point has no anchor to mark. Marking by
        // anchor writes a block once even if several of its stones are listed.
        if ((pointState[p] & 3) == 0 || !marker.MarkIfNew(Block(p).Anchor())) continue;
        ForEachStone(*this, p, [&](Point s) { out.Append(s); });
    }
}

void GoBoard::GetStonesOfBlocksInSet(const PointSet& set, PointSet& out) const {
    out.Clear();
    for (const short* q = Tables().allPoints; *q; ++q) {
        const Point p = *q;
        // Once one stone of a block has been handled, the whole block is in `out`, so its other
        // stones fail the last test. This takes the place of the marker and lets the method stay
        // const.
        if (set.Contains(p) && (pointState[p] & 3) && !out.Contains(p)) AddBlockToSet(p, out);
    }
}

// The bound k is inclusive, so k = 0 lists the whole block. It counts empty points next to the
// individual stone, not liberties of the block.
void GoBoard::StonesWithEmptyNeighbors(Point p, int k, List& out) const {
    out.Clear();
    ForEachStone(*this, p, [&](Point s) {
        if (PopCount(Neighbours(Word(s), 0)) >= k) out.Append(s);
    });
}

// The stones of a block form a ring through `nextStone`. The test runs before the step, so p
// itself is checked first, and coming back to p means that the block has no liberty.
Point GoBoard::FirstStoneWithLiberty(Point p) const {
    Point s = p;
    do {
        if (Neighbours(Word(s), 0)) return s;
        s = nextStone[s];
    } while (s != p);
    return kNullPoint;
}

int GoBoard::GetAllBlocks(List& out) const {
    out.Clear();
    BlockIterator it(*this);
    for (; it; ++it) out.Append(*it);
    return it.Count();
}

int GoBoard::GetAllBlocks(BlockIterator& out) const {
    out.Start(*this);
    return out.Count();
}

void GoBoard::GetLiberties(Point p, List& out) {
    Read(p);
    GetLibertiesNoMark(p, out);
}

// The liberties are kept in the block's record, so they are copied from there without walking the
// stones.
void GoBoard::GetLibertiesNoMark(Point p, List& out) const {
    const UndoArray& libs = Block(p).liberties;
    out.SetFromIntArray(libs.Elements(), libs.count);
}

void GoBoard::AddLibertiesToSet(Point p, PointSet& set) {
    Read(p);
    const UndoArray& libs = Block(p).liberties;
    for (int i = 0; i < libs.count; ++i) set.Add(libs[i]);
}

// Answers a liberty different from q. With liberties 45 and 46, q = 45 gives 46 and q = 46 gives
// 45. If q is not a liberty at all the first one is returned, and if q is the only one the answer
// is kNullPoint.
Point GoBoard::GetOtherLiberty(Point p, Point q) {
    Read(p);
    const UndoArray& libs = Block(p).liberties;
    if (libs.count == 0) return kNullPoint;
    if (libs[0] != q) return libs[0];
    return libs.count >= 2 ? libs[1] : kNullPoint;
}

// The liberties of the block with fewer liberties (p's on a tie) that touch the other
// block; answers their number, stopping at `limit`.
namespace {

template <class F>
int WalkCommonLiberties(GoBoard& board, Point p, Point q, int limit, F take) {
    const BlockInfo& bp = board.Block(p);
    const BlockInfo& bq = board.Block(q);
    // Walking the shorter list saves work without changing the count: with 2 and 7 liberties, 2
    // points are tested. If p and q are in the same block, all its liberties count as common.
    const bool walkP = bp.NumLiberties() <= bq.NumLiberties();
    const UndoArray& libs = walkP ? bp.liberties : bq.liberties;
    const int other = walkP ? board.blockIndex[q] : board.blockIndex[p];
    int count = 0;
    for (int i = 0; i < libs.count && count < limit; ++i) {
        const Point l = libs[i];
        // The answer depends on what lies around this point, so it is recorded even when it turns
        // out not to be common.
        board.readSet[l] = 1;
        if (!AllInMask(l, Neighbours(board.Word(l), 3), [&](Point t) { return board.blockIndex[t] != other; })) {
            take(l);
            ++count;
        }
    }
    return count;
}

}  // namespace

void GoBoard::GetCommonLiberties(Point p, Point q, List& out) {
    Read(p);
    Read(q);
    out.Clear();
    // A block cannot have more liberties than there are points in the table, so this limit never
    // cuts the walk short.
    WalkCommonLiberties(*this, p, q, kPointTableSize, [&](Point l) { out.Append(l); });
}

int GoBoard::NumCommonLiberties(Point p, Point q) {
    Read(p);
    Read(q);
    return WalkCommonLiberties(*this, p, q, kPointTableSize, [](Point) {});
}

bool GoBoard::HasCommonLiberty(Point p, Point q) {
    Read(p);
    Read(q);
    // A limit of 1 ends the walk at the first hit, as nothing beyond that can change the answer.
    return WalkCommonLiberties(*this, p, q, 1, [](Point) {}) >= 1;
}

bool GoBoard::HasTwoCommonLiberties(Point p, Point q) {
    Read(p);
    Read(q);
    // Two hits settle the question, so the walk goes no further than the second.
    return WalkCommonLiberties(*this, p, q, 2, [](Point) {}) >= 2;
}

void BlockIterator::Start(const GoBoard& board) { StartInSet(board, PointSet::BoardMask(board.boardSize)); }

// A block is taken when the scan reaches its anchor, so it enters once, in the order of
// `allPoints`, whose end is marked by a 0. The board is const here and nothing goes into the
// read-set.
void BlockIterator::StartWithMaxLiberties(const GoBoard& board, int n) {
    int count = 0;
    for (const short* q = board.Tables().allPoints; *q; ++q) {
        const Point p = *q;
        if ((board.pointState[p] & 3) && board.Anchor(p) == p && board.Block(p).NumLiberties() <= n) {
            m_anchors[count++] = short(p);
        }
    }
    Finish(count);
}

void BlockIterator::StartInSet(const GoBoard& board, const PointSet& set) {
    int count = 0;
    for (const short* q = board.Tables().allPoints; *q; ++q) {
        const Point p = *q;
        // Membership is tested for the anchor alone. A block with other stones in the set but its
        // anchor outside is not included.
        if ((board.pointState[p] & 3) && board.Anchor(p) == p && set.Contains(p)) m_anchors[count++] = short(p);
    }
    Finish(count);
}

void BlockIterator::StartInSetWithMaxLiberties(GoBoard& board, const PointSet& set, int n) {
    int count = 0;
    for (const short* q = board.Tables().allPoints; *q; ++q) {
        const Point p = *q;
        if ((board.pointState[p] & 3) && board.Anchor(p) == p && set.Contains(p)) {
            // Recorded before the liberty test, so that blocks turned down for having too many
            // liberties are noted too: the result depends on them as well. This is why the board
            // is not const here.
            board.readSet[p] = 1;
            if (board.Block(p).NumLiberties() <= n) m_anchors[count++] = short(p);
        }
    }
    Finish(count);
}
