#pragma once
// The playouts of the built-in engine: a position of the search is copied onto a light
// board and played to the end with fast moves shaped by a fixed order of local rules,
// then scored by area. MCPlayout is the handle the search holds for one board size; its
// MCSimulator owns the light board and everything the move policy needs, so a playout
// allocates nothing.

#include <cstdint>
#include <memory>

#include "core/base/point_set.h"
#include "core/board/playout_board.h"
#include "core/board/playout_patterns.h"
#include "core/engine/park_miller_stream.h"
#include "core/engine/score_histogram.h"

class GoBoard;

// The playout parameters of a board size (MakePlayoutParam gives them).
struct MCPlayoutParam {
    bool useMercyRule = true;
    bool restrictMovesToTry = false;  // stored, not read
    bool restrictMovesLine1 = true;   // the random move skips lonely first-line points
    // Stored, not read: the policy always applies these rules.
    bool playInNakadeShape = true;
    bool captureSelfAtari = true;
    bool atariResponse = true;
    bool lowLibResponse = true;
    bool genCaptureMoves = true;
    bool genPatternMoves = true;
    bool checkLadderIfAtari = false;
    bool checkLadderForTwoLibs = false;
    int numFillBoardTries = 0;
    float mercyFactor = 0.27f;  // stored, not read
    int mercyThreshold = 0;
    int maxNumMovesInPlayout = 0;
};

MCPlayoutParam MakePlayoutParam(int boardSize);

// out = the on-board points of the size without the black and the white ones.
void ComputeEmptyPoints(PointSet& out, const PointSet& black, const PointSet& white, int boardSize);

// Exactly the empty points of its board, in no fixed order, with the slot of each, so
// that drawing, removing and re-inserting a point take constant time.
struct EmptyPointList {
    // Draws candidates, two at a time, among the first n slots: the one with more empty
    // neighbours is tried; a rejected or refused one moves behind the n slots still in
    // the draw. Plays and answers the first that stands, else passes (382).
    Point PlayRandomMove(class MCSimulator& simulator, StoneColor color);
    void SwapSlots(int a, int b) {
        const int pa = points[a];
        const int pb = points[b];
        points[a] = pb;
        points[b] = pa;
        slotOf[pb] = a;
        slotOf[pa] = b;
    }

    PlayoutBoard* board = nullptr;
    int count = 0;
    int points[kPointTableSize];
    int slotOf[kPointTableSize];
    bool skipLonelyLine1 = true;
};

class MCSimulator {
public:
    // random: the search's generator; null gives the simulator a stream of its own.
    MCSimulator(int size, const MCPlayoutParam& param, ParkMillerStream* random = nullptr);
    virtual ~MCSimulator() = default;
    MCSimulator(const MCSimulator&) = delete;
    MCSimulator& operator=(const MCSimulator&) = delete;

    // Plays the board's position out. result receives the one score; firstMove the
    // first move played (colour << 10 | point); amaf, when given, the points each colour
    // played first; ownership, when given, the points each colour holds at the end
    // (and then neither the mercy rule nor the handicap correction apply).
    void Playout(int& firstMove, GoBoard& goBoard, ScoreHistogram& result, BWSet* amaf, BWSet* ownership);
    void ClearAtariBlocks() { numAtariBlocks = 0; }

    // ----- The pieces of a playout, public for tests -----
    // Copies the position and works out the score offset and the counting.
    void SetUp(const GoBoard& goBoard, bool withOwnership);
    // Plays one move of the colour by the policy and answers its point (382 a pass).
    Point GenerateMove(StoneColor color);
    // The score from Black's side in whole points.
    int Score(bool withOwnership, BWSet* ownership) const;
    // Plays a point of the colour, keeping the empty-point list; false when refused.
    bool TryPlay(Point p, StoneColor color);

    // Candidate generators around the last move L (colour is the side to move).
    Point FindNakadePoint(Point last, StoneColor color) const;
    int AtariDefenseMoves(Point last, StoneColor color, int16_t* out);
    int TwoLibertyMoves(Point last, StoneColor color, int16_t* out) const;
    bool IsUsefulAtari(Point last, Point q) const;
    int CaptureMoves(StoneColor color, int16_t* out) const;
    void RebuildAtariBlocks();
    void RefreshAtariBlocks();
    void UpdateAtariList(Point a);

    PlayoutBoard board;
    MCPlayoutParam param;
    int scoreOffset = 0;
    int moveCount = 0;
    bool japaneseCounting = false;
    int passAdjustment = 0;
    int numAtariBlocks = 0;
    int16_t atariBlocks[kPointTableSize];
    std::unique_ptr<PlayoutPatternTables> patterns;
    EmptyPointList empty;
    ParkMillerStream* random = nullptr;

private:
    // Tries the candidates in random order until one plays; 0 when none did.
    template <class Accept>
    Point PlayOneOf(int16_t* candidates, int n, StoneColor color, Accept accept);
    void AddAtariBlock(Point anchor);

    ParkMillerStream m_ownRandom;
};

class MCPlayout {
public:
    MCPlayout(int size, const MCPlayoutParam& param, ParkMillerStream* random = nullptr)
        : simulator(std::make_unique<MCSimulator>(size, param, random)), boardSize(size) {}
    virtual ~MCPlayout() = default;

    void Playout(int& firstMove, GoBoard& board, ScoreHistogram& result, BWSet* amaf, BWSet* ownership) {
        simulator->Playout(firstMove, board, result, amaf, ownership);
    }
    void ClearAtariBlocks() { simulator->ClearAtariBlocks(); }

    std::unique_ptr<MCSimulator> simulator;
    int boardSize;
};
