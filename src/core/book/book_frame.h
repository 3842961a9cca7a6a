#pragma once
// Frames: laid-out rectangles on a page, each the place where one piece of a block is
// drawn. The page layout makes figure, caption, box and bullet frames; the drawing back
// end makes the text frames, each holding the part of a paragraph that fit into the
// space offered, with the rectangles of its tappable runs.
//
// Coordinates: y from the top of the page. Text, bullet and box frames hold x within
// their own page; figure and caption frames hold x in the strip in which the pages of
// a section lie side by side (page i from i × page width).

#include <cstdint>
#include <vector>

#include "core/base/string8.h"
#include "core/view/kv_geometry.h"

namespace Book {

class BookBlock;
class TextRun;

class TappableRunRect {
public:
    TappableRunRect(TextRun* run, const KvRect& rect) : run(run), rect(rect) {}
    virtual ~TappableRunRect() = default;

    TextRun* run;  // not owned
    KvRect rect;   // relative to the frame's origin
};

class BookFrame {
public:
    BookFrame(BookBlock* block, const String8& fontName, bool compact, const KvRect& rect, float fontSize)
        : block(block), fontName(fontName), fontSize(fontSize), rect(rect), compact(compact) {}
    BookFrame(const BookFrame&) = delete;
    BookFrame& operator=(const BookFrame&) = delete;
    virtual ~BookFrame() = default;

    BookBlock* GetBlock() const { return block; }

    BookBlock* block;  // not owned
    String8 fontName;
    float fontSize;
    KvRect rect;
    int64_t* platformData = nullptr;  // the back end's; the layout never reads it
    bool compact;
};

class BookFrameDiagram : public BookFrame {
public:
    BookFrameDiagram(BookBlock* block, const String8& fontName, bool compact, const KvRect& rect, int answerHeight,
                     float fontSize)
        : BookFrame(block, fontName, compact, rect, fontSize), answerHeight(answerHeight) {}

    int answerHeight;  // the answer-comment area above the board; 0 without answers
};

class BookFrameImage : public BookFrame {
public:
    using BookFrame::BookFrame;
};

class BookFrameImageBullet : public BookFrame {
public:
    BookFrameImageBullet(BookBlock* block, const String8& fontName, bool compact, TextRun* run, const KvRect& rect,
                         float fontSize)
        : BookFrame(block, fontName, compact, rect, fontSize), run(run) {}

    TextRun* run;  // the paragraph's leading image run; not owned
};

class BookFrameCaption : public BookFrame {
public:
    using BookFrame::BookFrame;
};

class BookFrameText : public BookFrame {
public:
    using BookFrame::BookFrame;

    void AddTappableRect(TextRun* run, const KvRect& r) { tappableRects.emplace_back(run, r); }
    void ClearTappableRects() { tappableRects.clear(); }
    // x and y in the coordinates of `rect`. The first tappable rectangle holding the point
    // (edges included) gives the run; bounds (when given) becomes the union of every
    // rectangle of that run, relative to the frame. Null when none holds it.
    TextRun* HitTest(int x, int y, KvRect* bounds) const;

    int start = 0;  // code points of the paragraph shown here, end exclusive
    int end = 0;
    bool last = true;  // the paragraph ends in this frame
    std::vector<TappableRunRect> tappableRects;
};

class BookFrameBox : public BookFrame {
public:
    using BookFrame::BookFrame;

    // Set by the page layout right after making the frame.
    float lineWidth = 0;
    float inset = 0;
};

}  // namespace Book
