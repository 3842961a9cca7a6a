// GoBoard point queries: neighbours and diagonals by colour, regions, point lists,
// point states, hashes of points and the dependency set of the read-set.

#include "core/board/go_board.h"
#include "core/board/go_board_walk.h"

using namespace board_walk;

namespace {

// Whether the state of a point matches a colour index: 0 empty, 1, 2, 3 any stone.
bool HoldsColorIndex(int state, int col) {
    if (col == 0) return (state & kStateEmpty) != 0;
    if (col == 3) return (state & 3) != 0;
    return (state & 3) == col;
}

}  // namespace


// Counts p itself as well as its neighbours: a black stone with two black neighbours gives 3 for
// col 1. Only p is recorded as read, since the neighbours' colours come from its word.
int GoBoard::NumNeighbors(Point p, int col) {
    Read(p);
    return PopCount(Neighbours(Word(p), col)) + HoldsColorIndex(pointState[p], col);
}

// Like NumNeighbors with the diagonals added, p included, but const: nothing is recorded as read.
int GoBoard::NumNeighborsAndDiagonals(Point p, int col) const {
    return PopCount(Neighbours(Word(p), col)) + PopCount(Diagonals(Word(p), col)) + HoldsColorIndex(pointState[p], col);
}

void GoBoard::GetNeighborsOfColor(Point p, int col, List& out) {
    Read(p);
    out.Clear();
    ForEachInMask(p, Neighbours(Word(p), col), [&](Point q) { out.Append(q); });
}

void GoBoard::GetEmptyNeighbors(Point p, List& out) { GetNeighborsOfColor(p, 0, out); }

namespace {

// Calls f(d) for each on-board diagonal point d of p whose state has a bit of the mask,
// reading every diagonal looked at; stops when f answers false.
template <class F>
void ForEachDiagonal(GoBoard& board, Point p, int mask, F f) {
    for (int m = board.DiagonalMask(p); m; m &= m - 1) {
        const Point d = p + kDiagOffset[LowBit(m)];
        // Marked before the test, because a diagonal that does not match shapes the answer too.
        // Those after an early stop stay unmarked.
        board.readSet[d] = 1;
        if ((board.pointState[d] & mask) && !f(d)) return;
    }
}

}  // namespace

int GoBoard::NumDiagonalsOfColor(Point p, int mask) {
    int count = 0;
    ForEachDiagonal(*this, p, mask, [&](Point) { return ++count, true; });
    return count;
}

void GoBoard::GetDiagonalsOfColor(Point p, int mask, List& out) {
    out.Clear();
    ForEachDiagonal(*this, p, mask, [&](Point d) { return out.Append(d), true; });
}

bool GoBoard::HasDiagonalOfColor(Point p, int mask) { return FirstDiagonalOfColor(p, mask) != kNullPoint; }

Point GoBoard::FirstDiagonalOfColor(Point p, int mask) {
    Point found = kNullPoint;
    ForEachDiagonal(*this, p, mask, [&](Point d) { return found = d, false; });
    return found;
}

// Flood fill over adjacent points whose masked state equals value; mask 3 with value 1 gathers the
// black stones connected to p. If p itself does not match, out stays empty. The shared marker is
// restarted here, so a caller must not be in the middle of using it.
void GoBoard::GetRegion(Point p, int mask, int value, List& out) {
    out.Clear();
    Read(p);
    if ((pointState[p] & mask) != value) return;
    marker.NewMark();
    marker.Mark(p);
    Point stack[kPointTableSize];
    int top = 0;
    stack[top++] = p;
    while (top > 0) {
        const Point s = stack[--top];
        out.Append(s);
        ForEachInMask(s, OrthoMask(s), [&](Point q) {
            // Points that stop the fill are read too, as the region's edge depends on them.
            Read(q);
            // Marking on the push puts each point on the stack at most once, which keeps it within
            // kPointTableSize.
            if ((pointState[q] & mask) == value && marker.MarkIfNew(q)) stack[top++] = q;
        });
    }
}

