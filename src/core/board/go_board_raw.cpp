// GoBoard block flags and low-level changes for tools that manage the board's words
// themselves.

#include "core/board/go_board.h"
#include "core/board/go_board_walk.h"

using namespace board_walk;

void GoBoard::SetBlockFlags(Point p, int bits) {
    BlockInfo& b = Block(p);
    SetBlockFlagsMasked(p, 0, b.flags | bits);
}

void GoBoard::ClearBlockFlags(Point p, int bits) { SetBlockFlagsMasked(p, bits, 0); }

// Clears the mask bits, then sets those of value: flags 6 with mask 2 and value 1 become 5. An
// unchanged result makes no trail entry.
void GoBoard::SetBlockFlagsMasked(Point p, int mask, int value) {
    BlockInfo& b = Block(p);
    const int flags = (b.flags & ~mask) | value;
    if (flags == b.flags) return;
    SaveInt(&b.flags);
    b.flags = flags;
}

void GoBoard::ClearAllBlockFlags() { ClearBlockFlagsEverywhere(~0); }

// Writes the flags directly, without the trail entry that SetBlockFlagsMasked makes.
void GoBoard::ClearBlockFlagsEverywhere(int bits) {
    for (int b = 1; b < numBlocks; ++b) blocks[b].flags &= ~bits;
}

void GoBoard::GetFlaggedStones(int bits, PointSet& out) const {
    GetFlaggedStones(bits, PointSet::BoardMask(boardSize), out);
}

void GoBoard::GetFlaggedStones(int bits, const PointSet& within, PointSet& out) const {
    out.Clear();
    for (const short* q = Tables().allPoints; *q; ++q) {
        const Point p = *q;
        if ((pointState[p] & 3) && (Block(p).flags & bits) && within.Contains(p)) out.Add(p);
    }
}

void GoBoard::SetNextStone(Point p, int v) {
    SaveInt(&nextStone[p]);
    nextStone[p] = v;
}

void GoBoard::SetBlockIndex(Point p, int v) {
    SaveInt(&blockIndex[p]);
    blockIndex[p] = v;
}

// Exclusive or lets the same call put a stone on an empty point and take it off again. Only the
// state and the neighbours' words change; counters, point sets and hash stay as they were.
void GoBoard::ToggleStone(Point p, int col) {
    pointState[p] ^= col | kStateEmpty;
    UpdateNeighborWords(p, col);
}

// The point must be empty, since the state is toggled by exclusive or. Blocks, hash, log and trail
// are left to the caller.
void GoBoard::AddStoneRaw(Point p, int col) {
    ++numStones[col - 1];
    emptyPoints.Remove(p);
    stones[col - 1].Add(p);
    pointState[p] = (pointState[p] & ~kStateNeverUsed) ^ (col | kStateEmpty);
    UpdateNeighborWords(p, col);
    NotifyStoneAdded(p, col);
}

void GoBoard::RemoveStoneRaw(Point p) {
    const int col = pointState[p] & 3;
    if (col != 0) TakeStoneOff(p, col);
}

void GoBoard::CaptureBlockIfDead(Point p) {
    const int col = pointState[p] & 3;
    if (col == 0 || Block(p).NumLiberties() != 0) return;
    // RemoveBlockStones raises this counter without saving it.
    SaveInt(&numCaptured[(col ^ 3) - 1]);
    RemoveBlockStones(p, col ^ 3);
}
