#include "core/count/third_line_groups.h"

#include <algorithm>

#include "core/board/go_board.h"
#include "core/board/point.h"

namespace {

constexpr int kStonesForLife = 6;
// The empty points the two lines below need past each end stone.
constexpr int kRoomPastTheEnds = 2;

}  // namespace

bool LivesOnTheThirdLine(const GoBoard& board, const PointSet& block, int c) {
    const int size = board.boardSize;
    if (!block.CountAtLeast(kStonesForLife)) return false;
    const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
    const int stones = block.Count();
    for (int edge = 0; edge < 4; ++edge) {
        // A point by its place along the edge and its line from it, 0 the first.
        const auto at = [&](int along, int line) {
            switch (edge) {
                case 0: return MakePoint(line, along);
                case 1: return MakePoint(size - 1 - line, along);
                case 2: return MakePoint(along, line);
                default: return MakePoint(along, size - 1 - line);
            }
        };
        int low = size, high = -1;
        bool onTheLine = true;
        for (PointSet rest = block; !rest.IsEmpty() && onTheLine;) {
            const Point p = rest.FirstPoint();
            rest.Remove(p);
            const int row = PointRow(p), column = PointColumn(p);
            const int along = edge < 2 ? column : row;
            const int line = edge == 0 ? row : edge == 1 ? size - 1 - row : edge == 2 ? column : size - 1 - column;
            onTheLine = line == 2;
            low = std::min(low, along);
            high = std::max(high, along);
        }
        // In a row: on one line, as many places as stones.
        if (!onTheLine || high - low + 1 != stones) continue;
        const int from = low - 1 - kRoomPastTheEnds, to = high + 1 + kRoomPastTheEnds;
        if (from < 0 || to >= size) continue;
        if (!board.stones[1 - c].Contains(at(low - 1, 2)) || !board.stones[1 - c].Contains(at(high + 1, 2))) continue;
        bool open = true;
        for (int along = from; along <= to && open; ++along) {
            open = empty.Contains(at(along, 0)) && empty.Contains(at(along, 1));
        }
        if (open) return true;
    }
    return false;
}
