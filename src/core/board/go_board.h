#pragma once
// GoBoard: the full rules board. It holds one position of one game with its blocks
// (strings) and liberties, the history of the game as coded moves, the ko point, the
// position hash, prisoners and coupons; it plays moves by the rules of its parameters,
// sets up stones, and takes back any move record exactly.
//
// How it works: every stone change is appended to the change log and every other word
// a record overwrites is saved on the undo trail first, so Undo walks both back to the
// record's markers. The trail holds addresses into the board, which is why a board is
// neither copied nor moved. Blocks are rings of stones (nextStone) with a block number
// per stone (blockIndex); each block record keeps its anchor (smallest stone), its stone
// count, caller flags and its liberty list in the shared pool.
//
// The game is not limited in length: the move list, the per-record lists and the block
// records grow as needed (the block records move with the trail's addresses).
//
// A board belongs to one thread at a time; even queries write (read-set and marks).
//
// Fields are public for reading; change them only through the operations, except the
// switches allowAnyMove, knownMove and selfRemoval, which callers set for a while.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/bw_array.h"
#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/base/simple_list_of.h"
#include "core/board/board_const.h"
#include "core/board/neighbors.h"
#include "core/board/board_observers.h"
#include "core/board/go_board_param.h"
#include "core/board/go_move.h"
#include "core/board/hash_code.h"
#include "core/board/point.h"
#include "core/board/undo_pool.h"
#include "core/board/undo_stack.h"

class BlockIterator;
class PlayoutBoard;

// Outcome of the last GoBoard::Play.
struct MoveInfo {
    bool koViolation = false;     // retook the ko point or repeated an earlier position
    bool illegalSuicide = false;  // removed its own block where the rules forbid it
    bool suicide = false;         // removed its own block, allowed or not
    bool captured = false;        // captured at least one stone
    int capturedFlags = 0;        // block flags of every block removed, or-ed together

    void Clear() { *this = MoveInfo(); }
};

// Visited marks for queries: a point is marked when its byte equals the mark byte, so
// a new mark clears all points at once (and really clears them every 255 marks).
struct BoardMarker {
    uint8_t mark = 0;
    uint8_t marks[kPointTableSize] = {};

    void NewMark();
    bool IsMarked(Point p) const { return marks[p] == mark; }
    void Mark(Point p) { marks[p] = mark; }
    // Marks the point; true when it was not marked yet.
    bool MarkIfNew(Point p) {
        if (marks[p] == mark) return false;
        marks[p] = mark;
        return true;
    }
};

// One block (string) by block number.
struct BlockInfo {
    int word = 0;   // anchor in the high 16 bits, number of stones in the low 16 bits
    int flags = 0;  // bits set by callers; cleared when the block gains stones
    UndoArray liberties;

    Point Anchor() const { return Point(uint32_t(word) >> 16); }
    int NumStones() const { return word & 0xFFFF; }
    int NumLiberties() const { return liberties.count; }
};

// Point state word: bits 0-1 the stone colour, bit 2 empty on-board point, bit 3 off
// board, bit 4 "has held no stone since Init". As a colour mask in queries: 1 black,
// 2 white, 3 any stone, 4 empty, 8 off board.
constexpr int kStateEmpty = 4;
constexpr int kStateOffBoard = 8;
constexpr int kStateNeverUsed = 16;

class GoBoard : public BaseBoard {
public:
    // Change-log markers; points and state changes are never negative.
    static constexpr int kLogRecordStart = -1;
    static constexpr int kLogToPlayFlipped = -2;
    static constexpr int kLogSpecialPass = -6;
    // Colour value of koPassColor while no special pass is on the record.
    static constexpr int kNoColor = 4;

    explicit GoBoard(const GoBoardParam& param);
    virtual ~GoBoard();
    GoBoard(const GoBoard&) = delete;  // the undo trail holds addresses into this object
    GoBoard& operator=(const GoBoard&) = delete;
    GoBoard(GoBoard&&) = delete;
    GoBoard& operator=(GoBoard&&) = delete;

    // Overridable by derived boards; they do nothing here and the board itself does
    // not call them.
    virtual void OnBoardInit() {}
    virtual void OnBoardChanged() {}

