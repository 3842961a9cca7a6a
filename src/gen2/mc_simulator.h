#pragma once
// The playout simulator of the second engine: one game from a search position to its end
// on a bit-board, every move from the chain of move generators, the points each colour
// played first (all-moves-as-first data), and a fast area count at the end. Nothing is
// allocated per move.

#include <cstdint>
#include <optional>
#include <utility>

#include "gen2/bit_board.h"
#include "gen2/pattern_matcher.h"
#include "gen2/playout_policy.h"
#include "gen2/point_set.h"
#include "gen2/small_fixed_array.h"

namespace Gen2 {

// For each colour the points it played first in the current playout.
struct AMAFData {
    BWPointSet alreadyPlayed;
};

// With countOnly the score is counted without filling owned, the mercy rule may end a
// playout, and prepare adds the handicap komi; the search always uses it so.
struct PlayoutOwnership {
    BWPointSet owned;
    bool countOnly = true;
};

// The blocks at a move as the next move's generators ask about them: the move's own block
// (walked from the move) and the opponent blocks touching it, each once in direction
// order (walked from their anchors). Worked out once after a move, it stands for the
// liberty queries of that block and those blocks while the board is unchanged.
struct LastMoveBlocks {
    GoPoint last;  // 0 when nothing is known
    BlockLiberties ofLast;
    int64_t numAnchors = 0;
    GoPoint anchors[4];
    BlockLiberties ofAnchor[4];
    // Bit i set when anchor i has at most one liberty, or exactly two: most moves leave
    // both empty, and one look at a mask predicts better than a loop over the anchors.
    uint32_t anchorsInAtari = 0;
    uint32_t anchorsWithTwo = 0;

    // The move's block (when it holds a stone) and the blocks of the colour touching it.
    void compute(const BitBoard& board, GoPoint move, BlackWhite anchorColor);
};

// Anchors of blocks that had exactly one liberty when they were recorded; members go
// stale as the board changes until refresh runs. The set's size field is always 19.
struct BlocksInAtari {
    PointSet blocksInAtari{19};

    static BlocksInAtari init(const BitBoard& board);
    // Drops captured blocks and keeps the blocks still in atari, under their current anchors.
    void refresh(const BitBoard& board);
    // Adds the blocks that the move just played put in atari.
    void update(const BitBoard& board, GoPoint move);
    // The same with the move's blocks already worked out.
    void update(const BitBoard& board, GoPoint move, const LastMoveBlocks& known);
};

class MCSimulator {
public:
    BitBoard* board = nullptr;
    PlayoutPolicy policy;
    // White's komi in whole points for the current playout, adjustments included.
    int64_t komi = 0;
    bool japaneseCounting = false;
    int64_t depthInPlayout = 0;
    int64_t diffPassesInPlayout = 0;
    BlocksInAtari blocksInAtari;
    PatternMatcher patterns;
    MCMoveReason moveReason = MCMoveReason::unknown;

    // Binds the simulator to a board for one playout.
    void prepare(BitBoard& playoutBoard, const PlayoutOwnership& ownership);
    // Plays to the end and scores: Black's points minus White's, komi included, and the
    // playout's first move.
    std::pair<int64_t, GoPoint> playout(AMAFData& amaf, PlayoutOwnership& ownership);
    int64_t score(PlayoutOwnership& ownership);

    // The next move of the colour, already played on the board; sets moveReason.
    GoPoint generatePlayoutMove(BlackWhite color);

    // The generators; each answers the move it played, or none.
    std::optional<GoPoint> nakadeMove(GoPoint last, BlackWhite color);
    std::optional<GoPoint> selfAtariResponseMove(GoPoint last, BlackWhite color);
    std::optional<GoPoint> fillBoardMove(int64_t draws, BlackWhite color);
    std::optional<GoPoint> atariResponseMove(GoPoint last, BlackWhite color);
    std::optional<GoPoint> lowLibResponseMove(GoPoint last, BlackWhite color);
    std::optional<GoPoint> patternMove(GoPoint last, BlackWhite color);
    std::optional<GoPoint> captureMove(BlackWhite color);
    // Always a move: a point, or the pass 382 when nothing else can be played.
    GoPoint randomMove(BlackWhite color);

private:
    bool tryPlay(GoPoint p, BlackWhite color, MCMoveReason reason);
    // The point a random draw of the empty point p plays (p itself or the point that
    // replaces it), or 0 when p is refused before play.
    GoPoint randomTarget(GoPoint p, BlackWhite color);
    // generatePlayoutMove with what is known of the last move's blocks (used when it was
    // worked out for the last move, else worked out here).
    GoPoint generatePlayoutMove(BlackWhite color, const LastMoveBlocks& known);
    std::optional<GoPoint> selfAtariResponseMove(const LastMoveBlocks& blocks, BlackWhite color);
    std::optional<GoPoint> atariResponseMove(const LastMoveBlocks& blocks, BlackWhite color);
    std::optional<GoPoint> lowLibResponseMove(const LastMoveBlocks& blocks, BlackWhite color);
};

// --- The tests the generators share (Part of the playout policy) ---
// A vital point next to the last move that would make a nakade shape; 0 for none.
GoPoint nakadePoint(const BitBoard& board, GoPoint last, BlackWhite color);
// An empty point whose eight neighbours are all empty, from up to `draws` draws; 0 for none.
GoPoint fillBoardPoint(int64_t draws, const BitBoard& board);
SmallFixedArray atariResponseCandidates(const BitBoard& board, GoPoint last, BlackWhite color);
SmallFixedArray lowLibResponseCandidates(const BitBoard& board, GoPoint last, BlackWhite color);
// The same from the last move's blocks worked out beforehand.
SmallFixedArray atariResponseCandidates(const BitBoard& board, const LastMoveBlocks& blocks, BlackWhite color);
SmallFixedArray lowLibResponseCandidates(const BitBoard& board, const LastMoveBlocks& blocks, BlackWhite color);
SmallFixedArray captureCandidates(const BitBoard& board, const BlocksInAtari& blocks, BlackWhite color);
bool isOwnEye(const BitBoard& board, GoPoint p, BlackWhite color);
// Whether p is an eye of either colour, and of which.
std::pair<bool, BlackWhite> isEyeOfEither(const BitBoard& board, GoPoint p);
// A self-atari that a random move should not make (the killing shapes are allowed).
bool isBadSelfAtari(const BitBoard& board, BlackWhite color, GoPoint p);
// A point enclosed by own stones is replaced by its open neighbour.
std::optional<GoPoint> moveToOpenNeighbor(const BitBoard& board, GoPoint p, BlackWhite color);
// The end of a three-point eye space is replaced by its middle.
std::optional<GoPoint> vitalPointOfThree(const BitBoard& board, GoPoint p);
// Whether the block at last would gain at least two new liberties by a stone of its colour at u.
bool gainsLiberties(const BitBoard& board, GoPoint last, GoPoint u);
bool containsSquare(const PointSet& set, int64_t boardSize);
int64_t maxAdjacency(const PointSet& set);

}  // namespace Gen2
