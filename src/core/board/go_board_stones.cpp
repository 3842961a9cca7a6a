// GoBoard stones and blocks: placing stones with the joining and merging of blocks,
// removing captured and set-up stones, splitting a block, and the three set-up changes.
// Everything runs inside a move record and is undoable through the trail and the log.

#include "core/board/go_board.h"
#include "core/board/go_board_walk.h"

using namespace board_walk;

namespace {

void AddUnique(List& list, Point p) {
    if (!list.Contains(p)) list.Append(p);
}

}  // namespace

void GoBoard::PlaceStone(Point p, int col) {
    const bool notify = notifyObservers;
    if (notify) AddUnique(changedPoints[size_t(moveCount)], p);
    // The point stops being a liberty of the adjacent blocks of either colour before the stone
    // joins one, so that Play can recognise a captured neighbour by a count of zero.
    for (int m = (Word(p) >> 24) & 0xF; m; m &= m - 1) {
        const Point q = p + kDirOffset[LowBit(m)];
        BlockInfo& b = Block(q);
        b.liberties.Remove(p);
        if (notify) AddUnique(changedBlocks[size_t(moveCount)], b.Anchor());
    }
    const int s = pointState[p];
    pointState[p] = (s & ~kStateNeverUsed) ^ (col | kStateEmpty);
    ++numStones[col - 1];
    emptyPoints.Remove(p);
    stones[col - 1].Add(p);
    UpdateNeighborWords(p, col);
    NotifyStoneAdded(p, col);
    // The logged difference holds the colour, kStateEmpty and, on the first use of the point,
    // kStateNeverUsed; IsRepetition reads the colour and the first-use bit from it.
    LogChange(p, s ^ pointState[p]);
    hashCode.Xor(HashCode::StoneKey(p, col));

    const int same = (Word(p) >> (8 * col)) & 0xF;
    if (same == 0) {
        NewBlock(p);
        return;
    }
    int m = same;
    AddToBlock(p, p + kDirOffset[LowBit(m)], col);
    for (m &= m - 1; m; m &= m - 1) {
        const Point q = p + kDirOffset[LowBit(m)];
        // Two neighbours may belong to one block already, or have come together in an earlier step
        // of this loop.
        if (blockIndex[q] != blockIndex[p]) MergeBlocks(p, q);
    }
}

void GoBoard::NewBlock(Point p) {
    const int b = numBlocks;
    SaveInt(&numBlocks);
    ++numBlocks;
    SaveInt(&nextStone[p]);
    nextStone[p] = p;
    SaveInt(&blockIndex[p]);
    blockIndex[p] = b;
    StartBlockRecord(b, p, 1);
    UndoArray& libs = blocks[b].liberties;
    for (int m = Word(p) & 0xF; m; m &= m - 1) libs.Append(p + kDirOffset[LowBit(m)]);
    if (notifyObservers) changedBlocks[size_t(moveCount)].Append(p);
}

void GoBoard::AddToBlock(Point p, Point q, int col) {
    const int b = blockIndex[q];
    BlockInfo& block = blocks[b];
    for (int m = Word(p) & 0xF; m; m &= m - 1) {
        const Point e = p + kDirOffset[LowBit(m)];
        const int around = (Word(e) >> (8 * col)) & 0xF;
        // The new stone is already in the words, so p is counted. An around of 4 gives 4 & 3 = 0,
        // a single neighbour, so e cannot be a liberty of the block yet; 6 & 5 = 4 means another
        // stone of the colour touches e, and it may be one.
        if ((around & (around - 1)) == 0) {
            block.liberties.Append(e);  // p is its only neighbour of the colour
        } else {
            block.liberties.Add(e);
        }
    }
    SaveInt(&blockIndex[p]);
    blockIndex[p] = b;
    SaveInt(&block.word);
    // The word keeps the anchor in its upper part and the stone count in the low 16 bits, so
    // adding 1 counts p.
    ++block.word;
    SaveInt(&nextStone[p]);
    nextStone[p] = nextStone[q];
    SaveInt(&nextStone[q]);
    nextStone[q] = p;
    if (block.flags != 0) {
        SaveInt(&block.flags);
        block.flags = 0;
    }
    // The anchor is the smallest point of the block. With p = 45 and three stones, word becomes 45
    // * 65536 + 3 = 2949123; its old value was saved above.
    if (p < block.Anchor()) {
        block.word = (p << 16) | block.NumStones();
        if (notifyObservers) changedBlocks[size_t(moveCount)].Append(p);
    }
}