    // ----- Lifecycle -----
    // Empties the board for the parameters and tells the observers to reset.
    void Init(const GoBoardParam& param);
    // Sets the colour to play and stores it in the last move record; no undo entry.
    void SetToPlay(int color);
    void CopyToPlayoutBoard(PlayoutBoard& out) const;
    bool SetNotifyObservers(bool notify) { return notifyObservers = notify; }

    // ----- Moves and rules -----
    // Plays point p (on the board, or 381 to 385) for colour col. False, with the board
    // exactly as before, when the move is refused; moveInfo tells why.
    bool Play(Point p, int col);
    // A new board for the snapshot's parameters with its moves executed (its moves in
    // use only) and its last colour to play applied. The caller owns it.
    static std::unique_ptr<GoBoard> NewFromParamAndMoves(const GoBoardParamAndMoves& snapshot);
    // A set-up change or a move; a missing move (381) is a pass of the colour to play.
    bool ExecuteCodedMove(const CodedMove& move);
    // Whether Play would accept the move now; the board and its observers are untouched.
    bool IsLegal(Point p, int col);
    // The game ended by enough passes in a row (two when twoSuffice) or by resignation.
    bool IsGameOver(bool twoSuffice) const;
    bool IsPlacingHandicap() const;
    // Passes (382 to 384) by White minus passes by Black.
    int PassBalance() const;
    // Records with point 382, by Black and by White.
    BWArray<int> CountPasses() const;
    // Point plus 1024 times the colour of the record n - 1 before the last (n = 1: the
    // last); 381 when there is none or it is a set-up change.
    int GetRecentMove(int n) const;
    // The last n records (n at most moveCount), oldest first, as point plus 1024 x colour.
    void RecentMovePoints(int n, List& out) const;
    // Moves that stood for each colour (every Play record, passes and resignations too).
    int NumMovesOf(int col) const { return numMoves[col - 1]; }
    bool IsKoShape(Point p, Point q);
    // The position after the stone placed in the current record equals an earlier one
    // under the board's ko rule.
    bool IsRepetition() const;

    // ----- Set-up changes (each is one move record) -----
    void AddStone(Point p, int col);
    void RemoveStone(Point p);
    void SetIllegalPoint(Point p, int col);

    // ----- Undo log -----
    CodedMove BeginMoveRecord(int codedPoint, bool isAddStone, bool isRemoveStone, bool isIllegalPoint);
    // Takes back the last move record; callers take back only records they made (with no
    // record left it does nothing).
    void Undo();
    // Exercises the liberty-list storage on one block's list and restores it; true
    // when the list behaved as a set throughout.
    bool LibertyListSelfCheck();
    // Moves per second of random play and undo on a 19x19 board; 0 for other sizes.
    int SpeedTest();

    // ----- Queries: colours and blocks -----
    int GetColor(Point p) { Read(p); return pointState[p] & 3; }
    bool IsEmpty(Point p) { Read(p); return (pointState[p] & kStateEmpty) != 0; }
    int NumLiberties(Point p) { Read(p); return Block(p).liberties.count; }
    Point GetFirstLiberty(Point p) { Read(p); return Block(p).liberties[0]; }
    void GetBlockStones(Point p, List& out);
    void GetBlockStonesNoMark(Point p, List& out) const;
    void AddBlockToSet(Point p, PointSet& set) const;
    int NumAdjacentOpponentBlocksWithMaxLiberties(Point p, int n);
    bool HasAdjacentOpponentBlockWithMaxLiberties(Point p, int n);
    Point FirstAdjacentOpponentBlockWithMaxLiberties(Point p, int n);
    // Anchors of the distinct blocks of colour col next to p with at most n liberties,
    // then 0; answers their number. out needs room for five entries.
    int GetAdjacentBlocksWithMaxLiberties(Point p, int col, int n, short* out);
    bool HasAdjacentBlockWithMaxLiberties(Point p, int col, int n);
    bool IsNotSelfAtari(Point p, int col);
    // Liberties of the block col would form by playing on the empty point p, counting
    // captures; stops early once above m. *captures tells whether a capture counted.
    int NumLibertiesAfterPlay(Point p, int col, int m, bool* captures = nullptr);
    bool IsEye(Point p, int col) const;

