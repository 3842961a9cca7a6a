#pragma once
// Positions for engine tests: seeded random games on the rules board, with handicap
// stones, ko and passes where asked.

#include <memory>
#include <random>

#include "core/board/go_board.h"

struct RandomPositionSpec {
    int size = 9;
    int rules = Rules::chinese;
    int handicap = 0;
    double komi = 7.5;
    int moves = 20;        // random legal moves after the handicap stones
    bool wantKo = false;   // play on (a little) until a ko point stands
    int passes = 0;        // passes at the end
};

std::unique_ptr<GoBoard> RandomPosition(std::mt19937& rng, const RandomPositionSpec& spec);

// A random legal point for the colour that does not fill one of its own eyes; 382 when none.
Point RandomLegalMove(GoBoard& board, std::mt19937& rng, int color);
