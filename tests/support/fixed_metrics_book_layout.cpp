/*
 * Answers the measuring and drawing calls of a book layout with plain arithmetic instead of real
 * fonts and pictures. Each override first notes itself through Record, which takes the mutex, and
 * then works out its result without holding it. Text follows one path: CodePoints turns UTF-8 into
 * code points, BreakLine cuts off one line at a time, and the callers go on from its `next` until
 * the text or the room runs out. LayoutText carries on over pages by starting where the previous
 * frame ended.
 */
#include "support/fixed_metrics_book_layout.h"

#include <algorithm>

#include "core/book/book_block.h"
#include "core/book/flow_image.h"
#include "core/book/go_diagram.h"
#include "core/book/paragraph.h"

using namespace Book;

namespace {

constexpr uint32_t kLineSeparator = 0x2028;

bool IsBreakBlank(uint32_t c) { return c == ' ' || c == '\t'; }

// The factor is capped at 1.0, so a picture shrinks but does not grow. Limits of 200 × 300 give
// min(1, 0.5, 1) = 0.5 and so 200 × 150; a negative limit gives 0 × 0.
void ScaleDownPicture(int widthLimit, int heightLimit, int& width, int& height) {
    double s = std::min({1.0, widthLimit / 400.0, heightLimit / 300.0});
    if (s < 0) s = 0;
    width = int(400 * s);
    height = int(300 * s);
}

// Empty text counts as one line, in step with LayoutText. charsPerLine must be at least 1: with 0,
// BreakLine would hand back `next` equal to `pos` and the loop would not end.
int LinesOf(const std::vector<uint32_t>& text, int charsPerLine) {
    if (text.empty()) return 1;
    int lines = 0;
    int pos = 0;
    while (pos < int(text.size())) {
        int next = pos;
        FixedMetricsBookLayout::BreakLine(text, pos, charsPerLine, next);
        pos = next;
        ++lines;
    }
    return lines;
}

}  // namespace

std::vector<uint32_t> FixedMetricsBookLayout::CodePoints(const char* text, int length) {
    std::vector<uint32_t> out;
    out.reserve(size_t(length));
    // The lead byte tells how many bytes follow, and the mask strips its length bits: 0xC3 0xA9
    // gives extra 1, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9. A sequence cut short by the end
    // of the text still yields one value from the bytes there are.
    for (int i = 0; i < length;) {
        auto c = uint8_t(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32_t value = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < length; ++k) value = (value << 6) | (uint8_t(text[i + k]) & 0x3F);
        out.push_back(value);
        i += extra + 1;
    }
    return out;
}

// Returns the end of the line and sets `next` past the blank or separator that ended it, so that
// character belongs to neither line. "ab cd" at 3 characters returns 2 with `next` 3.
int FixedMetricsBookLayout::BreakLine(const std::vector<uint32_t>& text, int start, int charsPerLine, int& next) {
    int n = int(text.size());
    int limit = std::min(n, start + charsPerLine);
    // Forced breaks come first: even a remainder short enough to fit may hold a separator.
    for (int i = start; i < limit; ++i) {
        if (text[size_t(i)] == kLineSeparator) {
            next = i + 1;
            return i;
        }
    }
    if (n - start <= charsPerLine) {
        next = n;
        return n;
    }
    // The search starts one past the full line, so a word may fill it exactly: "abc de" at 3
    // breaks at index 3. That index exists because more than charsPerLine code points remain.
    // Stopping above `start` keeps a leading blank from making an empty line.
    for (int i = start + charsPerLine; i > start; --i) {
        if (IsBreakBlank(text[size_t(i)])) {
            next = i + 1;
            return i;
        }
    }
    // A word longer than the line is cut at the limit, and nothing is skipped.
    next = start + charsPerLine;
    return next;
}

void FixedMetricsBookLayout::Record(Op op, const void* subject, int64_t a, int64_t b) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts[size_t(op)];
    if (m_recording) m_calls.push_back(Call{op, subject, a, b});
}

int FixedMetricsBookLayout::Count(Op op) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts[size_t(op)];
}

// Returns a copy made under the lock, so a test can walk it while a layout thread records more.
std::vector<FixedMetricsBookLayout::Call> FixedMetricsBookLayout::Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void FixedMetricsBookLayout::ForgetCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counts.fill(0);
    m_calls.clear();
}

void FixedMetricsBookLayout::BeginLayout() { Record(kBeginLayout, nullptr, 0, 0); }

void FixedMetricsBookLayout::SetContentSize(int width, int height) { Record(kSetContentSize, nullptr, width, height); }

// `width` goes in as the room available and comes out as the width of the longest line.
void FixedMetricsBookLayout::MeasureCaption(BookBlockWithCaption* block, const LumbookFormat& format, int& width,
                                            int& height) {
    Record(kMeasureCaption, block, width, 0);
    String8 caption = block->GetCaption();
    std::vector<uint32_t> text = CodePoints(caption.Text(), caption.Length());
    height = 0;
    // An empty caption takes no room at all, unlike an empty paragraph. The font size check also
    // keeps the division by charWidth below from dividing by zero.
    if (text.empty() || format.fontSize <= 0) {
        width = 0;
        return;
    }
    double charWidth = CharWidth(format.fontSize, 1.0);
    int charsPerLine = std::max(1, int(width / charWidth));
    int longest = 0;
    int pos = 0;
    int lines = 0;
    while (pos < int(text.size())) {
        int next = pos;
        int end = BreakLine(text, pos, charsPerLine, next);
        longest = std::max(longest, end - pos);
        pos = next;
        ++lines;
    }
    // With font size 10 a character is 5 wide, so a room of 52 holds 10 per line; a longest line
    // of 8 gives 40, and two lines give a height of 24. The minimum matters when the room is
    // narrower than the single character a line is granted.
    width = std::min(width, int(longest * charWidth + 0.5));
    height = lines * LineHeight(format.fontSize);
}