    int NumNeighbors(Point p, int col);
    int NumNeighborsAndDiagonals(Point p, int col) const;
    void GetNeighborsOfColor(Point p, int col, List& out);
    void GetEmptyNeighbors(Point p, List& out);
    int NumDiagonalsOfColor(Point p, int mask);
    void GetDiagonalsOfColor(Point p, int mask, List& out);
    bool HasDiagonalOfColor(Point p, int mask);
    Point FirstDiagonalOfColor(Point p, int mask);
    bool IsSingleStone(Point p) { Read(p); return IsSingleStoneNoMark(p); }
    bool IsSingleStoneNoMark(Point p) const { return (pointState[p] & 3) != 0 && Block(p).NumStones() == 1; }
    bool IsTwoStoneBlock(Point p) { Read(p); return Block(p).NumStones() == 2; }
    bool HasAtMostTwoStones(Point p) { Read(p); return Block(p).NumStones() <= 2; }
    int NumStonesInBlock(Point p) const { return Block(p).NumStones(); }
    Point Anchor(Point p) const { return Block(p).Anchor(); }
    void StonesWithEmptyNeighbors(Point p, int k, List& out) const;
    Point FirstStoneWithLiberty(Point p) const;
    void GetAnchorsOfPoints(const List& points, List& out) const;
    void GetAnchorSetOfPoints(const List& points, PointSet& out) const;
    void GetStonesOfBlocksAt(const List& points, List& out);
    void GetStonesOfBlocksInSet(const PointSet& set, PointSet& out) const;
    void GetAdjacentOpponentStones(Point p, List& out);
    void GetAdjacentOpponentBlocksWithMaxLiberties(Point p, int n, List& out);
    int GetAdjacentOpponentBlocksWithMaxLiberties(Point p, int n, short* out);
    // Anchors of all distinct opposing blocks next to p's block, then 0; their number.
    int GetAdjacentOpponentBlocks(Point p, short* out);
    bool IsBlockNextToBlock(Point q, Point p);
    void GetAdjacentBlocks(Point p, int col, List& out);
    int GetAdjacentBlocks(Point p, int col, short* out);
    int NumAdjacentBlocks(Point p, int col);
    int NumAdjacentBlocksWithMaxLiberties(Point p, int col, int n);
    int NumAdjacentBlocksWithLiberties(Point p, int col, int n);
    int NumAdjacentBlocksWithMinLiberties(Point p, int col, int n);
    bool HasAdjacentBlockWithMinLiberties(Point p, int col, int n);
    Point FirstAdjacentBlockWithMaxLiberties(Point p, int col, int n);
    Point FirstAdjacentBlockWithLiberties(Point p, int col, int n);
    void GetBlocksNextToPoints(const List& points, int col, List& out);
    int GetAllBlocks(List& out) const;
    int GetAllBlocks(BlockIterator& out) const;
    void GetLiberties(Point p, List& out);
    void GetLibertiesNoMark(Point p, List& out) const;
    void AddLibertiesToSet(Point p, PointSet& set);
    Point GetOtherLiberty(Point p, Point q);
    bool IsNextToBlock(Point p, Point q);
    void GetCommonLiberties(Point p, Point q, List& out);
    int NumCommonLiberties(Point p, Point q);
    bool HasCommonLiberty(Point p, Point q);
    bool HasTwoCommonLiberties(Point p, Point q);

    // ----- Queries: regions and point lists -----
    // Points connected to p through on-board neighbours whose state & mask == value;
    // empty when p does not match. The read form marks every point examined.
    void GetRegion(Point p, int mask, int value, List& out);
    void GetRegionNoMark(Point p, int mask, int value, List& out) const;
    void GetRegionNoMark(Point p, int mask, int value, PointSet& out) const;
    void GetInteriorPoints(const List& points, List& out) const;
    void GetNeighborsOfPoints(const List& points, List& out, int mask);
    bool AllNeighborsInList(const List& points, Point p) const;
    void GetPointsWithState(int mask, PointSet& out) const;
    void GetPointsWithState(int mask, const PointSet& within, PointSet& out) const;
    bool AllBlocksHaveLiberties() const { return allBlocksHaveLiberties != 0; }

