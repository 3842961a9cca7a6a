/*
 * Holds the blocks of one section and the pages laid out from them, and answers questions about
 * blocks, pages and positions. Pages come from Relayout directly, or from RunBackground, whose
 * result waits until SwapInBackground or Relayout takes it over. The state tells how far this is:
 * 0 current, 1 outdated, 2 requested, 3 running, 4 changed while running, 5 finished and waiting.
 * m_runMutex covers layout runs and changes to the blocks, m_stateMutex the state and the formats;
 * where both are held, m_runMutex is taken first.
 */
#include "core/book/lumbook_section.h"

#include <algorithm>
#include <atomic>

#include "core/book/book_block.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_comment.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_image.h"
#include "core/book/flow_para.h"
#include "core/book/lumbook_layout.h"

namespace Book {

namespace {

// Atomic, so sections created on different threads still get different serials.
std::atomic<int> gNextSectionSerial{1};

FlowPara* ParaOfFrame(const BookFrame* frame) { return frame->block ? dynamic_cast<FlowPara*>(frame->block->element) : nullptr; }

}  // namespace

LumbookSection::LumbookSection(LumbookLayout* layout, const List& list, const String8& title)
    : layout(layout), blockCount(list.Count()), title(title), serial(gNextSectionSerial.fetch_add(1)) {
    blocks.reserve(size_t(blockCount));
    // The list carries block pointers as integers. None may be null, since CountBlocks reads
    // through each, and the section does not delete them.
    for (int64_t value : list) blocks.push_back(reinterpret_cast<BookBlock*>(value));
    CountBlocks();
}

LumbookSection::~LumbookSection() {
    // A background run still laying out this section must end before its data goes.
    std::lock_guard<std::mutex> run(m_runMutex);
    pages.clear();
    backgroundPages.clear();
}

void LumbookSection::CountBlocks() {
    positionCount = 0;
    for (BookBlock* block : blocks)
        if (block->countsAsPosition) ++positionCount;
}

int LumbookSection::State() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return state;
}

LumbookFormat LumbookSection::PendingFormat() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return pendingFormat;
}

// ----- Layout -----

bool LumbookSection::Relayout(const LumbookFormat& f) {
    if (f.pageWidth <= 0 || f.pageHeight <= 0) return false;
    std::lock_guard<std::mutex> run(m_runMutex);
    LumbookPageList old;
    bool swapped = false;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // False means the pages already suit f. Otherwise a finished background result is
        // preferred to a new run.
        if (state == 0 && format == f) return false;
        swapped = TakeBackgroundLocked(old);
    }
    if (swapped) {
        ReleaseData(old);
        return true;
    }
    // The data must be given back while pages still names it: TakePages exchanges the lists, and
    // the old pages end with pageLayout.
    ReleasePagesData();
    LumbookPageLayout pageLayout(layout, f);
    pageLayout.Layout(blocks, title);
    int count = pageLayout.TakePages(pages);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    pageCount = count;
    format = f;
    state = 0;
    return true;
}

// Notes the wanted format without laying out. A finished result (5) becomes outdated and a running
// one (3) becomes 4, so that its pages are dropped; in state 2 only the format changes, and the
// run picks it up when it starts.
void LumbookSection::SetFormat(const LumbookFormat& f) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (state == 0) {
        if (f == format) return;
        state = 1;
    } else {
        if (f == pendingFormat) return;
        if (state == 5 || state == 0) state = 1;
        else if (state == 3) state = 4;
    }
    pendingFormat = f;
}

void LumbookSection::Invalidate() {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    InvalidateLocked();
}

// The caller holds m_stateMutex. On leaving state 0 the shown format becomes the pending one, so
// the next run uses it again; in other states pendingFormat is kept.
void LumbookSection::InvalidateLocked() {
    if (state == 5) {
        state = 1;
    } else if (state == 3) {
        state = 4;
    } else if (state == 0) {
        state = 1;
        pendingFormat = format;
    }
}

void LumbookSection::RequestBackground() {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    state = 2;
}

// The step from 2 to 3 is made under the lock, so only one of several callers gets true for a
// request. RunBackground makes that step itself and gives up if it finds 3 already.
bool LumbookSection::StartBackground() {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (state != 2) return false;
    state = 3;
    return true;
}

