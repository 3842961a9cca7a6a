#pragma once
// Board points and stone colours. A point is 20 x row + column + 1 (row and column
// from 0 at the top-left corner) on a grid 20 cells wide, so that every neighbour of
// a point lies at a fixed offset and a step over the left or right edge lands on an
// off-board cell. Board sizes run from 2 to 19.

using Point = int;
using StoneColor = int;

constexpr Point kNullPoint = 381;    // no point; also an engine's "no move"
constexpr Point kPass = 382;
constexpr Point kTenuki = 383;
constexpr Point kSpecialPass = 384;  // a pass the board counts separately
constexpr Point kResign = 385;

constexpr int kMinBoardSize = 2;
constexpr int kMaxBoardSize = 19;
constexpr int kBoardGridWidth = 20;
constexpr int kPointTableSize = 380;  // tables indexed by point hold cells 0 to 379

// Offsets of the eight neighbours.
constexpr int kUp = -20;
constexpr int kDown = 20;
constexpr int kLeft = -1;
constexpr int kRight = 1;
constexpr int kUpLeft = -21;
constexpr int kUpRight = -19;
constexpr int kDownLeft = 19;
constexpr int kDownRight = 21;

constexpr StoneColor kEmpty = 0;
constexpr StoneColor kBlack = 1;
constexpr StoneColor kWhite = 2;
// Index meaning a stone of either colour (neighbour words only).
constexpr StoneColor kAnyStone = 3;

constexpr StoneColor Opponent(StoneColor color) { return color ^ 3; }

// Row and column both counted from 0 at the top-left corner.
constexpr Point MakePoint(int row, int column) { return kBoardGridWidth * row + column + 1; }
constexpr int PointRow(Point p) { return p / kBoardGridWidth; }
constexpr int PointColumn(Point p) { return p % kBoardGridWidth - 1; }

// The bottom-right corner of a board: the largest on-board point.
constexpr Point LastPoint(int size) { return 21 * size - 20; }

constexpr bool IsSpecialPoint(Point p) { return p >= kNullPoint && p <= kResign; }

constexpr bool IsOnBoard(Point p, int size) {
    return p >= 1 && p <= LastPoint(size) && (p - 1) % kBoardGridWidth < size;
}

// Whether the point `steps` steps away in `direction` (one of the four orthogonal
// offsets) still lies on the board; any other direction answers false.
bool StepStaysOnBoard(Point p, int steps, int direction, int size);
