#pragma once
// Constants per board size: a packed word per point (its line, row, column and the
// offset to a neighbour one line further in), the nearest corner, the corners, the
// points of each line and the on-board neighbour directions.

#include <array>
#include <cstdint>
#include <vector>

#include "gen2/go_point.h"
#include "gen2/point_set.h"

namespace Gen2 {

struct GoConst {
    int64_t boardSize = 0;
    // Bits 0-3 the line (1 on the edge), 4-7 the larger of row line and column line, 8-12
    // the row, 13-17 the column, 18-23 (inward offset + lineOffset) mod 64.
    GoPointArray<int64_t> grid;
    GoPointArray<GoPoint> nearestCorner;
    PointSet cornerSet;
    // Entry k holds the points on line k; entry 0 is empty.
    std::vector<PointSet> linePoints;
    // Orthogonal directions on the board in bits 0-3, diagonal ones in bits 4-7.
    std::array<uint32_t, size_t(maxPoint)> nbBits{};
    std::array<uint32_t, size_t(maxPoint)> nbDirSetConst{};
    int64_t lineOffset = 32;

    explicit GoConst(int64_t size);

    // The offset to a neighbour one line further in (0 at the centre).
    int64_t inwardOffset(GoPoint p) const { return ((grid[p] >> 18) & 63) - lineOffset; }
    int64_t line(GoPoint p) const { return grid[p] & 15; }

    // Entry k for sizes 2 to 19; entries 0 and 1 hold size 2. Built once, from any thread.
    static const std::array<GoConst, 20>& all();
};

}  // namespace Gen2
