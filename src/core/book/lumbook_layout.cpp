/*
 * Turns a book into a flat list of blocks, groups them into sections and numbers pages across
 * those sections. BuildBlocks drives the grouping; afterwards sections are laid out either
 * directly through the Relayout calls or in the background, where SetFormat hands out serials for
 * RunBackground and then SwapInBackground. Page numbers start at 1 and are not stored: each query
 * sums the sections' page counts, so a relayout can shift later pages. `blocks` holds the block
 * pointers as integers and is what the blocks are deleted through; sections refer to the same
 * blocks.
 */
#include "core/book/lumbook_layout.h"

#include <algorithm>

#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_para.h"
#include "core/book/layout_format_scope.h"
#include "core/book/lumbook_section.h"
#include "core/settings/language_ids.h"

namespace Book {

LumbookLayout::LumbookLayout(FlowBook* book, bool inlineDiagrams, bool withErrors, bool withComments,
                             LanguageSet languages)
    : book(book) {
    if (book) bookId = book->element.id;
    BuildBlocks(inlineDiagrams, withErrors, withComments, languages);
}

LumbookLayout::~LumbookLayout() {
    // Sections still point at the blocks, so they have to go before the blocks are deleted.
    sections.clear();
    DeleteBlocks(blocks);
    FlushSavedPositions();
}

const LumbookFormat& LumbookLayout::LayoutFormat() const {
    // A run in progress on this thread sees the format published for it, even if `format` has been
    // replaced meanwhile.
    const LumbookFormat* running = ScopedLayoutFormat::Current();
    return running ? *running : format;
}

// ----- Construction and content -----

void LumbookLayout::BuildBlocks(bool inlineDiagrams, bool withErrors, bool withComments, LanguageSet chosen) {
    // Emitting deletes the blocks the list held: their sections (and any background run
    // laying them out, which each waits for) go first, and what was kept for each block.
    DeleteSections();
    for (int64_t value : blocks) BlockChanged(reinterpret_cast<BookBlock*>(value));
    languages = chosen;
    // Only languages the book has are kept; if none of the chosen ones is left, id 9 stands in, so
    // blocks are never emitted for an empty set.
    languages.Intersect(GetBookLanguages());
    if (languages.IsEmpty()) languages = LanguageSet(LanguageSet::MaskOf(9));
    if (book) book->EmitBookBlocks(blocks, inlineDiagrams, withErrors, withComments, languages);
    SplitIntoSections();
}

// Cuts the block list into sections at page breaks and, in long sections, at column breaks. A
// group becomes a section only if at least one of its blocks counts as a position; until then
// breaks are passed over and the group keeps growing.
void LumbookLayout::SplitIntoSections() {
    List current;
    int count = 0;
    bool holdsPosition = false;
    String8 nextTitle, runningTitle;
    BookBlock* pendingChapter = nullptr;
    for (int64_t value : blocks) {
        auto* block = reinterpret_cast<BookBlock*>(value);
        if (dynamic_cast<FlowChapter*>(block->element)) {
            // A chapter block is held back until the block after it has been checked for a break,
            // so it opens the new section instead of ending the old one.
            pendingChapter = block;
            continue;
        }
        // A column break cuts only once 100 blocks are gathered, held-back chapter blocks not
        // counted; a page break cuts at any length.
        if ((block->pageBreak || (block->columnBreak && count > 99)) && holdsPosition) {
            AddSection(current, nextTitle);
            current.Clear();
            count = 0;
            holdsPosition = false;
            // The new section gets the title reached at the end of the previous one, because
            // GetTitle has not yet run for the block that starts it. The first section therefore
            // gets an empty title.
            nextTitle = runningTitle;
        }
        if (pendingChapter) {
            current.Append(reinterpret_cast<int64_t>(pendingChapter));
            pendingChapter = nullptr;
        }
        block->GetTitle(runningTitle);
        current.Append(value);
        holdsPosition = holdsPosition || block->countsAsPosition;
        ++count;
    }
    if (holdsPosition) AddSection(current, nextTitle);
}

void LumbookLayout::AddSection(const List& list, const String8& title) {
    if (list.IsEmpty()) return;
    sections.push_back(std::make_unique<LumbookSection>(this, list, title));
}

void LumbookLayout::DeleteSections() { sections.clear(); }

// Adds at most one block for a new element, behind the last block belonging to its owner or to
// another child of that owner. If no such block exists, everything emitted is deleted again and
// the layout stays as it was.
void LumbookLayout::ElementInserted(Flow* element) {
    List made;
    element->EmitBlocks(made, false, nullptr, languages);
    if (made.IsEmpty()) return;
    Flow* owner = element->owner;
    BookBlock* last = nullptr;
    // An element outside the tree has no place; the book's own block has no owner either.
    if (owner) {
        for (int64_t value : blocks) {
            auto* block = reinterpret_cast<BookBlock*>(value);
            bool inRun = block->element && (block->element == owner || block->element->owner == owner);
            if (inRun) {
                last = block;
            } else if (last) {
                // The owner's blocks are taken as one unbroken run, so the first foreign block
                // after it ends the search.
                break;
            }
        }
    }
    if (!last) {
        DeleteBlocks(made);
        return;
    }
    // Taken out of the list first, so that DeleteBlocks frees only the others.
    auto* first = reinterpret_cast<BookBlock*>(made.PopFront());
    DeleteBlocks(made);
    blocks.InsertAfter(reinterpret_cast<int64_t>(first), reinterpret_cast<int64_t>(last));
    if (LumbookSection* section = SectionOfBlock(last)) section->InsertBlockAfter(first, last);
}

void LumbookLayout::UpdateBlock(BookBlock* block) {
    LumbookSection* section = SectionOfBlock(block);
    if (!section) return;
    BlockChanged(block);
    section->RemoveFramesOf(block);
}

// The block leaves its section and the list before it is deleted, so neither keeps a dangling
// pointer. A block that is in no section is left alone.
void LumbookLayout::RemoveBlock(BookBlock* block) {
    LumbookSection* section = SectionOfBlock(block);
    if (!section) return;
    BlockChanged(block);
    section->RemoveBlock(block);
    blocks.Remove(reinterpret_cast<int64_t>(block));
    delete block;
}

// Only invalidates the sections that show the image; no layout is run here.
void LumbookLayout::ImageChanged(const String8& imageName) {
    for (auto& section : sections)
        if (section->HasImage(imageName)) section->Invalidate();
}

// ----- Format and layout -----

bool LumbookLayout::SetFormat(const LumbookFormat& f, List& serials) {
    serials.Clear();
    // With an unchanged format only sections whose State() is 1 are requested, and the answer
    // tells whether there were any. With a new format the answer is true even when `serials` stays
    // empty.
    if (f == format) {
        for (auto& section : sections) {
            if (section->State() != 1) continue;
            serials.Append(section->serial);
            section->RequestBackground();
        }
        return !serials.IsEmpty();
    }
    format = f;
    for (auto& section : sections) {
        // The section gets the new format before its state is read, so the state tested belongs to
        // that format.
        section->SetFormat(f);
        if (section->State() != 1) continue;
        serials.Append(section->serial);
        section->RequestBackground();
    }
    return true;
}

void LumbookLayout::RelayoutAll() {
    for (auto& section : sections) section->Relayout(format);
    PagesChanged(false);
}

// Lays out one stale section per call, so a caller can spread the work over several calls and use
// AnyStale to see when to stop.
void LumbookLayout::RelayoutFirstStale() {
    for (auto& section : sections) {
        if (!section->IsStaleFor(format)) continue;
        section->Relayout(format);
        break;
    }
    PagesChanged(false);
}

void LumbookLayout::RelayoutSection(LumbookSection* section) {
    if (section && section->Relayout(format)) PagesChanged(false);
}

bool LumbookLayout::StaleSections(List& serials) const {
    serials.Clear();
    for (const auto& section : sections)
        if (section->IsStaleFor(format)) serials.Append(section->serial);
    return !serials.IsEmpty();
}

bool LumbookLayout::AnyStale() const {
    return std::any_of(sections.begin(), sections.end(),
                       [this](const std::unique_ptr<LumbookSection>& s) { return s->IsStaleFor(format); });
}

// False means only that no section has this serial, for example because the sections were rebuilt
// since it was handed out.
bool LumbookLayout::RunBackground(int serial) {
    LumbookSection* section = FindSection(serial);
    if (!section) return false;
    section->RunBackground();
    return true;
}

void LumbookLayout::SwapInBackground(int serial) {
    LumbookSection* section = FindSection(serial);
    if (section && section->SwapInBackground()) PagesChanged(false);
}

void LumbookLayout::SwapInAllBackground() {
    for (auto& section : sections) section->SwapInBackground();
}

LumbookSection* LumbookLayout::FindSection(int serial) const {
    for (const auto& section : sections)
        if (section->serial == serial) return section.get();
    return nullptr;
}

LumbookSection* LumbookLayout::SectionBefore(const LumbookSection* section) const {
    for (size_t i = 1; i < sections.size(); ++i)
        if (sections[i].get() == section) return sections[i - 1].get();
    return nullptr;
}

LumbookSection* LumbookLayout::SectionAfter(const LumbookSection* section) const {
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < sections.size(); ++i)
        if (sections[i].get() == section) return sections[i + 1].get();
    return nullptr;
}

