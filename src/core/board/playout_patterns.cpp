#include "core/board/playout_patterns.h"

namespace {

// Own-stone bit of each cell in the code; the opponent's bit is 8 higher.
constexpr int kCellBit[8] = {4, 0, 5, 1, 2, 6, 3, 7};

// For each symmetric form, the cell of the unchanged pattern placed at UL ... DR.
constexpr int kSymmetries[8][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7},  // unchanged
    {5, 3, 0, 6, 1, 7, 4, 2},  // turned 90 degrees clockwise
    {7, 6, 5, 4, 3, 2, 1, 0},  // turned 180 degrees
    {2, 4, 7, 1, 6, 0, 3, 5},  // turned 90 degrees counter-clockwise
    {0, 3, 5, 1, 6, 2, 4, 7},  // mirrored in the up-left to down-right diagonal
    {5, 6, 7, 3, 4, 0, 1, 2},  // mirrored top to bottom
    {7, 4, 2, 6, 1, 5, 3, 0},  // mirrored in the up-right to down-left diagonal
    {2, 1, 0, 4, 3, 7, 6, 5},  // mirrored left to right
};

unsigned CellCode(int cell, int state) {
    if (state == kCellOwn) return 1u << kCellBit[cell];
    if (state == kCellOpponent) return 1u << (kCellBit[cell] + 8);
    return 0;
}

void SetCode(PlayoutPatternTables& tables, unsigned code, bool edge) {
    uint64_t* table = edge ? tables.edge : tables.interior;
    table[code >> 6] |= uint64_t(1) << (code & 63);
}

// One shape as written: rows top, middle (the point itself in the middle), bottom.
struct Shape {
    const char* rows[3];
    bool edge;
};

// X own stone, O opponent, . empty or off the board, x own or empty, o opponent or
// empty, ? anything; * the point.
constexpr Shape kShapes[20] = {
    {{"XOX", ".*.", "???"}, false}, {{"XO.", ".*.", "?.?"}, false}, {{"XO?", "X*.", "?.?"}, false},
    {{"XOO", ".*.", "?.?"}, false}, {{"OXO", ".*.", "???"}, false}, {{"OX.", ".*.", "?.?"}, false},
    {{"OX?", "O*.", "?.?"}, false}, {{"XO?", "O*x", "?x?"}, false}, {{"XO?", "O*O", "?X?"}, false},
    {{"?X?", "O*O", "xxx"}, false}, {{"OX?", "X*o", "?o?"}, false}, {{"OX?", "X*X", "?O?"}, false},
    {{"?O?", "X*X", "ooo"}, false}, {{"X.?", "O*?", "..."}, true},  {{"O.?", "X*?", "..."}, true},
    {{"?X?", "o*O", "..."}, true},  {{"?O?", "x*X", "..."}, true},  {{"?XO", "?*?", "..."}, true},
    {{"?OX", "?*x", "..."}, true},  {{"?OX", "X*O", "..."}, true},
};

int MaskOf(char c) {
    switch (c) {
    case 'X': return kCellOwn;
    case 'O': return kCellOpponent;
    case '.': return kCellEmpty;
    case 'x': return kCellOwnOrEmpty;
    case 'o': return kCellOpponentOrEmpty;
    default: return kCellAny;
    }
}

}  // namespace

void AddPatternExpanded(PlayoutPatternTables& tables, const PatternCells& cells, bool edge) {
    int accepted[8];
    for (int i = 0; i < 8; ++i) {
        accepted[i] = cells[i] & kCellAny;
        if (accepted[i] == 0) return;  // a cell that accepts nothing
    }
    // Walk every combination of accepted states like an odometer, the states of a cell
    // in the order own, opponent, empty.
    int state[8];
    for (int i = 0; i < 8; ++i) state[i] = accepted[i] & -accepted[i];
    for (;;) {
        unsigned code = 0;
        for (int i = 0; i < 8; ++i) code |= CellCode(i, state[i]);
        SetCode(tables, code, edge);
        int i = 7;
        for (; i >= 0; --i) {
            int next = state[i] << 1;
            while (next <= kCellEmpty && (accepted[i] & next) == 0) next <<= 1;
            if (next <= kCellEmpty) {
                state[i] = next;
                break;
            }
            state[i] = accepted[i] & -accepted[i];
        }
        if (i < 0) return;
    }
}

void AddPatternWithSymmetries(PlayoutPatternTables& tables, const PatternCells& cells, bool edge) {
    for (const auto& form : kSymmetries) {
        PatternCells turned;
        for (int i = 0; i < 8; ++i) turned[i] = cells[form[i]];
        AddPatternExpanded(tables, turned, edge);
    }
}

void AddInteriorPattern(PlayoutPatternTables& tables, const PatternCells& cells) {
    AddPatternWithSymmetries(tables, cells, false);
}

void AddEdgePattern(PlayoutPatternTables& tables, const std::array<int, 5>& cells) {
    AddPatternWithSymmetries(tables, {cells[0], cells[1], cells[2], cells[3], cells[4], kCellEmpty, kCellEmpty, kCellEmpty},
                             true);
}

void BuildPlayoutPatterns(PlayoutPatternTables& tables) {
    for (const Shape& shape : kShapes) {
        const PatternCells cells = {MaskOf(shape.rows[0][0]), MaskOf(shape.rows[0][1]), MaskOf(shape.rows[0][2]),
                                    MaskOf(shape.rows[1][0]), MaskOf(shape.rows[1][2]), MaskOf(shape.rows[2][0]),
                                    MaskOf(shape.rows[2][1]), MaskOf(shape.rows[2][2])};
        AddPatternWithSymmetries(tables, cells, shape.edge);
    }
}

unsigned PatternCode(const PatternCells& cells) {
    unsigned code = 0;
    for (int i = 0; i < 8; ++i) code |= CellCode(i, cells[i]);
    return code;
}

void AddPatternCode(PlayoutPatternTables& tables, const PatternCells& cells, bool edge) {
    SetCode(tables, PatternCode(cells), edge);
}

unsigned PlayoutPatternCode(const PlayoutBoard& board, Point p, StoneColor color) {
    return NeighborhoodCode(board.Word(p), color);
}
