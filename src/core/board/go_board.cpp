// GoBoard: construction, initialisation for a parameter record, the colour to play,
// block-record storage and the notification helpers shared by the other board files.

#include "core/board/go_board.h"
#include "core/board/playout_board.h"

#include <algorithm>
#include <cstring>

namespace {

// These are starting sizes only; EnsureRoomForRecord enlarges the change log, the per-record lists
// and the block records later. The 500 first block records take 15 x 500 = 7500 ints of the pool.
constexpr int kInitialUndoEntries = 15000;
constexpr int kInitialPoolInts = 160000;
constexpr int kInitialChangeLog = 12000;
constexpr int kInitialMoveSlots = 500;
constexpr int kInitialBlocks = 500;
constexpr int kLibertyRegion = 15;
// Free entries made once per record in the change log, which also serves as scratch.
constexpr int kLogRoomPerRecord = 5000;
// Must stay above kLogRoomPerRecord, or a freshly grown log could still lack room for one record.
constexpr int kLogGrowth = 8000;
// One record makes at most six new blocks (a split into four parts, the split stone,
// the new stone).
constexpr int kBlocksPerRecord = 8;

}  // namespace

// Byte 0 is what cleared points hold, so it can't serve as a live mark: when the counter wraps
// from 255 to 0, the bytes are cleared and counting restarts at 1. A new marker has mark 0 and so
// shows every point as marked until the first call.
void BoardMarker::NewMark() {
    if (++mark == 0) {
        mark = 1;
        std::memset(marks, 0, sizeof marks);
    }
}

// The storage must exist before Init runs, because Init writes moves[0] and walks all
// blockCapacity records without allocating anything itself.
GoBoard::GoBoard(const GoBoardParam& p) : undoPool(undoStack, kInitialPoolInts) {
    BaseBoard::Init(p.boardSize);
    undoStack.Reserve(kInitialUndoEntries);
    changeLog.resize(kInitialChangeLog);
    moves.resize(kInitialMoveSlots);
    changedPoints.resize(kInitialMoveSlots);
    changedBlocks.resize(kInitialMoveSlots);
    GrowBlocks(kInitialBlocks);
    Init(p);
}

GoBoard::~GoBoard() { delete[] blocks; }

void GoBoard::Init(const GoBoardParam& p) {
    param = p;
    boardSize = p.boardSize;
    toPlay = 1;
    changeLogLength = 0;
    hashCode.Clear();
    moveCount = 0;
    // Slot 0 stands before the first record, so SetToPlay has a place to store the colour while
    // moveCount is 0.
    moves[0] = CodedMove();
    moves[0].m_packed = CodedMove::kEmptyPacked;
    numCaptured = {};
    numMoves = {};
    couponState = CouponState(param.coupons.initial, 0, 0);
    capturedStones.Clear();
    moveInfo.Clear();

    undoStack.Clear();
    undoStack.PushMarker();
    allBlocksHaveLiberties = 1;
    selfRemoval = param.selfRemoval;
    superKo = param.superKo;
    numStones = {};
    allowAnyMove = false;
    knownMove = false;
    undoingIllegalMove = false;
    koPassColor = kNoColor;
    koPassCount = 0;
    koPoint = kNullPoint;
    koColor = 1;

    std::fill(std::begin(pointState), std::end(pointState), kStateOffBoard);
    std::fill(std::begin(nextStone), std::end(nextStone), 0);
    std::fill(std::begin(blockIndex), std::end(blockIndex), 0);
    // Number 0 is kept for points without a block: its record stays zeroed, so Block(p) on such a
    // point reads no stones and no liberties.
    numBlocks = 1;

    // Every block record gets its own region of the pool: block k starts at 15 k.
    m_fixedRegions = blockCapacity;
    // With 500 records the fixed regions cover ints 0 to 7499, and 7500 is the first int past
    // them.
    undoPool.Reset(kLibertyRegion * blockCapacity);
    for (int k = 0; k < blockCapacity; ++k) {
        BlockInfo& b = blocks[k];
        b.word = 0;
        b.flags = 0;
        b.liberties = UndoArray{&undoPool, 0, kLibertyRegion, kLibertyRegion * k};
    }

    stones[0].Clear();
    stones[1].Clear();
    BaseBoard::Init(boardSize);
    // Must precede the first use of Tables() below, since the size may differ from that of the
    // previous game.
    m_tables = &GoBoardConst::TablesOfSize(boardSize);
    emptyPoints = PointSet::BoardMask(boardSize);
    for (const short* q = Tables().allPoints; *q; ++q) pointState[*q] = kStateEmpty | kStateNeverUsed;
    readSet.fill(0);

    // Observers are told last because they may read the board from OnReset, as BoardSynchronizer
    // does with param.
    if (notifyObservers) {
        for (StoneObserver* o : stoneObservers) o->OnReset();
        for (BlockObserver* o : blockObservers) o->OnReset();
        for (MoveObserver* o : moveObservers) o->OnReset();
        for (BoardObserver* o : boardObservers) o->OnReset();
    }
}