    // ----- Queries: moves in thought -----
    Point LibertyAfterPlay(Point p, int col);
    int BlockSizeAfterPlay(Point p, int col, int m);
    int NumLibertiesAfterPlayFor(Point q, Point p, int col, int m);
    int NumNewLibertiesAfterPlay(Point p, int col, const PointSet& known);
    bool IsCounterAtari(Point p);
    bool AllAtariNeighborsInCounterAtari(Point p);
    HashCode HashOfPoints(const List& points) const;
    HashCode HashOfSet(const PointSet& set) const;
    // The read-set's points, their neighbours and, for read stones, their whole blocks
    // with the neighbours of every stone.
    void DependencySet(PointSet& out) const;

    // ----- Block flags -----
    void SetBlockFlags(Point p, int bits);
    void ClearBlockFlags(Point p, int bits);
    void SetBlockFlagsMasked(Point p, int mask, int value);
    void ClearAllBlockFlags();
    void ClearBlockFlagsEverywhere(int bits);
    void GetFlaggedStones(int bits, PointSet& out) const;
    void GetFlaggedStones(int bits, const PointSet& within, PointSet& out) const;

    // ----- Low-level changes (undoable unless said otherwise) -----
    void SetNextStone(Point p, int v);
    void SetBlockIndex(Point p, int v);
    // Only the state word and the neighbour words; nothing else.
    void ToggleStone(Point p, int col);
    // Stone counts, sets, state and neighbour words, and the stone observers; no block,
    // hash, log or undo work.
    void AddStoneRaw(Point p, int col);
    void RemoveStoneRaw(Point p);
    void CaptureBlockIfDead(Point p);
    void SetCouponStack(const CouponStack& stack);
    void SetCouponState(const CouponState& state) { couponState = state; }

    // ----- Stones and blocks (inside a move record) -----
    void PlaceStone(Point p, int col);
    void NewBlock(Point p);
    void AddToBlock(Point p, Point q, int col);
    void MergeBlocks(Point p, Point q);
    void RemoveCapturedStone(Point p);
    void RemoveSingleStone(Point p);
    void SplitBlockAt(Point p);
    void CreateBlock(const Point* points, int count, Point anchor);

    // Geometry of the board's size: the neighbour word of a point (empty, black, white and
    // occupied neighbours), its on-board orthogonal direction bits, the size's tables.
    uint32_t Word(Point p) const { return m_neighborWords[p]; }
    int OrthoMask(Point p) const { return m_directionMask[p] & 0xF; }
    // Diagonal direction bits: up-left, up-right, down-left, down-right.
    int DiagonalMask(Point p) const { return m_directionMask[p] >> 4; }
    const GoBoardConstTables& Tables() const { return *m_tables; }

    const BlockInfo& Block(Point p) const { return blocks[blockIndex[p]]; }
    BlockInfo& Block(Point p) { return blocks[blockIndex[p]]; }
    const CodedMove& LastMoveRecord() const { return moves[moveCount]; }
    // The read-set byte of a point.
    bool WasRead(Point p) const { return readSet[p] != 0; }

