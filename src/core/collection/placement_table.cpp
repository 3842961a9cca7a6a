/*
 * Lays a searched pattern out on the board in its turned, mirrored and shifted forms, on request
 * with the colours exchanged too, and narrows these placements down for one game. Init classifies
 * the pattern by the sides its region touches and fills the first batch; a floating pattern may
 * need more NextBatch calls, until resume reaches kPointTableSize. For a game, Prefilter lists the
 * placements its signature allows, PruneImpossible shortens that list, and FindMatching compares
 * the rest with the stones. The lists hold indexes into the current batch and mean nothing after
 * the next one.
 */
#include "core/collection/placement_table.h"

#include <utility>

#include "core/base/point_rect.h"
#include "core/board/board_const.h"
#include "core/collection/game_signature.h"

// Each pair is the column step and the row step of one symmetry. With {20, 1} the pattern's
// columns run down the board and its rows run across it.
const int kSymmetrySteps[8][2] = {{1, 20}, {20, 1}, {-1, 20}, {20, -1}, {1, -20}, {-20, 1}, {-1, -20}, {-20, -1}};

namespace {

// Row and column change of one step (+1, -1, +20 or -20).
int RowDelta(int step) { return step == 20 ? 1 : step == -20 ? -1 : 0; }
int ColumnDelta(int step) { return step == 1 ? 1 : step == -1 ? -1 : 0; }

bool InsideBoard(int row, int column, int size) { return row >= 0 && row < size && column >= 0 && column < size; }

}  // namespace

// The sides run along the grid, so testing the origin and the opposite corner is enough. The
// margin asks for free lines beyond that far corner: 5 points rightwards from column 14 (counted
// from 0) fit on 19x19 with margin 0 but not with margin 1.
bool RectangleFits(Point origin, int columnStep, int rowStep, int width, int height, int size, int margin) {
    const int row = PointRow(origin);
    const int column = PointColumn(origin);
    if (!InsideBoard(row, column, size)) return false;
    const int u = width - 1 + margin;
    const int v = height - 1 + margin;
    return InsideBoard(row + u * RowDelta(columnStep) + v * RowDelta(rowStep),
                       column + u * ColumnDelta(columnStep) + v * ColumnDelta(rowStep), size);
}

// The inverse of origin + u * columnStep + v * rowStep, for two steps at right angles. From row 0,
// column 18 with steps -1 and 20, the point at row 2, column 15 gives u = 3 and v = 2.
void ToLocal(LocalCoord frame, Point p, int& u, int& v) {
    const Point origin = frame.Origin();
    const int dRow = PointRow(p) - PointRow(origin);
    const int dColumn = PointColumn(p) - PointColumn(origin);
    const int columnStep = frame.ColumnStep();
    const int rowStep = frame.RowStep();
    if (ColumnDelta(columnStep) != 0) {
        u = dColumn * ColumnDelta(columnStep);
        v = dRow * RowDelta(rowStep);
    } else {
        u = dRow * RowDelta(columnStep);
        v = dColumn * ColumnDelta(rowStep);
    }
}

void PlacementTable::Init(const StonePattern& searched, int fromSize, bool exchangeColours) {
    pattern = searched;
    count = lowerCount = upperCount = 0;
    resume = 0;
    kind = PatternKind::None;
    anchor = kNullPoint;
    frame = LocalCoord();
    size = positionSize = fromSize;
    width = height = 0;
    for (PatternPlacement& placement : placements) placement = PatternPlacement();
    // Classify needs the pattern and positionSize set above, and NextBatch needs the kind, frame,
    // anchor and size that Classify works out.
    Classify();
    NextBatch(exchangeColours);
}

// The classification stays valid, so only the batches start over, possibly with another choice
// about the colours.
void PlacementTable::Restart(bool exchangeColours) {
    resume = 0;
    NextBatch(exchangeColours);
}

