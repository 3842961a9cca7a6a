#pragma once
// PlacementTable: every symmetric image of a searched pattern that can occur on the
// boards searched (with colour exchange, also the colour-exchanged image of each),
// generated once per search and ordered so that most tests touch only half of the words.
// Floating patterns have the most images and come in batches of at most 512.

#include <cstdint>

#include "core/base/local_coord.h"
#include "core/base/point_set.h"
#include "core/collection/stone_pattern.h"

struct GameSignature;

enum class PatternKind { None = 0, WholeBoard = 1, Corner = 2, Edge = 3, Floating = 4 };

// One image of the pattern: where its own frame lands, and its sets on the board. The
// frame's colour-exchange flag marks an image with colours exchanged.
struct PatternPlacement {
    PatternPlacement() = default;
    PatternPlacement(LocalCoord frame_, const StonePattern& pattern_) : frame(frame_), pattern(pattern_) {}

    LocalCoord frame;
    StonePattern pattern;
};

// Placement indices, ascending.
struct PlacementList {
    int count = 0;
    uint16_t items[512];

    bool IsEmpty() const { return count == 0; }
    void Clear() { count = 0; }
    void Append(int index) { items[count++] = uint16_t(index); }
};

// The eight board symmetries (column step, row step), in their fixed order.
extern const int kSymmetrySteps[8][2];

struct PlacementTable {
    static constexpr int kCapacity = 512;
    static constexpr int kMaxCornerPlacements = 16;

    StonePattern pattern;
    int count = 0;
    int lowerCount = 0;  // placements within points 0-191, at the front
    int upperCount = 0;  // then those within points 192-383
    int positionSize = 19;
    int size = 19;       // of the games searched
    int width = 0;
    int height = 0;
    Point anchor = kNullPoint;
    LocalCoord frame;
    int resume = 0;      // where the next Floating batch continues; 380: no batch left
    PatternKind kind = PatternKind::None;
    PatternPlacement placements[kCapacity];
    PointSet cornerStones[kMaxCornerPlacements];

    void Init(const StonePattern& pattern, int positionSize, bool exchangeColours);
    void Classify();
    void NextBatch(bool exchangeColours);
    // Counts reset and the batches generated again from the start.
    void Restart(bool exchangeColours);

    void Add(Point origin, int columnStep, int rowStep, int width, int height, bool exchangeColours);
    void AddEdgePlacements(Point point, bool exchangeColours);
    void AddFloatingPlacements(bool exchangeColours);

    void OrderByHalf();
    static void SwapPlacements(PatternPlacement& a, PatternPlacement& b);

    // The signature test of one game. The first pass fills the list with the passing
    // placements (half tests for the first two groups); later passes keep those of its
    // entries that still pass. Answers whether the list is non-empty.
    bool Prefilter(const GameSignature& signature, bool firstPass, PlacementList& list) const;
    // Drops the entries before the first one still possible; false (list unchanged)
    // when none is.
    bool PruneImpossible(const PointSet& neverCaptured, const PointSet& black, const PointSet& white,
                         PlacementList& list) const;
    // The entries of the list with the colour-exchange flag that match the stones.
    void FindMatching(const PlacementList& list, bool exchanged, const PointSet& black,
                      const PointSet& white, PlacementList& out) const;

    // --- Continuations of a match (moves are point | colour << 10) ---
    // Whether the game's next move continues the pattern of the placement: a move inside
    // its region, or for a corner a move near the corner stones with nothing of the
    // searched position close to it.
    bool IsRelevantContinuation(const BWSet& gameStones, const BWSet& position, int move, int placement) const;
    // The move in the pattern's own frame (colour exchanged with the placement's);
    // kNullPoint as point when it falls off the position's board.
    int MapToPatternFrame(int move, int placement) const;
    // A point of the placement's frame in the pattern's frame; kNullPoint when off the board.
    Point MapPointToPatternFrame(Point p, int placement) const;
    // Of the matched placements with the colour flag, the relevant one whose mapped move
    // has the smallest zone (then the smallest point); kNullPoint without a winner. The
    // frame is the winner's (or the first candidate's); the context, when asked for, the
    // game's stones mapped into the pattern's frame and colours.
    void ChooseContinuation(const BWSet& gameStones, const BWSet& position, bool coloursExchanged, int nextMove,
                            const PlacementList& matched, int& continuation, LocalCoord& matchFrame,
                            BWSet* context) const;
    static int Zone(Point p, int size);
};

// The rectangle of width x height laid out from origin along the steps lies on a board
// of the size (with margin free lines beyond it in both step directions).
bool RectangleFits(Point origin, int columnStep, int rowStep, int width, int height, int size, int margin);
// Local coordinates of p in the frame (the inverse of LocalCoord::PointAt).
void ToLocal(LocalCoord frame, Point p, int& u, int& v);
