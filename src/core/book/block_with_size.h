#pragma once
// BlockWithSize: one block as measured for one format, during one page-layout run.

#include <memory>

#include "core/book/book_frame.h"

namespace Book {

class BookBlock;

class BlockWithSize {
public:
    explicit BlockWithSize(BookBlock* block) : block(block) {}
    BlockWithSize(const BlockWithSize&) = delete;
    BlockWithSize& operator=(const BlockWithSize&) = delete;
    virtual ~BlockWithSize() = default;

    BookBlock* block;  // not owned
    float height = 0;
    float cachedHeight = 0;
    float spacingAfter = 0;
    int keep = 0;  // 0 free, 1 figure kept with the next paragraph, 2 kept with next, 3 heading
    int captionWidth = 0;
    int captionHeight = 0;
    int figureWidth = 0;
    int figureHeight = 0;
    bool besideNext = false;
    // The text set for a full column while measuring; reused when it still fits.
    std::unique_ptr<BookFrameText> cachedText;
};

}  // namespace Book
