#pragma once
// LumbookLayout: what a reader of one book holds. It builds the book's layout blocks for
// the chosen languages, splits them into sections at page breaks, lays out the sections
// it is asked for with the current format, numbers the pages of the whole book, follows
// changes of the content, and keeps the reading position with its history.
//
// It is also the measuring and drawing interface: a back end derives from it and
// implements the virtual operations below. Their defaults measure nothing and set no
// text, with which the layout runs but places no text.
//
// Threads: everything runs on the thread that owns the layout, except the background
// layout of a section (RunBackground), which may run on one worker at a time per
// section. The back end's measuring operations are then called from that worker too;
// they must not rely on `format` (use LayoutFormat) and must be safe to call from two
// threads for different sections. The layout rebuilds paragraphs only while it builds
// its blocks, after every background run of its sections has ended; its owner changes
// no paragraph of the book while a background layout runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/book/book_position.h"
#include "core/book/lumbook_format.h"
#include "core/book/position_history.h"
#include "core/settings/language_set.h"
#include "core/view/kv_geometry.h"

namespace Book {

class BookBlock;
class BookBlockText;
class BookBlockWithCaption;
class BookFrameText;
class Flow;
class FlowBook;
class Image;
class LumbookSection;
class Paragraph;

// Navigation commands of the reader (Navigate).
constexpr int kNavPreviousChapter = 4871;
constexpr int kNavNextChapter = 4872;
constexpr int kNavFirstPage = 4873;
constexpr int kNavLastPage = 4874;
constexpr int kNavPreviousMark = 4875;
constexpr int kNavNextMark = 4876;
constexpr int kNavNone = 4877;
constexpr int kNavPreviousMarkToo = 4878;
constexpr int kNavNextMarkToo = 4879;

class LumbookLayout {
public:
    // Builds the blocks of the book for the languages it shares with the book (English
    // when none) and splits them into sections. The book must outlive the layout.
    LumbookLayout(FlowBook* book, bool inlineDiagrams, bool withErrors, bool withComments, LanguageSet languages);
    LumbookLayout(const LumbookLayout&) = delete;
    LumbookLayout& operator=(const LumbookLayout&) = delete;
    // Deletes the sections (pages and frames) before the blocks they point to; writes a
    // reading position whose saving was held back.
    virtual ~LumbookLayout();

    // ----- Measuring and drawing interface (defaults: nothing) -----
    virtual void BeginLayout() {}
    virtual void SetContentSize(int /*width*/, int /*height*/) {}
    virtual void MeasureCaption(BookBlockWithCaption* /*block*/, const LumbookFormat& /*format*/, int& /*width*/,
                                int& /*height*/) {}
    virtual void MeasureFigure(BookBlockWithCaption* /*block*/, int /*widthLimit*/, int /*heightLimit*/,
                               int& /*width*/, int& /*height*/) {}
    virtual void MeasureImage(const Image& /*image*/, int /*widthLimit*/, int /*heightLimit*/, int& /*width*/,
                              int& /*height*/) {}
    virtual void SpareOperation() {}
    // The part of the paragraph after previous->end (or from 0) that fits into
    // width × heightLimit, as a new frame the caller owns; null when nothing fits.
    virtual BookFrameText* LayoutText(BookBlockText* /*block*/, int /*width*/, int /*heightLimit*/,
                                      BookFrameText* /*previous*/, int& /*usedHeight*/) {
        return nullptr;
    }
    virtual int MeasureTextWidth(const Paragraph& /*paragraph*/) { return 0; }
    virtual int MeasureTextHeight(const Paragraph& /*paragraph*/, double /*scale*/, double /*width*/) { return 0; }
    virtual void PagesChanged(bool /*notRecorded*/) {}
    virtual void BlockChanged(BookBlock* /*block*/) {}
    virtual void ReleasePageData(int64_t /*data*/) {}

    // The format a page layout running on the calling thread lays out for (its own copy),
    // else `format`. Back ends read the font from here while breaking text.
    const LumbookFormat& LayoutFormat() const;

    // ----- Construction and content -----
    // Builds the blocks again for the languages, with new sections.
    void BuildBlocks(bool inlineDiagrams, bool withErrors, bool withComments, LanguageSet languages);
    // Appends the sections of `blocks`: a new section at every page break, and at a
    // column break once a section holds 100 blocks; a chapter block goes with the block
    // after it.
    void SplitIntoSections();
    void AddSection(const List& blocks, const String8& title);
    void DeleteSections();
    void ElementInserted(Flow* element);
    void UpdateBlock(BookBlock* block);
    void RemoveBlock(BookBlock* block);
    void ImageChanged(const String8& imageName);

