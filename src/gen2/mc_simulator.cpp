/*
 * Plays one game to its end on a shared board and counts it, keeping a running record of the
 * blocks left with one liberty. prepare has to come first, since it binds the board and fixes the
 * komi that playout and score read. In playout a generator plays each move, the blocks around that
 * move are worked out once, and that result feeds both the atari record and the next generator
 * call. The record only gains members as moves are made; captureMove prunes it through refresh
 * before reading it.
 */
#include "gen2/mc_simulator.h"

#include <bit>
#include <cmath>

namespace Gen2 {

// ----- Blocks in atari -----

BlocksInAtari BlocksInAtari::init(const BitBoard& board) {
    // Over the stones only (the order of insertion does not matter to a set): an empty
    // board costs nothing, and the search calls this twice a playout.
    BlocksInAtari blocks;
    for (int i = 0; i < numWords; ++i) {
        for (uint64_t word = board.position.black.bits.w[i] | board.position.white.bits.w[i]; word != 0;
             word &= word - 1) {
            const GoPoint p(64 * i + std::countr_zero(word));
            if (board.block[p] != p) continue;
            const int64_t k = board.numPseudo[p];
            // A cheap screen before the exact test: one empty point has four neighbours at most,
            // so a block's sole liberty can be counted no more than four times.
            if (k >= 1 && k <= 4 && board.isInAtari(p)) blocks.blocksInAtari.insert(p);
        }
    }
    return blocks;
}

// Has to run before members are used as anchors, because captures and merges since the last call
// leave some of them empty or no longer the anchor of their block.
void BlocksInAtari::refresh(const BitBoard& board) {
    // Members are board points, so dropping the empty points of the board is keeping the
    // stones; the words are walked directly, the set being small.
    PointSet fresh(19);
    // The words holding members are found first, so that the walk visits only those.
    uint64_t words[numWords];
    uint32_t nonEmpty = 0;
    for (int i = 0; i < numWords; ++i) {
        words[i] = blocksInAtari.bits.w[i] & (board.position.black.bits.w[i] | board.position.white.bits.w[i]);
        nonEmpty |= uint32_t(words[i] != 0) << i;
    }
    for (; nonEmpty != 0; nonEmpty &= nonEmpty - 1) {
        const int i = std::countr_zero(nonEmpty);
        for (uint64_t word = words[i]; word != 0; word &= word - 1) {
            const GoPoint p(64 * i + std::countr_zero(word));
            // Two recorded blocks that have merged both map to the same current anchor here, so
            // the set keeps one entry for them.
            if (board.isInAtari(p)) fresh.insert(board.block[p]);
        }
    }
    blocksInAtari = fresh;
}

// Expects the move to be on the board already. Blocks that have escaped atari are not removed
// here.
void BlocksInAtari::update(const BitBoard& board, GoPoint move) {
    if (!isGridPoint(move) || board.isEmptyAt(move)) return;
    if (board.isInAtari(move)) blocksInAtari.insert(board.block[move]);
    // One opponent block can touch the move on several sides; it is tested once.
    ArrayFour seen;
    for (GoPoint q : NeighborSequence{move, board.colorNeighbors(move, opponent(board.colorAt(move)))}) {
        const GoPoint anchor = board.block[q];
        if (seen.contains(anchor.pt)) continue;
        seen.append(anchor.pt);
        if (board.isInAtari(anchor)) blocksInAtari.insert(anchor);
    }
}

// known must have been computed after this move, with the opponent's colour as anchor colour.
void BlocksInAtari::update(const BitBoard& board, GoPoint move, const LastMoveBlocks& known) {
    if (!isGridPoint(move) || board.isEmptyAt(move)) return;
    if (known.ofLast.count <= 1) blocksInAtari.insert(board.block[move]);
    for (uint32_t mask = known.anchorsInAtari; mask != 0; mask &= mask - 1)
        blocksInAtari.insert(known.anchors[std::countr_zero(mask)]);
}

// ----- Playouts -----

void MCSimulator::prepare(BitBoard& playoutBoard, const PlayoutOwnership& ownership) {
    board = &playoutBoard;
    blocksInAtari = BlocksInAtari::init(playoutBoard);
    const GoGameParam& param = playoutBoard.param;
    japaneseCounting = param.rules == GoRules::japanese;
    diffPassesInPlayout = 0;
    // Truncation makes scores whole numbers: a komi of 6.5 counts as 6.
    komi = int64_t(std::trunc(param.komi));
    if (!japaneseCounting && param.handicap >= 2) komi += param.handicap - 1;
    if (ownership.countOnly) {
        // Early in a handicap game the free stones are worth more than their count.
        const float h = float(param.handicap);
        const float s = float(playoutBoard.numStonesOnBoard.black + playoutBoard.numStonesOnBoard.white);
        const float q = 4 * h;
        // The bonus shrinks as the board fills and is gone at 4h stones. With h = 4 and 4 stones,
        // q is 16 and the bonus is 4 * 12 * 8 / 16 = 24. Without handicap q is 0, so the division
        // is never reached.
        if (q > s) komi += int64_t(std::trunc(h * (q - s) * 8 / q));
    }
}

std::pair<int64_t, GoPoint> MCSimulator::playout(AMAFData& amaf, PlayoutOwnership& ownership) {
    BlackWhite mover = board->toPlay;
    amaf.alreadyPlayed.black.clear();
    amaf.alreadyPlayed.white.clear();
    blocksInAtari = BlocksInAtari::init(*board);
    // Stones already standing use up part of the move limit. The limit is tested after a move, so
    // at least one move is played even when nothing is left of it.
    const int64_t budget =
        policy.maxNumMovesInPlayout - (board->numStonesOnBoard.black + board->numStonesOnBoard.white);
    depthInPlayout = 0;
    int64_t passes = 0;
    GoPoint first(0);
    // The blocks at the last move, worked out once for the atari bookkeeping and the next
    // move's generators.
    LastMoveBlocks known;
    for (;;) {
        moveReason = MCMoveReason::unknown;
        const GoPoint m = generatePlayoutMove(mover, known);
        if (first.pt == 0) first = m;
        // A point belongs to the colour that played it first; a later stone there by the other
        // colour, after a capture, is not credited.
        if (isGridPoint(m) && !amaf.alreadyPlayed[opponent(mover)].contains(m)) amaf.alreadyPlayed[mover].insert(m);
        if (isGridPoint(m)) {
            // The anchor colour is the side that moves next, whose generators ask which of its own
            // blocks were just weakened.
            known.compute(*board, m, opponent(mover));
        } else {
            // The other fields may stay stale after a pass: update returns before reading them,
            // and 0 matches no last move.
            known.last = GoPoint(0);
        }
        blocksInAtari.update(*board, m, known);
        ++depthInPlayout;
        if (m == passPoint) {
            if (++passes > 1) break;
        } else {
            passes = 0;
        }
        if (depthInPlayout >= budget) break;
        // score repeats this test on the same board and returns the same difference, so a game
        // stopped here is not counted point by point.
        if (policy.useMercyRule && ownership.countOnly) {
            const int64_t d = board->numStonesOnBoard.black - board->numStonesOnBoard.white - komi;
            if (d <= -policy.mercyThreshold || d >= policy.mercyThreshold) break;
        }
        mover = opponent(mover);
    }
    return {score(ownership), first};
}

int64_t MCSimulator::score(PlayoutOwnership& ownership) {
    const int64_t blackStones = board->numStonesOnBoard.black;
    const int64_t whiteStones = board->numStonesOnBoard.white;
    if (policy.useMercyRule && ownership.countOnly) {
        const int64_t d = blackStones - whiteStones - komi;
        if (d <= -policy.mercyThreshold || d >= policy.mercyThreshold) return d;
    }
    int64_t diff = diffPassesInPlayout;
    if (japaneseCounting && board->toPlay == BlackWhite::white) diff -= 1;
    int64_t black = diff + blackStones;
    int64_t white = komi + whiteStones;
    if (ownership.countOnly) {
        // A point touching neither colour is added to both sides and cancels out; one touching
        // both is added to neither. An empty board thus gives minus the komi.
        for (GoPoint p : GoBoardSequence(board->boardSize)) {
            if (!board->isEmptyAt(p)) continue;
            if (board->colorNeighbors(p, BlackWhite::black) == 0) ++white;
            if (board->colorNeighbors(p, BlackWhite::white) == 0) ++black;
        }
    } else {
        ownership.owned.black.clear();
        ownership.owned.white.clear();
        for (GoPoint p : GoBoardSequence(board->boardSize)) {
            if (!board->isEmptyAt(p)) {
                ownership.owned[board->colorAt(p)].insert(p);
                continue;
            }
            // Here a point touching neither colour or both stays unowned, which leaves the
            // difference equal to that of the fast count.
            const bool blackNext = board->colorNeighbors(p, BlackWhite::black) != 0;
            const bool whiteNext = board->colorNeighbors(p, BlackWhite::white) != 0;
            if (whiteNext && !blackNext) {
                ownership.owned.white.insert(p);
                ++white;
            } else if (blackNext && !whiteNext) {
                ownership.owned.black.insert(p);
                ++black;
            }
        }
    }
    return black - white;
}

}  // namespace Gen2
