#pragma once
// FrameLayoutState: the free space of the column being filled. Blocks go to the top of
// `free`; a figure narrower than the free space leaves room beside it for text, and the
// space below the figure waits in `pending` until the room beside it is used up.
// A rectangle with width or height <= 0 counts as none.

#include "core/view/kv_geometry.h"

namespace Book {

class FrameLayoutState {
public:
    virtual ~FrameLayoutState() = default;

    void Init() { free = pending = KvRect(); }
    void Reset(const KvRect& rect) {
        free = rect;
        pending = KvRect();
    }
    bool Fits(int w, int h) const { return free.width >= w && free.height >= h; }
    bool FitsAnywhere(int w, int h) const { return Fits(w, h) || (pending.width >= w && pending.height >= h); }
    void TakePending() {
        free = pending;
        pending = KvRect();
    }
    bool FitOrTakePending(int w, int h);
    // Places a w × h rectangle (alignment 0 left, 1 centre, 2 right) at the top of the
    // free space; gap is kept between it and text beside it, extra below it.
    void Place(int w, int h, int alignment, int gap, int extra, KvRect& r);
    // Grows the free space by a, keeping the pending area at least b below it.
    void Grow(int a, int b);
    void PushPendingBelow(int a);
    void GrowTo(int h, int b);
    void Shrink(int a) { free.height -= a; }
    void PlaceWithoutGap(int w, int h, int alignment, KvRect& r);
    bool StartsAtOrAbove(int y) const { return free.y <= y; }

    KvRect free;
    KvRect pending;

private:
    // Moves the pending area's top down to at least `top`, shrinking it (not below 0).
    void MovePendingTopTo(int top);
};

}  // namespace Book
