#pragma once
// Helpers for tests of the rules board: core start-up of the board modules, boards
// from diagrams, a copy of everything a board shows, and an independent check of its
// block structures.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/board/go_board.h"

// Point masks, board constants, the reproducible seed and the hash keys, once.
void StartBoardModules();

// Parameters for a size and rules type, no handicap, no komi, no coupons.
GoBoardParam ParamFor(int size, int rules);

// A board with the stones of a diagram set up: rows from the top, '.' empty, 'X' black,
// 'O' white; blanks are ignored. Its size is the number of rows. Black is to play.
std::unique_ptr<GoBoard> BoardFromDiagram(const char* diagram, int rules = Rules::japanese);

// "C2" on a board of the size (column letters without I, rows from the bottom).
Point At(const char* text, int size);

// The points of a set as "A1 C2 " in point order, for failure messages that show which.
std::string VerticesText(const PointSet& set, int size);

// Everything a caller can observe of a board, compared as a whole.
struct BoardSnapshot {
    // Held in place: random-play tests take snapshots at every step.
    std::array<int, kPointTableSize> pointState;
    std::array<int, kPointTableSize> blockOf;  // anchor of the block of every stone, 0 for empty points
    // Per block in point order: anchor, stones, flags, number of liberties, the sorted liberties.
    std::vector<int> blocks;
    std::array<uint32_t, kPointTableSize> neighborWords;
    std::vector<uint32_t> moves;       // packed records 1..moveCount
    HashCode hash;
    int toPlay, moveCount, numBlocks, koPoint, koColor, koPassCount, koPassColor;
    int allBlocksHaveLiberties, changeLogLength;
    BWArray<int> numCaptured, numStones, numMoves;
    CouponState coupons;
    PointSet black, white, empty;

    explicit BoardSnapshot(const GoBoard& board);
    // Takes the board again, keeping the room of the lists (for a snapshot reused at
    // every step).
    void Take(const GoBoard& board);
    bool operator==(const BoardSnapshot& other) const;
    // The first field that differs, for failure messages.
    std::string Difference(const BoardSnapshot& other) const;
};

// Recomputes stones, blocks, rings, anchors, liberties and neighbour words from the
// point states and compares them with the board's own; empty when all agree.
std::string CheckBoardConsistency(const GoBoard& board);
