#pragma once
// The parameters of a game as the second-generation core and the GTP client see them:
// size, handicap, komi and a rule set with its rule fields (the first-generation board
// parameters without coupons).

#include <cstdint>

#include "gen2/go_point.h"

namespace Gen2 {

enum class GoRules : uint8_t { simple = 0, japanese = 1, chinese = 2, agaTerr = 3, agaArea = 4, ing = 5, igs = 6, nz = 7 };

struct GoGameParam {
    int64_t boardSize = defaultBoardSize;
    int64_t handicap = 0;
    double komi = 0;
    GoRules rules = GoRules::simple;
    bool superKo = true;
    bool situational = false;
    bool selfRemoval = true;
    bool freeHandicap = true;
    bool useAreaCounting = true;
    bool countPassStones = false;
    int64_t countHandicap = 0;
    int64_t passesToEndGame = 2;
    bool whitePlaysLastMove = false;

    GoGameParam() = default;
    // A raw rule value outside 0 to 7, negative ones included, gives the simple rules.
    GoGameParam(int64_t boardSize, int64_t handicap, int64_t rawRules, double komi);

    // Sets the rule set and the nine fields of its row of the rules table.
    void setRules(GoRules newRules);

    friend bool operator==(const GoGameParam&, const GoGameParam&) = default;
};

}  // namespace Gen2
