#pragma once
// PlayoutBoard: the light board for random games, game signatures and book diagrams.
// It keeps what fast play needs and nothing more: the neighbour words of BaseBoard, the
// colour of every point, the stones of each colour, and blocks as rings of stones with a
// pseudo-liberty count (pairs of stone and empty orthogonal neighbour) per block. There
// is no history, no hash, no superko and no observer: a move cannot be taken back.
//
// Moves are 32-bit move words: bits 0-9 the point, bits 10-11 the colour. Play does not
// test occupancy: callers test with IsLegal or know the point to be empty.
//
// blockId of an empty point reads 0 (readers of the board take a 0 for "no stone");
// nextStone and pseudoLiberties at empty points are stale.
//
// Queries that fill lists take int16 arrays from the caller with room for every entry
// plus the ending 0. Nothing allocates. A board belongs to one thread at a time.

#include <bit>
#include <cstdint>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/neighbors.h"
#include "core/board/point.h"

// The move word of a point and a colour, and its two parts.
constexpr int PlayoutMove(Point p, StoneColor color) { return p | (color << 10); }
constexpr Point MovePoint(int move) { return Point((move << 22) >> 22); }  // signed 10-bit field
constexpr StoneColor MoveColor(int move) { return StoneColor((move >> 10) & 3); }

class PlayoutBoard : public BaseBoard {
public:
    explicit PlayoutBoard(int size);

    // ----- Set-up -----
    // Empties the board for the size; the ko point, the colour to play, the handicap,
    // the komi and emptyPoints keep their values.
    void Clear(int size);
    // The same as Clear(BoardSize()) after stones were only played, set up or taken off
    // (never placed by PlaceStone): only the stones' points and neighbour words are reset.
    void ClearStones();
    // The stones of the set (black, then white) on an empty board of the current size,
    // and the ko point (0 or a non-board value for none). toPlay is kept.
    void SetPosition(const BWSet& position, int ko);
    // Stones of the colour on every point of the set; opposing stones there are taken
    // off first. Nothing is captured, and a placement without liberties is skipped.
    void AddStones(const PointSet& set, StoneColor color);
    // Takes the stones off every point of the set and rebuilds the blocks that lost stones.
    void RemoveStones(const PointSet& set);
    // Light placement for reading: colour, neighbour words and stone count only. While
    // such stones stand, blocks and stone sets do not describe the position.
    void PlaceStone(Point p, StoneColor color);
    // The exact reverse of PlaceStone; answers the colour.
    StoneColor RemoveStone(Point p, StoneColor color);

    // ----- Moves -----
    // True for special points; false on an occupied point, the ko point or a suicide.
    bool IsLegal(int move);
    // Plays the move (its colour from the move word). Captured points are appended to
    // captured at *capturedCount when a list is given. False, with the board unchanged,
    // on the ko point or for a suicide. A resignation leaves toPlay as it is.
    bool Play(int move, int* captured = nullptr, int* capturedCount = nullptr);
    // As Play, adding captured stones to the set; a resignation changes toPlay too.
    bool PlayCollectingCaptures(int move, PointSet& captured);
    // Play after forgetting the ko point when the move is on it.
    void PlayIgnoringKo(int move);

    // ----- Block queries (p a stone unless said otherwise) -----
    int BlockSize(Point p) const;
    void AddBlockToSet(Point p, PointSet& set) const;
    // The first empty neighbour of the first stone with one, walking the ring from p;
    // kNullPoint when the block has no liberty.
    Point GetLiberty(Point p) const;
    // The distinct liberties in ring and direction order.
    void GetBlockLiberties(Point p, int16_t* list) const;
    bool IsInAtari(Point p) const;
    bool HasTwoLiberties(Point p) const;
    bool HasThreeLiberties(Point p) const;
    // The first empty neighbour walking the ring from p that is not excluded; 0 when none.
    Point OtherLiberty(Point p, Point excluded) const;
    // Distinct block ids of the colour's stones next to q (empty or not), direction order.
    void GetAdjacentBlocks(Point q, StoneColor color, int16_t* list) const;
    bool IsAdjacentToBlock(Point q, Point stone) const;
    bool IsAdjacentToAnyBlock(Point q, const int16_t* stones) const;
    // 1 plus the sizes of the distinct blocks of the colour next to the empty point q,
    // stopping as soon as the total exceeds the limit.
    int MergedBlockSize(Point q, StoneColor color, int limit) const;
    // Distinct opposing blocks in atari next to p's block, in ring and direction order.
    void GetAdjacentBlocksInAtari(Point p, int16_t* list) const;
    // Distinct opposing blocks next to p's block; answers their number.
    int GetAdjacentOpponentBlocks(Point p, int16_t* list) const;
    bool IsLoneStone(Point p) const;
    // Whether every connected group of stones touches a point that is not an opposing stone.
    bool AllBlocksHaveLiberties() const;

