#pragma once
// Small helpers for tests that build point sets from literal points.

#include <initializer_list>
#include <vector>

#include "core/base/point_set.h"

inline PointSet SetOf(std::initializer_list<int> points) {
    PointSet s;
    for (int p : points) s.Add(p);
    return s;
}

inline PointSet SetOf(const std::vector<int>& points) {
    PointSet s;
    for (int p : points) s.Add(p);
    return s;
}

inline std::vector<int> Members(const PointSet& s) {
    std::vector<int> out;
    for (int p = 0; p < 384; ++p)
        if (s.Contains(p)) out.push_back(p);
    return out;
}
