#pragma once
// GoData: the position a go element or a diagram of a book shows: the stones set up
// before the first move, the side that moves first, a ko point, the moves to show and
// the number the first move carries. Every position is replayed on a PlayoutBoard; a
// board size outside 2 to 19 is clamped before any board is made.
//
// Moves are coded as colour << 10 | point (the PlayoutBoard move word). Lists of plain
// points never store a pass (382): it costs a turn, and GetMovePoints puts it back.

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/point.h"

class Node;
class PlayoutBoard;

namespace Book {

class GoData {
public:
    GoData() = default;
    GoData(const GoData& other) = default;
    GoData& operator=(const GoData& other);
    virtual ~GoData() = default;
    void Swap(GoData& other);

    // Size, setup and first colour; ko 0, first number 1, moves from the points.
    void SetPositionAndMoves(int size, const BWSet& stones, int color, const List& points);
    void SetMovesFromPoints(int color, const List& points);
    void SetCodedMoves(const List& codedMoves, int color);
    // The position before the figure of the start node and the moves of the path from it
    // down to the end node (null: no moves).
    void SetFromNodes(Node* start, Node* end);
    // The base's position before its move number `at` (counted from 1), plus the listed
    // stones (an added stone replaces one of the other colour), then moves from points;
    // colour 0 keeps the side to play of the base.
    void SetFromBase(const GoData& base, int at, const List& blacks, const List& whites, const List& movePoints,
                     int color);
    // As SetFromBase, with the base's own coded moves `at` to `to` (both included).
    void SetFromBaseRange(const GoData& base, int at, const List& blacks, const List& whites, int to);
    void RemoveSetupPoints(const List& points);
    // Keeps only setup stones inside the mask; true when any stone went.
    bool RestrictSetup(const PointSet& mask);

    // The moves as points, with a pass wherever the colours do not alternate.
    void GetMovePoints(List& out) const;
    // Coded moves `from` to `to`, 1-based, both included.
    List GetMoveRange(int from, int to) const;
    // Every board point of the moves.
    void GetMovePointSet(PointSet& out) const;

    // The position after the first count - 1 moves (count moves + 1: all of them), then
    // the extra coded moves. A move on an occupied point is skipped and costs no turn.
    // Answers the colour to play.
    int PositionAfter(int count, const List* extra, BWSet& stones, int& color, int& ko) const;
    int ToPlayAfter(int count, const List* extra) const;
    bool IsLegalAfter(int codedMove, int count, const List* extra) const;
    // True when the board's stones are this setup; then at = index and to = 0.
    bool SameStonesAs(const PlayoutBoard& board, int index, int& at, int& to) const;
    // Whether this position arises while the base's moves are replayed: at is the base
    // move index where it does, to the last base move that this data's moves follow (0
    // when they are its own).
    bool ArisesFrom(const GoData& base, int& at, int& to) const;
    // The earliest base index before which the board holds only stones of this setup and
    // at most `limit` of this setup's stones are missing; those go to extra.
    bool NearlyArisesFrom(const GoData& base, int limit, int& at, BWSet& extra) const;
    // The board's stones are all among this setup's (per colour); extra = the rest.
    bool ContainsWithExtra(const PlayoutBoard& board, BWSet& extra) const;

    // The size a playout board is made with.
    int BoardSizeForPlay() const;

    int boardSize = 19;
    BWSet setup;
    int toPlay = kBlack;
    List moves;
    int koPoint = 0;
    int firstMoveNumber = 1;

protected:
    // The board with the setup, the ko point and the first colour.
    void StartBoard(PlayoutBoard& board) const;
    // The replay rule: special moves always, board moves only on an empty point.
    static void Replay(PlayoutBoard& board, int codedMove);
};

// The size within 2 to 19; 19 for 0 or less.
int ClampBoardSize(int size);

}  // namespace Book
