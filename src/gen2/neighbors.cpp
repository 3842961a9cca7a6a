#include "gen2/neighbors.h"

#include "gen2/directions.h"
#include "gen2/go_const.h"

namespace Gen2 {

namespace {

struct OffsetMask {
    int32_t offset;
    uint32_t mask;
};

// Per colour and orthogonal set D: the neighbours of D in the order up, left, right,
// down, then up-left, up-right, down-left, down-right (a diagonal when both orthogonal
// neighbours next to it are in D), each with the bits of the direction back to the
// point; unused pairs (0, 0).
constexpr std::array<std::array<std::array<OffsetMask, 8>, 16>, 2> makeUpdateRows() {
    std::array<std::array<std::array<OffsetMask, 8>, 16>, 2> rows{};
    constexpr int32_t offsets[8] = {-20, -1, 1, 20, -21, -19, 19, 21};
    for (int color = 0; color < 2; ++color) {
        for (int d = 0; d < 16; ++d) {
            const bool up = d & 1, left = d & 2, right = d & 4, down = d & 8;
            const bool present[8] = {up, left, right, down, up && left, up && right, down && left, down && right};
            int k = 0;
            for (int i = 0; i < 8; ++i) {
                if (!present[i]) continue;
                const bool diagonal = i >= 4;
                const uint32_t back = 1u << (3 - (i & 3));  // the opposite direction has index 3 - k
                const int shift = diagonal ? 4 : 0;
                const uint32_t mask = (back << shift) | (back << (shift + (color == 0 ? 8 : 16))) | (back << (shift + 24));
                rows[size_t(color)][size_t(d)][size_t(k++)] = OffsetMask{offsets[i], mask};
            }
        }
    }
    return rows;
}

constexpr auto kUpdateRows = makeUpdateRows();

}  // namespace

Neighbors::Neighbors(int64_t size) : boardSize(size) {
    nbBits.fill(0);
    bitsInNibble = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    Neighbors::reset(size);
}

void Neighbors::buildNeighborBits() {
    nbBits.fill(0);
    const GoConst& constants = GoConst::all()[size_t(boardSize)];
    for (GoPoint p : GoBoardSequence(boardSize)) nbBits[p] = constants.nbBits[size_t(p.pt)];
}

void Neighbors::reset(int64_t size) {
    boardSize = size;
    buildNeighborBits();
}

void Neighbors::updateNeighborColors(GoPoint point, BlackWhite color) {
    const uint32_t d = (nbBits[point] | (nbBits[point] >> 24)) & 15;
    const auto& row = kUpdateRows[uint8_t(color)][d];
    uint32_t* words = nbBits.arrayC.elements;
    for (const OffsetMask& pair : row) words[point.pt + pair.offset] ^= pair.mask;
}

}  // namespace Gen2
