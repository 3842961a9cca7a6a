#pragma once
// EvaluatedMoves: collects the best-valued moves among a set of candidate points. Points
// are added with a value; the points that reach the best value are kept in the order
// they came. EvaluatedMovesArray also sums a value per point, so that a point added
// several times competes with its total, and can name the top moves by their totals.

#include <array>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/point.h"

class EvaluatedMoves {
public:
    static constexpr int kNoValue = -10000;

    explicit EvaluatedMoves(const PointSet& candidates);
    EvaluatedMoves(const EvaluatedMoves& other) = default;
    EvaluatedMoves& operator=(const EvaluatedMoves& other) = default;
    virtual ~EvaluatedMoves() = default;

    // ----- Virtual operations, in slot order -----
    // A candidate point from 1 to 379: a value above the best one becomes the best and
    // clears the best moves; a value at least the best one appends the point. Other
    // points change nothing.
    virtual void AddMove(Point p, int value);
    // AddMove for every point of the set, in increasing order.
    virtual void AddMoves(const PointSet& points, int value);
    // AddMove for every point of the list, in list order.
    virtual void AddMoveList(const List& points, int value);
    // Back to no best value and no best moves.
    virtual void Clear();
    virtual EvaluatedMoves* Clone() const { return new EvaluatedMoves(*this); }
    // The best value when the point is among the best moves, else 0.
    virtual int ValueOf(Point p) const;
    // A copy of the best moves.
    virtual void GetBestMoves(List& out) const;

    int BestValue() const { return m_bestValue; }
    const List& BestMoves() const { return m_bestMoves; }
    const PointSet& Candidates() const { return m_candidates; }

protected:
    bool Takes(Point p) const { return p >= 1 && p <= 379 && m_candidates.Contains(p); }
    // The best-move rule for a value already known to be taken.
    void Consider(Point p, int value);

    int m_bestValue = kNoValue;
    List m_bestMoves;
    PointSet m_candidates;
};

class EvaluatedMovesArray : public EvaluatedMoves {
public:
    EvaluatedMovesArray(const PointSet& candidates, int extra);

    // Adds the value to the point's total and considers the total.
    void AddMove(Point p, int value) override;
    // Every total back to 0; the best value and moves stay.
    void Clear() override;
    EvaluatedMoves* Clone() const override { return new EvaluatedMovesArray(*this); }
    int ValueOf(Point p) const override { return GetValue(p); }

    int GetValue(Point p) const { return p >= 0 && p < 380 ? m_values[size_t(p)] : 0; }
    // The smaller of n and the number of best moves: so many points by descending total
    // (ties to the lower point, totals above -10000 only); 0 where none is left.
    void GetTopMoves(List& out, int n) const;
    // Takes the value off the point's total and considers the new total.
    void SubtractValue(Point p, int value);
    int Extra() const { return m_extra; }

private:
    std::array<int, 380> m_values{};
    int m_extra;
};

// The first point of the list, or a pass when it is empty.
Point FirstPointOrPass(const List& points);
// The point with the highest total that is not in the list (ties to the lower point,
// totals above -10000 only); 0 when none.
Point BestPointNotIn(const EvaluatedMovesArray& moves, const List& excluded);