void GoBoard::MergeBlocks(Point p, Point q) {
    const int a = blockIndex[p];
    const int b = blockIndex[q];
    if (a == b) return;
    // The smaller block is absorbed; on equal counts q's block goes into p's.
    const bool keepA = blocks[a].NumStones() >= blocks[b].NumStones();
    const int kept = keepA ? a : b;
    const int absorbed = keepA ? b : a;
    BlockInfo& k = blocks[kept];
    const BlockInfo& x = blocks[absorbed];
    if (notifyObservers) {
        AddUnique(changedBlocks[size_t(moveCount)], blocks[a].Anchor());
        AddUnique(changedBlocks[size_t(moveCount)], blocks[b].Anchor());
    }
    // Blocks that meet can share liberties, hence Add rather than Append.
    for (int i = 0; i < x.liberties.count; ++i) k.liberties.Add(x.liberties[i]);
    const Point xAnchor = x.Anchor();
    // Stones are relabelled before the rings are joined, or the walk would run through both
    // blocks.
    Point s = xAnchor;
    do {
        SaveInt(&blockIndex[s]);
        blockIndex[s] = kept;
        s = nextStone[s];
    } while (s != xAnchor);
    SaveInt(&nextStone[p]);
    SaveInt(&nextStone[q]);
    // Swapping the successors makes one ring of two: p-a-p and q-b-q become p-b-q-a-p. Within a
    // single ring it would cut the ring apart, which the test for equal indices prevents.
    std::swap(nextStone[p], nextStone[q]);
    SaveInt(&k.word);
    const Point anchor = xAnchor < k.Anchor() ? xAnchor : k.Anchor();
    k.word = (anchor << 16) | (k.NumStones() + x.NumStones());
    if (k.flags != 0) {
        SaveInt(&k.flags);
        k.flags = 0;
    }
}

// Takes a stone off the board as a change of the record, with hash, counters, sets,
// words, observers and log. The stone becomes a liberty of each distinct block of the
// given neighbour kind (the opponent's colour, or 3 for either colour); the rest of the
// block bookkeeping is the caller's.
void GoBoard::RemoveStoneOfRecord(Point p, int neighbourKind) {
    const int col = pointState[p] & 3;
    if (notifyObservers) {
        List& changed = changedPoints[size_t(moveCount)];
        if (!changed.Remove(p)) changed.Append(p);
    }
    int seen[4];
    int numSeen = 0;
    for (int m = Neighbours(Word(p), neighbourKind); m; m &= m - 1) {
        const Point q = p + kDirOffset[LowBit(m)];
        const int b = blockIndex[q];
        bool known = false;
        for (int i = 0; i < numSeen; ++i) known = known || seen[i] == b;
        if (known) continue;
        seen[numSeen++] = b;
        // Append is enough here: p held a stone until now, so it was no liberty, and each block is
        // visited once.
        blocks[b].liberties.Append(p);
        if (notifyObservers) AddUnique(changedBlocks[size_t(moveCount)], blocks[b].Anchor());
    }
    hashCode.Xor(HashCode::StoneKey(p, col));
    const int old = pointState[p];
    TakeStoneOff(p, col);
    LogChange(p, old ^ pointState[p]);
}

// Neighbours of the stone's own colour belong to the same dying block, so only the opponent's
// blocks gain the liberty.
void GoBoard::RemoveCapturedStone(Point p) { RemoveStoneOfRecord(p, (pointState[p] & 3) ^ 3); }

void GoBoard::RemoveSingleStone(Point p) { RemoveStoneOfRecord(p, 3); }

