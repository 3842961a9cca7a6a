#pragma once
// The tactical answers the random playouts cannot give: whether a block can be captured
// (a small capture and ladder search), whether a self-atari is a sensible throw-in, and
// whether a group of stones forms a killing shape. Everything reads a PlayoutBoard: its
// neighbour words and block records, and, during a reading, stones put and taken with
// PlaceStone and RemoveStone (block records are stale while they stand, so the reading
// finds blocks by its own flood fills). Every reading move is taken back before a query
// answers.

#include <cstdint>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/playout_board.h"

// The work area of one reading: the move log and the flood fills' work stack share one
// array; marks are current when they equal `generation`.
struct ReadingContext {
    static constexpr int kStackSize = 2500;

    // A fresh context for the board: generation 1, marks clear, empty stack and target.
    void Reset(PlayoutBoard& readBoard);

    PlayoutBoard* board = nullptr;
    int count = 0;
    // Pushes beyond this fail; below kStackSize only in tests that provoke an overflow.
    int stackLimit = kStackSize;
    bool overflow = false;
    int size = 0;
    uint8_t generation = 1;
    int defender = 0;
    int attacker = 0;
    PointSet target;  // the block under attack and what the defender joined to it
    uint8_t marks[kPointTableSize];
    int stack[kStackSize];
};

// The reading context of the calling thread (searches on several threads read at once).
ReadingContext& ThreadReadingContext();

// Whether the block at p is captured with toMove to play first; false for an empty
// point. The board holds its position again afterwards. A reading that would overflow
// the context's stack takes its moves back and answers false.
bool IsCapturedByReading(PlayoutBoard& board, Point p, StoneColor toMove);
// The same with a smaller stack, so that tests can make a reading overflow.
bool IsCapturedByReadingWithStackLimit(PlayoutBoard& board, Point p, StoneColor toMove, int stackLimit);

// Reads the block at p with toMove first on a context that Reset bound to the board:
// 1000 - d when it escapes at depth d, d - 1000 when it dies at depth d, 0 without a
// block. With a list, the saving or capturing line from its first move.
int ReadBlock(ReadingContext& context, Point p, StoneColor toMove, List* moves);
// A reading move with its captures, logged on the context; false (nothing changed) on
// an occupied point, for a suicide, and for a recapture that repeats the position two
// moves back. TakeBackInContext undoes the last logged move.
bool PlayInContext(ReadingContext& context, Point p, StoneColor color);
void TakeBackInContext(ReadingContext& context);

// A self-atari of the colour at p that random play should not make: blocks of three
// stones only next to an opposing eye, four to six stones unless they form a killing
// shape, seven and more always.
bool IsBadSelfAtari(const PlayoutBoard& board, StoneColor color, Point p);
// The stones a move of the colour at p would join make at most three stones or a
// killing shape of four to six.
bool IsNakadeShapeOrSmall(const PlayoutBoard& board, StoneColor color, Point p);

// Some member e has e + 1, e + 20 and e + 21 in the set (e + 21 on a 19-line board).
bool HasSquare(const PointSet& set);
// The most orthogonal neighbours one member has inside the set.
int MaxNeighbourCount(const PointSet& set);
