#pragma once
// LumbookSection: a run of blocks between page breaks with the pages made for them and
// the format those pages were made for, so that only shown sections are laid out and
// only those whose format or content changed are laid out again. A section can also be
// laid out in the background for a format about to be used, and swap the result in.
//
// Layout states: 0 pages current for `format`; 1 to be laid out again (for
// `pendingFormat`); 2 background layout asked for; 3 background layout running; 4 changed
// while it ran; 5 background result ready.
//
// Threads: the background layout (RunBackground) may run on a worker while the owning
// thread changes the format or asks questions. The state, the pending format and the
// background pages are guarded by a lock; the background run lays out a copy of the
// pending format; and any page layout of the section, in the background or not, holds
// the section's run lock, so content changes (which take it too) wait for a run to end
// and never change the blocks under it.

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/book/lumbook_format.h"
#include "core/book/lumbook_page_layout.h"

namespace Book {

class BookBlock;
class Flow;
class LumbookLayout;

class LumbookSection {
public:
    // Copies the block list (the blocks stay shared) and the title; state 1, no pages.
    LumbookSection(LumbookLayout* layout, const List& blocks, const String8& title);
    LumbookSection(const LumbookSection&) = delete;
    LumbookSection& operator=(const LumbookSection&) = delete;
    // Waits for a background run of the section to end.
    virtual ~LumbookSection();

    // ----- Layout -----
    bool Relayout(const LumbookFormat& f);
    void SetFormat(const LumbookFormat& f);
    void Invalidate();
    void RequestBackground();
    bool StartBackground();
    void RunBackground();
    void FinishBackground();
    bool SwapInBackground();
    bool IsCurrentFor(const LumbookFormat& f) const;
    // Whether the pages are not current for f (state not 0 or another format).
    bool IsStaleFor(const LumbookFormat& f) const { return !IsCurrentFor(f); }
    void SetFormatAndClear(const LumbookFormat& f);
    int State() const;
    LumbookFormat PendingFormat() const;

    // ----- Content changes -----
    void RemoveBlock(BookBlock* block);
    void InsertBlockAfter(BookBlock* block, BookBlock* after);
    void RemoveFramesOf(BookBlock* block);
    void ReleaseAllPageData();
    void ReleasePagesData();

    // ----- Blocks (indexes count the blocks that count as positions) -----
    int CountPositions() const { return positionCount; }
    BookBlock* GetBlockAt(int index) const;
    int IndexOfBlock(const BookBlock* block) const;
    bool Contains(const BookBlock* block) const;
    BookBlock* FindBlockOfElement(const Flow* element) const;
    BookBlock* BlockOfElement(const Flow* element) const { return FindBlockOfElement(element); }
    void GetBlocksOfElement(const Flow* element, List& out) const;
    BookBlock* FindBlockById(const String8& id) const;
    int ChapterBefore(int n) const;
    int ChapterAfter(int n) const;
    // Whether an image block of the section shows the picture of that name.
    bool HasImage(const String8& name) const;

    // ----- Pages (from 0 in the section; a negative index means the last page) -----
    int PageListCount() const { return int(pages.size()); }
    LumbookPage* PageAt(int i) const;
    KvRect GetPageRect(int i) const;
    void GetPageHeader(int i, String8& text) const;
    bool IsContentsPage(int i) const;
    BookBlock* GetFirstBlockOfPage(int i, int& offset) const;
    BookBlock* GetLastBlockOfPage(int i, int& offset) const;
    int GetFirstIndexOfPage(int i, int& offset) const;
    int GetLastIndexOfPage(int i, int& offset) const;
    int PageOfPosition(int index, int offset) const;
    void GetPageFrames(int i, int64_t data, List& frames);
    void SetPageData(int i, int64_t data);
    void GetHeadingText(int i, String8& text) const;
    bool GetNoteText(int i, String8& text) const;
    // The first move of the last figure of a game (more than 9 moves) on pages 0 to i;
    // 0 when there is none.
    int GetFigureMoveNumber(int i) const;
    void ChapterPages(int firstNumber, List& out, bool firstOnly) const;
    void MarkedPages(int firstNumber, List& out, bool withErrors, bool withComments, int* counter) const;

    LumbookLayout* layout;  // not owned
    std::vector<BookBlock*> blocks;  // not owned
    int blockCount;
    int pageCount = 0;
    String8 title;
    int state = 1;  // guarded by the state lock
    LumbookFormat pendingFormat;  // guarded by the state lock
    LumbookPageList pages;
    LumbookFormat format;
    LumbookPageList backgroundPages;  // guarded by the state lock
    LumbookFormat backgroundFormat;   // guarded by the state lock
    int backgroundPageCount = 0;      // guarded by the state lock
    int serial;
    int positionCount = 0;

private:
    void InvalidateLocked();
    // Takes the background pages in when they are ready for the pending format; the
    // replaced pages go to `old`.
    bool TakeBackgroundLocked(LumbookPageList& old);
    void ReleaseData(const LumbookPageList& list);
    void FinishBackgroundLocked();
    void CountBlocks();
    mutable std::mutex m_stateMutex;
    std::mutex m_runMutex;
};

}  // namespace Book