// m_runMutex is held throughout, so the blocks stay as they are; m_stateMutex is held only at both
// ends, so SetFormat and State need not wait for the layout.
void LumbookSection::RunBackground() {
    std::lock_guard<std::mutex> run(m_runMutex);
    LumbookFormat f;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (pendingFormat.pageWidth <= 0 || pendingFormat.pageHeight <= 0) return;
        // The request was overtaken, for example by Relayout, which leaves state 0 with current
        // pages; other states fall back to outdated.
        if (state != 2) {
            if (state != 0) state = 1;
            return;
        }
        state = 3;
        // A copy, since SetFormat may change pendingFormat during the run.
        f = pendingFormat;
    }
    LumbookPageLayout pageLayout(layout, f);
    pageLayout.Layout(blocks, title);
    LumbookPageList result;
    int count = pageLayout.TakePages(result);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Changed meanwhile (state 4): the result is dropped.
    if (state == 3) {
        backgroundPages.swap(result);
        backgroundPageCount = count;
        backgroundFormat = f;
    }
    FinishBackgroundLocked();
}

void LumbookSection::FinishBackground() {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    FinishBackgroundLocked();
}

// The caller holds m_stateMutex. Only 3 leads to 5; a run marked 4 ends as outdated, and state 0
// stays unless another format is pending.
void LumbookSection::FinishBackgroundLocked() {
    if (state == 3) {
        state = 5;
    } else if (state != 0) {
        state = 1;
    } else if (format != pendingFormat) {
        state = 1;
    }
}

bool LumbookSection::SwapInBackground() {
    LumbookPageList old;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (!TakeBackgroundLocked(old)) return false;
    }
    // The back end hears about the replaced pages outside the lock.
    ReleaseData(old);
    return true;
}

// The caller holds m_stateMutex and passes old empty, because it takes part in the exchange: the
// shown pages move to old, the finished ones to pages, and backgroundPages ends up empty. A result
// whose format is no longer the pending one is refused.
bool LumbookSection::TakeBackgroundLocked(LumbookPageList& old) {
    if (state != 5 || backgroundPages.empty() || backgroundFormat != pendingFormat) return false;
    format = backgroundFormat;
    old.swap(pages);
    pageCount = backgroundPageCount;
    pages.swap(backgroundPages);
    state = 0;
    return true;
}

// Needs the pages alive, as each one's platformData is read from it.
void LumbookSection::ReleaseData(const LumbookPageList& list) {
    if (!layout) return;
    for (const auto& page : list) layout->ReleasePageData(page->platformData);
}

bool LumbookSection::IsCurrentFor(const LumbookFormat& f) const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return state == 0 && format == f;
}

void LumbookSection::SetFormatAndClear(const LumbookFormat& f) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    format = f;
    pages.clear();
    pageCount = 0;
}

// ----- Content changes -----

void LumbookSection::RemoveBlock(BookBlock* block) {
    // Waits for a running layout, which reads blocks directly.
    std::lock_guard<std::mutex> run(m_runMutex);
    auto it = std::find(blocks.begin(), blocks.end(), block);
    if (it != blocks.end()) blocks.erase(it);
    CountBlocks();
    // The frames go at once, so the shown pages do not point to a block the caller may delete.
    // Invalidate then keeps a finished result, which may hold such frames too, from being swapped
    // in.
    for (auto& page : pages) page->RemoveFramesOf(block);
    if (layout) layout->ReleasePageData(-1);
    Invalidate();
}

void LumbookSection::InsertBlockAfter(BookBlock* block, BookBlock* after) {
    std::lock_guard<std::mutex> run(m_runMutex);
    auto it = std::find(blocks.begin(), blocks.end(), after);
    // If after is not found, the block goes to the end.
    blocks.insert(it == blocks.end() ? it : it + 1, block);
    CountBlocks();
    if (layout) layout->ReleasePageData(-1);
    Invalidate();
}

void LumbookSection::RemoveFramesOf(BookBlock* block) {
    {
        std::lock_guard<std::mutex> run(m_runMutex);
        // The block itself stays in blocks, so the next layout places it again.
        for (auto& page : pages) page->RemoveFramesOf(block);
    }
    Invalidate();
}

void LumbookSection::ReleaseAllPageData() {
    if (layout) layout->ReleasePageData(-1);
}

void LumbookSection::ReleasePagesData() { ReleaseData(pages); }

// ----- Blocks -----

BookBlock* LumbookSection::GetBlockAt(int index) const {
    // A block that does not count shares the index of the next counting one, and the first of them
    // is returned. For A, x, B where x does not count, index 0 gives A, 1 gives x, and 2 gives
    // null.
    int count = 0;
    for (BookBlock* block : blocks) {
        if (count == index) return block;
        if (block->countsAsPosition) ++count;
    }
    return nullptr;
}

