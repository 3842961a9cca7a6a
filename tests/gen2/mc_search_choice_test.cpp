// The move the second engine chooses: an opening on the empty board away from the edge
// (its choice by all-moves-as-first rates alone opened on the 1-1 points), and the
// capture or the escape that a position asks for.

#include <gtest/gtest.h>

#include <algorithm>

#include "gen2/gen2_test_support.h"
#include "gen2/pelmara_monte_carlo.h"
#include "gen2/pmc_random.h"
#include "gen2/point_text.h"

namespace {

using namespace Gen2;

constexpr int64_t kPlayouts = 10000;

int64_t Choose(const GoParamAndMoves& position, uint32_t seed) {
    PMC_RandomGenerator::seed(seed);
    PelmaraMonteCarlo engine;
    engine.numPlayouts = kPlayouts;
    engine.statisticsOut = nullptr;
    return engine.computeMoveUsingPelmaraWithParamAndMoves(position);
}

// The line of a point counted from the nearest edge (1 for the edge itself).
int64_t LineOf(GoPoint p, int64_t size) {
    const int64_t column = (p.pt - 1) % 20 + 1;
    const int64_t row = (p.pt - 1) / 20 + 1;
    return std::min({column, row, size + 1 - column, size + 1 - row});
}

TEST(Gen2MoveChoice, TheEmptyBoardIsOpenedAwayFromTheEdge) {
    for (uint32_t seed : {11u, 2024u}) {
        GoParamAndMoves empty;
        empty.startWithBoardSizeHandicapKomiRawRules(9, 0, 7.5, int64_t(GoRules::chinese));
        const GoPoint move(Choose(empty, seed));
        ASSERT_TRUE(isOnBoard(move, 9)) << seed << " " << move.pt;
        EXPECT_GE(LineOf(move, 9), 3) << seed << " " << gtpVertexText(move, 9, true);
    }
}

TEST(Gen2MoveChoice, CapturesAndEscapes) {
    const struct {
        const char* name;
        const char* diagram;  // Black to move
        const char* answer;
    } cases[] = {
        {"three white stones in atari are taken",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . X X X . . .\n"
         ". . . O O O X . .\n"
         ". . . X X X . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .",
         "C5"},
        {"two black stones in atari run out",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . O O . . . .\n"
         ". . O X X . . . .\n"
         ". . . O O . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .",
         "F5"},
    };
    for (const auto& c : cases) {
        const GoPoint move(Choose(gen2_test::PositionFromDiagram(c.diagram), 7));
        EXPECT_EQ(move, gen2_test::At(c.answer, 9)) << c.name << ": " << gtpVertexText(move, 9, true);
    }
}

}  // namespace