// Leaves p as a block of one stone and gives each group that hangs together without it a block of
// its own, ready for RemoveSingleStone. The stone is still on the board here, so its point becomes
// a liberty of those groups only when it is removed.
void GoBoard::SplitBlockAt(Point p) {
    const int col = pointState[p] & 3;
    if (col == 0 || Block(p).NumStones() == 1) return;
    marker.NewMark();
    marker.Mark(p);
    Point part[kPointTableSize];
    for (const short* nb = Tables().neighborLists[0][p]; *nb; ++nb) {
        const Point q = *nb;
        if ((pointState[q] & 3) != col || marker.IsMarked(q)) continue;
        // Flood fill over the unmarked stones of the colour; p stays out.
        int count = 0;
        int top = 0;
        Point stack[kPointTableSize];
        stack[top++] = q;
        marker.Mark(q);
        Point smallest = q;
        while (top > 0) {
            const Point s = stack[--top];
            part[count++] = s;
            if (s < smallest) smallest = s;
            for (int m = (Word(s) >> (8 * col)) & 0xF; m; m &= m - 1) {
                const Point t = s + kDirOffset[LowBit(m)];
                if (marker.MarkIfNew(t)) stack[top++] = t;
            }
        }
        CreateBlock(part, count, smallest);
    }
    CreateBlock(&p, 1, p);
}

void GoBoard::CreateBlock(const Point* points, int count, Point anchor) {
    const int b = numBlocks;
    SaveInt(&numBlocks);
    ++numBlocks;
    StartBlockRecord(b, anchor, count);
    UndoArray& libs = blocks[b].liberties;
    for (int i = 0; i < count; ++i) {
        const Point s = points[i];
        SaveInt(&blockIndex[s]);
        blockIndex[s] = b;
        SaveInt(&nextStone[s]);
        // Points 45, 46 and 66 are linked 45 to 46 to 66 and back to 45.
        nextStone[s] = points[i + 1 < count ? i + 1 : 0];
        for (int m = Word(s) & 0xF; m; m &= m - 1) libs.Add(s + kDirOffset[LowBit(m)]);
    }
}

// Sets up a stone without capturing: blocks may be left without liberties, and
// allBlocksHaveLiberties is kept in step with that. A point already holding the colour gives a
// record with no change; a stone of the other colour is replaced.
void GoBoard::AddStone(Point p, int col) {
    BeginMoveRecord(p + 1024 * col, true, false, false);
    // A point off the board or a colour that is none makes an empty record, so that
    // undo still pairs up with the caller's records.
    if (!IsOnBoard(p, boardSize) || (col != 1 && col != 2)) return NotifyRecord(moves[size_t(moveCount)], true);
    Read(p);
    if (pointState[p] != col) {
        if (pointState[p] & 3) {
            SplitBlockAt(p);
            RemoveSingleStone(p);
        }
        PlaceStone(p, col);
        // Only p's block and the opposing blocks beside it can have just lost their last liberty,
        // so no full scan is needed while the flag is up.
        if (allBlocksHaveLiberties) {
            bool dead = Block(p).liberties.count == 0;
            for (int m = (Word(p) >> (8 * (col ^ 3))) & 0xF; m; m &= m - 1) {
                dead = dead || Block(p + kDirOffset[LowBit(m)]).liberties.count == 0;
            }
            if (dead) {
                SaveInt(&allBlocksHaveLiberties);
                allBlocksHaveLiberties = 0;
            }
        } else if (NoBlockWithoutLiberties()) {
            SaveInt(&allBlocksHaveLiberties);
            allBlocksHaveLiberties = 1;
        }
    }
    NotifyRecord(moves[size_t(moveCount)], true);
}

void GoBoard::RemoveStone(Point p) {
    // The colour in the record is 1 whatever stone is removed.
    BeginMoveRecord(p + 1024 * 1, false, true, false);
    if (!IsOnBoard(p, boardSize)) return NotifyRecord(moves[size_t(moveCount)], true);
    Read(p);
    if (pointState[p] & 3) {
        SplitBlockAt(p);
        RemoveSingleStone(p);
        // Removing a stone only adds liberties, so the flag can rise here but not fall.
        if (!allBlocksHaveLiberties && NoBlockWithoutLiberties()) {
            SaveInt(&allBlocksHaveLiberties);
            allBlocksHaveLiberties = 1;
        }
    }
    NotifyRecord(moves[size_t(moveCount)], true);
}

void GoBoard::SetIllegalPoint(Point p, int col) {
    BeginMoveRecord(p + 1024 * col, false, false, true);
    // The ko fields are shared with Play, whose ko test then bars p to col until a later move
    // stands and clears koPoint.
    SaveInt(&koPoint);
    SaveInt(&koColor);
    koPoint = p;
    koColor = col;
    NotifyRecord(moves[size_t(moveCount)], false);
}