    // ----- Data (declaration order of the board's record) -----
    int boardSize = 0;
    int toPlay = 1;
    HashCode hashCode;
    GoBoardParam param;
    int moveCount = 0;  // records made; the last is moves[moveCount]
    BWArray<int> numCaptured;
    CouponState couponState;
    std::array<uint8_t, kPointTableSize> readSet{};
    BWSet stones;
    PointSet emptyPoints;
    MoveInfo moveInfo;
    List capturedStones;
    BoardMarker marker;
    int changeLogLength = 0;
    BWArray<int> numStones;
    int allBlocksHaveLiberties = 1;
    SimpleListOf<BoardObserver> boardObservers;
    SimpleListOf<MoveObserver> moveObservers;
    SimpleListOf<BlockObserver> blockObservers;
    SimpleListOf<StoneObserver> stoneObservers;
    bool notifyObservers = true;
    bool selfRemoval = false;
    // Play replaces stones on occupied points and accepts suicide, ko and repetition.
    bool allowAnyMove = false;
    // The caller knows the move is legal (it stands in the game record): Play skips the
    // ko, repetition and suicide tests; a move on an occupied point is still refused.
    bool knownMove = false;
    bool superKo = false;
    bool undoingIllegalMove = false;
    int koPassColor = kNoColor;
    int koPassCount = 0;
    int koPoint = kNullPoint;
    int koColor = 1;
    BWArray<int> numMoves;
    UndoStack undoStack;
    UndoPool undoPool;
    int pointState[kPointTableSize];
    int nextStone[kPointTableSize];
    int numBlocks = 1;  // next block number; 0 is never used
    int blockIndex[kPointTableSize];
    BlockInfo* blocks = nullptr;
    int blockCapacity = 0;
    std::vector<CodedMove> moves;  // moves[0] is a sentinel
    std::vector<List> changedPoints;
    std::vector<List> changedBlocks;
    std::vector<int> changeLog;  // its size is the capacity; changeLogLength is used

private:
    const GoBoardConstTables* m_tables = nullptr;
    // Block records whose liberty region is fixed at 15 x number (set at Init).
    int m_fixedRegions = 0;

    void Read(Point p) { readSet[p] = 1; }
    void SaveInt(int* address) { undoStack.Save(address); }
    void LogChange(int a, int b) {
        changeLog[size_t(changeLogLength)] = a;
        changeLog[size_t(changeLogLength) + 1] = b;
        changeLogLength += 2;
    }
    void LogMarker(int marker) { changeLog[size_t(changeLogLength++)] = marker; }
    void EnsureRoomForRecord();
    void GrowBlocks(int needed);
    void StartBlockRecord(int b, Point anchor, int stones);
    bool NoBlockWithoutLiberties() const;
    void TakeStoneOff(Point p, int col);
    void RemoveStoneOfRecord(Point p, int neighbourKind);
    void RemoveBlockStones(Point start, int capturer);
    void NotifyStoneAdded(Point p, int col);
    void NotifyStoneRemoved(Point p, int col);
    void NotifyRecord(const CodedMove& move, bool blocksToo);
    void NotifyToPlayChanged();
    void FlipToPlay() { toPlay ^= 3; }

    // Distinct blocks next to p (marked by anchor) with a liberty test; used by the
    // families of adjacent-block queries.
    template <class Visit>
    void ForEachAdjacentBlock(Point p, int col, Visit visit);
    template <class Visit>
    void ForEachAdjacentOpponentBlockOfBlock(Point p, Visit visit);
    // The points NumLibertiesAfterPlay counts, stopping once more than m are found.
    int LibertiesAfterPlay(Point p, int col, int m, PointSet& counted, bool* captures);
};

// Visits the anchor of every block on a board, or of the blocks with few liberties.
class BlockIterator {
public:
    BlockIterator() = default;
    explicit BlockIterator(const GoBoard& board) { Start(board); }

    void Start(const GoBoard& board);
    void StartWithMaxLiberties(const GoBoard& board, int n);
    void StartInSet(const GoBoard& board, const PointSet& set);
    void StartInSetWithMaxLiberties(GoBoard& board, const PointSet& set, int n);

    Point operator*() const { return m_anchors[m_cursor]; }
    BlockIterator& operator++() {
        ++m_cursor;
        return *this;
    }
    explicit operator bool() const { return m_anchors[m_cursor] != 0; }
    int Count() const { return m_count; }

private:
    void Finish(int n) {
        m_anchors[n] = 0;
        m_count = n;
        m_cursor = 0;
    }

    short m_anchors[kPointTableSize + 1] = {0};
    int m_cursor = 0;
    int m_count = 0;
};

// Hooks of the board module in the core's start-up chain; they do nothing.
bool PlayoutBoardModuleInit();
void PlayoutBoardModuleExit();
void PlayoutBoardNewGame();
bool GoBoardModuleInit();
