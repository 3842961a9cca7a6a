/*
 * Precomputes the geometry that depends on board size alone, so that callers look it up by point.
 * The constructor first fills each point's packed word, nearest corner and line set, then adds the
 * inward offset, which needs the finished line numbers, and last the on-board directions and
 * corners.
 */
#include "gen2/go_const.h"

#include <algorithm>

namespace Gen2 {

namespace {

// Down first, then right, left, up; only then the diagonals.
constexpr int64_t kInwardChoice[8] = {20, 1, -1, -20, 21, 19, -19, -21};

}  // namespace

GoConst::GoConst(int64_t n) : boardSize(n), cornerSet(n) {
    const int64_t h = (n + 1) / 2;
    linePoints.assign(size_t(h + 1), PointSet(n));
    auto lineOf = [&](int64_t i) { return i <= h ? i : n + 1 - i; };
    for (int64_t i = 1; i <= n; ++i) {
        for (int64_t j = 1; j <= n; ++j) {
            const GoPoint p((i - 1) * 20 + j);
            const int64_t rowLine = lineOf(i);
            const int64_t columnLine = lineOf(j);
            const int64_t line = std::min(rowLine, columnLine);
            // Row 3, column 4 on size 19 gives 32768 + 768 + 64 + 3 = 33603; bits 18 and up stay
            // clear for the second pass.
            grid[p] = 8192 * j + 256 * i + 16 * std::max(rowLine, columnLine) + line;
            nearestCorner[p] = GoPoint(((i <= h ? 1 : n) - 1) * 20 + (j <= h ? 1 : n));
            linePoints[size_t(line)].insert(p);
        }
    }
    auto onBoard = [&](int64_t q) { return isOnBoard(GoPoint(q), int(n)); };
    for (int64_t i = 1; i <= n; ++i) {
        for (int64_t j = 1; j <= n; ++j) {
            const GoPoint p((i - 1) * 20 + j);
            const int64_t wanted = (grid[p] & 15) + 1;
            int64_t offset = 0;
            for (int64_t candidate : kInwardChoice) {
                const int64_t q = p.pt + candidate;
                if (onBoard(q) && (grid[GoPoint(q)] & 15) == wanted) {
                    offset = candidate;
                    break;
                }
            }
            // The added 32 keeps the six-bit field non-negative: -21 is stored as 11 and 20 as 52.
            grid[p] += ((offset + lineOffset) % 64) * 262144;
        }
    }
    for (int64_t i = 1; i <= n; ++i) {
        for (int64_t j = 1; j <= n; ++j) {
            const int64_t p = (i - 1) * 20 + j;
            const bool up = i > 1, left = j > 1, right = j < n, down = i < n;
            // The bit order matches the offset tables in directions.h, so a set selects its row
            // there; the top-left corner gets 4 + 8 + 128 = 140.
            uint32_t bits = (up ? 1u : 0u) | (left ? 2u : 0u) | (right ? 4u : 0u) | (down ? 8u : 0u);
            bits |= (up && left ? 0x10u : 0u) | (up && right ? 0x20u : 0u) | (down && left ? 0x40u : 0u) |
                    (down && right ? 0x80u : 0u);
            nbBits[size_t(p)] = bits;
            nbDirSetConst[size_t(p)] = bits & 15;
        }
    }
    for (int64_t corner : {int64_t(1), n, (n - 1) * 20 + 1, (n - 1) * 20 + n}) cornerSet.insert(GoPoint(corner));
}

const std::array<GoConst, 20>& GoConst::all() {
    // A function-local static is built exactly once even when threads race to it.
    static const std::array<GoConst, 20> table = {
        GoConst(2),  GoConst(2),  GoConst(2),  GoConst(3),  GoConst(4),  GoConst(5),  GoConst(6),
        GoConst(7),  GoConst(8),  GoConst(9),  GoConst(10), GoConst(11), GoConst(12), GoConst(13),
        GoConst(14), GoConst(15), GoConst(16), GoConst(17), GoConst(18), GoConst(19)};
    return table;
}

}  // namespace Gen2
