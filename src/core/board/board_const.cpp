/*
 * Precomputes lookup tables for the points of a square board, one set per board size, so that
 * neighbours, lines and regions need no arithmetic at run time. A point is numbered 20 * (row - 1)
 * + column, which makes a step in any direction a fixed offset. TablesOfSize builds a size on
 * first request under a mutex and publishes it through an atomic pointer; later calls only load
 * that pointer. The tables live until ModuleExit deletes them, so references to them must not be
 * used after that.
 */
#include "core/board/board_const.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// The neighbour offsets in the order of their direction bits.
constexpr int kUpO = -20, kLeftO = -1, kRightO = 1, kDownO = 20;
constexpr int kDirectionOffsets[8] = {kUpO, kLeftO, kRightO, kDownO, -21, -19, 19, 21};

// Neighbour-list orders.
constexpr int kOrthogonalOrder[4] = {-20, 1, 20, -1};                   // up, right, down, left
constexpr int kClockwiseOrder[8] = {-20, -19, 1, 21, 20, 19, -1, -21};  // from up
constexpr int kDiagonalOrder[4] = {-21, -19, 19, 21};

// Direction maps by neighbour, in the order up-left, up, up-right, left, right,
// down-left, down, down-right.
constexpr int kMapIndexOrder[8] = {-21, -20, -19, -1, 1, 19, 20, 21};
// Columns follow kMapIndexOrder: in the first map, up (-20, column 1) gives -1, which is left.
constexpr int8_t kRotateMaps[4][8] = {
    {-1, -1, -20, 20, -20, 20, 1, 1},    // to the next orthogonal direction counter-clockwise
    {-20, 1, 1, -20, 20, -1, -1, 20},    // the same clockwise
    {-20, 1, -20, -20, 20, 20, -1, 1},
    {-1, -1, 1, 20, -20, -1, 1, 20},
};
// Only the four orthogonal steps turn; diagonal offsets give 0.
constexpr int8_t kQuarterTurnMaps[2][8] = {
    {0, -1, 0, 20, -20, 0, 1, 0},  // a quarter turn counter-clockwise
    {0, 1, 0, -20, 20, 0, -1, 0},  // clockwise
};

// Indexed directly by board size, hence 20 entries for sizes up to 19.
std::atomic<const GoBoardConstTables*> gTablesBySize[20];

std::recursive_mutex& TablesMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

int LineOf(uint32_t info) { return int(info & 0xF); }

}  // namespace

