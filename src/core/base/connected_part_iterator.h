#pragma once
// Walks the connected parts (orthogonal connection on a board of a size) of a point
// set, each time the part of the lowest remaining member:
//     ConnectedPartIterator it;
//     for (it.Init(set, size); it.WordIndex() < 12; it.Advance()) Use(it.Current());

#include "core/base/point_set.h"

class ConnectedPartIterator {
public:
    void Init(const PointSet& set, int size);
    // The next part, or the end (word index 12) when no member remains.
    void Advance();

    const PointSet& Current() const { return m_current; }
    int WordIndex() const { return m_wordIndex; }

private:
    void ExtractFromNextWord();

    PointSet m_remaining;
    PointSet m_current;
    int m_wordIndex = PointSet::kWordCount;
    int m_boardSize = 0;
};
