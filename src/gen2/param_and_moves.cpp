/*
 * Keeps a game as parameters plus a list of coded entries, and turns that list into a board or
 * into the step from one position to another. Entries are appended unchecked; makeBitBoard judges
 * them while replaying them in order on a fresh board. replayDifference works from the beginning
 * two lists share, and handicapMatches looks at black setup stones alone.
 */
#include "gen2/param_and_moves.h"

#include "core/base/bitset.h"

namespace Gen2 {

namespace {

EmptyBlackWhite playerOf(int64_t color) { return color == 2 ? EmptyBlackWhite::white : EmptyBlackWhite::black; }

// A setup stone does not go through play, so its block data is built here: first a block of one,
// then merges with neighbours of its colour. The caller has already found the point on the board
// and empty.
void putSetupStone(BitBoard& board, GoPoint point, BlackWhite color) {
    if (board.isSuicide(point, color)) return;
    board.putStone(point, color);
    board.block[point] = point;
    board.nextStone[point] = point;
    board.numPseudo[point] = board.bitsIn(board.emptyNeighbors(point));
    // Compared anew on each turn: two neighbours may belong to one block, and once the first is
    // merged the second needs nothing.
    for (GoPoint q : NeighborSequence{point, board.colorNeighbors(point, color)})
        if (board.block[q] != board.block[point]) board.mergeBlocks(point, q);
    board.knownLiberties.fill(0);
}

void removeSetupStone(BitBoard& board, GoPoint point, BlackWhite color) {
    // The XOR that entered the stone's bits takes them out again, so the colour must be the one
    // lying on the point.
    board.updateNeighborColors(point, color);
    board.position[color].remove(point);
    board.b[point] = EmptyBlackWhite::empty;
    board.numStonesOnBoard[color] -= 1;
    // Taking a stone off can split its block and frees liberties of its neighbours.
    board.rebuildBlocks();
}

}  // namespace

GoParamAndMoves::GoParamAndMoves() { bitset_initBoardMasks(); }

void GoParamAndMoves::startWithBoardSizeHandicapKomi(int64_t boardSize, int64_t handicap, double komi) {
    param = GoGameParam(boardSize, handicap, int64_t(GoRules::simple), komi);
    moves.clear();
}

void GoParamAndMoves::startWithBoardSizeHandicapKomiRawRules(int64_t boardSize, int64_t handicap, double komi,
                                                            int64_t rawRules) {
    param = GoGameParam(boardSize, handicap, rawRules, komi);
    moves.clear();
}

void GoParamAndMoves::addMove(GoPoint point, int64_t color) {
    moves.push_back(CodedMove{point, playerOf(color), false, false, false, EmptyBlackWhite::empty});
}

void GoParamAndMoves::addStone(GoPoint point, int64_t color) {
    moves.push_back(CodedMove{point, playerOf(color), true, false, false, EmptyBlackWhite::empty});
}

BitBoard GoParamAndMoves::makeBitBoard() const {
    // A size of 0 gives 2 and 25 gives 19; entries are then tested against this held size.
    const int64_t size = param.boardSize < 2 ? 2 : (param.boardSize > 19 ? 19 : param.boardSize);
    BitBoard board(size);
    board.param = param;
    for (const CodedMove& entry : moves) {
        const BlackWhite k = entry.player == EmptyBlackWhite::white ? BlackWhite::white : BlackWhite::black;
        const GoPoint p = entry.point;
        const bool onBoard = isOnBoard(p, int(size));
        if (entry.isAddStone) {
            if (onBoard && board.isEmptyAt(p)) putSetupStone(board, p, k);
        } else if (entry.isRemoveStone) {
            if (onBoard && !board.isEmptyAt(p)) removeSetupStone(board, p, board.colorAt(p));
        } else if (entry.isIllegalPoint) {
            continue;
        } else if (isSpecialCode(p)) {
            // Special codes skip the occupancy, ko and suicide tests below.
            board.play(p, k, false);
        } else if (onBoard && board.isEmptyAt(p)) {
            // The ko point binds the side to move only: a record in which the same colour
            // moves twice may fill its own ko.
            const bool koBinds = k == board.toPlay;
            if (koBinds && p == board.koPoint) continue;
            if (board.isSuicide(p, k)) continue;
            board.undoSuicideTest(p);
            board.play(p, k, !koBinds);
        }
    }
    return board;
}

int64_t GoParamAndMoves::commonMoveCount(const GoParamAndMoves& other) const {
    size_t n = 0;
    while (n < moves.size() && n < other.moves.size() && moves[n] == other.moves[n]) ++n;
    return int64_t(n);
}

ReplayDifference GoParamAndMoves::replayDifference(const GoParamAndMoves& newPosition) const {
    ReplayDifference difference;
    const int64_t p = commonMoveCount(newPosition);
    // Without a shared entry the default full replay stands, even when both lists are empty.
    if (p == 0) return difference;
    const GoGameParam& a = param;
    const GoGameParam& b = newPosition.param;
    if (a.boardSize != b.boardSize || a.handicap != b.handicap || a.komi != b.komi || a.rules != b.rules)
        return difference;
    const int64_t mine = int64_t(moves.size());
    const int64_t theirs = int64_t(newPosition.moves.size());
    // With 10 entries here and 12 there, the first 10 shared, the last 2 are played. With 12 here
    // and 10 there, 2 are undone; 13 against 10 needs a full replay. Equal lists give no undo and
    // no moves.
    if (mine < theirs && p == mine) {
        difference.needsFullReplay = false;
        difference.movesToPlay.assign(newPosition.moves.begin() + p, newPosition.moves.end());
    } else if (mine >= theirs && p == theirs && mine - theirs <= 2) {
        difference.needsFullReplay = false;
        difference.numUndo = mine - theirs;
    }
    return difference;
}

bool GoParamAndMoves::handicapMatches(std::span<const GoPoint> points) const {
    PointSet stones(param.boardSize);
    for (const CodedMove& entry : moves) {
        if (!entry.isAddStone || entry.player != EmptyBlackWhite::black) continue;
        // Tested before the insert, so no point outside the grid reaches the set.
        if (!isGridPoint(entry.point)) return false;
        stones.insert(entry.point);
    }
    for (GoPoint p : points)
        if (!isGridPoint(p)) return false;
    return stones == PointSet(points, param.boardSize);
}

}  // namespace Gen2
