#pragma once
// Points, colours and moves of the second-generation core. A point is (row - 1) * 20 +
// column with row 1 the top line and column 1 the left line, on the same 20-wide grid
// as the first-generation core; indices whose remainder by 20 is 0 are never on a board.
// Codes above the grid: 381 no point, 382 pass, 383 tenuki, 385 resign.

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace Gen2 {

struct GoPoint {
    int64_t pt = 0;

    constexpr GoPoint() = default;
    constexpr explicit GoPoint(int64_t value) : pt(value) {}
    friend constexpr bool operator==(GoPoint, GoPoint) = default;
    friend constexpr auto operator<=>(GoPoint, GoPoint) = default;
};

// The number of point indices (0 to 379) and the length of every per-point array.
constexpr int64_t maxPoint = 380;
constexpr GoPoint noPoint{maxPoint + 1};
constexpr GoPoint passPoint{maxPoint + 2};
constexpr GoPoint tenukiPoint{maxPoint + 3};
constexpr GoPoint resignPoint{maxPoint + 5};
constexpr int defaultBoardSize = 19;

// A grid index below 380 (not necessarily on a particular board), as opposed to the
// special codes 381 to 385.
constexpr bool isGridPoint(GoPoint p) { return p.pt >= 0 && p.pt < maxPoint; }
constexpr bool isSpecialCode(GoPoint p) { return p.pt > maxPoint && p.pt <= maxPoint + 5; }
// Row and column both counted from 1.
constexpr bool isOnBoard(GoPoint p, int boardSize) {
    return p.pt >= 1 && p.pt <= 21 * boardSize - 20 && (p.pt - 1) % 20 < boardSize;
}
constexpr GoPoint pointAt(int row, int column) { return GoPoint((row - 1) * 20 + column); }

// The side to move and the colour of a played move.
enum class BlackWhite : uint8_t { black = 0, white = 1 };
constexpr BlackWhite opponent(BlackWhite color) { return BlackWhite(uint8_t(color) ^ 1); }

// The content of a point and the player of a coded move; BlackWhite k is value k + 1.
enum class EmptyBlackWhite : uint8_t { empty = 0, black = 1, white = 2, bAndW = 3 };
constexpr EmptyBlackWhite stoneOf(BlackWhite color) { return EmptyBlackWhite(uint8_t(color) + 1); }

template <class T>
struct BWArray {
    T black{};
    T white{};

    T& operator[](BlackWhite color) { return color == BlackWhite::black ? black : white; }
    const T& operator[](BlackWhite color) const { return color == BlackWhite::black ? black : white; }
    friend bool operator==(const BWArray&, const BWArray&) = default;
};

template <class T>
struct EBWArray {
    T empty{};
    T black{};
    T white{};

    T& operator[](EmptyBlackWhite color) {
        return color == EmptyBlackWhite::black ? black : color == EmptyBlackWhite::white ? white : empty;
    }
    friend bool operator==(const EBWArray&, const EBWArray&) = default;
};

struct GoMove {
    GoPoint point;
    BlackWhite player = BlackWhite::black;

    friend bool operator==(const GoMove&, const GoMove&) = default;
    // "B " or "W " and the SGF letters of the point ("B dd"); a pass has no letters.
    std::string description() const;
};

template <class T, size_t N = size_t(maxPoint)>
struct GoPointArray {
    std::array<T, N> array{};

    T& operator[](GoPoint p) { return array[size_t(p.pt)]; }
    const T& operator[](GoPoint p) const { return array[size_t(p.pt)]; }
    friend bool operator==(const GoPointArray&, const GoPointArray&) = default;
};

}  // namespace Gen2
