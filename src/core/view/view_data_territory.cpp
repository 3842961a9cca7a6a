// The territory display: the whole content from a scoring position.
#include "core/board/territory.h"
#include "core/view/board_points.h"
#include "core/view/view_data.h"

namespace {

// Walks the board and not the set, so members outside the given size are passed over.
template <class Visit>
void ForEachMember(const PointSet& set, int size, Visit visit) {
    ForEachBoardPoint(size, [&](Point p) {
        if (set.Contains(p)) visit(p);
    });
}

}  // namespace

// Works on the size already set and rewrites the cells; rectangles, texts and lists stay as they
// are.
void ViewData::SetFromTerritory(const Territory& territory, bool withDots) {
    using namespace PointFlag;
    const int size = m_boardSize;
    ClearPoints();
    const PointSet& blackStones = territory.stones[0];
    const PointSet& whiteStones = territory.stones[1];
    const PointSet& blackArea = territory.territory[0];
    const PointSet& whiteArea = territory.territory[1];
    ForEachBoardPoint(size, [&](Point p) {
        // Assigns the whole flag word, so it must run before the passes below, which add bits. A
        // point in both stone sets becomes black.
        m_flags[p] = (blackStones.Contains(p) ? Black : whiteStones.Contains(p) ? White : Empty) | Visible;
    });
    auto mark = [&](const PointSet& set, PointFlags bits) {
        ForEachMember(set, size, [&](Point p) { m_flags[p] |= bits; });
    };
    mark(blackArea, TerritoryBlack);
    mark(whiteArea, TerritoryWhite);
    mark(territory.ty, TerritoryY);
    SetOutlineOfPointSet(blackArea, false);
    SetOutlineOfPointSet(whiteArea, false);
    mark(territory.tz, MarkTZ);
    mark(territory.marks[0], SmallBlack);
    mark(territory.marks[1], SmallWhite);
    ForEachBoardPoint(size, [&](Point p) {
        const PointFlags f = m_flags[p];
        // Marks stones standing in the other colour's area. It needs the stone states and both
        // area marks in place.
        if (((f & TerritoryBlack) && (f & White)) || ((f & TerritoryWhite) && (f & Black))) m_flags[p] |= Minus;
    });
    if (withDots) {
        // Dead-stone marks (the source of DB and DW) follow the two pairs of stone sets.
        mark(blackArea & territory.dMarks, BlackDot);
        // The area picks the dot's colour: a member of dMarks in the black area gets a black dot,
        // one in the white area a white dot, and one in neither area gets none.
        mark(whiteArea & territory.dMarks, WhiteDot);
        mark(territory.tp, OrangeDot);
        mark(territory.tc, RedDot);
    }
    mark(territory.pairMarks[0], Background17);
    mark(territory.pairMarks[1], Background18);
}