// The rectangle counts lines from 1, points count from 0, hence the many minus ones. The frame's
// origin is a corner of the rectangle on the touched side or sides, with both steps leading into
// the pattern. For an edge pattern the anchor is the other end of the touched side.
void PlacementTable::Classify() {
    const PointRect rect(pattern.Region());
    const int n = positionSize;
    const int left = rect.m_left, right = rect.m_right, top = rect.m_top, bottom = rect.m_bottom;
    width = rect.IsEmpty() ? 0 : right - left + 1;
    height = rect.IsEmpty() ? 0 : bottom - top + 1;
    anchor = kNullPoint;
    // Corner, edge and floating patterns are looked for on 19x19 whatever board they come from;
    // only a whole-board pattern gets its own size back at the end.
    size = 19;
    // An empty region has width and height 0 and ends here too.
    if (width < 2 || height < 2) {
        kind = PatternKind::None;
        return;
    }
    const bool atTop = top == 1, atLeft = left == 1, atRight = right == n, atBottom = bottom == n;
    auto set = [this](PatternKind k, int row, int column, int columnStep, int rowStep) {
        kind = k;
        frame = LocalCoord::Make(MakePoint(row, column), columnStep, rowStep, false);
    };
    bool decided = true;
    if (atTop && atLeft) {
        set(PatternKind::Corner, 0, 0, 1, 20);
    } else if (atTop && atRight) {
        set(PatternKind::Corner, 0, right - 1, -1, 20);
    } else if (!atBottom) {
        if (atLeft) {
            set(PatternKind::Edge, top - 1, 0, 1, 20);
            anchor = MakePoint(bottom - 1, 0);
        } else {
            decided = false;
        }
    } else if (atLeft) {
        set(PatternKind::Corner, bottom - 1, 0, 1, -20);
    } else if (atRight) {
        set(PatternKind::Corner, bottom - 1, right - 1, -1, -20);
    } else {
        decided = false;
    }
    // What is left touches neither two adjoining sides nor the left side alone: it lies on the
    // top, right or bottom edge, or on none.
    if (!decided) {
        if (atTop) {
            set(PatternKind::Edge, 0, right - 1, -1, 20);
            anchor = MakePoint(0, left - 1);
        } else if (atRight) {
            set(PatternKind::Edge, bottom - 1, right - 1, -1, -20);
            anchor = MakePoint(top - 1, right - 1);
        } else if (atBottom) {
            set(PatternKind::Edge, bottom - 1, left - 1, 1, -20);
            anchor = MakePoint(bottom - 1, right - 1);
        } else {
            set(PatternKind::Floating, top - 1, left - 1, 1, 20);
        }
    }
    // A region covering the full board touches the top and the left, so it has already been
    // classed as a corner.
    if (kind == PatternKind::Corner && width == n && height == width) {
        kind = PatternKind::WholeBoard;
        size = n;
    }
}

void PlacementTable::NextBatch(bool exchangeColours) {
    count = lowerCount = upperCount = 0;
    switch (kind) {
    case PatternKind::WholeBoard:
    case PatternKind::Corner: {
        const Point corners[4] = {MakePoint(0, 0), MakePoint(0, size - 1), MakePoint(size - 1, 0),
                                  MakePoint(size - 1, size - 1)};
        // Width and height are at least 2, so from each corner just the two symmetries leading
        // inward fit: 8 placements, or 16 with the colours exchanged.
        for (Point corner : corners)
            for (const auto& steps : kSymmetrySteps)
                if (RectangleFits(corner, steps[0], steps[1], width, height, size, 0))
                    Add(corner, steps[0], steps[1], width, height, exchangeColours);
        resume = kPointTableSize;
        break;
    }
    case PatternKind::Edge: {
        const GoBoardConstTables& constants = GoBoardConst::TablesOfSize(size);
        for (const int16_t* p = constants.lineLists[0]; *p != 0; ++p) {
            const int row = PointRow(*p), column = PointColumn(*p);
            // An edge pattern touches one side only, so no image may start in a corner; the margin
            // in AddEdgePlacements keeps the far end off the other sides.
            const bool corner = (row == 0 || row == size - 1) && (column == 0 || column == size - 1);
            if (!corner) AddEdgePlacements(*p, exchangeColours);
        }
        resume = kPointTableSize;
        break;
    }
    case PatternKind::Floating:
        // The one kind that can fill the table before it is done; resume then holds the point to
        // go on from.
        AddFloatingPlacements(exchangeColours);
        break;
    case PatternKind::None:
        resume = kPointTableSize;
        break;
    }
    // This reorders the placements, so the corner stones can be copied only afterwards; otherwise
    // their indexes would belong to other placements.
    OrderByHalf();
    if (kind == PatternKind::Corner)
        for (int i = 0; i < count && i < kMaxCornerPlacements; ++i) cornerStones[i] = placements[i].pattern.StonePoints();
}

