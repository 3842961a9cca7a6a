// Connected parts of point sets: flood fills over the orthogonal neighbour lists of
// the board constants, with a fixed stack and no allocation.

#include "core/base/point_set.h"
#include "core/board/board_const.h"

namespace {

// Moves every point of `remaining` connected to start into `out` (which holds start
// on entry). With a boundary, stops and answers false at the first neighbour that is
// neither remaining, nor in the boundary, nor already in out.
bool Fill(PointSet& remaining, Point start, int size, PointSet& out, const PointSet* boundary) {
    const auto& lists = GoBoardConst::TablesOfSize(size).neighborLists[GoBoardConstTables::kOrthogonal];
    int16_t stack[384];
    int top = 0;
    stack[top++] = int16_t(start);
    while (top > 0) {
        const Point p = stack[--top];
        for (const int16_t* n = lists[p]; *n != 0; ++n) {
            if (remaining.Contains(*n)) {
                out.Add(*n);
                remaining.Remove(*n);
                stack[top++] = *n;
            } else if (boundary && !boundary->Contains(*n) && !out.Contains(*n)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void PointSet::ConnectedPart(Point start, int size, PointSet& out) const {
    PointSet copy = *this;
    copy.Remove(start);
    out.Clear();
    out.Add(start);
    Fill(copy, start, size, out, nullptr);
}

PointSet PointSet::PartsHolding(const PointSet& seeds, int size) const {
    PointSet parts;
    for (PointSet rest = seeds & *this; !rest.IsEmpty();) {
        PointSet part;
        ConnectedPart(rest.FirstPoint(), size, part);
        parts |= part;
        rest -= part;
    }
    return parts;
}

bool PointSet::ConnectedPartBoundedBy(Point start, int size, const PointSet& boundary, PointSet& out) const {
    PointSet copy = *this;
    copy.Remove(start);
    out.Clear();
    out.Add(start);
    return Fill(copy, start, size, out, &boundary);
}

void PointSet::ExtractConnectedPart(Point start, int size, PointSet& out) {
    Remove(start);
    out.Clear();
    out.Add(start);
    Fill(*this, start, size, out, nullptr);
}

bool PointSet::IsConnected(int size) const {
    if (IsEmpty()) return true;
    PointSet copy = *this;
    const Point first = FirstPoint();
    copy.Remove(first);
    PointSet part;
    part.Add(first);
    Fill(copy, first, size, part, nullptr);
    return copy.IsEmpty();
}
