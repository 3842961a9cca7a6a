#pragma once
// QtBookLayout: a book layout whose measuring and drawing back end is Qt. Paragraphs
// break with QTextLayout in the format's font (a face that is not installed falls back
// through fontconfig to DejaVu Serif), their style runs become character formats, and
// tappable runs get rectangles from the line positions. Figures take whole cells of
// their shown lines, and the margins the portable board view that draws them keeps;
// pictures are opened only by relative names, under resources/images or the book's own
// folder.

#include <QFont>
#include <QString>

#include <map>
#include <mutex>

#include "core/base/point_rect.h"
#include "core/base/point_set.h"
#include "core/base/string8.h"
#include "core/book/lumbook_layout.h"

class QPainter;
class QImage;
class ViewData;

namespace Book {
class BookFrameText;
class BookBlock;
class BookBlockText;
class BookBlockDiagram;
class GoDiagram;
}  // namespace Book

class QtBookLayout : public Book::LumbookLayout {
public:
    QtBookLayout(Book::FlowBook* book, const LanguageSet& languages, const String8& bookFolder = String8());

    void MeasureCaption(Book::BookBlockWithCaption* block, const Book::LumbookFormat& format, int& width,
                        int& height) override;
    void MeasureFigure(Book::BookBlockWithCaption* block, int widthLimit, int heightLimit, int& width,
                       int& height) override;
    void MeasureImage(const Book::Image& image, int widthLimit, int heightLimit, int& width, int& height) override;
    Book::BookFrameText* LayoutText(Book::BookBlockText* block, int width, int heightLimit,
                                    Book::BookFrameText* previous, int& usedHeight) override;
    int MeasureTextWidth(const Book::Paragraph& paragraph) override;
    int MeasureTextHeight(const Book::Paragraph& paragraph, double scale, double width) override;
    // A changed block is measured again, and a removed one's lines go with it.
    void BlockChanged(Book::BookBlock* block) override;

    // Draws the page (numbered from 1) with its top-left corner at the painter's origin.
    void DrawBookPage(QPainter& painter, int page);
    // The file of a picture: a relative name under resources/images, else under the
    // book's folder; false for absolute names, addresses and names leaving the folders.
    bool ResolvePicture(const String8& name, QString& path) const;
    // The book font of the format at the scale.
    static QFont BookFont(const Book::LumbookFormat& format, double scale);
    // The bold board font for a figure's labels: the board's own size, made smaller until
    // every label of the view fits inside a stone of the cell size (a small figure's
    // numbers would otherwise cover the next points, and three-digit numbers lose digits);
    // from kMinimumNumberSize down, each size is first tried with narrower letters, down to
    // kNarrowestStretch percent, before the next smaller one. The font is the one to draw
    // with, letter spacing included.
    static QFont LabelFont(const ViewData& view, int cellSize);
    // Narrower letters than these (percent of their width) no longer read as digits.
    static constexpr int kNarrowestStretch = 60;
    static constexpr int kStretchStep = 5;
    // Cells smaller than this leave no room for a readable number.
    static constexpr int kMinimumCell = 16;
    // Numbers set smaller than this many pixels cannot be read on a page.
    static constexpr int kMinimumNumberSize = 7;
    // The smallest cell (kMinimumCell at least) in which every label of the view is set
    // at kMinimumNumberSize or more.
    static int ReadableCell(const ViewData& view);
    // The lines a figure shows in a space of the size: its own view while the cells are
    // readable, else only the part around its moves, labels and marks (one line more on
    // each side, 9 lines at least, no side 1 or 2 lines short of an edge), or fewer lines
    // where the cells are readable only with those.
    // `setupPoints` are points the part keeps as it keeps moves (the stones the figure's
    // set-up changes); the limits are a frame's, in which the page's board view draws the
    // lines with cells a little smaller than the frame divided by them.
    static PointRect ShownLines(Book::GoDiagram& diagram, const PointSet& setupPoints, const LanguageSet& languages,
                                int widthLimit, int heightLimit);
    // The shown lines of a diagram block, keeping the set-up points of its element.
    static PointRect ShownLines(const Book::BookBlockDiagram& block, const LanguageSet& languages, int widthLimit,
                                int heightLimit);
    // A figure as a page draws it in a frame: its lines (those it was measured for, when
    // this layout measured it for a frame of the width), the cell the board view draws and
    // the font of its labels.
    struct FigureGeometry {
        PointRect lines;
        int cell = 0;
        QFont font;
    };
    FigureGeometry FigureInFrame(const Book::BookBlockDiagram& block, int width, int height) const;
    // The lines lo..hi of one direction of the board.
    struct Lines {
        int lo;
        int hi;
        int Count() const { return hi - lo + 1; }
    };
    // The shown lines of one direction: `marked` those of the moves, labels and marks,
    // first..last the figure's own lines, and at most `most` lines readable. With the
    // board's size, a side that `most` would leave 1 or 2 lines short of the board's edge
    // reaches it, with fewer lines on the other side where it has some beyond the marked
    // ones, else more than `most`.
    static Lines ShownLinesOf(Lines marked, int first, int last, int most, int size = 0);

private:
    bool LoadPicture(const String8& name, QImage& image) const;
    String8 m_bookFolder;
    // The lines each figure block was last measured for, and its frame's width, by the
    // block's serial: a block made where a freed one was must not find the other's lines.
    struct MeasuredLines {
        int width = 0;
        PointRect lines;
    };
    mutable std::mutex m_measuredLock;
    std::map<uint64_t, MeasuredLines> m_measuredLines;
};
