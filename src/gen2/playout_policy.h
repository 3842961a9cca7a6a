#pragma once
// The switches of the second engine's playouts and their values per board size, and the
// reason recorded for each generated move.

#include <array>
#include <cstdint>

namespace Gen2 {

struct PlayoutPolicy {
    bool useMercyRule = true;
    bool restrictMovesToTry = false;  // carried, not consulted
    bool restrictMovesLine1 = true;
    // Carried, not consulted: the generators run regardless of them.
    bool playInNakadeShape = true;
    bool captureSelfAtari = true;
    bool atariResponse = true;
    bool lowLibResponse = true;
    bool genCaptureMoves = true;
    bool genPatternMoves = true;
    bool checkLadderIfAtari = false;
    bool checkLadderForTwoLibs = false;
    int64_t numFillBoardTries = 0;
    float mercyFactor = 0.27f;
    int64_t mercyThreshold = 0;
    int64_t maxNumMovesInPlayout = 0;

    // Fill-board draws from 13 lines on; the mercy threshold is 27% of the points; the
    // move budget twice the points.
    static PlayoutPolicy forBoardSize(int64_t n);
};

enum class MCMoveReason : uint8_t {
    unknown = 0,
    random = 1,
    nakade = 2,
    fillBoard = 3,
    atariResponse = 4,
    selfAtariResponse = 5,
    lowLibResponse = 6,
    pattern = 7,
    capture = 8,
};

// Set bits of each byte value.
inline constexpr std::array<int8_t, 256> popCountTable = [] {
    std::array<int8_t, 256> table{};
    for (int k = 0; k < 256; ++k) table[size_t(k)] = int8_t(__builtin_popcount(unsigned(k)));
    return table;
}();

inline PlayoutPolicy PlayoutPolicy::forBoardSize(int64_t n) {
    PlayoutPolicy policy;
    policy.numFillBoardTries = n <= 12 ? 0 : 2;
    policy.mercyThreshold = int64_t(float(n * n) * policy.mercyFactor);
    policy.maxNumMovesInPlayout = 2 * n * n;
    return policy;
}

}  // namespace Gen2