void GoBoardConstTables::Build(int n) {
    std::memset(pointInfo, 0, sizeof pointInfo);
    std::memset(inwardOffset, 0, sizeof inwardOffset);
    std::memset(pointClass, 0, sizeof pointClass);
    std::memset(keyPoints, 0, sizeof keyPoints);
    cornerArea.Clear();
    edgeArea.Clear();
    centreArea.Clear();
    std::memset(corners, 0, sizeof corners);
    for (PointSet& s : lineSets) s.Clear();
    std::memset(allPoints, 0, sizeof allPoints);
    std::memset(rotateTables, 0, sizeof rotateTables);
    std::memset(directionMask, 0, sizeof directionMask);
    std::memset(initialNeighborWords, 0, sizeof initialNeighborWords);
    std::memset(quarterTurnTables, 0, sizeof quarterTurnTables);
    std::memset(m_linePool, 0, sizeof m_linePool);
    std::memset(m_neighborPool, 0, sizeof m_neighborPool);

    // h is the middle line, the lower-numbered of the two on even sizes. o limits the corner
    // blocks of pointClass: 4 on size 19, 3 on size 9.
    const int h = (n + 1) / 2;
    const int o = h - 2 < 5 ? h - 2 : 4;
    auto onBoard = [n](int p) { return IsOnBoard(p, n); };

    int count = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const int r = std::min(i, n + 1 - i), q = std::min(j, n + 1 - j);
            const int line = std::min(r, q), top = std::max(r, q);
            const int p = 20 * (i - 1) + j;
            // Line and top are at most 10 and take four bits each, row and column five each. On
            // size 19, row 3 and column 17 give 3 + 48 + 768 + 139264 = 140083.
            pointInfo[p] = uint32_t(line + 16 * top + 256 * i + 8192 * j);
            lineSets[line - 1].Add(p);
            // These three tests put each point in exactly one area, since line is never greater
            // than top.
            if (top <= 4) cornerArea.Add(p);
            if (line <= 4 && 4 < top) edgeArea.Add(p);
            if (line > 4) centreArea.Add(p);
            allPoints[count++] = int16_t(p);

            // Corner blocks and both diagonals get their quadrant, 0 to 3. The rest falls into the
            // triangles between the diagonals: 4 up, 5 left, 6 right, 7 down.
            if ((line <= o && top <= o) || line == top)
                pointClass[p] = uint8_t(2 * (i > h) + (j > h));
            else if (j > i)
                pointClass[p] = i + j > n + 1 ? 6 : 4;
            else
                pointClass[p] = i + j > n + 1 ? 7 : 5;
        }
    }
    // Point numbers start at 1, so 0 can end a list.
    allPoints[n * n] = 0;

    // Adding 21 moves the offsets -21 to 21 to the indexes 0 to 42.
    for (int m = 0; m < 4; ++m)
        for (int k = 0; k < 8; ++k) rotateTables[m][21 + kMapIndexOrder[k]] = kRotateMaps[m][k];
    for (int m = 0; m < 2; ++m)
        for (int k = 0; k < 8; ++k) quarterTurnTables[m][21 + kMapIndexOrder[k]] = kQuarterTurnMaps[m][k];
    // The corners come first, as the next loop copies them, then the side middles and the centre.
    // On size 19: 1, 19, 361, 379, 10, 181, 199, 370, 190.
    const int keys[9] = {1, n, 20 * n - 19, 21 * n - 20, h, 20 * h - 19, n + 20 * h - 20, h + 20 * n - 20,
                         21 * h - 20};
    for (int k = 0; k < 9; ++k) keyPoints[k] = int16_t(keys[k]);
    for (int k = 0; k < 4; ++k) corners[k] = keyPoints[k];
    corners[4] = 0;

    // Needs pointInfo complete, because it reads the lines of neighbours on every side.
    for (int c = 0; c < count; ++c) {
        const int p = allPoints[c];
        const int wanted = LineOf(pointInfo[p]) + 1;
        for (int d : {kUpO, kLeftO, kRightO, kDownO})
            if (onBoard(p + d) && LineOf(pointInfo[p + d]) == wanted) inwardOffset[p] = int8_t(d);
        if (inwardOffset[p] == 0) {
            for (int d : {-21, -19, 19, 21})
                if (onBoard(p + d) && LineOf(pointInfo[p + d]) == wanted) inwardOffset[p] = int8_t(d);
        }
        // Only the innermost points are left without a step: one on odd sizes, four on even ones.
        if (inwardOffset[p] == 0) pointClass[p] = 8;
    }

    int16_t* pool = m_linePool;
    // All ten lists exist on every size; lines that a small board lacks hold just the ending 0.
    for (int k = 1; k <= 10; ++k) {
        lineLists[k - 1] = pool;
        for (int p = 1; p < kPointTableSize; ++p)
            if (onBoard(p) && LineOf(pointInfo[p]) == k) *pool++ = int16_t(p);
        *pool++ = 0;
    }

    // Off-board points share the pool's final 0 as their empty lists.
    const int16_t* empty = &m_neighborPool[sizeof m_neighborPool / sizeof m_neighborPool[0] - 1];
    for (auto& lists : neighborLists)
        for (const int16_t*& list : lists) list = empty;
    int16_t* next = m_neighborPool;
    // Off-board neighbours are left out, so lists vary in length: point 1 has the orthogonal list
    // 2, 21, 0.
    auto addList = [&](int kind, int p, const int* offsets, int k) {
        neighborLists[kind][p] = next;
        for (int i = 0; i < k; ++i)
            if (onBoard(p + offsets[i])) *next++ = int16_t(p + offsets[i]);
        *next++ = 0;
    };
    for (int p = 1; p < kPointTableSize; ++p) {
        if (!onBoard(p)) continue;
        addList(kOrthogonal, p, kOrthogonalOrder, 4);
        addList(kAllEight, p, kClockwiseOrder, 8);
        addList(kDiagonal, p, kDiagonalOrder, 4);
        uint8_t mask = 0;
        // Point 1 can go right, down and down-right, bits 2, 3 and 7, so its mask is 140.
        for (int b = 0; b < 8; ++b)
            if (onBoard(p + kDirectionOffsets[b])) mask |= uint8_t(1 << b);
        directionMask[p] = mask;
    }
    for (int p = 0; p < kPointTableSize; ++p) initialNeighborWords[p] = directionMask[p];

    BuildDistanceSets(n);
}

void GoBoardConstTables::BuildDistanceSets(int n) {
    for (int p = 0; p < kPointTableSize; ++p) {
        if (!IsOnBoard(p, n)) {
            for (PointSet& s : distanceSets[p]) s.Clear();
            continue;
        }
        PointSet s;
        s.Add(p);
        // s carries over between rounds, so entry k is the point grown k + 1 times.
        for (int k = 0; k < 5; ++k) {
            s.GrowOnBoard(n);
            distanceSets[p][k] = s;
        }
    }
}

GoBoardConst::~GoBoardConst() = default;

// Called for its effect alone: the tables exist afterwards, and later lookups need no lock.
void GoBoardConst::EnsureSize(int size) { TablesOfSize(size); }

bool GoBoardConst::ModuleInit() {
    // Pointers are overwritten without deleting anything, so this belongs before the first tables
    // are built.
    for (int size = 2; size <= 19; ++size) gTablesBySize[size].store(nullptr, std::memory_order_release);
    return true;
}

void GoBoardConst::ModuleExit() {
    std::lock_guard<std::recursive_mutex> lock(TablesMutex());
    // The exchange leaves null behind, so a second call deletes nothing and a later request builds
    // anew.
    for (int size = 2; size <= 19; ++size) delete gTablesBySize[size].exchange(nullptr, std::memory_order_acq_rel);
}

const GoBoardConstTables& GoBoardConst::TablesOfSize(int size) {
    // Pairs with the release store below, so a thread that sees the pointer also sees the finished
    // tables. The size is used unchecked as an index.
    const GoBoardConstTables* tables = gTablesBySize[size].load(std::memory_order_acquire);
    if (tables) return *tables;
    std::lock_guard<std::recursive_mutex> lock(TablesMutex());
    // Another thread may have built this size while this one waited for the lock.
    tables = gTablesBySize[size].load(std::memory_order_acquire);
    if (!tables) {
        auto* built = new GoBoardConstTables;
        built->Build(size);
        gTablesBySize[size].store(built, std::memory_order_release);
        tables = built;
    }
    return *tables;
}