void FixedMetricsBookLayout::MeasureFigure(BookBlockWithCaption* block, int widthLimit, int heightLimit, int& width,
                                           int& height) {
    Record(kMeasureFigure, block, widthLimit, heightLimit);
    auto* diagramBlock = dynamic_cast<BookBlockDiagram*>(block);
    if (!diagramBlock) {
        // A picture element's file must be in the resources folder, as for a back end
        // that opens it; one it cannot open takes no room.
        auto* imageBlock = dynamic_cast<BookBlockImage*>(block);
        // A block that is no image block, or has no flow image, skips the file check and is
        // measured as a plain picture.
        FlowImage* image = imageBlock ? imageBlock->GetFlowImage() : nullptr;
        String8 path;
        if (image && !image->ResolvePicturePath(path)) {
            width = height = 0;
            return;
        }
        ScaleDownPicture(widthLimit, heightLimit, width, height);
        return;
    }
    GoDiagram* diagram = diagramBlock->diagram;
    // Without a diagram the figure is measured as a full 19 × 19 board.
    int lines = diagram ? diagram->boardSize : 19;
    int vw = diagram ? std::max(1, diagram->ViewWidth()) : lines;
    int vh = diagram ? std::max(1, diagram->ViewHeight()) : lines;
    // Whole cells only: limits of 200 × 300 for 19 × 19 lines give min(10, 15) = 10, so 190 × 190.
    // Negative limits end at 0.
    int cell = std::max(0, std::min(widthLimit / vw, heightLimit / vh));
    width = cell * vw;
    height = cell * vh;
}

void FixedMetricsBookLayout::MeasureImage(const Image& image, int widthLimit, int heightLimit, int& width,
                                          int& height) {
    Record(kMeasureImage, &image, widthLimit, heightLimit);
    ScaleDownPicture(widthLimit, heightLimit, width, height);
}

BookFrameText* FixedMetricsBookLayout::LayoutText(BookBlockText* block, int width, int heightLimit,
                                                  BookFrameText* previous, int& usedHeight) {
    Record(kLayoutText, block, width, heightLimit);
    usedHeight = 0;
    const LumbookFormat& format = LayoutFormat();
    const Paragraph* paragraph = block->GetParagraph();
    if (!paragraph || format.fontSize <= 0) return nullptr;
    double scale = block->GetFontScale();
    if (scale <= 0) scale = 1.0;
    int lineHeight = LineHeight(format.fontSize);
    int charsPerLine = int(width / CharWidth(format.fontSize, scale));
    int maxLines = lineHeight > 0 ? heightLimit / lineHeight : 0;
    // Null with a used height of 0 means not even one character or one line fits.
    if (charsPerLine < 1 || maxLines < 1) return nullptr;
    std::vector<uint32_t> text = CodePoints(paragraph->Text().Text(), paragraph->Text().Length());
    int n = int(text.size());
    // Clamped in case the paragraph has become shorter since the previous frame was made.
    int start = previous ? std::min(previous->end, n) : 0;
    int pos = start;
    int lines = 0;
    while (pos < n && lines < maxLines) {
        int next = pos;
        BreakLine(text, pos, charsPerLine, next);
        pos = next;
        ++lines;
    }
    if (n == 0) lines = 1;  // an empty paragraph is one empty line
    auto* frame = new BookFrameText(block, format.fontName, format.compact, KvRect{}, float(format.fontSize));
    frame->start = start;
    frame->end = pos;
    // While this is false, the caller can pass the frame back as `previous` to lay out the rest.
    frame->last = pos >= n;
    // Only whole lines count: at font size 10 a limit of 40 holds three lines of 12, so 36 is
    // used.
    usedHeight = lines * lineHeight;
    return frame;
}

// Measures the paragraph as one unbroken line, with separators counted like other code points.
int FixedMetricsBookLayout::MeasureTextWidth(const Paragraph& paragraph) {
    Record(kMeasureTextWidth, &paragraph, 0, 0);
    int fontSize = LayoutFormat().fontSize;
    return int(CodePoints(paragraph.Text().Text(), paragraph.Text().Length()).size() * CharWidth(fontSize, 1.0));
}

// The scale narrows or widens characters but leaves the line height alone, as in LayoutText.
int FixedMetricsBookLayout::MeasureTextHeight(const Paragraph& paragraph, double scale, double width) {
    Record(kMeasureTextHeight, &paragraph, int64_t(width), 0);
    int fontSize = LayoutFormat().fontSize;
    int charsPerLine = std::max(1, int(width / CharWidth(fontSize, scale > 0 ? scale : 1.0)));
    return LinesOf(CodePoints(paragraph.Text().Text(), paragraph.Text().Length()), charsPerLine) *
           LineHeight(fontSize);
}

void FixedMetricsBookLayout::PagesChanged(bool notRecorded) { Record(kPagesChanged, nullptr, notRecorded, 0); }

void FixedMetricsBookLayout::BlockChanged(BookBlock* block) { Record(kBlockChanged, block, 0, 0); }

void FixedMetricsBookLayout::ReleasePageData(int64_t data) { Record(kReleasePageData, nullptr, data, 0); }
