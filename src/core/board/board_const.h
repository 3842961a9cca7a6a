#pragma once
// The geometry of a board that depends only on its size, computed once per size and
// shared read-only by every board of that size: neighbour lists, lines (distance to
// the edge), sectors, corner/edge/centre areas, the points within a few steps of each
// point and the neighbour words of the empty board.
//
// Threads: a size's record is built on its first request under one recursive mutex and
// published with a releasing store; readers take it with an acquiring load and no lock,
// so engine threads may create boards of new sizes while others read.

#include <cstdint>

#include "core/base/point_set.h"
#include "core/board/point.h"

struct GoBoardConstTables {
    // Kinds of neighbour list.
    enum { kOrthogonal = 0, kAllEight = 1, kDiagonal = 2 };

    GoBoardConstTables() = default;
    GoBoardConstTables(const GoBoardConstTables&) = delete;  // the lists point into the pools
    GoBoardConstTables& operator=(const GoBoardConstTables&) = delete;

    void Build(int size);
    void BuildDistanceSets(int size);

    // Per on-board point: bits 0-3 its line (distance to the nearest edge + 1), bits
    // 4-7 the larger of its row line and column line, bits 8-12 its row, bits 13-17 its
    // column (both from 1); 0 off the board.
    uint32_t pointInfo[kPointTableSize];
    // Offset of a neighbour one line further from the edge; 0 when there is none.
    int8_t inwardOffset[kPointTableSize];
    // Sector 0-8: quadrants 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right;
    // edge triangles 4 top, 5 left, 6 right, 7 bottom; 8 the centre.
    uint8_t pointClass[kPointTableSize];
    int16_t keyPoints[9];  // the point standing for each sector
    PointSet cornerArea;   // row line and column line both at most 4
    PointSet edgeArea;     // line at most 4, the other line above 4
    PointSet centreArea;   // line above 4
    int16_t corners[5];    // the four corners in sector order, then 0
    PointSet lineSets[10];          // entry k - 1: the points on line k
    const int16_t* lineLists[10];   // the same in ascending order, each ending with 0
    int16_t allPoints[362];         // every point row by row from the top-left, then 0
    // Direction maps over a 3 x 3 window of the grid: the value for offset d is at 21 + d.
    int8_t rotateTables[4][43];
    // Per point: orthogonal neighbours (up, right, down, left); all eight clockwise from
    // up; diagonal ones (up-left, up-right, down-left, down-right). On-board ones only,
    // each list ending with 0; an off-board point has empty lists.
    const int16_t* neighborLists[3][kPointTableSize];
    uint8_t directionMask[kPointTableSize];  // direction bits (neighbor_tables.h) of the on-board neighbours
    uint32_t initialNeighborWords[kPointTableSize];
    int8_t quarterTurnTables[2][43];
    // Per point p and k = 1 to 5 (entry k - 1): the on-board points within k orthogonal
    // steps of p, p included; empty for off-board points.
    PointSet distanceSets[kPointTableSize][5];

private:
    int16_t m_linePool[19 * 19 + 10];
    int16_t m_neighborPool[19 * 19 * (5 + 9 + 5) + 1];
};

// Owner of the per-size records. Core start-up creates one instance; the records
// themselves are process-wide.
class GoBoardConst {
public:
    virtual ~GoBoardConst();
    // Makes sure the record of the size exists.
    virtual void EnsureSize(int size);

    // Start-up: forget every record (they are built again on demand).
    static bool ModuleInit();
    // Shut-down: delete the records of sizes 2 to 19. No board may be in use.
    static void ModuleExit();
    // The record of a size from 2 to 19, built on its first request.
    static const GoBoardConstTables& TablesOfSize(int size);
};