// Appends one placement, and its colour twin if asked, without testing for room. Each point of the
// rectangle is read from the searched board through frame and written to the image under the given
// steps.
void PlacementTable::Add(Point origin, int columnStep, int rowStep, int w, int h, bool exchangeColours) {
    PatternPlacement& placement = placements[count];
    placement.frame = LocalCoord::Make(origin, columnStep, rowStep, false);
    placement.pattern = StonePattern();
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            const Point source = frame.PointAt(u, v);
            const Point target = origin + u * columnStep + v * rowStep;
            if (pattern.notEmpty.Contains(source)) placement.pattern.notEmpty.Add(target);
            if (pattern.notBlack.Contains(source)) placement.pattern.notBlack.Add(target);
            if (pattern.notWhite.Contains(source)) placement.pattern.notWhite.Add(target);
        }
    }
    ++count;
    if (exchangeColours) {
        PatternPlacement& twin = placements[count];
        twin.frame = LocalCoord::Make(origin, columnStep, rowStep, true);
        twin.pattern.notEmpty = placement.pattern.notEmpty;
        // Exchanging the colours exchanges the conditions: a point that must not be black must not
        // be white in the twin. The twin is thus compared with the game's stones as they are.
        twin.pattern.notBlack = placement.pattern.notWhite;
        twin.pattern.notWhite = placement.pattern.notBlack;
        ++count;
    }
}

void PlacementTable::AddEdgePlacements(Point point, bool exchangeColours) {
    const PointSet& firstLine = GoBoardConst::TablesOfSize(size).lineSets[0];
    int anchorU = 0, anchorV = 0;
    // For a pattern on the left edge, 3 wide and 5 high, the anchor is at u = 0, v = 4.
    ToLocal(frame, anchor, anchorU, anchorV);
    for (const auto& steps : kSymmetrySteps) {
        if (!RectangleFits(point, steps[0], steps[1], width, height, size, 1)) continue;
        // With both ends of the touched side on the first line, the image lies along the edge.
        // From row 6, column 0, the steps 1 and 20 put that anchor at row 10, column 0 and pass;
        // the steps 20 and 1 put it at row 6, column 4 and fail.
        if (!firstLine.Contains(point + anchorU * steps[0] + anchorV * steps[1])) continue;
        Add(point, steps[0], steps[1], width, height, exchangeColours);
    }
}

void PlacementTable::AddFloatingPlacements(bool exchangeColours) {
    const int last = size - 2;  // the last line a floating image may reach
    // The point is the upper left corner of the image's rectangle, not its origin, so each
    // position of the rectangle is visited once. A finished resume of kPointTableSize skips the
    // loop and leaves the batch empty.
    for (Point p = resume < MakePoint(1, 1) ? MakePoint(1, 1) : resume; p < kPointTableSize; ++p) {
        const int r = PointRow(p), c = PointColumn(p);
        if (r < 1 || r > last || c < 1 || c > last) continue;
        // A point adds up to eight images with two colourings each. Room for all 16 is required
        // beforehand, so no point is split between batches or repeated in the next one.
        if (count + 16 > kCapacity) {
            resume = p;
            return;
        }
        // The four images that keep width and height; each starts from another corner of the same
        // rectangle. On 19x19 the last line is 17, so a width of 6 fits from column 12 but not
        // from 13.
        if (c + width - 1 <= last && r + height - 1 <= last) {
            Add(MakePoint(r, c), 1, 20, width, height, exchangeColours);
            Add(MakePoint(r, c + width - 1), -1, 20, width, height, exchangeColours);
            Add(MakePoint(r + height - 1, c + width - 1), -1, -20, width, height, exchangeColours);
            Add(MakePoint(r + height - 1, c), 1, -20, width, height, exchangeColours);
        }
        // The four images turned by a quarter, whose rectangle is as wide as the pattern is high.
        if (c + height - 1 <= last && r + width - 1 <= last) {
            Add(MakePoint(r, c), 20, 1, width, height, exchangeColours);
            Add(MakePoint(r, c + height - 1), 20, -1, width, height, exchangeColours);
            Add(MakePoint(r + width - 1, c + height - 1), -20, -1, width, height, exchangeColours);
            Add(MakePoint(r + width - 1, c), -20, 1, width, height, exchangeColours);
        }
    }
    resume = kPointTableSize;
}

