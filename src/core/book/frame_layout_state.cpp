/*
 * Places boxes in a frame by tracking two rectangles: the free one, where the next box goes, and
 * the pending one, the strip below that waits while boxes stand side by side. Callers make sure a
 * box fits, which may switch to the pending strip, and then place it.
 */
#include "core/book/frame_layout_state.h"

#include <algorithm>

namespace Book {

bool FrameLayoutState::FitOrTakePending(int w, int h) {
    if (Fits(w, h)) return true;
    TakePending();
    return Fits(w, h);
}

// Moves the top down only and keeps the bottom: y 100 and height 50 moved to 120 give height 30.
void FrameLayoutState::MovePendingTopTo(int top) {
    int missing = top - pending.y;
    if (missing <= 0) return;
    pending.y += missing;
    pending.height = std::max(0, pending.height - missing);
}

void FrameLayoutState::Place(int w, int h, int alignment, int gap, int extra, KvRect& r) {
    r = KvRect{free.x, free.y, w, h};
    int side = free.width - w;
    if (alignment == 1) r.x += side / 2;
    if (alignment == 2) r.x += side;
    // A left box 40 wide in 100 with a gap of 10 leaves 50 beside it, starting at 50. A centred
    // box leaves no room at its sides.
    int room = alignment == 1 ? 0 : side - gap;
    int used = h + extra;
    int below = free.height - used;
    if (room > 0) {
        if (below > 0) pending = KvRect{free.x, free.y + used, free.width, below};
        if (alignment == 0) free.x += w + gap;
        free.width = room;
        free.height = std::min(used, free.height);
    } else if (below <= 0) {
        MovePendingTopTo(free.Bottom());
        TakePending();
    } else {
        free.y += used;
        free.height = below;
    }
}

void FrameLayoutState::Grow(int a, int b) {
    free.height += a;
    MovePendingTopTo(free.Bottom() + b);
}

void FrameLayoutState::PushPendingBelow(int a) { MovePendingTopTo(free.Bottom() + a); }

void FrameLayoutState::GrowTo(int h, int b) {
    if (free.height >= h) return;
    int down = h - free.height + b;
    pending.y += down;
    pending.height -= down;
    free.height = h;
}

void FrameLayoutState::PlaceWithoutGap(int w, int h, int alignment, KvRect& r) {
    r = KvRect{free.x, free.y, w, h};
    if (alignment != 1 && w < free.width && h < free.height) {
        pending = KvRect{free.x, free.y + h, free.width, free.height - h};
        if (alignment == 0) {
            free.x += w;
        } else {
            r.x = free.Right() - w;
        }
        free.width -= w;
        free.height = h;
        return;
    }
    free.y += h;
    free.height -= h;
    if (free.height <= 0) TakePending();
}

}  // namespace Book