// Both x and B of such a row answer 1, so an index does not always lead back to the same block
// through GetBlockAt.
int LumbookSection::IndexOfBlock(const BookBlock* block) const {
    int count = 0;
    for (BookBlock* b : blocks) {
        if (b == block) return count;
        if (b->countsAsPosition) ++count;
    }
    return -1;
}

bool LumbookSection::Contains(const BookBlock* block) const {
    return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
}

// Gives the first block if several share the element; GetBlocksOfElement collects them all.
BookBlock* LumbookSection::FindBlockOfElement(const Flow* element) const {
    for (BookBlock* block : blocks)
        if (block->element == element) return block;
    return nullptr;
}

void LumbookSection::GetBlocksOfElement(const Flow* element, List& out) const {
    out.Clear();
    for (BookBlock* block : blocks)
        if (block->element == element) out.Append(reinterpret_cast<int64_t>(block));
}

BookBlock* LumbookSection::FindBlockById(const String8& id) const {
    for (BookBlock* block : blocks)
        if (block->element && block->element->element.id == id) return block;
    return nullptr;
}

// Here n is a place in blocks, not a position as in GetBlockAt. The block at n itself is not
// looked at, and -1 means none.
int LumbookSection::ChapterBefore(int n) const {
    int found = -1;
    for (int i = 0; i < n && i < int(blocks.size()); ++i)
        if (dynamic_cast<FlowChapter*>(blocks[size_t(i)]->element)) found = i;
    return found;
}

// An n of -1 searches from the first block; lower values would read outside the list.
int LumbookSection::ChapterAfter(int n) const {
    for (int i = n + 1; i < int(blocks.size()); ++i)
        if (dynamic_cast<FlowChapter*>(blocks[size_t(i)]->element)) return i;
    return -1;
}

bool LumbookSection::HasImage(const String8& name) const {
    for (BookBlock* block : blocks) {
        auto* image = dynamic_cast<BookBlockImage*>(block);
        FlowImage* flow = image ? image->GetFlowImage() : nullptr;
        if (flow && flow->image.url == name) return true;
    }
    return false;
}

// ----- Pages -----

LumbookPage* LumbookSection::PageAt(int i) const {
    if (pages.empty()) return nullptr;
    // A negative index means the last page.
    if (i < 0) i = int(pages.size()) - 1;
    return i < int(pages.size()) ? pages[size_t(i)].get() : nullptr;
}

KvRect LumbookSection::GetPageRect(int i) const {
    // Page 2 at width 600 starts at x 1200; i is not checked against the page count.
    return KvRect{i * format.pageWidth, 0, format.pageWidth, format.pageHeight};
}

void LumbookSection::GetPageHeader(int i, String8& text) const {
    LumbookPage* page = PageAt(i);
    text = page ? page->header : title;
}

bool LumbookSection::IsContentsPage(int i) const {
    LumbookPage* page = PageAt(i);
    return page && page->isContents;
}

BookBlock* LumbookSection::GetFirstBlockOfPage(int i, int& offset) const {
    offset = 0;
    LumbookPage* page = PageAt(i);
    return page ? page->GetFirstBlock(offset) : nullptr;
}

BookBlock* LumbookSection::GetLastBlockOfPage(int i, int& offset) const {
    offset = 0;
    LumbookPage* page = PageAt(i);
    return page ? page->GetLastBlock(offset) : nullptr;
}

int LumbookSection::GetFirstIndexOfPage(int i, int& offset) const {
    BookBlock* block = GetFirstBlockOfPage(i, offset);
    int index = block ? IndexOfBlock(block) : -1;
    // A page without blocks answers 0 too, just like one that starts with the first block.
    return index < 0 ? 0 : index;
}

int LumbookSection::GetLastIndexOfPage(int i, int& offset) const {
    BookBlock* block = GetLastBlockOfPage(i, offset);
    int index = block ? IndexOfBlock(block) : -1;
    return index < 0 ? 0 : index;
}

// Counts blocks by their frames up to the one at index, then looks for the frame holding offset.
// With frames 0 to 80 on page 2 and 80 to 120 on page 3, offset 80 gives page 3, and so does 120,
// the end of the paragraph. Beyond the last position the page count is returned.
int LumbookSection::PageOfPosition(int index, int offset) const {
    int count = 0;
    const BookBlock* lastCounting = nullptr;
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const auto& frame : pages[p]->frames) {
            // These belong to a paragraph but are no text frames, so they would answer for it
            // whatever the offset.
            if (dynamic_cast<BookFrameBox*>(frame.get()) || dynamic_cast<BookFrameImageBullet*>(frame.get())) continue;
            BookBlock* block = frame->block;
            if (block && block != lastCounting && block->countsAsPosition) {
                ++count;
                lastCounting = block;
            }
            if (count <= index) continue;
            auto* text = dynamic_cast<BookFrameText*>(frame.get());
            // An empty paragraph's frame, and the end of a paragraph, belong to its last
            // frame; otherwise the position would land on the page of the block after it.
            bool holds = text && text->start <= offset && (offset < text->end || (text->last && offset == text->end));
            // A figure answers with its page at once, as offset matters only for text.
            if (count == index + 1 && text && !holds) continue;
            return int(p);
        }
    }
    return int(pages.size());
}

