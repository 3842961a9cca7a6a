#pragma once
// The positions the readings of one count may look at, all together: the fights read out
// whole first, then the eye spaces of the groups they leave. Once they are spent every
// further question is left unread and the count's other steps judge its stones: a count
// gives up sooner rather than reading longer, and costs the same on every machine.

#include <algorithm>

// Positions one count may read; at about a microsecond each, some 50 ms at the most on
// any board.
constexpr int kCountReadingPositions = 68000;
// A question is not begun with fewer positions left than this: too few to settle it.
constexpr int kLeastReadingBudget = 1000;

class ReadingBudget {
public:
    explicit ReadingBudget(int positions = kCountReadingPositions) : m_left(positions) {}

    // The positions a question may look at, at most `most`; 0 when too few are left.
    int Grant(int most) const {
        const int granted = std::min(most, m_left);
        return granted < kLeastReadingBudget ? 0 : granted;
    }
    void Spend(int positions) { m_left -= positions; }
    int Left() const { return m_left; }

private:
    int m_left;
};
