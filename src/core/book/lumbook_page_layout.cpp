/*
 * Turns a section's blocks into pages. Blocks are measured first and then placed column by column;
 * frames gather on the current page, which moves to the page list once its last column is done. A
 * running column index ties it together: page number, column and content width are all derived
 * from it.
 */
#include "core/book/lumbook_page_layout.h"

#include "core/book/book_block.h"
#include "core/book/flow_chapter.h"
#include "core/book/lumbook_layout.h"
#include "core/book/flow_para.h"
#include "core/book/layout_format_scope.h"

namespace Book {

LumbookPageLayout::LumbookPageLayout(LumbookLayout* layout, const LumbookFormat& format)
    : layout(layout), format(format) {}

LumbookPageLayout::~LumbookPageLayout() = default;

void LumbookPageLayout::Layout(const std::vector<BookBlock*>& blocks, const String8& sectionTitle) {
    // The back end breaks text for this copy of the format, not for the layout's own,
    // which the owning thread may change meanwhile.
    ScopedLayoutFormat scopedFormat(&format);
    Reset();
    ComputeLabelWidths(blocks);
    std::vector<std::unique_ptr<BlockWithSize>> measured;
    Measure(blocks, measured);
    PlaceAll(measured);
    Finish();
    // Comes after Finish, because the last page enters `pages` only there.
    SetHeaders(sectionTitle);
}

void LumbookPageLayout::Reset() {
    space.Init();
    Clear();
    if (layout) layout->BeginLayout();
    space.Reset(GetColumnRect());
}

void LumbookPageLayout::Clear() {
    pages.clear();
    currentPage.reset();
    chapterPending = false;
    inContents = false;
}

// The open box is flushed first so that its frame lands on the page of the column being left. Only
// then may the index advance and the page be stored.
void LumbookPageLayout::NextColumn() {
    FlushBox();
    ++columnIndex;
    if (N() == 1 || columnIndex % N() == 0) StorePage();
    space.Reset(GetColumnRect());
}

// Always leaves the current column, even an empty one. With two columns, index 2 goes through 3 to
// 4, and index 3 goes to 4.
void LumbookPageLayout::NextPage() {
    NextColumn();
    while (columnIndex % N() != 0) NextColumn();
}

void LumbookPageLayout::AddFrame(BookFrame* frame) {
    if (!currentPage) currentPage = std::make_unique<LumbookPage>();
    // The chapter mark waits for a frame, so it falls on the page that really receives the
    // chapter's first frame.
    if (chapterPending) {
        currentPage->startsChapter = true;
        chapterPending = false;
    }
    // Once set, the flag stays for the whole page, even if later frames are not contents.
    if (!currentPage->isContents) currentPage->isContents = inContents;
    currentPage->AddFrame(frame);
}

void LumbookPageLayout::StorePage() {
    if (!currentPage || currentPage->frames.empty()) return;
    // The move leaves currentPage null, and the next AddFrame starts a new page.
    pages.push_back(std::move(currentPage));
}

void LumbookPageLayout::StorePageOnce() {
    if (!currentPage || currentPage->frames.empty()) return;
    for (const auto& page : pages)
        if (page.get() == currentPage.get()) return;
    pages.push_back(std::move(currentPage));
}

int LumbookPageLayout::TakePages(LumbookPageList& out) {
    pages.swap(out);
    // Counts pages by columns begun, not by stored pages: with two columns, index 5 gives 3. Empty
    // pages are not stored, so the list can be shorter.
    return (N() + columnIndex) / N();
}

void LumbookPageLayout::GetPageAndColumn(int& pageCount, int& column) const {
    pageCount = columnIndex / N() + 1;
    column = columnIndex % N();
}

// The page given here counts from 0, while GetPageAndColumn counts from 1.
bool LumbookPageLayout::IsLastColumn(int* page) const {
    if (page) *page = columnIndex / N();
    return columnIndex % N() == N() - 1;
}

// The column width up to 120, but at least a quarter of the column: 80 gives 80, 400 gives 120 and
// 800 gives 200.
int LumbookPageLayout::GetMinTextWidth() const {
    int colW = format.GetColumnWidth();
    int small = colW < 120 ? colW : 120;
    return small > colW / 4 ? small : colW / 4;
}

int LumbookPageLayout::GetFrameAlignment(const BookBlock* block) const {
    auto* diagram = dynamic_cast<const BookBlockDiagram*>(block);
    if (diagram && diagram->inParagraph) return 2;
    // 3 means the block leaves the choice to the layout.
    if (block->alignment != 3) return block->alignment;
    return N() == 1 && !format.compact && diagram ? 0 : 1;
}

bool LumbookPageLayout::FlushBox() {
    if (boxRect.IsEmpty()) return false;
    auto* box = new BookFrameBox(boxBlock, format.fontName, format.compact, boxRect, float(format.fontSize));
    double inset = 0;
    if (auto* text = dynamic_cast<BookBlockText*>(boxBlock)) {
        if (FlowPara* para = text->GetPara()) {
            int indent = para->firstIndent < para->hangingIndent ? para->firstIndent : para->hangingIndent;
            // Half the smaller indent, in tenths of the font size: indent 2 at size 20 gives 2.
            inset = indent * format.fontSize * 0.1 * 0.5;
        }
    }
    box->inset = float(inset);
    double line = format.fontSize * 0.1;
    box->lineWidth = float(line > 1.0 ? line : 1.0);
    AddFrame(box);
    boxRect = KvRect();
    boxBlock = nullptr;
    return true;
}

void LumbookPageLayout::ExtendBox(BookBlock* block, const KvRect& rect) {
    if (boxRect.IsEmpty()) {
        boxRect = rect;
        boxBlock = block;
    } else {
        // Only the height grows; x, width and block stay those of the first rectangle. A box at y
        // 100 extended to a bottom of 180 becomes 80 high.
        boxRect.height = rect.Bottom() - boxRect.y;
    }
}

void LumbookPageLayout::Finish() {
    if (currentPage && !currentPage->frames.empty()) pages.push_back(std::move(currentPage));
    // Guarantees at least one page, even for a section without frames.
    if (pages.empty()) pages.push_back(std::make_unique<LumbookPage>());
    if (layout) layout->SetContentSize(((N() + columnIndex) / N()) * format.pageWidth, format.pageHeight);
}

void LumbookPageLayout::SetHeaders(const String8& sectionTitle) {
    String8 header = sectionTitle;
    for (const auto& page : pages) {
        page->FindTitle(header, false);
        page->header = header;
        // The page's first title is its header, while its last title carries over to the next
        // page.
        page->FindTitle(header, true);
    }
}

}  // namespace Book
