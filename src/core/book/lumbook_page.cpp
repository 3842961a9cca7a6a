/*
 * Keeps the frames of one page, drops them singly or by block, and answers which block begins or
 * ends the page and which title it shows. The order of the frames carries meaning: first and last
 * block and the title search all follow it.
 */
#include "core/book/lumbook_page.h"

#include <algorithm>

#include "core/book/book_block.h"

namespace Book {

namespace {

BookBlock* BlockOfFrame(const BookFrame* frame, int& offset) {
    auto* text = dynamic_cast<const BookFrameText*>(frame);
    offset = text ? text->start : 0;
    return frame->block;
}

}  // namespace

void LumbookPage::Clear() {
    frames.clear();
    isContents = false;
    startsChapter = false;
    header.Clear();
    platformData = 0;
}

bool LumbookPage::RemoveFrame(BookFrame* frame) {
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        if (it->get() != frame) continue;
        // Erasing destroys the frame, so the caller's pointer is dead afterwards.
        frames.erase(it);
        return true;
    }
    return false;
}

bool LumbookPage::RemoveFramesOf(const BookBlock* block) {
    // The remaining frames keep their order, which is the drawing order.
    auto first = std::remove_if(frames.begin(), frames.end(),
                                [block](const std::unique_ptr<BookFrame>& f) { return f->block == block; });
    bool any = first != frames.end();
    frames.erase(first, frames.end());
    return any;
}

BookBlock* LumbookPage::GetFirstBlock(int& offset) const {
    offset = 0;
    return frames.empty() ? nullptr : BlockOfFrame(frames.front().get(), offset);
}

BookBlock* LumbookPage::GetLastBlock(int& offset) const {
    offset = 0;
    return frames.empty() ? nullptr : BlockOfFrame(frames.back().get(), offset);
}

bool LumbookPage::FindTitle(String8& text, bool all) const {
    bool found = false;
    for (const auto& frame : frames) {
        // Each hit overwrites `text`, so with `all` the last title remains. Frames without a block
        // are passed over.
        if (!frame->block || !frame->block->GetTitle(text)) continue;
        found = true;
        if (!all) break;
    }
    return found;
}

}  // namespace Book
