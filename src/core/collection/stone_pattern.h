#pragma once
// StonePattern: which contents every point of a board pattern may hold, as three point
// sets, so that testing a pattern against a position is a few word-wide operations. A
// point in none of the sets is unconstrained; one in all three can never be satisfied.
// Must be black: notEmpty and notWhite; white: notEmpty and notBlack; empty: notBlack
// and notWhite.

#include "core/base/point_set.h"
#include "core/board/hash_code.h"

class GoBoard;
struct GameSignature;

// The contents allowed at one point: 1 black, 2 white, 4 empty (ORed).
enum PointContents { kContentsBlack = 1, kContentsWhite = 2, kContentsEmpty = 4, kContentsAny = 7 };

struct StonePattern {
    PointSet notEmpty;
    PointSet notBlack;
    PointSet notWhite;

    // Exactly the current contents of every point (of the board, or of the region).
    static StonePattern FromBoard(const GoBoard& board);
    static StonePattern FromBoardInRegion(const GoBoard& board, const PointSet& region);
    // The same from the stones of a position of the size (empty: the rest of the board).
    static StonePattern FromStones(const PointSet& black, const PointSet& white, int size);
    static StonePattern FromStonesInRegion(const PointSet& black, const PointSet& white, int size,
                                           const PointSet& region);
    // The region first limited to the board of the size.
    static StonePattern FromBoardInRegionOnBoard(const GoBoard& board, const PointSet& region);

    // The search's match test: every required stone stands, no forbidden one does.
    bool MatchesStones(const PointSet& black, const PointSet& white) const;
    bool MatchesBoard(const GoBoard& board) const;
    bool MatchesBoardWithin(const GoBoard& board, const PointSet& mask) const;
    // Necessary condition: every point that must be black held a black stone at some
    // time of the game's replayed opening, and likewise for white. The half forms look
    // at points 0-191 or 192-383 only.
    bool CanOccurInGame(const GameSignature& signature) const;
    bool CanOccurInGameLowerHalf(const GameSignature& signature) const;
    bool CanOccurInGameUpperHalf(const GameSignature& signature) const;
    // False when a forbidden stone stands where no stone is ever captured in the
    // replayed opening: the pattern cannot appear later in that game.
    bool StillPossible(const PointSet& neverCaptured, const PointSet& black, const PointSet& white) const;
    bool StillPossibleLowerHalf(const PointSet& neverCaptured, const PointSet& black,
                                const PointSet& white) const;
    bool StillPossibleUpperHalf(const PointSet& neverCaptured, const PointSet& black,
                                const PointSet& white) const;

    PointSet Region() const { return notEmpty | notBlack | notWhite; }
    PointSet StonePoints() const { return notEmpty & (notBlack | notWhite); }
    PointSet FreePoints(int size) const { return PointSet::BoardMask(size) - Region(); }
    int ConstrainedCount() const { return Region().Count(); }
    // The points that must hold a stone of the colour (1 black, 2 white).
    PointSet StonesOfColor(int color) const;
    int PointContentsAt(Point p) const;
    bool IsContradictory() const;

    void SetPointContents(Point p, int contents);
    void SetSetContents(const PointSet& set, int contents);
    void Merge(const StonePattern& other);

    // Over the two random key tables: notBlack at key p, notWhite at p + 380,
    // notEmpty at p + 760; the empty pattern hashes to 0.
    HashCode Hash() const;

    bool operator==(const StonePattern& other) const = default;
};
