/*
 * Starts a board's neighbour words from the constant tables of its size.
 */
#include "core/board/neighbors.h"

#include <cstring>

#include "core/board/board_const.h"

bool InitNeighborOffsetTable() { return true; }

void CopyInitialNeighborWords(int size, uint32_t* destination) {
    std::memcpy(destination, GoBoardConst::TablesOfSize(size).initialNeighborWords,
                sizeof(uint32_t) * kPointTableSize);
}

void Neighbors::ResetNeighborWords() { CopyInitialNeighborWords(m_size, m_neighborWords); }

void BaseBoard::Init(int size) {
    const GoBoardConstTables& tables = GoBoardConst::TablesOfSize(size);
    m_size = size;
    m_directionMask = tables.directionMask;
    // The words are copied because stones change them on this board, while the direction masks
    // stay shared through a pointer.
    std::memcpy(m_neighborWords, tables.initialNeighborWords, sizeof m_neighborWords);
}