// The same fill, but out doubles as the visited set, so neither the marker nor the read-set is
// touched and the method can be const.
void GoBoard::GetRegionNoMark(Point p, int mask, int value, PointSet& out) const {
    out.Clear();
    if ((pointState[p] & mask) != value) return;
    Point stack[kPointTableSize];
    int top = 0;
    stack[top++] = p;
    out.Add(p);
    while (top > 0) {
        const Point s = stack[--top];
        ForEachInMask(s, OrthoMask(s), [&](Point q) {
            if ((pointState[q] & mask) == value && !out.Contains(q)) {
                out.Add(q);
                stack[top++] = q;
            }
        });
    }
}

void GoBoard::GetRegionNoMark(Point p, int mask, int value, List& out) const {
    PointSet region;
    GetRegionNoMark(p, mask, value, region);
    region.ToList(out);
}

void GoBoard::GetInteriorPoints(const List& points, List& out) const {
    out.Clear();
    const PointSet set = PointSet::InitFromList(points);
    for (int64_t v : points) {
        const Point p = Point(v);
        // Of a plus shape of five points away from the edge, only the centre passes.
        if (AllInMask(p, OrthoMask(p), [&](Point q) { return set.Contains(q); })) out.Append(p);
    }
}

void GoBoard::GetNeighborsOfPoints(const List& points, List& out, int mask) {
    out.Clear();
    const PointSet set = PointSet::InitFromList(points);
    PointSet taken;
    for (int64_t v : points) {
        const Point p = Point(v);
        ForEachInMask(p, OrthoMask(p), [&](Point q) {
            Read(q);
            // One set keeps the given points out, and taken keeps a point next to several of them
            // from being listed twice.
            if ((pointState[q] & mask) && !set.Contains(q) && !taken.Contains(q)) {
                taken.Add(q);
                out.Append(q);
            }
        });
    }
}

bool GoBoard::AllNeighborsInList(const List& points, Point p) const {
    return AllInMask(p, OrthoMask(p), [&](Point q) { return points.Contains(q); });
}

void GoBoard::GetPointsWithState(int mask, PointSet& out) const {
    GetPointsWithState(mask, PointSet::BoardMask(boardSize), out);
}

void GoBoard::GetPointsWithState(int mask, const PointSet& within, PointSet& out) const {
    out.Clear();
    for (const short* q = Tables().allPoints; *q; ++q) {
        if ((pointState[*q] & mask) && within.Contains(*q)) out.Add(*q);
    }
}

// Combines the keys of the listed stones by exclusive or, so a point listed twice cancels itself
// out and must appear once. Empty points add nothing, and the pass and capture keys that Play
// mixes into hashCode are absent.
HashCode GoBoard::HashOfPoints(const List& points) const {
    HashCode hash;
    for (int64_t v : points) {
        const Point p = Point(v);
        if (pointState[p] & 3) hash.Xor(HashCode::StoneKey(p, pointState[p] & 3));
    }
    return hash;
}

HashCode GoBoard::HashOfSet(const PointSet& set) const {
    HashCode hash;
    for (const short* q = Tables().allPoints; *q; ++q) {
        const Point p = *q;
        if (set.Contains(p) && (pointState[p] & 3)) hash.Xor(HashCode::StoneKey(p, pointState[p] & 3));
    }
    return hash;
}

void GoBoard::DependencySet(PointSet& out) const {
    out.Clear();
    PointSet read;
    for (const short* q = Tables().allPoints; *q; ++q) {
        const Point p = *q;
        if (!readSet[p]) continue;
        read.Add(p);
        if ((pointState[p] & 3) && !read.Contains(Block(p).Anchor())) {
            AddBlockToSet(p, read);
        }
    }
    out = read;
    // Queries such as NumNeighbors record only p yet answer from its neighbours' colours, so the
    // points around those read belong to the dependencies as well.
    out.GrowOnBoard(boardSize);
}
