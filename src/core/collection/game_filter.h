#pragma once
// GameFilter: the filter a games array applies to its games. The named filters of the
// collections implement it; the games array only knows this interface.

class Node;

class GameFilter {
public:
    virtual ~GameFilter() = default;
    // A copy owned by the caller.
    virtual GameFilter* Clone() const = 0;
    // True when the game (a root) passes: always when the filter is inactive or has no
    // condition.
    virtual bool Accepts(const Node* root) const = 0;
    // True when every game this filter passes was passed by the other one as well, so
    // that only the games the other one let through need testing again.
    virtual bool IsNarrowingOf(const GameFilter& other) const = 0;
};
