#include "gen2/pelmara_monte_carlo.h"

#include <memory>

namespace Gen2 {

int64_t PelmaraMonteCarlo::computeMoveUsingPelmaraWithParamAndMoves(const GoParamAndMoves& position) {
    const BitBoard board = position.makeBitBoard();
    // The search holds two boards and the pattern tables: too much for a worker's stack.
    auto search = std::make_unique<MCSearch>(board.boardSize);
    search->numPlayouts = numPlayouts;
    search->statisticsOut = statisticsOut;
    search->stopRequested = stopRequested;
    const auto [moves, rate] = search->search(board);
    (void)rate;
    return moves.empty() ? noPoint.pt : moves.front().pt;
}

}  // namespace Gen2