void PlacementTable::SwapPlacements(PatternPlacement& a, PatternPlacement& b) { std::swap(a, b); }

// Sorts the batch into three runs: images wholly in the lower half, then those wholly in the upper
// half, then the rest. Prefilter relies on these bounds. The swaps do not keep the order within a
// run, and may part a placement from its colour twin.
void PlacementTable::OrderByHalf() {
    int front = 0;
    for (int i = 0; i < count; ++i)
        if (placements[i].pattern.Region().IsUpperHalfEmpty()) SwapPlacements(placements[i], placements[front++]);
    lowerCount = front;
    for (int i = front; i < count; ++i)
        if (placements[i].pattern.Region().IsLowerHalfEmpty()) SwapPlacements(placements[i], placements[front++]);
    upperCount = front - lowerCount;
}

// The first pass builds the list, with the half-board tests for the two runs they apply to. A
// later pass takes the list it is given and repeats the full-board test on its entries, closing
// the gaps in place and keeping their order.
bool PlacementTable::Prefilter(const GameSignature& signature, bool firstPass, PlacementList& list) const {
    if (firstPass) {
        list.Clear();
        int i = 0;
        for (; i < lowerCount; ++i)
            if (placements[i].pattern.CanOccurInGameLowerHalf(signature)) list.Append(i);
        for (; i < lowerCount + upperCount; ++i)
            if (placements[i].pattern.CanOccurInGameUpperHalf(signature)) list.Append(i);
        for (; i < count; ++i)
            if (placements[i].pattern.CanOccurInGame(signature)) list.Append(i);
    } else {
        int kept = 0;
        for (int k = 0; k < list.count; ++k)
            if (placements[list.items[k]].pattern.CanOccurInGame(signature)) list.items[kept++] = list.items[k];
        list.count = kept;
    }
    return !list.IsEmpty();
}

// Testing stops at the first placement that is still possible, because one is enough to go on with
// the game. With four entries of which the first two are ruled out, the last two stay and the
// fourth is untested; it gets its turn once it comes to the front.
bool PlacementTable::PruneImpossible(const PointSet& neverCaptured, const PointSet& black, const PointSet& white,
                                     PlacementList& list) const {
    int first = 0;
    while (first < list.count && !placements[list.items[first]].pattern.StillPossible(neverCaptured, black, white))
        ++first;
    // The list is left unchanged here, so on false it still holds the entries just ruled out.
    if (first == list.count) return false;
    if (first > 0) {
        int kept = 0;
        for (int k = first; k < list.count; ++k) list.items[kept++] = list.items[k];
        list.count = kept;
    }
    return true;
}

// Only placements of the asked colouring are compared, so a caller that wants both has to call
// twice. The matches keep the order of the list.
void PlacementTable::FindMatching(const PlacementList& list, bool exchanged, const PointSet& black,
                                  const PointSet& white, PlacementList& out) const {
    out.Clear();
    for (int k = 0; k < list.count; ++k) {
        const PatternPlacement& placement = placements[list.items[k]];
        if (placement.frame.ColourSwap() == exchanged && placement.pattern.MatchesStones(black, white))
            out.Append(list.items[k]);
    }
}