    // ----- Format and layout -----
    bool SetFormat(const LumbookFormat& f, List& serials);
    void RelayoutAll();
    void RelayoutFirstStale();
    void RelayoutSection(LumbookSection* section);
    bool StaleSections(List& serials) const;
    bool AnyStale() const;
    // May run on a worker thread.
    bool RunBackground(int serial);
    void SwapInBackground(int serial);
    void SwapInAllBackground();
    LumbookSection* FindSection(int serial) const;
    LumbookSection* SectionBefore(const LumbookSection* section) const;
    LumbookSection* SectionAfter(const LumbookSection* section) const;
    bool EnsureLaidOut(const BookPosition& p, bool withPrevious, bool withNext);
    bool IsPageCurrent(int page) const;

    // ----- Pages (numbered from 1 over all sections) -----
    int PageCount() const;
    LumbookSection* SectionOfPage(int page, int& indexInSection) const;
    LumbookSection* SectionOfPage(int page) const;
    int FirstPageOfSection(const LumbookSection* section) const;
    KvRect GetPageRect(int page, bool relayout);
    int PageAtOffset(int x) const;
    void GetPageFrames(int page, int64_t data, List& frames);
    void ChapterPages(List& pages, bool firstOnly) const;
    void MarkedPages(List& pages, bool withErrors, bool withComments, int* counter) const;
    LumbookSection* ContentsSection() const;
    bool GetNoteText(int page, String8& text) const;

    // ----- Blocks and text -----
    BookBlock* FindBlockOfElement(const Flow* element) const;
    BookBlock* FindBlockById(const String8& id) const;
    LumbookSection* SectionOfBlock(const BookBlock* block) const;
    void GetTitle(String8& text) const;
    void GetAllText(String8& text) const;
    LanguageSet GetBookLanguages() const;
    int GetBestLanguage() const;
    bool GetBookLayoutFlag() const;

    // ----- Positions and pages -----
    int PageOf(const BookPosition& p) const;
    int CurrentPage() const { return PageOf(position); }
    BookPosition PositionOfPage(int page) const { return PositionOfPageFrame(page, false); }
    BookPosition PositionOfPageEnd(int page) const { return PositionOfPageFrame(page, true); }
    BookPosition PositionAtOffset(int x) const { return PositionOfPage(PageAtOffset(x)); }
    LumbookSection* SectionOfPosition(const BookPosition& p, int* page, int* indexInSection) const;
    int FirstIndexOfSection(const LumbookSection* section) const;
    BookPosition PositionOfSection(const LumbookSection* section) const {
        return BookPosition(FirstIndexOfSection(section), 0);
    }
    BookPosition PositionOfContents() const;
    BookBlock* BlockAt(const BookPosition& p) const;
    BookPosition PositionOfBlock(const BookBlock* block) const;
    bool IsContentsPage(const BookPosition& p) const;
    void SectionTitleOfPosition(const BookPosition& p, String8& text) const;
    bool RemoveSerialOfPosition(const BookPosition& p, List& serials) const;
    void ToPositionInFlow(const BookPosition& p, PositionInFlow& target) const;
    void FromPositionInFlow(const PositionInFlow& f, BookPosition& p) const;

    // ----- Moving -----
    void SetPosition(const BookPosition& p) { position = p; }
    void SetPositionFromOffset(int x);
    void GoTo(BookPosition p, bool record);
    void GoToPage(int page, bool record) { GoTo(PositionOfPage(page), record); }
    void GoBack();
    void GoForward();
    bool CanGoBack() const { return history.CanGoBack(); }
    bool CanGoForward() const { return history.CanGoForward(); }
    BookPosition BackTop() const { return history.BackTop(); }
    BookPosition ForwardTop() const { return history.ForwardTop(); }
    BookPosition Navigate(int commandId) const;
    // Stores the position in option 26 at once; the settings file is written at most
    // once a second (and when the layout goes, or by FlushSavedPositions).
    void SavePosition();
    void RestorePosition();
    // Writes the settings when a saved position is still waiting for it (program exit).
    static void FlushSavedPositions();

    // ----- Labels -----
    void GetPageHeader(int page, String8& text, int* moveNumber) const;
    void AppendPageLabel(const BookPosition& p, String8& text) const;
    void AppendBackLabel(String8& text) const { AppendPageLabel(BackTop(), text); }
    void AppendForwardLabel(String8& text) const { AppendPageLabel(ForwardTop(), text); }

    // The key of this book's entry in option 26: the ID with TAB and "," made "_", so
    // that a book ID from a file cannot split or overwrite other entries.
    String8 PositionKey() const;
    int SectionCount() const { return int(sections.size()); }
    LumbookSection* SectionAt(int i) const { return sections[size_t(i)].get(); }

    LumbookFormat format;
    std::vector<std::unique_ptr<LumbookSection>> sections;
    BookPosition position;
    String8 bookId;
    PositionHistory history;
    bool historyChanged = false;
    FlowBook* book;
    List blocks;  // owned BookBlock*
    LanguageSet languages;

private:
    bool RelayoutIfStale(LumbookSection* section);
    BookPosition PositionOfPageFrame(int page, bool last) const;
};

}  // namespace Book
