// View data from the two boards, and markup on whole blocks of stones.
#include "core/board/go_board.h"
#include "core/board/playout_board.h"
#include "core/view/board_points.h"
#include "core/view/view_data.h"

ViewData::ViewData(const GoBoard& board) : ViewData(board.boardSize) {
    ForEachBoardPoint(m_boardSize, [&](Point p) {
        m_flags[p] = PointFlags(board.pointState[p] & PointFlag::StateMask) | PointFlag::Visible;
    });
}

ViewData::ViewData(const PlayoutBoard& board) : ViewData(board.BoardSize()) {
    // Legality is tested by trying the stone and taking it back; a copy keeps the
    // caller's board untouched (it is a plain value and allocates nothing).
    PlayoutBoard scratch(board);
    ForEachBoardPoint(m_boardSize, [&](Point p) {
        const StoneColor colour = board.pointColor[p];
        if (colour != kEmpty) {
            m_flags[p] = PointFlags(colour) | PointFlag::Visible;
            return;
        }
        m_flags[p] = PointFlag::Empty | PointFlag::Visible;
        if (!scratch.IsLegal(PlayoutMove(p, board.toPlay))) m_flags[p] |= PointFlag::Illegal;
    });
}

namespace {

// Visits every stone of the block of p through the ring of the block; nothing when p is empty.
template <class Visit>
void ForEachBlockStone(const GoBoard& board, Point p, Visit visit) {
    if ((board.pointState[p] & 3) == 0) return;
    Point s = p;
    do {
        visit(s);
        s = board.nextStone[s];
    } while (s != p);
}

}  // namespace

void ViewData::OrFlagsOnBlock(const GoBoard& board, int point, PointFlags mask) {
    ForEachBlockStone(board, point, [&](Point s) { m_flags[s] |= mask; });
}

void ViewData::SetLabelOnBlock(const GoBoard& board, int point, const String8& label) {
    ForEachBlockStone(board, point, [&](Point s) { SetLabelAt(s, label); });
}
