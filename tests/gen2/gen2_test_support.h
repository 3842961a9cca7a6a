#pragma once
// Helpers for the second-generation core's tests: boards from diagrams (through the
// position record, as the engine builds them) and an independent check of every
// invariant of a bit-board.

#include <string>

#include "gen2/bit_board.h"
#include "gen2/param_and_moves.h"

namespace gen2_test {

// A position with the stones of a diagram as setup stones: rows from the top, '.'
// empty, 'X' black, 'O' white; blanks ignored; the size is the number of rows.
Gen2::GoParamAndMoves PositionFromDiagram(const char* diagram);
Gen2::BitBoard BoardFromDiagram(const char* diagram);

// "C2" on a board of the size (GTP letters, rows from the bottom).
Gen2::GoPoint At(const char* vertex, int size);

// Recomputes colours, neighbour words, blocks, cycles, anchors and pseudo-liberties
// from the point contents and compares them with the board's own; empty when all agree.
std::string CheckInvariants(const Gen2::BitBoard& board);

}  // namespace gen2_test