void LumbookSection::GetPageFrames(int i, int64_t data, List& frames) {
    frames.Clear();
    if (i < 0 || i >= int(pages.size())) return;
    LumbookPage* page = pages[size_t(i)].get();
    // The page still owns the frames; the pointers hold until pages are replaced or frames
    // removed.
    for (const auto& frame : page->frames) frames.Append(reinterpret_cast<int64_t>(frame.get()));
    page->platformData = data;
}

void LumbookSection::SetPageData(int i, int64_t data) {
    if (LumbookPage* page = PageAt(i)) page->platformData = data;
}

void LumbookSection::GetHeadingText(int i, String8& text) const {
    text.Clear();
    for (int p = 0; p <= i && p < int(pages.size()); ++p) {
        for (const auto& frame : pages[size_t(p)]->frames) {
            FlowPara* para = dynamic_cast<BookFrameText*>(frame.get()) ? ParaOfFrame(frame.get()) : nullptr;
            if (para && para->level == 3) {
                text = para->paragraph.Text();
                // Leaves only the frame loop, so each page offers its first level 3 paragraph and
                // the latest page up to i wins. With one on page 1 and two on page 3, i = 2 gives
                // the former and i = 3 the first of the two.
                break;
            }
        }
    }
}

bool LumbookSection::GetNoteText(int i, String8& text) const {
    // PageAt would take a negative index as the last page, so it is refused here.
    LumbookPage* page = i >= 0 ? PageAt(i) : nullptr;
    if (!page) return false;
    for (const auto& frame : page->frames) {
        FlowPara* para = ParaOfFrame(frame.get());
        if (para && para->IsNote()) {
            text = para->paragraph.Text();
            return true;
        }
    }
    return false;
}

// As in GetHeadingText, the latest page up to i wins with its first match; 0 means none was found.
int LumbookSection::GetFigureMoveNumber(int i) const {
    int found = 0;
    for (int p = 0; p <= i && p < int(pages.size()); ++p) {
        for (const auto& frame : pages[size_t(p)]->frames) {
            auto* figure = frame->block ? dynamic_cast<FlowDiagram*>(frame->block->element) : nullptr;
            if (!figure || !figure->isFigure) continue;
            // A figure continues its base's game: the move count that matters is the base's.
            const FlowGoData* source = figure->base ? figure->base : figure;
            if (!source->position || source->position->moves.Count() <= 9) continue;
            // The base decides whether the figure counts, but the number is the figure's own.
            found = figure->AtInEffect();
            break;
        }
    }
    return found;
}

// Appends to out without clearing it, so a caller can collect several sections. With firstNumber
// 5, a chapter on page index 2 gives 7.
void LumbookSection::ChapterPages(int firstNumber, List& out, bool firstOnly) const {
    for (size_t p = 0; p < pages.size(); ++p) {
        if (!pages[p]->startsChapter) continue;
        out.Append(firstNumber + int(p));
        if (firstOnly) return;
    }
}

// Collects the page numbers of marked paragraphs in order and without duplicates; a paragraph
// split over two pages adds both. The counter counts paragraphs, not pages, including those that
// have no frame.
void LumbookSection::MarkedPages(int firstNumber, List& out, bool withErrors, bool withComments,
                                 int* counter) const {
    for (BookBlock* block : blocks) {
        if (!dynamic_cast<BookBlockText*>(block)) continue;
        auto* para = dynamic_cast<FlowPara*>(block->element);
        bool marked = (para && para->IsNote()) || (withErrors && para && para->isError) ||
                      (withComments && dynamic_cast<FlowComment*>(block->element));
        if (!marked) continue;
        if (counter) ++*counter;
        for (size_t p = 0; p < pages.size(); ++p) {
            for (const auto& frame : pages[p]->frames) {
                if (frame->block != block) continue;
                if (!out.Contains(firstNumber + int(p))) out.InsertSorted(firstNumber + int(p));
                // One frame is enough for this page; the pages after it are still searched.
                break;
            }
        }
    }
}

}  // namespace Book
