#pragma once
// A position as it travels to the second engine and to the GTP client: the game
// parameters and the coded moves from the empty board, setup stones included.

#include <cstdint>
#include <span>
#include <vector>

#include "gen2/bit_board.h"
#include "gen2/game_param.h"
#include "gen2/go_point.h"

namespace Gen2 {

struct CodedMove {
    GoPoint point;
    EmptyBlackWhite player = EmptyBlackWhite::black;
    bool isAddStone = false;
    bool isRemoveStone = false;
    bool isIllegalPoint = false;
    EmptyBlackWhite toPlayAfterMove = EmptyBlackWhite::empty;

    friend bool operator==(const CodedMove&, const CodedMove&) = default;
};

// How to bring an engine from one position to another.
struct ReplayDifference {
    bool needsFullReplay = true;
    int64_t numUndo = 0;
    std::vector<CodedMove> movesToPlay;
};

class GoParamAndMoves {
public:
    GoGameParam param;
    std::vector<CodedMove> moves;

    // A fresh parameter record (19 lines, simple rules) and no moves.
    GoParamAndMoves();
    virtual ~GoParamAndMoves() = default;
    GoParamAndMoves(const GoParamAndMoves&) = default;
    GoParamAndMoves& operator=(const GoParamAndMoves&) = default;

    // The simple rules whatever was set before; no moves.
    void startWithBoardSizeHandicapKomi(int64_t boardSize, int64_t handicap, double komi);
    void startWithBoardSizeHandicapKomiRawRules(int64_t boardSize, int64_t handicap, double komi, int64_t rawRules);
    // Colours are the first-generation numbers: 2 white, anything else black.
    void addMoveWithPoint(int64_t point, int64_t color) { addMove(GoPoint(point), color); }
    void addStoneWithPoint(int64_t point, int64_t color) { addStone(GoPoint(point), color); }

    virtual void addMove(GoPoint point, int64_t color);
    virtual void addStone(GoPoint point, int64_t color);
    // A board of the position's size (held to 2..19) with the entries replayed. Moves on
    // occupied points, at the ko point (by the side to move) and suicides are skipped
    // without a report, as are setup stones that would be suicide or that name an
    // occupied point, removals of empty points, and points off this board.
    virtual BitBoard makeBitBoard() const;

    // How to go from this position (the one an engine has) to the new one.
    ReplayDifference replayDifference(const GoParamAndMoves& newPosition) const;
    // Leading entries both lists share, all fields equal.
    int64_t commonMoveCount(const GoParamAndMoves& other) const;
    // The black setup stones are, as a set, exactly the points (repeats allowed); a point
    // outside the grid on either side never matches.
    bool handicapMatches(std::span<const GoPoint> points) const;
};

}  // namespace Gen2