// True only if a relayout was needed and Relayout answered true; reporting the page change is left
// to the caller.
bool LumbookLayout::RelayoutIfStale(LumbookSection* section) {
    return section && section->IsStaleFor(format) && section->Relayout(format);
}

// Brings the section at a position up to date and, on request, its direct neighbours. The answer
// is true as soon as one of them was stale, whatever its Relayout returned.
bool LumbookLayout::EnsureLaidOut(const BookPosition& p, bool withPrevious, bool withNext) {
    LumbookSection* section = SectionOfPosition(p, nullptr, nullptr);
    if (!section) return false;
    bool any = false;
    if (section->IsStaleFor(format)) {
        if (section->Relayout(format)) PagesChanged(false);
        any = true;
    }
    for (LumbookSection* neighbour : {withPrevious ? SectionBefore(section) : nullptr,
                                      withNext ? SectionAfter(section) : nullptr}) {
        if (!neighbour || !neighbour->IsStaleFor(format)) continue;
        neighbour->Relayout(format);
        any = true;
    }
    return any;
}

bool LumbookLayout::IsPageCurrent(int page) const {
    LumbookSection* section = SectionOfPage(page);
    return section && section->IsCurrentFor(format);
}

// ----- Pages -----

namespace {
// A section without pages still counts as one, so each section owns a page number of its own. All
// page walks below must use this count to agree with each other.
int PagesOf(const LumbookSection& section) { return section.pageCount < 1 ? 1 : section.pageCount; }
}  // namespace

