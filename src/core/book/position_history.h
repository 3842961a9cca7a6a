#pragma once
// PositionHistory: the reader's jumps, back and forward, newest first, and the target
// of the last recorded jump.

#include <vector>

#include "core/book/book_position.h"

namespace Book {

class PositionHistory {
public:
    void Init() { Clear(); }
    void Clear();
    BookPosition BackTop() const { return back.empty() ? BookPosition() : back.back(); }
    BookPosition ForwardTop() const { return forward.empty() ? BookPosition() : forward.back(); }
    bool CanGoBack() const { return !back.empty() && !back.back().IsNone(); }
    bool CanGoForward() const { return !forward.empty() && !forward.back().IsNone(); }
    // Nothing for the empty position or one equal to the newest entry.
    void PushBack(const BookPosition& p) { Push(back, p); }
    void PushForward(const BookPosition& p) { Push(forward, p); }
    void PopBack() { if (!back.empty()) back.pop_back(); }
    void PopForward() { if (!forward.empty()) forward.pop_back(); }
    void StepBack(const BookPosition& p);
    void StepForward(const BookPosition& p);
    // A jump to n from o: returning to the newest back or forward entry steps through the
    // history; any other jump records o and drops the forward entries.
    void RecordJump(const BookPosition& n, const BookPosition& o);

    // Kept oldest first: the newest entry is the last element.
    std::vector<BookPosition> back;
    std::vector<BookPosition> forward;
    BookPosition current;

private:
    static void Push(std::vector<BookPosition>& list, const BookPosition& p);
    void SetCurrent(const BookPosition& p);
};

}  // namespace Book
