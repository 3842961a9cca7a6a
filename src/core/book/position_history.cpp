/*
 * Keeps two stacks of book positions and moves entries between them as the reader steps or jumps.
 */
#include "core/book/position_history.h"

namespace Book {

void PositionHistory::Clear() {
    back.clear();
    forward.clear();
    current = BookPosition();
}

void PositionHistory::Push(std::vector<BookPosition>& list, const BookPosition& p) {
    if (p.IsNone() || (!list.empty() && list.back() == p)) return;
    list.push_back(p);
}

void PositionHistory::SetCurrent(const BookPosition& p) {
    current = p;
    if (p.IsNone()) current.index = -1;
}

void PositionHistory::StepBack(const BookPosition& p) {
    PopBack();
    PushForward(p);
}

void PositionHistory::StepForward(const BookPosition& p) {
    PopForward();
    PushBack(p);
    SetCurrent(p);
}

void PositionHistory::RecordJump(const BookPosition& n, const BookPosition& o) {
    // Going back leaves current alone, whereas the forward branch below sets it to o.
    if (!n.IsNone() && !back.empty() && back.back() == n) {
        back.pop_back();
        PushForward(o);
        return;
    }
    if (!n.IsNone() && !forward.empty() && forward.back() == n) {
        forward.pop_back();
        PushBack(o);
        SetCurrent(o);
        return;
    }
    // Pushed before o, so that o, unless empty, ends up as the entry BackTop gives.
    if (!(current == o)) PushBack(current);
    PushBack(o);
    forward.clear();
    current = n;
}

}  // namespace Book
