// Reading positions as text, positions by location, the jump history and the frames of
// a page.
#include <gtest/gtest.h>

#include "core/book/book_block.h"
#include "core/book/lumbook_page.h"
#include "core/book/position_history.h"

namespace {

using Book::BookPosition;
using Book::PositionHistory;
using Book::PositionInFlow;

// Checks how reading positions turn into text and back, how the jump history moves entries between
// its back and forward lists, and what a page reports about its frames. Everything is built in the
// test bodies, so no book is read or laid out. An offset of zero is left out when writing, so {7,
// 0} becomes "7", and Read then returns false although the number was taken over. The history is
// handed the current position on each call; the tests keep it in a variable of their own.
TEST(BookPositionTest, TextForms) {
    const struct {
        BookPosition position;
        const char* text;
    } written[] = {{{7, 0}, "7"}, {{7, 31}, "7,31"}, {{-1, 0}, "-1"}};
    for (const auto& c : written) {
        String8 text;
        c.position.Write(text);
        EXPECT_STREQ(text.Text(), c.text);
    }
    const struct {
        const char* text;
        BookPosition position;
        bool complete;
    } read[] = {{"7", {7, 0}, false}, {"7,31", {7, 31}, true}, {"x", {-1, 0}, false}, {"12,x", {12, 0}, false}};
    for (const auto& c : read) {
        // Starting from 3,3 shows that Read overwrites both fields even when it returns false: "x"
        // must give -1,0, and "12,x" keeps the 12 but resets the offset.
        BookPosition p(3, 3);
        EXPECT_EQ(p.Read(String8(c.text)), c.complete) << c.text;
        EXPECT_EQ(p, c.position) << c.text;
    }
}

TEST(BookPositionTest, PositionsInFlow) {
    PositionInFlow p;
    p.id.SetText("intro");
    p.number = 4;
    String8 text;
    p.Write(text);
    EXPECT_STREQ(text.Text(), "#intro,4");
    EXPECT_EQ(PositionInFlow(text), p);
    p.offset = 57;
    p.Write(text);
    EXPECT_STREQ(text.Text(), "#intro,4,57");
    EXPECT_EQ(PositionInFlow(text), p);
    // A missing #, an empty ID and an empty text all give the default position; the 4 in "#,4" is
    // not kept.
    const char* const empty[] = {"intro,4", "#,4", ""};
    for (const char* bad : empty) {
        // Braces are needed: with parentheses this line would declare a function taking a String8
        // named bad.
        PositionInFlow read{String8(bad)};
        EXPECT_EQ(read, PositionInFlow()) << bad;
    }
}

TEST(BookPositionTest, HistoryOfJumps) {
    const BookPosition P(1, 0), Q(5, 0), R(9, 2);
    PositionHistory h;
    h.Init();
    h.PushBack(P);
    // Pushing the position already on top adds no second entry.
    h.PushBack(P);
    EXPECT_EQ(h.back.size(), 1u);
    h.Clear();
    EXPECT_FALSE(h.CanGoBack());
    // The reader's own steps back, as the layout makes them.
    BookPosition at = P;
    // The second argument is the place being left, so the two jumps leave P, then Q, on the back
    // list while the reader stands at R.
    h.RecordJump(Q, at);
    at = Q;
    h.RecordJump(R, at);
    at = R;
    EXPECT_EQ(h.BackTop(), Q);
    // Stepping back takes Q off the back list and puts R on the forward list; the next step adds Q
    // above R, hence two forward entries with Q on top.
    h.StepBack(at);
    at = Q;
    EXPECT_EQ(h.BackTop(), P);
    h.StepBack(at);
    at = P;
    EXPECT_FALSE(h.CanGoBack());
    EXPECT_EQ(h.ForwardTop(), Q);
    EXPECT_EQ(h.forward.size(), 2u);
    // Jumping to the newest forward entry steps forward.
    h.RecordJump(Q, at);
    at = Q;
    EXPECT_EQ(h.BackTop(), P);
    EXPECT_EQ(h.ForwardTop(), R);
    // A new jump empties forward.
    h.RecordJump(BookPosition(20, 0), at);
    EXPECT_FALSE(h.CanGoForward());
    // The jump to 20 left from Q, so Q now lies above P.
    EXPECT_EQ(h.BackTop(), Q);
}

TEST(BookPositionTest, PageFrames) {
    // Declared before the page so that the blocks outlive the frames pointing at them.
    Book::BookBlockText paragraph, other;
    String8 title;
    Book::LumbookPage page;
    int offset = -1;
    EXPECT_EQ(page.GetFirstBlock(offset), nullptr);
    auto* first = new Book::BookFrameText(&paragraph, String8(), false, KvRect{}, 12);
    first->start = 0;
    first->end = 40;
    first->last = false;
    auto* second = new Book::BookFrameText(&paragraph, String8(), false, KvRect{}, 12);
    second->start = 40;
    page.AddFrame(first);
    page.AddFrame(new Book::BookFrameText(&other, String8(), false, KvRect{}, 12));
    // The other block's frame stands between the paragraph's two, so removal must also find frames
    // that are not adjacent.
    page.AddFrame(second);
    EXPECT_EQ(page.GetFirstBlock(offset), &paragraph);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(page.GetLastBlock(offset), &paragraph);
    // The offset is where the last frame starts, 40, not where its text ends.
    EXPECT_EQ(offset, 40);
    EXPECT_FALSE(page.FindTitle(title, true));
    EXPECT_TRUE(page.RemoveFramesOf(&paragraph));
    EXPECT_EQ(page.FrameCount(), 1);
    EXPECT_FALSE(page.RemoveFramesOf(&paragraph));
}

}  // namespace
