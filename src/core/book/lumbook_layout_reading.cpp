// The reading position of a book layout: positions and pages, moving and the history,
// labels, and the saved position of every book in option 26.
#include <chrono>

#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/lumbook_layout.h"
#include "core/book/lumbook_section.h"
#include "core/settings/options.h"

namespace Book {

namespace {

// The settings file is written at most once a second: scrolling saves the position at
// every step. Main thread only, like every write of the options.
constexpr int64_t kSaveInterval = 1000;
// True while option 26 holds a position in memory that the settings file does not have yet. It is
// shared by all layouts, as is the time of the last write.
bool gSaveWaiting = false;
// Needed beside gLastSave because 0 is an ordinary time on the steady clock: soon after the
// clock's start, the first save would otherwise look like one made too early.
bool gSavedOnce = false;
int64_t gLastSave = 0;

// The steady clock does not jump when the system time is set, so the interval cannot stretch or
// shrink. The value is good only for differences.
int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Writes at once or only notes that a write is due. After a write at 5000 ms, a call at 5400 sets
// gSaveWaiting and a call at 6000 writes again. No timer runs here: a waiting save goes out with
// the next call after the interval or through FlushSavedPositions.
void SaveOptionsSoon() {
    if (!gOptions) return;
    int64_t now = NowMilliseconds();
    if (gSavedOnce && now - gLastSave < kSaveInterval) {
        gSaveWaiting = true;
        return;
    }
    gOptions->Save();
    gSavedOnce = true;
    gLastSave = now;
    gSaveWaiting = false;
}

}  // namespace

// ----- Positions and pages -----

LumbookSection* LumbookLayout::SectionOfPosition(const BookPosition& p, int* page, int* indexInSection) const {
    // A position's index counts through all sections, so each section covers the range from
    // `first` to `first + count - 1`. With sections of 10 and 5 positions, index 12 is index 2 of
    // the second section.
    int first = 0;
    for (const auto& section : sections) {
        int count = section->CountPositions();
        if (p.index >= first && p.index < first + count) {
            if (page) *page = section->PageOfPosition(p.index - first, p.offset);
            if (indexInSection) *indexInSection = p.index - first;
            return section.get();
        }
        first += count;
    }
    // A position outside every section yields the first section and leaves both outputs untouched.
    // Callers preset the index to -1 to tell this case from a real hit.
    return sections.empty() ? nullptr : sections.front().get();
}

// Gives 0 without sections and 1 for a position that no section covers. Otherwise the page within
// the section, counted from 0, is added to the section's first page: 8 and 2 give page 10.
int LumbookLayout::PageOf(const BookPosition& p) const {
    if (sections.empty()) return 0;
    int first = 0;
    for (const auto& section : sections) {
        int count = section->CountPositions();
        if (p.index >= first && p.index < first + count)
            return FirstPageOfSection(section.get()) + section->PageOfPosition(p.index - first, p.offset);
        first += count;
    }
    return 1;
}

// An unknown section gives 0, the same as the first section, so pass only sections of this layout.
int LumbookLayout::FirstIndexOfSection(const LumbookSection* section) const {
    int first = 0;
    for (const auto& s : sections) {
        if (s.get() == section) return first;
        first += s->CountPositions();
    }
    return 0;
}

// The way back from a page to a position: the section reports the first or last index on its page,
// counted from its own start, and the indexes of the sections before it are added.
BookPosition LumbookLayout::PositionOfPageFrame(int page, bool last) const {
    int index = 0;
    LumbookSection* section = SectionOfPage(page, index);
    if (!section) return BookPosition(0, 0);
    if (index < 0) index = 0;
    int offset = 0;
    int counted = last ? section->GetLastIndexOfPage(index, offset) : section->GetFirstIndexOfPage(index, offset);
    return BookPosition(FirstIndexOfSection(section) + counted, offset);
}

BookPosition LumbookLayout::PositionOfContents() const {
    LumbookSection* contents = ContentsSection();
    return contents ? PositionOfSection(contents) : BookPosition(0, 0);
}

// The index stays -1 when SectionOfPosition fell back to the first section, so a position outside
// the book gives null and not a block of that section.
BookBlock* LumbookLayout::BlockAt(const BookPosition& p) const {
    int index = -1;
    LumbookSection* section = SectionOfPosition(p, nullptr, &index);
    return section && index >= 0 ? section->GetBlockAt(index) : nullptr;
}

BookPosition LumbookLayout::PositionOfBlock(const BookBlock* block) const {
    LumbookSection* section = SectionOfBlock(block);
    if (!section) return BookPosition();
    return BookPosition(FirstIndexOfSection(section) + section->IndexOfBlock(block), 0);
}

// A position outside the book is judged by page 0 of the first section.
bool LumbookLayout::IsContentsPage(const BookPosition& p) const {
    int page = 0;
    int index = -1;
    LumbookSection* section = SectionOfPosition(p, &page, &index);
    return section && section->IsContentsPage(index >= 0 ? page : 0);
}

// Because of the same fallback, a position outside the book gets the first section's title; the
// text is cleared only when there are no sections.
void LumbookLayout::SectionTitleOfPosition(const BookPosition& p, String8& text) const {
    LumbookSection* section = SectionOfPosition(p, nullptr, nullptr);
    if (section) {
        text = section->title;
    } else {
        text.Clear();
    }
}

bool LumbookLayout::RemoveSerialOfPosition(const BookPosition& p, List& serials) const {
    LumbookSection* section = SectionOfPosition(p, nullptr, nullptr);
    return section && serials.Remove(section->serial);
}

// Turns the block index into an element's place in the chapters. Indexes shift when the blocks are
// built for other languages, so this is the form SavePosition stores. The target stays cleared
// when there is no block or the element cannot be located.
void LumbookLayout::ToPositionInFlow(const BookPosition& p, PositionInFlow& target) const {
    target.Clear();
    BookPosition at = p;
    BookBlock* block = BlockAt(at);
    if (!block) return;
    // A diagram inside a paragraph stands for the block after it.
    while (auto* diagram = dynamic_cast<BookBlockDiagram*>(block)) {
        if (!diagram->inParagraph) break;
        BookBlock* next = BlockAt(BookPosition(at.index + 1, 0));
        // At the end of the book, or before a block without an element, the diagram itself is
        // kept.
        if (!next || !next->element) break;
        // With such diagrams at 7 and 8 and a paragraph at 9, the walk ends at 9.
        ++at.index;
        block = next;
    }
    String8 key;
    int number = 0;
    if (block->element && book && book->LocateInChapters(block->element, key, number)) {
        target.id = key;
        target.number = number;
        target.offset = p.offset;
    }
}

// The reverse of ToPositionInFlow. p stays none when the book, the element or its block is not
// found, for instance when the chosen languages gave the element no block.
void LumbookLayout::FromPositionInFlow(const PositionInFlow& f, BookPosition& p) const {
    p.SetNone();
    if (!book) return;
    Flow* element = book->FindLocation(f.id, f.number, languages);
    if (!element) return;
    for (int64_t value : blocks) {
        auto* block = reinterpret_cast<BookBlock*>(value);
        if (block->element != element) continue;
        BookPosition found = PositionOfBlock(block);
        if (found.index >= 0) p = BookPosition(found.index, f.offset);
        // The first block of the element decides, even when it has no valid index.
        return;
    }
}

// ----- Moving -----

void LumbookLayout::SetPositionFromOffset(int x) {
    position = PositionAtOffset(x);
    SavePosition();
}

void LumbookLayout::GoTo(BookPosition p, bool record) {
    int index = -1;
    LumbookSection* section = SectionOfPosition(p, nullptr, &index);
    // Happens only when the layout has no sections; p is taken by value so that it can be changed
    // here.
    if (!section) p.SetNone();
    if (record) {
        // Must come before `position` is overwritten, since the history needs the place being
        // left.
        history.RecordJump(p, position);
        historyChanged = true;
    }
    position = p;
    if (section) {
        // A section whose layout changed is announced first, then the move itself.
        if (section->Relayout(format)) PagesChanged(false);
        PagesChanged(!record);
    }
    SavePosition();
}

// The place being left goes on the forward list so that GoForward can return to it. GoTo runs
// without recording, or stepping back would count as a new jump; it therefore leaves
// historyChanged alone, which is set here.
void LumbookLayout::GoBack() {
    BookPosition target = history.BackTop();
    history.PopBack();
    if (!position.IsNone()) history.PushForward(position);
    GoTo(target, false);
    historyChanged = true;
}

void LumbookLayout::GoForward() {
    BookPosition target = history.ForwardTop();
    history.PopForward();
    if (!position.IsNone()) history.PushBack(position);
    history.current = position;
    if (position.IsNone()) history.current.index = -1;
    GoTo(target, false);
    historyChanged = true;
}

// Only computes the target and moves nothing. Where no page qualifies, the target stays the
// current page.
BookPosition LumbookLayout::Navigate(int commandId) const {
    int here = CurrentPage();
    int target = here;
    List pages;
    switch (commandId) {
        case kNavPreviousChapter: {
            ChapterPages(pages, true);
            // Page 1 serves as a stop before the first chapter. With chapters on pages 3 and 9,
            // page 9 leads to 3 and page 3 leads to 1.
            if (pages.IsEmpty() || pages.Head() >= 2) pages.Prepend(1);
            target = 1;
            for (int64_t page : pages)
                if (page < here) target = int(page);
            break;
        }
        case kNavNextChapter: {
            ChapterPages(pages, true);
            int count = PageCount();
            // The last page serves as a stop after the last chapter: with chapters on 3 and 9 of
            // 12 pages, page 9 leads to 12.
            if (pages.IsEmpty() || pages.Tail() < count) pages.Append(count);
            for (int64_t page : pages) {
                if (page > here) {
                    target = int(page);
                    break;
                }
            }
            break;
        }
        case kNavFirstPage: target = 1; break;
        case kNavLastPage: target = PageCount(); break;
        case kNavPreviousMark:
        case kNavPreviousMarkToo:
            // The loop does not break, so the last listed page before the current one wins; this
            // relies on ascending pages.
            MarkedPages(pages, true, true, nullptr);
            for (int64_t page : pages)
                if (page < here) target = int(page);
            break;
        case kNavNextMark:
        case kNavNextMarkToo:
            MarkedPages(pages, true, true, nullptr);
            for (int64_t page : pages) {
                if (page > here) {
                    target = int(page);
                    break;
                }
            }
            break;
        default: return BookPosition();
    }
    return PositionOfPage(target);
}

String8 LumbookLayout::PositionKey() const {
    String8 key = bookId;
    key.ReplaceChar('\t', '_');
    key.ReplaceChar(',', '_');
    return key;
}

// Option 26 holds one entry per book, separated by TAB, each being the key, a comma and the
// position. Only this book's entry is replaced or appended. A book with a blank ID has no entry.
void LumbookLayout::SavePosition() {
    if (bookId.IsBlank()) return;
    String8 key = PositionKey();
    String8 text = GetStringOption(kOptBookPositions);
    PositionInFlow where;
    ToPositionInFlow(position, where);
    String8 entry = key;
    entry.AppendChar(',');
    String8 written;
    where.Write(written);
    entry.Append(written);
    int field = text.FindFieldByKey(key, '\t', ',');
    if (field < 0) {
        text.AppendWithSeparator(entry, '\t');
    } else {
        text.SetField(field, entry, '\t');
    }
    SetStringOption(kOptBookPositions, text);
    SaveOptionsSoon();
}

void LumbookLayout::RestorePosition() {
    if (bookId.IsBlank()) return;
    String8 key = PositionKey();
    const String8& text = GetStringOption(kOptBookPositions);
    int field = text.FindFieldByKey(key, '\t', ',');
    if (field < 0) return;
    String8 entry;
    text.GetField(field, entry, '\t');
    // The key contains no comma, so the first one ends it, whatever the position text holds.
    int comma = entry.FindChar(',');
    if (comma < 0) return;
    String8 rest;
    rest.AssignChars(entry.Text() + comma + 1, entry.Length() - comma - 1);
    BookPosition p;
    // Two forms are read: a leading "#" marks a place in the flow, anything else is read as a
    // plain block position.
    if (rest.StartsWith("#", true)) {
        FromPositionInFlow(PositionInFlow(rest), p);
    } else {
        p.Read(rest);
        if (p.index < 0) p.SetNone();
    }
    // Not recorded, so opening a book adds no step to the history. GoTo also saves, which rewrites
    // option 26, so `text` must not be used after it.
    GoTo(p, false);
}

void LumbookLayout::FlushSavedPositions() {
    if (!gSaveWaiting || !gOptions) return;
    gOptions->Save();
    gSaveWaiting = false;
    gSavedOnce = true;
    gLastSave = NowMilliseconds();
}

// ----- Labels -----

void LumbookLayout::GetPageHeader(int page, String8& text, int* moveNumber) const {
    text.Clear();
    if (moveNumber) *moveNumber = 0;
    int index = 0;
    // Page 0, which PageOf gives without sections, ends with empty text and move number 0.
    LumbookSection* section = page >= 1 ? SectionOfPage(page, index) : nullptr;
    if (!section) return;
    section->GetPageHeader(index, text);
    if (moveNumber) *moveNumber = section->GetFigureMoveNumber(index);
}

// Gives "12 (Header)", or just "12" when the page has no header.
void LumbookLayout::AppendPageLabel(const BookPosition& p, String8& text) const {
    int page = PageOf(p);
    text.AppendInt(page);
    String8 header;
    GetPageHeader(page, header, nullptr);
    if (header.IsEmpty()) return;
    text.Append(" (");
    text.Append(header);
    text.AppendChar(')');
}

}  // namespace Book
