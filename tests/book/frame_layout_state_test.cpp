// The free space of a column: placing rectangles across it and beside text, the
// pending area below a figure, growing and taking the pending area.
#include <gtest/gtest.h>

#include "core/book/frame_layout_state.h"

namespace {

using Book::FrameLayoutState;

struct PlaceCase {
    const char* name;
    int w, h, alignment;
    KvRect placed, free, pending;
};

TEST(FrameLayoutStateTest, Place) {
    const KvRect column{20, 50, 400, 600};
    const PlaceCase cases[] = {
        // Full width: the free space moves down by h + extra; no pending area.
        {"full width", 400, 100, 0, {20, 50, 400, 100}, {20, 160, 400, 490}, {}},
        // Half width on the left: text stands to its right as high as the figure.
        {"left half", 200, 100, 0, {20, 50, 200, 100}, {240, 50, 180, 110}, {20, 160, 400, 490}},
        {"right half", 200, 100, 2, {220, 50, 200, 100}, {20, 50, 180, 110}, {20, 160, 400, 490}},
        // Centred never leaves room beside it.
        {"centred half", 200, 100, 1, {120, 50, 200, 100}, {20, 160, 400, 490}, {}},
        // Up to the column's end: the pending area (none) becomes the free space.
        {"to the bottom", 400, 595, 0, {20, 50, 400, 595}, {20, 0, 0, 0}, {}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLayoutState s;
        s.Reset(column);
        KvRect r;
        s.Place(c.w, c.h, c.alignment, 20, 10, r);
        EXPECT_EQ(r, c.placed);
        if (c.free.IsEmpty())
            EXPECT_TRUE(s.free.IsEmpty());
        else
            EXPECT_EQ(s.free, c.free);
        EXPECT_EQ(s.pending, c.pending);
    }
}

TEST(FrameLayoutStateTest, TextBesideAFigureThenBelowIt) {
    FrameLayoutState s;
    s.Reset(KvRect{20, 50, 400, 600});
    KvRect figure, text;
    s.Place(200, 100, 0, 20, 10, figure);
    EXPECT_TRUE(s.Fits(180, 110));
    EXPECT_FALSE(s.Fits(400, 20));
    EXPECT_TRUE(s.FitsAnywhere(400, 20));
    // A line beside the figure, then one more that runs past its bottom.
    s.Place(180, 60, 0, 20, 2, text);
    EXPECT_EQ(text, (KvRect{240, 50, 180, 60}));
    EXPECT_EQ(s.free, (KvRect{240, 112, 180, 48}));
    s.Grow(12, 5);
    EXPECT_EQ(s.free.height, 60);
    EXPECT_EQ(s.pending.y, 177);
    EXPECT_EQ(s.pending.height, 473);
    // Too wide for the strip: the area below becomes the free space.
    EXPECT_TRUE(s.FitOrTakePending(400, 100));
    EXPECT_EQ(s.free, (KvRect{20, 177, 400, 473}));
    EXPECT_TRUE(s.pending.IsEmpty());
    EXPECT_FALSE(s.FitOrTakePending(400, 1000));
}

}  // namespace