int LumbookLayout::PageCount() const {
    int count = 0;
    for (const auto& section : sections) count += PagesOf(*section);
    return count;
}

// Sections with 3, 0 and 2 pages cover pages 1-3, 4 and 5-6, so page 5 gives the third section
// with index 0. Expects page 1 or above; past the last page the result is null and the index 0.
LumbookSection* LumbookLayout::SectionOfPage(int page, int& indexInSection) const {
    indexInSection = 0;
    int first = 1;
    for (const auto& section : sections) {
        int count = PagesOf(*section);
        if (page < first + count) {
            indexInSection = page - first;
            return section.get();
        }
        first += count;
    }
    return nullptr;
}

LumbookSection* LumbookLayout::SectionOfPage(int page) const {
    int index = 0;
    return SectionOfPage(page, index);
}

int LumbookLayout::FirstPageOfSection(const LumbookSection* section) const {
    int first = 1;
    for (const auto& s : sections) {
        if (s.get() == section) return first;
        first += PagesOf(*s);
    }
    // Page numbers start at 1, so 0 means the section is not in this layout.
    return 0;
}

KvRect LumbookLayout::GetPageRect(int page, bool relayout) {
    if (relayout) RelayoutSection(SectionOfPage(page));
    // Pages stand side by side in one strip: at width 800, page 3 starts at x = 1600.
    return KvRect{(page - 1) * format.pageWidth, 0, format.pageWidth, format.pageHeight};
}

