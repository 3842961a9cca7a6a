#include "core/count/eye_shape.h"

#include <algorithm>

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/count/empty_space_value.h"

int EyeValue(const GoBoard& board, const PointSet& part, int c, const PointSet& open, bool readShapes) {
    const int size = board.boardSize;
    const PointSet inside = part & board.stones[1 - c];
    const PointSet enemy = board.stones[1 - c] - open;
    const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
    if (part.CountAtMost(6)) {
        // The opponent takes that block there and spoils the shape.
        const PointSet own = board.stones[c] - open;
        for (PointSet beside = PointSet::InitBorder(part, size) & own; !beside.IsEmpty();) {
            PointSet block;
            own.ConnectedPart(beside.FirstPoint(), size, block);
            beside -= block;
            const PointSet liberties = PointSet::InitBorder(block, size) & empty;
            if (liberties.CountEquals(1) && part.Includes(liberties)) return 0;
        }
    }
    // A diagonal point beside the opponent's stones is the opponent's to take: eyes
    // between separate stones whose gaps it reaches are false.
    const PointSet reach = enemy | (empty & PointSet::InitBorder(enemy, size));
    if (inside.IsEmpty()) return ShapeValue(part, reach, size, readShapes);
    const PointSet filled = PointSet::InitBorder(inside, size) & empty & part;
    int value = 0;
    ConnectedPartIterator parts;
    for (parts.Init(part - filled, size); parts.WordIndex() < PointSet::kWordCount && value < 2; parts.Advance()) {
        value += ShapeValue(parts.Current(), reach, size, readShapes);
    }
    return std::min(value, 2);
}

int ShapeValue(const PointSet& part, const PointSet& enemy, int size, bool readShapes) {
    const int count = part.Count();
    const Point first = part.FirstPoint();
    if (count == 1) {
        // A false eye: two diagonal points of the opponent, or one at the edge.
        const PointSet& mask = PointSet::BoardMask(size);
        int onBoard = 0, taken = 0;
        for (int offset : {-kBoardGridWidth - 1, -kBoardGridWidth + 1, kBoardGridWidth - 1, kBoardGridWidth + 1}) {
            const Point q = Point(first + offset);
            if (q < 0 || q >= PointSet::kWordCount * 32 || !mask.Contains(q)) continue;
            ++onBoard;
            if (enemy.Contains(q)) ++taken;
        }
        if (taken >= 2 || (onBoard < 4 && taken >= 1)) return 0;
    }
    // A space of four points or more is worth two where the opponent, moving first at
    // its vital point, cannot leave it one: read out.
    return count < 4 ? 1 : !readShapes || EmptySpaceMakesTwoEyes(part, size) ? 2 : 1;
}

int EyesIn(const GoBoard& board, const PointSet& region, int c, const PointSet& open, PointSet* eyePoints) {
    const int size = board.boardSize;
    const PointSet empty = (region - (board.stones[0] | board.stones[1])) | (region & open);
    int eyes = 0;
    ConnectedPartIterator parts;
    for (parts.Init(empty, size); parts.WordIndex() < PointSet::kWordCount && eyes < 2; parts.Advance()) {
        const PointSet& part = parts.Current();
        if (!(board.stones[c] - open).Includes(PointSet::InitBorder(part, size))) continue;
        const int value = EyeValue(board, part, c, open);
        if (value == 0) continue;
        eyes += value;
        if (eyePoints) *eyePoints |= part;
    }
    return eyes;
}
