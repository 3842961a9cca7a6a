#include "core/engine/evaluated_moves.h"

EvaluatedMoves::EvaluatedMoves(const PointSet& candidates) : m_candidates(candidates) {}

void EvaluatedMoves::Consider(Point p, int value) {
    if (value > m_bestValue) {
        m_bestValue = value;
        m_bestMoves.Clear();
    }
    if (value >= m_bestValue) m_bestMoves.Append(p);
}

void EvaluatedMoves::AddMove(Point p, int value) {
    if (Takes(p)) Consider(p, value);
}

void EvaluatedMoves::AddMoves(const PointSet& points, int value) {
    for (int p = 0; p < 384; ++p) {
        if (points.Contains(Point(p))) AddMove(Point(p), value);
    }
}

void EvaluatedMoves::AddMoveList(const List& points, int value) {
    for (int64_t p : points) AddMove(Point(p), value);
}

void EvaluatedMoves::Clear() {
    m_bestValue = kNoValue;
    m_bestMoves.Clear();
}

int EvaluatedMoves::ValueOf(Point p) const { return m_bestMoves.Contains(p) ? m_bestValue : 0; }

void EvaluatedMoves::GetBestMoves(List& out) const { out = m_bestMoves; }

EvaluatedMovesArray::EvaluatedMovesArray(const PointSet& candidates, int extra)
    : EvaluatedMoves(candidates), m_extra(extra) {}

void EvaluatedMovesArray::AddMove(Point p, int value) {
    if (!Takes(p)) return;
    m_values[size_t(p)] += value;
    Consider(p, m_values[size_t(p)]);
}

void EvaluatedMovesArray::SubtractValue(Point p, int value) {
    if (!Takes(p)) return;
    m_values[size_t(p)] -= value;
    Consider(p, m_values[size_t(p)]);
}

void EvaluatedMovesArray::Clear() { m_values.fill(0); }

void EvaluatedMovesArray::GetTopMoves(List& out, int n) const {
    out.Clear();
    int k = n < m_bestMoves.Count() ? n : m_bestMoves.Count();
    for (int i = 0; i < k; ++i) out.Append(BestPointNotIn(*this, out));
}

Point FirstPointOrPass(const List& points) { return points.IsEmpty() ? kPass : Point(points.Head()); }

Point BestPointNotIn(const EvaluatedMovesArray& moves, const List& excluded) {
    Point best = Point(0);
    int bestValue = EvaluatedMoves::kNoValue;
    for (int p = 0; p < 380; ++p) {
        int value = moves.GetValue(Point(p));
        if (value > bestValue && !excluded.Contains(p)) {
            best = Point(p);
            bestValue = value;
        }
    }
    return best;
}
