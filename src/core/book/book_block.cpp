/*
 * Answers the page layout's questions about a block by looking at the element the block points to.
 * Each query casts the element to the kind it needs and returns a neutral result, such as false, 0
 * or null, when the element is missing or of another kind. Captioned blocks supply their own
 * caption and width kind, and a shared step turns the caption into a styled paragraph. SetElement
 * has to run before the queries that depend on the element.
 */
#include "core/book/book_block.h"

#include <atomic>

#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_comment.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_image.h"
#include "core/book/flow_para.h"
#include "core/book/go_diagram.h"
#include "core/book/text_run.h"
#include "core/settings/text_lookup.h"

namespace Book {

uint64_t BookBlock::NextSerial() {
    // Atomic: nothing ties the making of blocks to one thread.
    static std::atomic<uint64_t> next{1};
    // Returns the number before the increment, so the first block gets 1. Relaxed order is enough
    // because only uniqueness matters; no other data is published through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void BookBlock::SetElement(Flow* flow) {
    element = flow;
    // Worked out once here, so assigning the element field directly would leave the flag stale. A
    // null element is no position.
    countsAsPosition = flow && !dynamic_cast<FlowChapter*>(flow) && !dynamic_cast<FlowBook*>(flow);
}

bool BookBlock::GetTitle(String8& out) const {
    auto* book = dynamic_cast<FlowBook*>(element);
    if (!book) return false;
    out = book->title.GetFirst();
    return true;
}

// On false the output is left untouched; an ordinary paragraph gives no title.
bool BookBlockText::GetTitle(String8& out) const {
    FlowPara* para = GetPara();
    if (!para || !para->isTitle) return false;
    out = para->paragraph.Text();
    out.JoinLines();
    return true;
}

FlowPara* BookBlockText::GetPara() const { return dynamic_cast<FlowPara*>(element); }

const Paragraph* BookBlockText::GetParagraph() const {
    if (FlowPara* para = GetPara()) return &para->paragraph;
    if (auto* comment = dynamic_cast<FlowComment*>(element)) return &comment->paragraph;
    return nullptr;
}

double BookBlockText::GetFontScale() const {
    FlowPara* para = GetPara();
    if (!para) return 0.0;
    // A scale of 0.0 on the paragraph means none was set, and the paragraph's own FontScale
    // decides. Blocks without a paragraph, comments included, give 0.0.
    return para->scale != 0.0 ? para->scale : para->FontScale();
}

void BookBlockWithCaption::FillCaptionParagraph(Paragraph& out) {
    out = Paragraph(GetCaption());
    out.SetTypographicPunctuation(CurrentLanguage());
    out.ParseMarkup(nullptr, nullptr);
    // An empty label gives style 12, the label "-" gives 13 and any other label 15.
    int style = label.IsEmpty() ? 12 : label.EqualsText("-") ? 13 : 15;
    // The run is measured in code points, not bytes, and on the text as it stands after
    // punctuation and markup are processed; made earlier, it could miss the true end.
    out.AddRun(new TextRunWithStyle(0, out.Text().CodePointCount(), style, 1.0));
    out.ApplyStyleToAll(2, 1.0);
}

String8 BookBlockDiagram::GetCaption() { return diagram ? diagram->GetDescription(languages) : String8(); }

int BookBlockDiagram::GetWidthKind() const { return diagram ? diagram->displayMode : 0; }

// Needs both a diagram element and a diagram: a block whose element is of another kind never
// floats, whatever the diagram's display mode.
bool BookBlockDiagram::IsFloating() const {
    FlowDiagram* flow = GetFlowDiagram();
    if (!flow || flow->align == 3 || !diagram) return false;
    return diagram->displayMode == 2 || diagram->displayMode == 3;
}

FlowDiagram* BookBlockDiagram::GetFlowDiagram() const { return dynamic_cast<FlowDiagram*>(element); }

int BookBlockDiagram::GetViewWidth() const {
    FlowDiagram* flow = GetFlowDiagram();
    return flow ? flow->ViewWidth() : 0;
}

int BookBlockDiagram::GetViewHeight() const {
    FlowDiagram* flow = GetFlowDiagram();
    return flow ? flow->ViewHeight() : 0;
}

String8 BookBlockImage::GetCaption() {
    caption.GetJoined(languages, '\n', captionText);
    return captionText;
}

int BookBlockImage::GetWidthKind() const {
    FlowImage* flow = GetFlowImage();
    // The image's width field is a width kind, as IsFloating uses it below, not a size in pixels.
    return flow ? flow->image.width : 0;
}

bool BookBlockImage::IsFloating() const {
    FlowImage* flow = GetFlowImage();
    if (!flow || flow->align == 3) return false;
    int kind = GetWidthKind();
    return kind == 2 || kind == 3;
}

FlowImage* BookBlockImage::GetFlowImage() const { return dynamic_cast<FlowImage*>(element); }

// Deletes through the base class, whose destructor is virtual. The elements the blocks point to
// are not owned and stay.
void DeleteBlocks(List& blocks) {
    for (int64_t value : blocks) delete reinterpret_cast<BookBlock*>(value);
    blocks.Clear();
}

}  // namespace Book
