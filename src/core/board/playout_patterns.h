#pragma once
// 3x3 patterns of the playout policy. The neighbourhood of an empty point for the colour
// to move is a 16-bit code: the low byte is that colour's byte of the point's neighbour
// word and the high byte the opponent's (one bit per neighbour and colour; empty and
// off-board neighbours set nothing). Two tables of 65,536 bits hold every code that
// matches one of the 20 built-in shapes, one for points off the first line and one for
// edge points, so matching is one bit test.
//
// Cells are given in the order UL, U, UR, L, R, DL, D, DR (the 3x3 square row by row
// without the middle). A cell mask accepts: 1 own stone, 2 opposing stone, 4 empty or
// off the board, and their unions.

#include <array>
#include <cstdint>

#include "core/board/playout_board.h"
#include "core/board/point.h"

class GoBoard;

// Cell states and masks.
constexpr int kCellOwn = 1;
constexpr int kCellOpponent = 2;
constexpr int kCellEmpty = 4;
constexpr int kCellOwnOrEmpty = 5;
constexpr int kCellOpponentOrEmpty = 6;
constexpr int kCellAny = 7;

using PatternCells = std::array<int, 8>;

// The two tables in one 16 KB block: interior first, then edge.
struct PlayoutPatternTables {
    static constexpr int kWords = 65536 / 64;
    uint64_t interior[kWords];
    uint64_t edge[kWords];

    bool InInterior(unsigned code) const { return (interior[code >> 6] >> (code & 63)) & 1; }
    bool InEdge(unsigned code) const { return (edge[code >> 6] >> (code & 63)) & 1; }
};

// The code of a neighbour word for the colour to move.
inline unsigned NeighborhoodCode(uint32_t word, StoneColor color) {
    return ((word >> (8 * color)) & 0xFF) | (((word >> (8 * (color ^ 3))) & 0xFF) << 8);
}

// Adds the 20 shapes. The tables must be cleared first.
void BuildPlayoutPatterns(PlayoutPatternTables& tables);
// The pattern in each of its eight rotations and reflections.
void AddPatternWithSymmetries(PlayoutPatternTables& tables, const PatternCells& cells, bool edge);
// Every code the pattern accepts, in the edge table when edge is set, else the interior one.
void AddPatternExpanded(PlayoutPatternTables& tables, const PatternCells& cells, bool edge);
void AddInteriorPattern(PlayoutPatternTables& tables, const PatternCells& cells);
// Cells UL, U, UR, L, R; the bottom row is the board's edge.
void AddEdgePattern(PlayoutPatternTables& tables, const std::array<int, 5>& cells);
// The code of a fully given neighbourhood (each cell exactly one state).
unsigned PatternCode(const PatternCells& cells);
void AddPatternCode(PlayoutPatternTables& tables, const PatternCells& cells, bool edge);

unsigned PlayoutPatternCode(const PlayoutBoard& board, Point p, StoneColor color);
// Interior points match either table; edge points the edge table; corners never.
inline bool MatchPlayoutPattern(const PlayoutPatternTables& tables, const PlayoutBoard& board, Point p,
                                StoneColor color) {
    const unsigned code = NeighborhoodCode(board.Word(p), color);
    const uint32_t info = board.boardConst->pointInfo[p];
    if ((info & 0xF) >= 2 && tables.InInterior(code)) return true;
    return ((info >> 4) & 0xF) >= 2 && tables.InEdge(code);
}
// On the full board each point class looks only in its own table.
bool MatchPlayoutPatternAt(const PlayoutPatternTables& tables, const GoBoard& board, Point p, StoneColor color);
