#pragma once
// LumbookPageLayout: pours the blocks of one section into pages of one format. Blocks go
// in reading order into the free space of the current column; figures may leave room
// beside them for text, text is broken into frames by the back end, headings are kept
// with their text, and boxed paragraphs get boxes. Made for one run: Layout once, then
// TakePages hands the pages over.

#include <memory>
#include <vector>

#include "core/base/string8.h"
#include "core/book/block_with_size.h"
#include "core/book/frame_layout_state.h"
#include "core/book/lumbook_format.h"
#include "core/book/lumbook_page.h"

namespace Book {

class BookBlock;
class BookBlockText;
class BookBlockWithCaption;
class LumbookLayout;

using LumbookPageList = std::vector<std::unique_ptr<LumbookPage>>;

class LumbookPageLayout {
public:
    LumbookPageLayout(LumbookLayout* layout, const LumbookFormat& format);
    LumbookPageLayout(const LumbookPageLayout&) = delete;
    LumbookPageLayout& operator=(const LumbookPageLayout&) = delete;
    virtual ~LumbookPageLayout();

    void Layout(const std::vector<BookBlock*>& blocks, const String8& sectionTitle);
    void Reset();
    void Clear();
    void NextColumn();
    void NextPage();
    // The page takes the frame.
    void AddFrame(BookFrame* frame);
    void MarkChapterStart(bool contents) {
        chapterPending = true;
        inContents = contents;
    }
    void StorePage();
    void StorePageOnce();
    // Exchanges the pages with the list; answers the page count.
    int TakePages(LumbookPageList& out);
    KvRect GetColumnRect() const { return format.GetColumnRect(columnIndex); }
    void GetPageAndColumn(int& pageCount, int& column) const;
    bool IsLastColumn(int* page = nullptr) const;
    int GetMinTextWidth() const;
    int GetFrameAlignment(const BookBlock* block) const;
    bool FlushBox();
    void ExtendBox(BookBlock* block, const KvRect& rect);

    LumbookLayout* layout;  // not owned
    int columnIndex = 0;
    FrameLayoutState space;
    LumbookFormat format;
    KvRect boxRect;
    BookBlock* boxBlock = nullptr;
    LumbookPageList pages;
    std::unique_ptr<LumbookPage> currentPage;
    bool chapterPending = false;
    bool inContents = false;

private:
    int N() const { return format.ColumnCount(); }
    void ComputeLabelWidths(const std::vector<BookBlock*>& blocks);
    void FigureLimits(BookBlockWithCaption* block, int& maxWidth, int& maxGridWidth, int& maxHeight,
                      int& captionLimit) const;
    void Measure(const std::vector<BookBlock*>& blocks, std::vector<std::unique_ptr<BlockWithSize>>& measured);
    void PlaceAll(std::vector<std::unique_ptr<BlockWithSize>>& measured);
    void PlaceBlock(BlockWithSize& cur, BlockWithSize* next);
    void PlaceText(BookBlockText* block, BlockWithSize& cur, BlockWithSize* next);
    void PlaceFigure(BookBlockWithCaption* block, BlockWithSize& cur);
    void Finish();
    void SetHeaders(const String8& sectionTitle);
};

}  // namespace Book
