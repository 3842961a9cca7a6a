// Frames: tappable run rectangles of a text frame and what a hit finds.
#include <gtest/gtest.h>

#include "core/book/book_frame.h"
#include "core/book/text_run.h"

namespace {

using Book::BookFrameText;

TEST(BookFrameTest, HitsFindTheRunAndItsBounds) {
    Book::TextRunWithStyle link(0, 5, 1, 1.0), other(6, 9, 1, 1.0);
    BookFrameText frame(nullptr, String8("Georgia"), false, KvRect{100, 200, 300, 100}, 12.0f);
    EXPECT_EQ(frame.HitTest(150, 210, nullptr), nullptr);
    // A link broken over two lines: the end of line 1 and the start of line 2.
    frame.AddTappableRect(&link, KvRect{200, 0, 60, 14});
    frame.AddTappableRect(&other, KvRect{0, 30, 40, 14});
    frame.AddTappableRect(&link, KvRect{0, 14, 50, 14});
    const struct {
        const char* name;
        int x, y;
        Book::TextRun* run;
    } cases[] = {
        {"inside line 1", 310, 205, &link},
        {"right edge", 360, 205, &link},
        {"bottom edge", 330, 214, &link},
        {"line 2", 120, 220, &link},
        {"the other run", 110, 235, &other},
        {"beside every run", 170, 260, nullptr},
        {"just past the right edge", 361, 205, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KvRect bounds{-1, -1, -1, -1};
        EXPECT_EQ(frame.HitTest(c.x, c.y, &bounds), c.run);
        if (c.run == &link) {
            EXPECT_EQ(bounds, (KvRect{0, 0, 260, 28}));
        } else if (c.run == &other) {
            EXPECT_EQ(bounds, (KvRect{0, 30, 40, 14}));
        }
    }
    frame.ClearTappableRects();
    EXPECT_EQ(frame.HitTest(310, 205, nullptr), nullptr);
}

}  // namespace