    // ----- Tactics of the playout policy (they never change the board) -----
    // p (empty) is an eye of the colour that random play must not fill.
    bool IsEye(Point p, StoneColor color) const {
        const uint32_t w = m_neighborWords[p];
        const int opp = 8 * Opponent(color);
        if ((w & 0xF) != 0 || ((w >> opp) & 0xF) != 0) return false;
        const int oppDiagonals = std::popcount((w >> (opp + 4)) & 0xF);
        return oppDiagonals == 0 || (oppDiagonals == 1 && !IsOnFirstLine(p));
    }
    // As IsEye, allowing one more opposing diagonal.
    bool IsEyeTolerant(Point p, StoneColor color) const;
    // The eye test for whichever single colour surrounds p (written to out first).
    bool IsOneColourEye(Point p, StoneColor* out) const;
    // 0 off the first line, 3 on it, 5 in a corner.
    int EdgeBonus(Point p) const;
    // A stone of the colour on p would leave its block with at most one liberty.
    bool IsSelfAtari(Point p, StoneColor color) const;
    // The proposing tests write out only when they answer true.
    bool CorrectMoveAtLiberty(Point p, StoneColor color, Point* out) const;
    bool CorrectMoveNearLiberty(Point p, StoneColor color, Point* out) const;
    bool CorrectMoveToOtherLiberty(Point p, StoneColor color, Point* out) const;

    // ----- Internal steps out of line (the moves do the same work inline) -----
    // Joins the blocks of two stones of one colour as a placement would.
    void MergeBlocks(Point p, Point n);
    // Counts of the blocks next to p, once per occupied neighbour.
    void AddLibertyToNeighborBlocks(Point p);
    void RemoveLibertyFromNeighborBlocks(Point p);
    // Counts of the colour's blocks next to p, once per neighbour stone.
    void AddLibertyToNeighborBlocksOfColor(Point p, StoneColor color);
    // Counts of the opposing blocks next to every stone of p's block.
    void AddLibertiesToOpponentBlocks(Point p);
    // The ko rule after a capture by a stone of the colour on p.
    void SetKoPointAfterCapture(Point p, StoneColor color);
    // Kept as the check the move code can call; the structures need no repair.
    bool CheckBoard() const { return true; }

    // ----- Names shared with GoBoard -----
    StoneColor GetColor(Point p) const { return pointColor[p]; }
    bool IsEmpty(Point p) const { return pointColor[p] == kEmpty; }
    uint32_t Word(Point p) const { return m_neighborWords[p]; }
    int LineOf(Point p) const { return int(boardConst->pointInfo[p] & 0xF); }
    bool IsOnFirstLine(Point p) const { return (boardConst->pointInfo[p] & 0xF) == 1; }

    // ----- Data -----
    int koPoint = 0;
    int toPlay = kBlack;
    BWSet stones;
    int pointColor[kPointTableSize];
    int handicap = 0;
    double komi = 0;  // handicap and komi travel with the position; the board never reads them
    const GoBoardConstTables* boardConst = nullptr;
    int nextStone[kPointTableSize];
    int blockId[kPointTableSize];
    int pseudoLiberties[kPointTableSize];
    PointSet emptyPoints;  // the engine's, recomputed by it before drawing moves
    int lastMove = kNullPoint;
    int previousMove = kNullPoint;
    int numStones[2];

private:
    template <class Sink>
    bool PlayMove(int move, Sink& sink, bool resignChangesToPlay);
    // Takes p from the neighbour blocks' counts; when the move would be a suicide puts
    // them back and answers false.
    bool TakeLibertyUnlessSuicide(Point p, StoneColor color);
    // After TakeLibertyUnlessSuicide: the stone with its block.
    void PlaceWithBlock(Point p, StoneColor color);
    // Captures s's block when its count is 0; answers whether it did.
    template <class Sink>
    bool CaptureIfDead(Point s, Sink& sink);
    void ResetPosition();
    bool InAtariWithCount(Point p, int count) const;
};
