#pragma once
// A book layout with a deterministic back end, for tests and benchmarks: every code
// point is F/2 × the paragraph's scale wide, lines are 6F/5 high, text breaks at blanks
// and at U+2028, a diagram takes whole cells of its view lines, a picture is 400 × 300
// scaled down to its limits (0 × 0 for a picture element whose file the resources folder
// does not hold). Every call of the measuring and drawing interface is
// counted and recorded; calls may come from a background layout on another thread.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/book/book_frame.h"
#include "core/book/lumbook_layout.h"

class FixedMetricsBookLayout : public Book::LumbookLayout {
public:
    enum Op {
        kBeginLayout,
        kSetContentSize,
        kMeasureCaption,
        kMeasureFigure,
        kMeasureImage,
        kLayoutText,
        kMeasureTextWidth,
        kMeasureTextHeight,
        kPagesChanged,
        kBlockChanged,
        kReleasePageData,
        kOpCount
    };
    struct Call {
        Op op;
        const void* subject;  // the block, when the call names one
        int64_t a;            // first number passed (a width, a flag, page data)
        int64_t b;            // second number passed
    };

    using Book::LumbookLayout::LumbookLayout;

    void BeginLayout() override;
    void SetContentSize(int width, int height) override;
    void MeasureCaption(Book::BookBlockWithCaption* block, const Book::LumbookFormat& format, int& width,
                        int& height) override;
    void MeasureFigure(Book::BookBlockWithCaption* block, int widthLimit, int heightLimit, int& width,
                       int& height) override;
    void MeasureImage(const Book::Image& image, int widthLimit, int heightLimit, int& width, int& height) override;
    Book::BookFrameText* LayoutText(Book::BookBlockText* block, int width, int heightLimit,
                                    Book::BookFrameText* previous, int& usedHeight) override;
    int MeasureTextWidth(const Book::Paragraph& paragraph) override;
    int MeasureTextHeight(const Book::Paragraph& paragraph, double scale, double width) override;
    void PagesChanged(bool notRecorded) override;
    void BlockChanged(Book::BookBlock* block) override;
    void ReleasePageData(int64_t data) override;

    int Count(Op op) const;
    std::vector<Call> Calls() const;
    // Counts and records start again.
    void ForgetCalls();
    // Stops recording (counts go on): benchmarks keep the memory of long runs flat.
    void SetRecording(bool on) { m_recording = on; }

    // The measures themselves, for tests that work out where text must break.
    static int LineHeight(int fontSize) { return 6 * fontSize / 5; }
    static double CharWidth(int fontSize, double scale) { return fontSize / 2.0 * scale; }
    // Code points of the text and the breaks of its lines at that width: each line's end
    // (exclusive) and where the next line starts.
    static std::vector<uint32_t> CodePoints(const char* text, int length);
    static int BreakLine(const std::vector<uint32_t>& text, int start, int charsPerLine, int& next);

private:
    void Record(Op op, const void* subject, int64_t a, int64_t b);

    mutable std::mutex m_mutex;
    std::array<int, kOpCount> m_counts{};
    std::vector<Call> m_calls;
    bool m_recording = true;
};
