// The questions the playout policy asks of a bit-board: self-atari, atari, two
// liberties, neighbouring blocks, merged sizes. The pseudo-liberty counter decides the
// common cases; only the rest walks the block.

#include "gen2/bit_board.h"

namespace Gen2 {

bool BitBoard::isSelfAtariAfterQuickTest(GoPoint point, BlackWhite color) const {
    // At most one empty neighbour: it is the first, or there is none and the answer is 0.
    GoPoint liberty = firstEmptyNeighbor(point);
    const uint32_t own = colorNeighbors(point, color);
    const int64_t numOwn = bitsIn(own);
    ArrayFour walked;  // a block touching the point twice gives nothing new the second time
    for (GoPoint q : NeighborSequence{point, own}) {
        if (knownLiberties[block[q]] == 4) return false;  // three liberties keep two
        if (walked.contains(block[q].pt)) continue;
        walked.append(block[q].pt);
        int64_t left = numPseudo[block[q]];  // the stones after the last pseudo-liberty add nothing
        // The block touches the point at most numOwn times and any other empty point at most
        // four times: more pseudo-liberties than that mean two liberties besides the point,
        // and the walk below would find the second.
        if (left - numOwn > 4) return false;
        for (GoPoint s : stones(q)) {
            const uint32_t empty = emptyNeighbors(s);
            if (empty == 0) continue;
            for (GoPoint x : NeighborSequence{s, empty}) {
                if (int(x == point) | int(x == liberty)) continue;
                if (liberty.pt != 0) return false;
                liberty = x;
            }
            left -= bitsIn(empty);
            if (left == 0) break;
        }
    }
    GoPoint captured(0);
    for (GoPoint q : NeighborSequence{point, colorNeighbors(point, opponent(color))}) {
        if (!wouldBeCaptured(q)) continue;
        if (own == 0) return false;
        if (liberty.pt != 0) return false;
        liberty = q;
        captured = q;
    }
    if (captured.pt == 0) return true;
    const BlackWhite opp = opponent(color);
    if (colorNeighbors(captured, opp) == 0) return true;
    const SmallFixedArray friends = neighborBlocks(point, color);
    for (GoPoint s : stones(captured)) {
        if (s == captured) continue;
        for (GoPoint n : NeighborSequence{s, colorNeighbors(s, color)})
            if (friends.contains(block[n].pt)) return false;
    }
    return true;
}

SmallFixedArray BitBoard::neighborBlocks(GoPoint point, BlackWhite color) const {
    SmallFixedArray anchors;
    for (GoPoint q : NeighborSequence{point, colorNeighbors(point, color)})
        if (!anchors.contains(block[q].pt)) anchors.append(block[q].pt);
    return anchors;
}

int64_t BitBoard::mergedBlockSize(GoPoint point, BlackWhite color, int64_t limit) const {
    int64_t total = 1;
    ArrayFour seen;
    for (GoPoint q : NeighborSequence{point, colorNeighbors(point, color)}) {
        const GoPoint anchor = block[q];
        if (seen.contains(anchor.pt)) continue;
        seen.append(anchor.pt);
        for (GoPoint s : stones(anchor)) {
            (void)s;
            ++total;
        }
        if (total > limit) return total;
    }
    return total;
}

SmallFixedArray BitBoard::adjacentBlocksInAtari(GoPoint point) const {
    SmallFixedArray anchors;
    const BlackWhite opp = opponent(colorAt(point));
    for (GoPoint s : stones(point)) {
        for (GoPoint n : NeighborSequence{s, colorNeighbors(s, opp)}) {
            const GoPoint anchor = block[n];
            if (numPseudo[anchor] == 1 && !anchors.contains(anchor.pt)) anchors.append(anchor.pt);
        }
    }
    return anchors;
}

BitBoard::NeighborBlockIterator BitBoard::NeighborBlockSequence::begin() const {
    NeighborBlockIterator it;
    it.board = board;
    it.point = point;
    it.index = int64_t(board->colorNeighbors(point, color)) * 4;
    it.step();
    return it;
}

void BitBoard::NeighborBlockIterator::step() {
    for (;;) {
        const int32_t offset = neighborOffsets[size_t(index)];
        if (offset == 0) {
            current = GoPoint(0);
            return;
        }
        ++index;
        const GoPoint anchor = board->block[GoPoint(point.pt + offset)];
        if (anchors.contains(anchor.pt)) continue;
        anchors.append(anchor.pt);
        current = anchor;
        return;
    }
}

BitBoard::LibertyIterator BitBoard::LibertySequence::begin() const {
    LibertyIterator it;
    it.board = board;
    it.stones = board->stones(block).begin();
    it.point = block;
    it.index = int64_t(board->emptyNeighbors(block)) * 4;
    it.marked = PointSet(board->boardSize);
    it.step();
    return it;
}

void BitBoard::LibertyIterator::step() {
    for (;;) {
        const int32_t offset = neighborOffsets[size_t(index)];
        if (offset != 0) {
            ++index;
            const GoPoint x(point.pt + offset);
            if (marked.insertNew(x)) {
                current = x;
                return;
            }
            continue;
        }
        ++stones;
        if (!(stones != NeighborEnd{})) {
            current = GoPoint(0);
            return;
        }
        point = *stones;
        index = int64_t(board->emptyNeighbors(point)) * 4;
    }
}

}  // namespace Gen2
