#pragma once
// Territory: the scoring picture of a position. Which points belong to Black and to
// White, further marks for scoring and analysis, the stones on the board and the counts
// that enter the score. Everything is whole-board set algebra on point sets; the marks
// are read from and written to a node's territory properties.

#include "core/base/point_set.h"
#include "core/board/value.h"

class Node;

// The five terms of one colour's score.
struct ScoreTerms {
    int own = 0;         // points of the colour's territory that are not its stones
    int dead = 0;        // opponent stones inside the colour's territory
    int captured = 0;    // prisoners taken by the colour
    float komi = 0;      // White only: the komi in points
    int passStones = 0;  // the opponent's passes (and Black's extra point when White is to play)
};

class Territory {
public:
    Territory() = default;

    // Reads TB, TW, TY, TZ, KB, KW, TX, TH, TC and TP of the node (a missing property
    // gives an empty set), then copies the stones.
    void ReadFromNode(const Node* node, const BWSet& stones);
    // Writes those ten sets back (an empty set removes its property), then DB and DW:
    // dMarks within Black's and within White's territory.
    void WriteToNode(Node* node) const;

    // Each colour's territory grows by its stones outside the other's territory, Black's first.
    void AddStonesToArea();
    // own + dead + captured + komi + pass stones of the colour (1 Black, 2 White); the
    // terms are handed back when asked for.
    float Score(int color, int colorToPlay, bool noPassStones, ScoreTerms* terms = nullptr) const;
    // Black's score minus White's.
    float ScoreDifference(int colorToPlay, bool noPassStones) const;
    // The size of the colour's territory; White adds the komi and one point per handicap
    // stone after the first.
    float AreaScore(int color) const;

    void Swap(Territory& other);
    // komi and every point set but extraSet2; the counts are not compared.
    bool operator==(const Territory& other) const;
    bool operator!=(const Territory& other) const { return !(*this == other); }
    // territory, ty, tz, marks, pairMarks, tx and extraSet1 only.
    bool SameMarks(const Territory& other) const;

    // --- Editing the marks ---
    // The set becomes the colour's territory and leaves every other mark.
    void SetColour(int color, const PointSet& set);
    // The set joins tz and leaves ty, marks, pairMarks and tx.
    void SetTz(const PointSet& set);
    // Territory of either colour (or of one) that carries none of the other marks.
    void PlainTerritory(PointSet& out) const;
    void PlainTerritoryOf(int color, PointSet& out) const;
    // On the points of the mask every mark takes its membership from the other territory.
    void MergeFrom(const Territory& other, const PointSet& mask);
    // MergeFrom around the points that are in tz here but not in the other territory.
    void MergeTzChanges(const Territory& other);
    // The colour holds at least what it holds in the other territory and the opponent at
    // most that, with tz left out, and again with ty left out as well.
    bool AtLeastAsGoodFor(const Territory& other, int color) const;
    // Collects the points (outside ignore) at which any set differs; level counts the
    // sets that agreed before the first difference, at most 15.
    void FirstDifference(const Territory& other, const PointSet& ignore, PointSet& out, int& level) const;
    // Gives the colour the tz points and the undecided points near both them and its
    // territory, then clears tz.
    void ClaimTz(int color);
    // Reconciles both territories and tz with two other territories; changed (when
    // asked for) receives the points whose marks change.
    void MergeMarks(const Territory& x, const Territory& y, PointSet* changed);
    // Black's lead in points, by territory or by area counting, komi included.
    float Difference(bool territoryCounting, float extra) const;

    Value komi;         // komi plus coupon balance, from Black's side
    BWSet territory;    // TB, TW; after AddStonesToArea the areas
    PointSet ty;        // TY
    PointSet tz;        // TZ
    BWSet marks;        // KB, KW
    PointSet tc;        // TC
    PointSet tp;        // TP
    PointSet th;        // TH
    BWSet stones;
    BWSet pairMarks;
    PointSet dMarks;    // source of DB and DW
    PointSet tx;        // TX
    PointSet extraSet1;
    PointSet extraSet2;
    int boardSize = 19;
    int prisoners[2] = {0, 0};  // taken by Black, by White
    int passes[2] = {0, 0};     // made by Black, by White
    int handicap = 0;
};
