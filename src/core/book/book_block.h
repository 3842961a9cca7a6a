#pragma once
// Layout blocks: the units the page layout places. The book, each chapter and each shown
// element append blocks to one list in reading order; a block points to its element
// without owning it and answers what the layout asks (title, caption, width, floating).
// Blocks are owned by the list they were appended to (see DeleteBlocks).

#include <cstdint>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/settings/lang_string.h"
#include "core/settings/language_set.h"

namespace Book {

class Flow;
class FlowDiagram;
class FlowImage;
class FlowPara;
class GoDiagram;
class Paragraph;

class BookBlock {
public:
    explicit BookBlock(int alignment = 0) : alignment(alignment) {}
    BookBlock(const BookBlock&) = delete;
    BookBlock& operator=(const BookBlock&) = delete;
    virtual ~BookBlock() = default;

    // The book and chapter blocks are no reading positions; every other element's is.
    void SetElement(Flow* flow);
    // The running page header's text: the book's title for the book block.
    virtual bool GetTitle(String8& out) const;

    int alignment;  // 0 left, 1 centre, 2 right, 3 automatic
    bool columnBreak = false;
    bool pageBreak = false;
    bool countsAsPosition = false;
    Flow* element = nullptr;
    LanguageSet languages;
    // No other block of the process has had or will have this number, whereas a freed
    // block's address comes back for the next: what a cache keeps a block's results under.
    const uint64_t serial = NextSerial();

private:
    static uint64_t NextSerial();
};

class BookBlockText : public BookBlock {
public:
    BookBlockText() : BookBlock(3) {}
    // A title paragraph's text on one line.
    bool GetTitle(String8& out) const override;
    FlowPara* GetPara() const;
    // The styled text of a paragraph or a comment; null for other elements.
    const Paragraph* GetParagraph() const;
    double GetFontScale() const;

    bool hint = false;
    bool inTextRun = false;
    int labelWidth = 0;
};

class BookBlockWithCaption : public BookBlock {
public:
    using BookBlock::BookBlock;
    virtual String8 GetCaption() = 0;
    virtual bool IsFloating() const { return false; }
    virtual int GetWidthKind() const = 0;  // 0 full, 1 dia, 2 half, 3 third
    void FillCaptionParagraph(Paragraph& out);

    // The figure's link text; "-" for a link that leads nowhere.
    String8 label;
};

class BookBlockDiagram : public BookBlockWithCaption {
public:
    using BookBlockWithCaption::BookBlockWithCaption;
    String8 GetCaption() override;
    int GetWidthKind() const override;
    // A diagram element with its own "align" and half or third width stands beside the text.
    bool IsFloating() const override;
    FlowDiagram* GetFlowDiagram() const;
    // The shown part in board lines; 0 without a diagram element.
    int GetViewWidth() const;
    int GetViewHeight() const;

    bool inParagraph = false;
    GoDiagram* diagram = nullptr;  // not owned
};

class BookBlockImage : public BookBlockWithCaption {
public:
    using BookBlockWithCaption::BookBlockWithCaption;
    // The captions of the block's languages, one a line.
    String8 GetCaption() override;
    int GetWidthKind() const override;
    bool IsFloating() const override;
    FlowImage* GetFlowImage() const;

    LangString caption;
    float scale = 1.0f;
    String8 captionText;
};

// Deletes the blocks of the list and empties it.
void DeleteBlocks(List& blocks);
inline BookBlock* BlockAt(const List& blocks, int index) { return reinterpret_cast<BookBlock*>(blocks.GetAt(index)); }

}  // namespace Book
