// Measuring and placing the blocks of a section (LumbookPageLayout::Layout).
#include <algorithm>
#include <memory>

#include "core/book/book_block.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_image.h"
#include "core/book/flow_para.h"
#include "core/book/go_diagram.h"
#include "core/book/lumbook_layout.h"
#include "core/book/lumbook_page_layout.h"
#include "core/book/paragraph.h"
#include "core/book/text_run.h"

namespace Book {

namespace {

// Null for figures and for a null block as well, so callers need no check of their own.
FlowPara* ParaOf(const BookBlock* block) {
    auto* text = dynamic_cast<const BookBlockText*>(block);
    return text ? text->GetPara() : nullptr;
}

bool IsText(const BlockWithSize* m) { return m && dynamic_cast<BookBlockText*>(m->block); }

bool IsFigure(const BlockWithSize* m) { return m && dynamic_cast<BookBlockWithCaption*>(m->block); }

GoDiagram* DiagramOf(const BookBlock* block) {
    auto* diagram = dynamic_cast<const BookBlockDiagram*>(block);
    return diagram ? diagram->diagram : nullptr;
}

bool HasAnswers(const BookBlock* block) {
    GoDiagram* diagram = DiagramOf(block);
    return diagram && diagram->HasAnswers();
}

// Null unless the paragraph has a leading icon and its block run is an image; callers then treat
// it as having no picture bullet.
TextRunWithImage* BulletRun(FlowPara* para) {
    if (!para || !para->HasLeadingIcon()) return nullptr;
    return dynamic_cast<TextRunWithImage*>(para->paragraph.BlockRun());
}

}  // namespace

// Gives neighbouring paragraphs with a leading icon one common label width, the widest of their
// run; any other block ends the run. With F 12 and labels 20 and 34 wide, the widths are 26 and
// 40, and both blocks get 40, or half the column width if that is less.
void LumbookPageLayout::ComputeLabelWidths(const std::vector<BookBlock*>& blocks) {
    int half = format.GetColumnWidth() / 2;
    int F = format.fontSize;
    size_t i = 0;
    while (i < blocks.size()) {
        size_t end = i;
        int width = 0;
        while (end < blocks.size()) {
            FlowPara* para = ParaOf(blocks[end]);
            if (!para || !para->HasLeadingIcon()) break;
            int t = para->paragraph.IndexOfChar(9);
            int w = 0;
            // Text before a tab is the label; failing that, a picture bullet is measured, and a
            // paragraph with neither adds 0.
            if (t >= 1) {
                std::unique_ptr<Paragraph> label(para->paragraph.SubParagraph(0, t));
                if (layout && label) w = layout->MeasureTextWidth(*label) + F / 2;
            } else if (const TextRunWithImage* image = BulletRun(para)) {
                int iw = 0, ih = 0;
                if (layout) layout->MeasureImage(image->image, 1000, 1000, iw, ih);
                w = iw + F / 2;
            }
            width = std::max(width, w);
            ++end;
        }
        for (size_t j = i; j < end; ++j) static_cast<BookBlockText*>(blocks[j])->labelWidth = std::min(half, width);
        // A block that opens no run must still move i on by one, or the loop would stay on it.
        i = end > i ? end : i + 1;
    }
}

// Sets the bounds within which Measure has a figure drawn. With side 400 and M 10, width kind 3
// gives int(380 * 0.333) = 126, kind 2 gives 195 and kind 0 gives 400. The margins are subtracted
// before the split, so that two halves or three thirds still fit in one row.
void LumbookPageLayout::FigureLimits(BookBlockWithCaption* block, int& maxWidth, int& maxGridWidth, int& maxHeight,
                                     int& captionLimit) const {
    int colW = format.GetColumnWidth();
    int colH = format.GetColumnHeight();
    int M = format.margin;
    double F = format.fontSize;
    int side = std::min(colW, colH);
    auto* diagramBlock = dynamic_cast<BookBlockDiagram*>(block);
    GoDiagram* diagram = diagramBlock ? diagramBlock->diagram : nullptr;
    // Sizes come from the element: a diagram inside a paragraph is measured as on a full
    // board at full width, whatever its own diagram says.
    FlowDiagram* flowDiagram = diagramBlock ? diagramBlock->GetFlowDiagram() : nullptr;
    auto* image = dynamic_cast<BookBlockImage*>(block);
    FlowImage* flowImage = image ? image->GetFlowImage() : nullptr;
    int d = flowDiagram && flowDiagram->position ? flowDiagram->position->boardSize : 19;
    // d is a divisor below, so an unusable board size falls back to 19.
    if (d < 2) d = 19;
    int k = flowDiagram || flowImage ? block->GetWidthKind() : 0;
    double base = side, factor = 1.0;
    if (k == 3) {
        base = side - 2 * M;
        factor = 0.333;
    } else if (k == 2) {
        base = side - M;
        factor = 0.5;
    } else if (k == 1) {
        factor = N() == 1 && !format.compact ? 0.75 : 0.95;
    }
    maxWidth = maxGridWidth = int(base * factor);
    captionLimit = k == 2 || k == 3 ? maxWidth : colW;
    maxHeight = int(colH - 40 + format.verticalMargin);
    maxHeight = int(maxHeight - 2 * F);
    if (image) {
        // A picture is never drawn larger than its own scale allows.
        double scale = std::min(1.0, double(image->scale));
        maxWidth = int(maxWidth * scale);
        maxGridWidth = int(maxGridWidth * scale);
        maxHeight = int(maxHeight * scale);
        return;
    }
    if (!diagramBlock) return;
    bool answers = diagram && diagram->HasAnswers();
    // Measure adds at least this strip of 36 to the height again, so the board must not use it.
    if (answers) maxHeight = int(maxHeight - 36 - 2 * F);
    if (diagramBlock->inParagraph) maxWidth = int(side * 0.8);
    if (!diagram) return;
    int vw = std::max(1, diagram->ViewWidth());
    int vh = std::max(1, diagram->ViewHeight());
    // Only partial views go on from here; without a limit on the cell size, a small corner would
    // be blown up to the full width.
    if (vw >= 19 && vh > 18) return;
    double cellFactor = k == 2 || k == 3 ? 4 : format.compact ? 1.5 : answers ? 1.9 : 1.35;
    // With maxWidth 400, d 19 and factor 1.35 the cell is 28. A view 7 wide and 5 high then gets a
    // grid width of at most 28 * 9 = 252, since half a board is the least width counted, and a
    // height of at most 140.
    int cell = int(cellFactor * maxWidth / d);
    // Holds a tall view to about 1.15 times maxWidth: at 400 and 18 rows the cell falls from 28 to
    // 25.
    if (k != 2 && k != 3 && !answers) cell = std::min(cell, int(maxWidth * 1.15 / vh));
    maxGridWidth = std::min(maxGridWidth, cell * std::max((d - 1) / 2, vw));
    maxHeight = std::min(maxHeight, vh * cell);
}

// Measures each block as if it had a column to itself, then settles what depends on its
// neighbours: spacing, row heights, keep and besideNext. A later block may still change the one or
// two entries before it, so the list is final only after the loop; PlaceAll, which looks ahead,
// relies on that.
void LumbookPageLayout::Measure(const std::vector<BookBlock*>& blocks,
                                std::vector<std::unique_ptr<BlockWithSize>>& measured) {
    int colW = format.GetColumnWidth();
    int colH = format.GetColumnHeight();
    int I = format.textInset;
    double F = format.fontSize;
    double figureSpace = F * format.figureSpacing * 0.1;
    measured.reserve(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        BookBlock* block = blocks[i];
        auto cur = std::make_unique<BlockWithSize>(block);
        auto* figure = dynamic_cast<BookBlockWithCaption*>(block);
        auto* text = dynamic_cast<BookBlockText*>(block);
        FlowPara* para = text ? text->GetPara() : nullptr;
        if (figure) {
            int maxWidth = 0, maxGridWidth = 0, maxHeight = 0, captionLimit = 0;
            FigureLimits(figure, maxWidth, maxGridWidth, maxHeight, captionLimit);
            int w = std::min({maxWidth, colW, maxGridWidth});
            int captionWidth = std::min(captionLimit, w);
            int captionHeight = 0;
            if (layout) layout->MeasureCaption(figure, format, captionWidth, captionHeight);
            // The caption comes first; the figure may use only what it leaves of the column
            // height.
            maxHeight = std::min(maxHeight, colH - captionHeight);
            int fw = 0, fh = 0;
            if (layout) layout->MeasureFigure(figure, w, maxHeight, fw, fh);
            cur->height = cur->cachedHeight = float(fh + captionHeight + (HasAnswers(block) ? 36 : 0));
            cur->spacingAfter = float(figureSpace);
            cur->captionWidth = captionWidth;
            cur->captionHeight = captionHeight;
            cur->figureWidth = fw;
            cur->figureHeight = fh;
        } else if (text) {
            int used = 0;
            // The trial frame is kept because PlaceText can use it unchanged if the paragraph
            // lands in a full-width space that is high enough.
            if (layout) cur->cachedText.reset(layout->LayoutText(text, colW - 2 * I, colH, nullptr, used));
            cur->height = cur->cachedHeight = float(used);
            if (para) cur->spacingAfter = float(para->SpaceAfter(format.compact) * F * 0.1);
        }

        BlockWithSize* p = measured.empty() ? nullptr : measured.back().get();
        if (p) {
            // The upper block holds the gap, as the larger of both wishes and not their sum: 4
            // after and 6 before give 6.
            if (text) {
                double d = para ? para->SpaceBefore(format.compact) * F * 0.1 : 0.0;
                if (para && para->effectiveStyle == kParaStyleText && text->inTextRun && para->spaceBefore == -1) {
                    // Text that goes on within a run wants just 2.5, so the space asked for by the
                    // text above is dropped before the maximum is taken.
                    if (IsText(p)) p->spacingAfter = 0;
                    d = 2.5;
                }
                p->spacingAfter = float(std::max<double>(p->spacingAfter, d));
            } else {
                p->spacingAfter = float(std::max<double>(p->spacingAfter, figureSpace));
                FlowPara* previousPara = ParaOf(p->block);
                if (figure && IsText(p) && previousPara && previousPara->level == 0)
                    p->spacingAfter = float(std::max<double>(p->spacingAfter, F * format.figureSpacing * 0.125));
            }
            int kind = DiagramOf(block) ? figure->GetWidthKind() : 0;
            // A right-aligned half or third diagram closes a row. Its members get equal figure and
            // caption heights so that they line up: captions of 12 and 24 both become 24. If the
            // block before the previous one has besideNext set, the row has three members.
            if ((kind == 2 || kind == 3) && block->alignment == 2) {
                BlockWithSize* before = measured.size() >= 2 ? measured[measured.size() - 2].get() : nullptr;
                bool three = before && before->besideNext;
                int ch = std::max(p->captionHeight, cur->captionHeight);
                int fh = std::max(p->figureHeight, cur->figureHeight);
                if (three) {
                    ch = std::max(ch, before->captionHeight);
                    fh = std::max(fh, before->figureHeight);
                    before->captionHeight = ch;
                    before->figureHeight = fh;
                }
                p->captionHeight = cur->captionHeight = ch;
                p->figureHeight = cur->figureHeight = fh;
            }
        }
        // keep ranks how firmly a block holds on to the next one: 3 for these levels, 2 for
        // keepWithNext, 1 for a fixed figure followed by text. PlaceAll compares the ranks.
        if (para && ((para->level >= 1 && para->level <= 5) || para->level == 7)) {
            cur->keep = 3;
        } else if (para && para->keepWithNext) {
            cur->keep = 2;
        }
        // This depends on the text after the figure, so it is set one step late; text that starts
        // with a break of its own leaves the figure free.
        if (text && p && IsFigure(p) && p->keep == 0 && !static_cast<BookBlockWithCaption*>(p->block)->IsFloating() &&
            (!para || (!para->lineBreak && !para->columnBreak && !para->pageBreak)))
            p->keep = 1;
        // Alignment must rise along a row: 0 then 2, or 0, 1, 2 for thirds. The next block is read
        // from blocks because it has no measured entry yet.
        if (figure && figure->IsFloating() &&
            (figure->alignment == 0 || (figure->GetWidthKind() == 3 && figure->alignment == 1)) &&
            i + 1 < blocks.size()) {
            auto* next = dynamic_cast<BookBlockDiagram*>(blocks[i + 1]);
            if (next && next->IsFloating() && next->alignment > figure->alignment) cur->besideNext = true;
        }
        measured.push_back(std::move(cur));
    }
}

void LumbookPageLayout::PlaceAll(std::vector<std::unique_ptr<BlockWithSize>>& measured) {
    int colW = format.GetColumnWidth();
    int colH = format.GetColumnHeight();
    double F = format.fontSize;
    for (size_t i = 0; i < measured.size(); ++i) {
        BlockWithSize& cur = *measured[i];
        BlockWithSize* prev = i > 0 ? measured[i - 1].get() : nullptr;
        BlockWithSize* next = i + 1 < measured.size() ? measured[i + 1].get() : nullptr;
        BlockWithSize* after = i + 2 < measured.size() ? measured[i + 2].get() : nullptr;
        BookBlock* block = cur.block;
        int k = cur.keep;
        // The test is made once, where keep rises above that of the block before; followers of
        // equal or lower rank go along unchecked. A block with its own break is left to
        // PlaceBlock.
        if (!block->columnBreak && !block->pageBreak && k > 0 && (!prev || prev->keep < k) && next) {
            if (k == 3 || k >= next->keep) {
                double nextHeight = next->height;
                // Text can run on into the next column, so not quite two lines are enough: with F
                // 10, a heading of 14, a gap of 6 and a paragraph of 200 need 14 + 6 + 19 = 39.
                if (IsText(next) && !IsLastColumn()) nextHeight = std::min(nextHeight, 1.9 * F);
                double need = cur.spacingAfter + cur.height + nextHeight;
                int width = cur.figureWidth != 0 ? cur.figureWidth : colW;
                // A group higher than a whole column stays here, since a new column would not hold
                // it either.
                if (!space.FitsAnywhere(width, int(need)) && need <= colH) NextColumn();
            } else if (after && !(prev && prev->besideNext)) {
                // The next block holds on to its own successor more firmly than this one does, so
                // all three are weighed together. The second figure of a row is exempt, because
                // its place beside the first is settled.
                double need = cur.spacingAfter + cur.height + next->spacingAfter + next->height + after->height;
                if (!space.FitsAnywhere(colW, int(need)) && need <= colH) NextColumn();
            }
        }
        PlaceBlock(cur, next);
    }
}

void LumbookPageLayout::PlaceBlock(BlockWithSize& cur, BlockWithSize* next) {
    BookBlock* block = cur.block;
    int colW = format.GetColumnWidth();
    int colH = format.GetColumnHeight();
    // If an area of full column size still fits, the column is untouched and the break is already
    // met; another step would leave an empty column.
    if (block->columnBreak && !space.FitsAnywhere(colW, colH)) NextColumn();
    if (block->pageBreak && !(space.FitsAnywhere(colW, colH) && columnIndex % N() == 0)) {
        // The step comes before the test because a used first column is a multiple of N() too:
        // with two columns, a break in column 2 goes over 3 to 4.
        do NextColumn();
        while (columnIndex % N() != 0);
    }
    if (auto* text = dynamic_cast<BookBlockText*>(block)) {
        PlaceText(text, cur, next);
    } else if (auto* figure = dynamic_cast<BookBlockWithCaption*>(block)) {
        PlaceFigure(figure, cur);
    } else if (auto* chapter = dynamic_cast<FlowChapter*>(block->element)) {
        MarkChapterStart(chapter->IsContents());
    }
}

// Places a paragraph frame by frame. Each round asks the back end for the text that fits the free
// space, takes that space and gives the frame to the page; the next round continues from previous
// until a frame reports last.
void LumbookPageLayout::PlaceText(BookBlockText* block, BlockWithSize& cur, BlockWithSize* next) {
    int colW = format.GetColumnWidth();
    int colH = format.GetColumnHeight();
    int I = format.textInset;
    int M = format.margin;
    int W = format.pageWidth;
    double F = format.fontSize;
    FlowPara* para = block->GetPara();
    int minTextWidth = GetMinTextWidth();
    // A paragraph with a line break must not start in a narrow space beside a figure.
    if (para && para->lineBreak && !space.Fits(colW, 1)) space.TakePending();

    TextRunWithImage* bullet = BulletRun(para);
    int iw = 0, ih = 0;
    double lineHeight = F;
    if (bullet) {
        if (layout) layout->MeasureImage(bullet->image, 1000, 1000, iw, ih);
        lineHeight = std::max<double>(F, ih);
    }
    bool boxed = para && para->box;
    double pad = para ? para->BoxInset() * F * 0.1 : 0.0;
    int minHeight = int(lineHeight + 2 * pad) + 2 * I;
    double smallSpacing = F > 19 ? 2.0 : 1.0;
    bool nextBoxed = next && IsText(next) && ParaOf(next->block) && ParaOf(next->block)->box;

    BookFrameText* previous = nullptr;
    for (;;) {
        if (space.free.IsEmpty() || !space.FitOrTakePending(minTextWidth, minHeight)) {
            NextColumn();
            // A column lower than one line takes no text at all: leave the rest out
            // rather than advance columns without end.
            if (space.free.IsEmpty() || !space.FitOrTakePending(minTextWidth, minHeight)) return;
        }
        int availWidth = space.free.width - 2 * I;
        int limit = int(space.free.height - 2 * I - 2 * pad);
        if (availWidth < colW) limit = space.free.height + std::min<int>(int(F), space.pending.height);

        // Moved out of cur, so the trial frame can serve the first round only. If width or height
        // differ from what Measure assumed, the text is laid out anew.
        std::unique_ptr<BookFrameText> frame = std::move(cur.cachedText);
        int used = 0;
        if (!previous && frame && limit >= cur.cachedHeight && limit > 0 && availWidth == colW - 2 * I) {
            used = int(cur.cachedHeight);
        } else {
            frame.reset();
            if (layout) frame.reset(layout->LayoutText(block, availWidth, limit, previous, used));
        }
        // A frame that takes nothing and does not end the paragraph would be asked for
        // again and again: it counts as no frame.
        if (frame && !frame->last && frame->end <= frame->start) frame.reset();
        // No frame although a full column height is free means the text cannot be placed, and the
        // rest is given up; otherwise the loop would not end.
        if (!frame) {
            if (space.FitOrTakePending(minTextWidth, colH)) return;
            NextColumn();
            continue;
        }

        used = std::min(used, limit);
        bool opensBox = false;
        // The frame that opens a box carries the upper padding: text of 50 with pad 6 takes 56,
        // moves down by 6 and gets a box of 62, lower padding included.
        if (boxed && boxRect.IsEmpty()) {
            used = int(used + pad);
            opensBox = true;
        }
        if (bullet) used = std::max(used, ih);
        double spacing = frame->last ? cur.spacingAfter : smallSpacing;
        // The limit may reach beyond the free height, so the space grows by the excess: used 104
        // with inset 2 in a space of 100 asks for 8 more.
        if (used + 2 * I > space.free.height) space.Grow(used + 2 * I - space.free.height, int(spacing));
        KvRect r;
        space.Place(availWidth + 2 * I, used + 2 * I, GetFrameAlignment(block), M, int(spacing), r);
        KvRect rect{r.x + I, r.y + I, r.width - 2 * I, r.height - 2 * I};
        // Pages lie side by side, so x is reduced to its own page: at width 600, 1230 becomes 30.
        if (W > 0) rect.x %= W;
        int topBeforePad = rect.y;
        if (opensBox) rect.y += int(pad);
        if (bullet && !previous)
            AddFrame(new BookFrameImageBullet(block, format.fontName, format.compact, bullet,
                                              KvRect{rect.x - I, rect.y, iw, ih}, float(F)));
        frame->rect = rect;
        // From AddFrame on the page owns the frame; the plain pointer is still needed for last and
        // as the start of the next round.
        BookFrameText* placed = frame.release();
        AddFrame(placed);
        if (boxed) {
            if (boxRect.IsEmpty()) {
                boxBlock = block;
                boxRect = KvRect{rect.x, topBeforePad, rect.width, int(rect.height + pad)};
            } else {
                boxRect.height = int(rect.Bottom() + pad) - boxRect.y;
            }
        }
        // The box stays open only if this paragraph is finished and the next is boxed too, so that
        // they share it. Otherwise it is closed, and the lower padding is taken from the space as
        // an empty strip.
        if (!(nextBoxed && placed->last)) {
            if (FlushBox() && space.Fits(availWidth + 2 * I, int(pad))) {
                KvRect keep;
                space.Place(availWidth + 2 * I, int(pad), 0, 0, 0, keep);
            }
        }
        if (placed->last) return;
        previous = placed;
    }
}

// Reserves one area for answers, figure and caption together, then cuts the caption off its lower
// end and the answer strip off its upper end.
void LumbookPageLayout::PlaceFigure(BookBlockWithCaption* block, BlockWithSize& cur) {
    int colW = format.GetColumnWidth();
    int M = format.margin;
    int fw = cur.figureWidth, fh = cur.figureHeight;
    int ch = cur.captionHeight, cw = cur.captionWidth;
    bool floating = block->IsFloating();
    if (!floating || block->alignment == 0) {
        // Only a floating figure that is not left-aligned may stay beside another one.
        if (!space.pending.IsEmpty() || space.free.width < colW) space.TakePending();
    }
    int a = 0;
    GoDiagram* diagram = DiagramOf(block);
    if (diagram && diagram->HasAnswers()) {
        // The strip is at least 44 - 8 = 36, the amount Measure counted; an answer text 60 high
        // makes it 52.
        a = 44;
        String8 all;
        diagram->GetAllAnswerTexts(all);
        int count = all.CountFields(9);
        for (int i = 0; i < count; ++i) {
            String8 line;
            all.GetField(i, line, 9);
            Paragraph paragraph(line);
            if (layout) a = std::max(a, layout->MeasureTextHeight(paragraph, 1.0, double(fw - 48)));
        }
        a -= 8;
    }
    int total = fh + ch + a;
    if (!space.FitOrTakePending(fw, total)) NextColumn();
    // A figure too large even for the new column gets no frame.
    if (!space.FitsAnywhere(fw, total)) return;

    int h = GetFrameAlignment(block);
    int spacing = int(cur.spacingAfter);
    KvRect r;
    // A centred third is placed from the left and then moved, and the gap is taken as a strip so
    // that the right-hand figure follows correctly. In a column of 390 at x 0, a figure of 120
    // placed at 128 moves to 135 and the strip is 7 wide.
    if (h == 1 && block->GetWidthKind() == 3) {
        space.Place(fw, total, 0, M, spacing, r);
        int x = GetColumnRect().x + (colW - r.width) / 2;
        int s = x - r.x;
        r.x = x;
        if (total > 0 && s > 0) {
            KvRect strip;
            space.Place(s, total, 0, 0, spacing, strip);
        }
    } else {
        space.Place(fw, total, h, M, spacing, r);
    }
    KvRect caption;
    if (ch > 0) {
        caption = KvRect{r.x, r.y + r.height - ch, r.width, ch};
        r.height -= ch;
        // A wider caption is centred under its figure: 200 against 160 starts 20 further left.
        if (cw > r.width) {
            caption.x -= (cw - r.width) / 2;
            caption.width = cw;
        }
    }
    if (a > 0) {
        r.y += a;
        r.height -= a;
    }
    float F = float(format.fontSize);
    if (dynamic_cast<BookBlockDiagram*>(block))
        AddFrame(new BookFrameDiagram(block, format.fontName, format.compact, r, a, F));
    else
        AddFrame(new BookFrameImage(block, format.fontName, format.compact, r, F));
    if (ch >= 1) AddFrame(new BookFrameCaption(block, format.fontName, format.compact, caption, F));
}

}  // namespace Book
