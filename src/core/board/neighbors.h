#pragma once
// Neighbour words: for one concrete board, a 32-bit word per point saying which of its
// neighbours are empty (byte 0), black (byte 1), white (byte 2) or occupied (byte 3).
// Within each byte the bits are the direction bits of neighbor_tables.h (bits 0-3
// orthogonal, 4-7 diagonal); off-board neighbours have no bit. A stone put or taken
// changes at most eight words through table-driven XORs, without edge tests.

#include <cstdint>

#include "core/board/neighbor_tables.h"
#include "core/board/point.h"

// Copies the 380 neighbour words of an empty board of the size.
void CopyInitialNeighborWords(int size, uint32_t* destination);

class Neighbors {
public:
    // After a stone of colour 1 or 2 was put on or taken from the point: the same
    // call serves both. The point's own word does not change.
    void UpdateNeighborWords(Point p, StoneColor color) {
        const NeighborUpdate& u = NeighborUpdateTable[16 * (color - 1) + (m_directionMask[p] & 0xF)];
        for (int i = 0; i < 8; ++i) m_neighborWords[p + u.offsets[i]] ^= u.xors[i];
    }
    // The first orthogonal neighbour of kind k (0 empty, 1 black, 2 white, 3 occupied)
    // in the order up, left, right, down; the point itself when there is none.
    Point FirstNeighborOfColor(Point p, int k) const {
        return p + OrthogonalOffsetsByMask[4 * ((m_neighborWords[p] >> (8 * k)) & 0xF)];
    }
    Point FirstEmptyNeighbor(Point p) const { return FirstNeighborOfColor(p, 0); }
    // The same over the diagonals, in the order up-left, up-right, down-left, down-right.
    Point FirstDiagonalOfColor(Point p, int k) const {
        return p + DiagonalOffsetsByMask[4 * ((m_neighborWords[p] >> (8 * k + 4)) & 0xF)];
    }
    Point FirstEmptyDiagonal(Point p) const { return FirstDiagonalOfColor(p, 0); }
    // Back to the words of the empty board of the bound size.
    void ResetNeighborWords();

    int BoardSize() const { return m_size; }
    uint32_t NeighborWord(Point p) const { return m_neighborWords[p]; }
    uint8_t DirectionMask(Point p) const { return m_directionMask[p]; }
    // Neighbours of kind k (as above): orthogonal ones in bits 0-3, diagonal ones in 0-3.
    unsigned OrthogonalOfKind(Point p, int k) const { return (m_neighborWords[p] >> (8 * k)) & 0xF; }
    unsigned DiagonalOfKind(Point p, int k) const { return (m_neighborWords[p] >> (8 * k + 4)) & 0xF; }

protected:
    int m_size = 0;
    const uint8_t* m_directionMask = nullptr;
    uint32_t m_neighborWords[kPointTableSize] = {};
};

// Base of the full rules board and the playout board. The constants are shared, not owned.
class BaseBoard : public Neighbors {
public:
    ~BaseBoard() {}
    // Binds the board to the constants of the size (built when needed) and starts
    // from the neighbour words of the empty board.
    void Init(int size);
};
