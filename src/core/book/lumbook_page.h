#pragma once
// LumbookPage: one laid-out page; it owns its frames in drawing order.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/string8.h"
#include "core/book/book_frame.h"

namespace Book {

class LumbookPage {
public:
    LumbookPage() = default;
    LumbookPage(const LumbookPage&) = delete;
    LumbookPage& operator=(const LumbookPage&) = delete;
    virtual ~LumbookPage() = default;

    void Clear();
    // The page owns the frame from then on.
    void AddFrame(BookFrame* frame) { frames.emplace_back(frame); }
    // Deletes the frame; false when it is not on the page.
    bool RemoveFrame(BookFrame* frame);
    bool RemoveFramesOf(const BookBlock* block);
    // The block of the first (last) frame, null without frames; offset becomes a text
    // frame's start, else 0.
    BookBlock* GetFirstBlock(int& offset) const;
    BookBlock* GetLastBlock(int& offset) const;
    // Without `all` the first title found; with it the last title on the page.
    bool FindTitle(String8& text, bool all) const;
    int FrameCount() const { return int(frames.size()); }
    BookFrame* FrameAt(int i) const { return frames[size_t(i)].get(); }

    std::vector<std::unique_ptr<BookFrame>> frames;
    bool isContents = false;
    bool startsChapter = false;
    String8 header;
    int64_t platformData = 0;
};

}  // namespace Book
