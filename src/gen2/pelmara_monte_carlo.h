#pragma once
// The entry of the second engine, made for one request: it builds the position's board,
// runs one search for the board size and answers a point for the side to move (a board
// point, or 382 for a pass). A request runs all its playouts unless stopRequested says stop.

#include <cstdint>
#include <cstdio>
#include <functional>

#include "gen2/mc_search.h"
#include "gen2/param_and_moves.h"

namespace Gen2 {

class PelmaraMonteCarlo {
public:
    // Playouts per request and where the statistics line goes (none when null).
    int64_t numPlayouts = MCSearch::kPlayoutsPerSearch;
    std::FILE* statisticsOut = stdout;
    // Passed to the search: asked before every playout.
    std::function<bool()> stopRequested;

    int64_t computeMoveUsingPelmaraWithParamAndMoves(const GoParamAndMoves& position);
};

}  // namespace Gen2