void GoBoard::SetToPlay(int color) {
    toPlay = color;
    moves[size_t(moveCount)].toPlayAfterMove = uint32_t(color);
    NotifyToPlayChanged();
}

// The last two moves go across as point plus colour; a set-up change is no move.
void GoBoard::CopyToPlayoutBoard(PlayoutBoard& out) const {
    out.SetPosition(stones, koPoint);
    out.toPlay = toPlay;
    auto moveWord = [this](int k) {
        if (k < 1) return int(kNullPoint);
        const CodedMove& m = moves[size_t(k)];
        return m.IsSetup() ? int(kNullPoint) : int(m.m_packed & 0xFFF);
    };
    // With no moves yet, the two calls pass 0 and -1; the k < 1 test keeps both away from the
    // sentinel and from a negative index.
    out.lastMove = moveWord(moveCount);
    out.previousMove = moveWord(moveCount - 1);
    out.handicap = param.handicap;
    out.komi = param.komi;
}

void GoBoard::SetCouponStack(const CouponStack& stack) {
    param.coupons = stack;
    couponState = CouponState(stack.initial, 0, 0);
}

// Must run before a record starts: LogChange and LogMarker write by index without a bounds check.
// With 12000 log entries, growth comes once 7000 are used and gives 15000. Growing can move the
// block records, so no BlockInfo reference may be held across this call.
void GoBoard::EnsureRoomForRecord() {
    if (changeLogLength + kLogRoomPerRecord >= int(changeLog.size())) {
        changeLog.resize(size_t(changeLogLength + kLogGrowth));
    }
    undoStack.Reserve(kLogRoomPerRecord);
    if (size_t(moveCount) + 1 >= moves.size()) {
        const size_t slots = moves.size() * 2;
        moves.resize(slots);
        changedPoints.resize(slots);
        changedBlocks.resize(slots);
    }
    if (numBlocks + kBlocksPerRecord > blockCapacity) GrowBlocks(2 * blockCapacity);
}

// The trail holds addresses into the block records, so they move with them.
void GoBoard::GrowBlocks(int needed) {
    const int capacity = std::max(needed, kInitialBlocks);
    if (capacity <= blockCapacity) return;
    BlockInfo* grown = new BlockInfo[size_t(capacity)];
    for (int k = 0; k < capacity; ++k) grown[k].liberties.pool = &undoPool;
    if (blocks != nullptr) {
        std::copy(blocks, blocks + blockCapacity, grown);
        // Saved addresses inside the old array are redirected to the same places in the new one;
        // otherwise Undo would write into freed memory.
        undoStack.RelocateAddresses(blocks, blocks + blockCapacity, grown);
        delete[] blocks;
    }
    blocks = grown;
    blockCapacity = capacity;
}

// A fresh block number needs no saving: undo gives the number back as a whole.
void GoBoard::StartBlockRecord(int b, Point anchor, int numStonesInBlock) {
    BlockInfo& block = blocks[b];
    block.word = (anchor << 16) | numStonesInBlock;
    block.flags = 0;
    block.liberties.count = 0;
    block.liberties.capacity = kLibertyRegion;
    // Records added since Init have no fixed region, so theirs comes from the pool. The test uses
    // m_fixedRegions, not blockCapacity, which GrowBlocks may have raised since.
    block.liberties.start = b < m_fixedRegions ? kLibertyRegion * b : undoPool.Allocate(kLibertyRegion);
}

bool GoBoard::NoBlockWithoutLiberties() const {
    for (const short* q = Tables().allPoints; *q; ++q) {
        const Point p = *q;
        // Testing only the anchor stone checks each block once, however many stones it has.
        if ((pointState[p] & 3) != 0 && Block(p).Anchor() == p && Block(p).liberties.count == 0) return false;
    }
    return true;
}

void GoBoard::NotifyStoneAdded(Point p, int col) {
    if (!notifyObservers) return;
    for (StoneObserver* o : stoneObservers) o->OnStoneAdded(p, col);
}

void GoBoard::NotifyStoneRemoved(Point p, int col) {
    if (!notifyObservers) return;
    for (StoneObserver* o : stoneObservers) o->OnStoneRemoved(p, col);
}

// The lists are looked up by moveCount, so it must already number this record. Block observers
// hear of the record before move observers.
void GoBoard::NotifyRecord(const CodedMove& move, bool blocksToo) {
    if (!notifyObservers) return;
    if (blocksToo) {
        for (BlockObserver* o : blockObservers) {
            o->OnBlocksChanged(changedPoints[size_t(moveCount)], changedBlocks[size_t(moveCount)], moveCount);
        }
    }
    for (MoveObserver* o : moveObservers) o->OnMove(move);
}

void GoBoard::NotifyToPlayChanged() {
    if (!notifyObservers) return;
    for (MoveObserver* o : moveObservers) o->OnToPlayChanged();
}

bool PlayoutBoardModuleInit() { return true; }
void PlayoutBoardModuleExit() {}
void PlayoutBoardNewGame() {}
bool GoBoardModuleInit() { return true; }
