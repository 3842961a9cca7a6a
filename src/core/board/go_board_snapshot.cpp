// The position snapshot of a board, the fixed-size form engines rebuild boards from.

#include <vector>

#include "core/board/go_board.h"

namespace {

CodedMove SetupMove(Point p, int col, bool add, bool illegal) {
    CodedMove m(p, col);
    m.isAddStone = add;
    m.isIllegalPoint = illegal;
    return m;
}

}  // namespace

GoBoardParamAndMoves::GoBoardParamAndMoves(const GoBoard& board) : param(board.param), moveCount(0) {
    const int total = board.moveCount;
    if (total <= kMaxMoves) {
        for (int k = 1; k <= total; ++k) moves[k - 1] = board.moves[size_t(k)];
        moveCount = total;
    } else {
        // Too long to hold: set up the position s records back as stones (and its ko
        // point), then the s records that followed, choosing s as large as fits. The
        // position, the ko point, the colour to play and the recent history come back;
        // prisoners and repetitions further back do not.
        GoBoard replay(board.param);
        replay.SetNotifyObservers(false);
        replay.allowAnyMove = true;
        std::vector<int> stonesAfter(size_t(total) + 1);
        stonesAfter[0] = 0;
        for (int k = 1; k <= total; ++k) {
            replay.ExecuteCodedMove(board.moves[size_t(k)]);
            stonesAfter[size_t(k)] = replay.numStones[0] + replay.numStones[1];
        }
        int start = total - kMaxMoves;
        while (stonesAfter[size_t(start)] + 1 + (total - start) > kMaxMoves) ++start;
        for (int k = total; k > start; --k) replay.Undo();
        for (int col = 1; col <= 2; ++col) {
            for (const short* q = replay.Tables().allPoints; *q; ++q) {
                if (replay.pointState[*q] == col) moves[moveCount++] = SetupMove(*q, col, true, false);
            }
        }
        if (replay.koPoint != kNullPoint) {
            moves[moveCount++] = SetupMove(replay.koPoint, replay.koColor, false, true);
        }
        for (int k = start + 1; k <= total; ++k) moves[moveCount++] = board.moves[size_t(k)];
    }
    if (moveCount >= 1) moves[moveCount - 1].toPlayAfterMove = uint32_t(board.toPlay);
}
