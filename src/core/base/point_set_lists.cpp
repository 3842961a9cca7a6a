// Point sets and rectangles to and from lists of point codes.

#include <bit>

#include "core/base/list.h"
#include "core/base/point_rect.h"
#include "core/base/point_set.h"

PointSet PointSet::InitFromList(const List& points) {
    PointSet set;
    set.SetFromList(points);
    return set;
}

void PointSet::SetFromList(const List& points) {
    // Add only sets bits, so without this the old members would remain; a value repeated in the
    // list sets its bit again and counts once.
    Clear();
    for (int64_t p : points) Add(Point(p));
}

void PointSet::ToList(List& points) const {
    points.Clear();
    for (int i = 0; i < kWordCount; ++i) {
        for (uint32_t w = m_words[i]; w != 0; w &= w - 1) points.Append(32 * i + std::countr_zero(w));
    }
}

void PointRect::SetToListBounds(const List& points) {
    // Old sides would otherwise survive, as IncludeList only moves sides outwards.
    SetEmpty();
    IncludeList(points);
}

void PointRect::IncludeList(const List& points) {
    for (int64_t p : points) Include(Point(p));
}

bool PointListsEqualAsSets(const List& a, const List& b) {
    const int count = a.Count();
    // For lists without repeated values, equal counts turn the one-way test below into equality.
    if (b.CountUpTo(count) != count) return false;
    for (int64_t value : b)
        if (!a.Contains(value)) return false;
    return true;
}

// An empty list on either side gives true.
bool PointListsDisjoint(const List& a, const List& b) {
    for (int64_t value : b)
        if (a.Contains(value)) return false;
    return true;
}
