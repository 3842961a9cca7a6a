/*
 * Loads the neighbour words of an empty board from the shared constants for its size.
 */
#include "gen2/neighbors.h"

#include "gen2/directions.h"
#include "gen2/go_const.h"

namespace Gen2 {


Neighbors::Neighbors(int64_t size) : boardSize(size) {
    nbBits.fill(0);
    bitsInNibble = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    Neighbors::reset(size);
}

void Neighbors::buildNeighborBits() {
    // Points outside the new size are not visited below and must not keep old words.
    nbBits.fill(0);
    const GoConst& constants = GoConst::all()[size_t(boardSize)];
    for (GoPoint p : GoBoardSequence(boardSize)) nbBits[p] = constants.nbBits[size_t(p.pt)];
}

void Neighbors::reset(int64_t size) {
    boardSize = size;
    buildNeighborBits();
}


}  // namespace Gen2
