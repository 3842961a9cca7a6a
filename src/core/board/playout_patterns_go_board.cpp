// The pattern look-up on the full rules board, which shares the neighbour words.

#include "core/board/go_board.h"
#include "core/board/playout_patterns.h"

bool MatchPlayoutPatternAt(const PlayoutPatternTables& tables, const GoBoard& board, Point p, StoneColor color) {
    const unsigned code = NeighborhoodCode(board.Word(p), color);
    const uint32_t info = GoBoardConst::TablesOfSize(board.boardSize).pointInfo[p];
    if ((info & 0xF) >= 2) return tables.InInterior(code);
    if (((info >> 4) & 0xF) >= 2) return tables.InEdge(code);
    return false;
}
