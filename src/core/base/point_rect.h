#pragma once
// PointRect: a rectangle of board lines in four signed bytes, lines counted from 1.
// Point p has column p mod 20 and row p div 20 + 1. The empty rectangle is left 20,
// right 0, top 20, bottom 0 (packed 0x00140014), so including a point makes it exactly
// that point; a rectangle is empty when its right lies left of its left.

#include <cstdint>

#include "core/board/point.h"

class List;
class PointSet;

class PointRect {
public:
    PointRect() = default;
    explicit PointRect(const List& points) { SetToListBounds(points); }
    explicit PointRect(const PointSet& set) { SetToSetBounds(set); }

    void InitFromSides(int left, int right, int top, int bottom);
    void InitFromPoints(Point a, Point b);  // the smallest rectangle holding both
    void InitFullBoard(int size);
    void InitCopy(const PointRect& other) { *this = other; }
    void Swap(PointRect& other);
    void SetEmpty() { *this = PointRect(); }
    // The bounds of the members, in list or ascending order; empty for no points.
    void SetToListBounds(const List& points);
    void IncludeList(const List& points);  // grows without emptying first
    void SetToSetBounds(const PointSet& set);

    void Include(Point p);
    void IncludeRect(const PointRect& other);
    // Includes the point unless it already lies inside, or the rectangle is (or would
    // become) wider or higher than maxSize; answers whether it was included.
    bool IncludeWithinSize(Point p, int maxSize);
    // Every side moves out by the margin, clipped to the board.
    void Expand(int size, int margin);
    // Widens line by line, the left (top) side first in every step, until the
    // rectangle is at least minWidth wide and minHeight high (both limited to the size).
    void GrowToMinimumSize(int size, int minWidth, int minHeight);
    // Moves every side that is not on the board edge inwards by the amount.
    void Inset(int size, int amount);
    // Moves a side out to the board edge when it lies near it; span 0 means the size.
    void ExtendToNearEdges(int size, int maxDistance, int span);

    bool Contains(Point p) const;
    bool ContainsRect(const PointRect& other) const;
    bool Intersects(const PointRect& other) const;
    Point Centre() const;
    void GetPointSet(PointSet& set) const;  // every point of the rectangle

    bool IsEmpty() const { return m_right < m_left; }
    int Width() const { return m_right - m_left + 1; }
    int Height() const { return m_bottom - m_top + 1; }
    bool operator==(const PointRect& other) const = default;

    int8_t m_left = 20;
    int8_t m_right = 0;
    int8_t m_top = 20;
    int8_t m_bottom = 0;
};
