#pragma once
// Games for the signature tests, made move by move: a line of moves on a root, and the
// same line under one of the eight board symmetries or with colours exchanged.

#include <vector>

#include "core/board/go_move.h"
#include "core/board/point.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace signature_test {

struct Move {
    int row;
    int column;
    StoneColor color;
};

// Maps (row, column) of a board of the size by symmetry s: s & 1 transposes, s & 2
// mirrors the columns, s & 4 the rows.
inline void MapPoint(int s, int size, int& row, int& column) {
    if (s & 1) std::swap(row, column);
    if (s & 2) column = size - 1 - column;
    if (s & 4) row = size - 1 - row;
}

// A root of the size with the moves as its main line; a negative row is a pass.
inline Node* GameOf(const std::vector<Move>& moves, int size = 19, int symmetry = 0, bool swapColors = false) {
    Node* root = GameInfoNode::New();
    root->SetInt(kIdSZ, size);
    Node* node = root;
    for (Move m : moves) {
        StoneColor color = swapColors ? Opponent(m.color) : m.color;
        Point p = kPass;
        if (m.row >= 0) {
            MapPoint(symmetry, size, m.row, m.column);
            p = MakePoint(m.row, m.column);
        }
        node = node->AddSon(true);
        node->StoreMove(GoMove(p, color));
    }
    return root;
}

// Alternating moves from a seeded generator, on distinct points of the board.
inline std::vector<Move> RandomMoves(unsigned seed, int count, int size = 19) {
    std::vector<Move> moves;
    std::vector<bool> used(size * size, false);
    unsigned state = seed * 2654435761u + 1;
    while (int(moves.size()) < count && int(moves.size()) < size * size) {
        state = state * 1103515245u + 12345u;
        int cell = int((state >> 8) % unsigned(size * size));
        if (used[cell]) continue;
        used[cell] = true;
        moves.push_back({cell / size, cell % size, moves.size() % 2 == 0 ? kBlack : kWhite});
    }
    return moves;
}

}  // namespace signature_test