int LumbookLayout::PageAtOffset(int x) const {
    if (format.pageWidth <= 0) return 1;
    // Rounds to the nearest page start: at width 800, offset 399 gives page 1 and 400 gives page
    // 2. The result is not limited to PageCount().
    return (x + format.pageWidth / 2) / format.pageWidth + 1;
}

void LumbookLayout::GetPageFrames(int page, int64_t data, List& frames) {
    frames.Clear();
    int index = 0;
    LumbookSection* section = SectionOfPage(page, index);
    if (!section) return;
    // The index found above is kept through the relayout, although the section's page count may
    // change here.
    if (RelayoutIfStale(section)) PagesChanged(false);
    section->GetPageFrames(index, data, frames);
}

void LumbookLayout::ChapterPages(List& pages, bool firstOnly) const {
    pages.Clear();
    int first = 1;
    for (const auto& section : sections) {
        section->ChapterPages(first, pages, firstOnly);
        first += PagesOf(*section);
    }
}

void LumbookLayout::MarkedPages(List& pages, bool withErrors, bool withComments, int* counter) const {
    pages.Clear();
    // Reset once here, then the same counter is passed to each section in turn.
    if (counter) *counter = 0;
    int first = 1;
    for (const auto& section : sections) {
        section->MarkedPages(first, pages, withErrors, withComments, counter);
        first += PagesOf(*section);
    }
}

LumbookSection* LumbookLayout::ContentsSection() const {
    for (const auto& section : sections)
        if (section->IsContentsPage(0)) return section.get();
    return nullptr;
}

bool LumbookLayout::GetNoteText(int page, String8& text) const {
    int index = 0;
    LumbookSection* section = SectionOfPage(page, index);
    return section && section->GetNoteText(index, text);
}

// ----- Blocks and text -----

BookBlock* LumbookLayout::FindBlockOfElement(const Flow* element) const {
    for (const auto& section : sections)
        if (BookBlock* block = section->FindBlockOfElement(element)) return block;
    return nullptr;
}

BookBlock* LumbookLayout::FindBlockById(const String8& id) const {
    // The section at the current position is searched first, so a block there wins over one with
    // the same id elsewhere.
    if (LumbookSection* here = SectionOfPosition(position, nullptr, nullptr)) {
        if (BookBlock* block = here->FindBlockById(id)) return block;
    }
    for (const auto& section : sections)
        if (BookBlock* block = section->FindBlockById(id)) return block;
    return nullptr;
}

LumbookSection* LumbookLayout::SectionOfBlock(const BookBlock* block) const {
    for (const auto& section : sections)
        if (section->Contains(block)) return section.get();
    return nullptr;
}

void LumbookLayout::GetTitle(String8& text) const {
    text.Clear();
    if (book) book->title.GetJoined(languages, 32, text);
    // Without a title in the chosen languages, the header of page 1 is used. Placeholders are
    // expanded before the typography step so that the inserted text passes through it too.
    if (text.IsEmpty()) GetPageHeader(1, text, nullptr);
    int language = GetBestLanguage();
    text.ExpandPlaceholders(language, 0);
    text.ApplyTypography(language);
}

void LumbookLayout::GetAllText(String8& text) const {
    text.Clear();
    for (int64_t value : blocks) {
        auto* block = dynamic_cast<BookBlockText*>(reinterpret_cast<BookBlock*>(value));
        FlowPara* para = block ? block->GetPara() : nullptr;
        // Blocks that are not text, or have no paragraph, add nothing; each of the others is
        // followed by a blank line, the last one included.
        if (!para) continue;
        text.Append(para->paragraph.Text());
        text.Append("\n\n");
    }
}

LanguageSet LumbookLayout::GetBookLanguages() const {
    if (book) return book->GetLanguages();
    // Without a book the set is ids 9 and 0, which includes the fallback used by BuildBlocks.
    LanguageSet set;
    set.Add(LanguageId(9));
    set.Add(LanguageId(0));
    return set;
}

int LumbookLayout::GetBestLanguage() const { return int(languages.BestForUser()); }

bool LumbookLayout::GetBookLayoutFlag() const { return book && book->layoutFlag; }

}  // namespace Book
