#include "kit/qt_book_layout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/book/book_block.h"
#include "core/book/book_frame.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_image.h"
#include "core/book/go_diagram.h"
#include "core/book/lumbook_section.h"
#include "core/book/paragraph.h"
#include "core/book/text_run.h"
#include "core/view/go_board_view.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/cg_drawer.h"
#include "kit/kit_fonts.h"
#include "kit/painter_scope.h"
#include "kit/resource_folder.h"
#include "kit/tg_box_view.h"

using namespace Book;

namespace {

// The tail of a paragraph from a code point on, laid out in lines of a width.
struct TailLines {
    QTextLayout layout;
    std::vector<int> utf16;  // UTF-16 offset of each tail code point, and of its end
    std::vector<QTextLine> lines;
    int start = 0;
    int CodePointOf(int offset) const {
        return start + int(std::lower_bound(utf16.begin(), utf16.end(), offset) - utf16.begin());
    }
};

std::vector<char32_t> CodePointsOf(const String8& text) {
    const QString s = QString::fromUtf8(text.Text(), text.Length());
    std::vector<char32_t> out;
    for (char32_t c : s.toUcs4()) out.push_back(c);
    return out;
}

QTextCharFormat StyleFormat(const TextRunWithStyle& run, const QFont& base) {
    QTextCharFormat f;
    if (run.scale > 0 && run.scale != 1.0) {
        QFont scaled(base);
        scaled.setPixelSize(std::max(1, int(std::lround(base.pixelSize() * run.scale))));
        f.setFont(scaled, QTextCharFormat::FontPropertiesSpecifiedOnly);
    }
    if (run.style == 1 || run.style == 3) f.setFontWeight(QFont::Bold);
    if (run.style == 2 || run.style == 3) f.setFontItalic(true);
    if (run.style == 19) f.setFontUnderline(true);
    return f;
}

// Lays out lines until the next one would pass the height limit (a negative limit: all).
void LayOutTail(const Paragraph& paragraph, int startCp, const QFont& font, double width, double heightLimit,
                TailLines& out) {
    const std::vector<char32_t> all = CodePointsOf(paragraph.Text());
    startCp = std::clamp(startCp, 0, int(all.size()));
    out.start = startCp;
    QString text;
    out.utf16.clear();
    for (size_t i = size_t(startCp); i < all.size(); ++i) {
        out.utf16.push_back(int(text.size()));
        text += QString::fromUcs4(&all[i], 1);
    }
    out.utf16.push_back(int(text.size()));
    auto offsetOf = [&](int cp) { return out.utf16[size_t(std::clamp(cp - startCp, 0, int(out.utf16.size()) - 1))]; };
    QList<QTextLayout::FormatRange> ranges;
    for (TextRun* run : paragraph.Runs()) {
        auto* style = dynamic_cast<TextRunWithStyle*>(run);
        if (!style || run->end <= startCp) continue;
        QTextLayout::FormatRange range;
        range.start = offsetOf(std::max(run->start, startCp));
        range.length = offsetOf(run->end) - range.start;
        range.format = StyleFormat(*style, font);
        if (range.length > 0) ranges.append(range);
    }
    out.layout.setText(text);
    out.layout.setFont(font);
    out.layout.setFormats(ranges);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    out.layout.setTextOption(option);
    out.layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = out.layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        if (heightLimit >= 0 && y + line.height() > heightLimit) break;
        y += line.height();
        out.lines.push_back(line);
    }
    out.layout.endLayout();
}

// A diagram drawn once into a rectangle of the page.
class PageBoardView : public GoBoardView {
public:
    using GoBoardView::GoBoardView;
    void Invalidate(int, int, int, int, bool) override {}
    Drawer* CreateDrawer(int) override { return new CgDrawer(); }
};

// Measures texts as the page's drawer does; the board view's layout makes no bitmaps with it.
class MeasuringDrawer : public CgDrawer {
public:
    Bitmap* CreateBitmap(int, int, int, int) override { return nullptr; }
};

// The page's board view of a board size, laid out only to learn the cells it draws: it
// keeps margins (and the coordinates, when they are shown) inside its frame, so its cells
// are smaller than the frame divided by the lines.
class BoardCells {
public:
    explicit BoardCells(int size) : m_view(size), m_board(m_view) {}
    int Cell(const PointRect& lines, int width, int height) {
        m_view.m_viewRect = lines;
        MeasuringDrawer drawer;
        m_board.Layout(KvRect{0, 0, std::max(1, width), std::max(1, height)}, &drawer);
        return m_board.m_cellSize;
    }
    // The most lines across the length (a width for columns, else a height) drawn with
    // cells of at least `cell` pixels; 1 when none are.
    int MostLines(int length, int cell, bool columns) {
        constexpr int kUnbounded = 1 << 20;
        for (int n = m_view.BoardSize(); n > 1; --n) {
            PointRect lines;
            if (columns) lines.InitFromSides(1, n, 1, 1);
            else lines.InitFromSides(1, 1, 1, n);
            if (Cell(lines, columns ? length : kUnbounded, columns ? kUnbounded : length) >= cell) return n;
        }
        return 1;
    }
    // The smallest frame within the limits that draws the lines with the cells the
    // limits give them.
    void Frame(const PointRect& lines, int widthLimit, int heightLimit, int& width, int& height) {
        const int cell = Cell(lines, widthLimit, heightLimit);
        width = std::min(widthLimit, cell * lines.Width());
        while (width < widthLimit && Cell(lines, width, heightLimit) < cell) ++width;
        height = std::min(heightLimit, cell * lines.Height());
        while (height < heightLimit && Cell(lines, width, height) < cell) ++height;
    }

private:
    ViewData m_view;
    PageBoardView m_board;
};

void ScaleDown(int pictureWidth, int pictureHeight, int widthLimit, int heightLimit, int& width, int& height) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        width = height = 0;
        return;
    }
    const double s = std::max(0.0, std::min({1.0, double(widthLimit) / pictureWidth, double(heightLimit) / pictureHeight}));
    width = int(pictureWidth * s);
    height = int(pictureHeight * s);
}

// The labels the view shows on its board.
QStringList LabelsOf(const ViewData& view) {
    QStringList labels;
    String8 text;
    const int size = view.BoardSize();
    for (Point p = 1; p <= LastPoint(size); ++p)
        if (IsOnBoard(p, size) && view.GetLabelTextAt(p, text)) labels.append(QString::fromUtf8(text.Text(), text.Length()));
    return labels;
}

// A stone is a little smaller than its cell.
int StoneRoom(int cellSize) { return std::max(1, cellSize - 2); }

// Takes a side to its end of the figure's lines when the lines to it are at most `gap`.
void CloseGaps(QtBookLayout::Lines& s, int first, int last, int gap) {
    if (s.lo - first <= gap) s.lo = first;
    if (last - s.hi <= gap) s.hi = last;
}

}  // namespace

QtBookLayout::Lines QtBookLayout::ShownLinesOf(Lines marked, int first, int last, int most, int size) {
    // One line more on each side, then at least 9 lines; a side that would stop 1 or 2
    // lines short of an edge reaches it, and the rest of the growth goes to the other side.
    Lines want{std::max(first, marked.lo - 1), std::min(last, marked.hi + 1)};
    CloseGaps(want, first, last, 2);
    const int least = std::min(9, last - first + 1);
    Lines grown = want;
    for (bool low = true; grown.Count() < least; low = !low) {
        if (grown.lo > first && (low || grown.hi == last)) --grown.lo;
        else ++grown.hi;
    }
    const bool lowEdge = grown.lo > first && grown.lo - first <= 2;
    const bool highEdge = grown.hi < last && last - grown.hi <= 2;
    if (lowEdge && highEdge) {
        want = {first, last};
    } else if (lowEdge) {
        want = {first, std::max(want.hi, first + least - 1)};
    } else if (highEdge) {
        want = {std::min(want.lo, last - least + 1), last};
    } else {
        want = grown;
    }
    CloseGaps(want, first, last, 2);
    if (want.Count() <= most) return want;
    // Fewer lines, so that the cells keep readable numbers: the marked lines and what fits
    // beside them, a reachable edge first, then a line on each side.
    Lines fewer = marked;
    int room = most - fewer.Count();
    auto takeReachableEdge = [&] {
        const int toLow = fewer.lo - first, toHigh = last - fewer.hi;
        if (toLow > 0 && toLow <= room && (toLow <= toHigh || toHigh == 0 || toHigh > room)) {
            fewer.lo = first;
            room -= toLow;
        } else if (toHigh > 0 && toHigh <= room) {
            fewer.hi = last;
            room -= toHigh;
        }
    };
    takeReachableEdge();
    if (room > 0 && fewer.lo > first) {
        --fewer.lo;
        --room;
    }
    if (room > 0 && fewer.hi < last) {
        ++fewer.hi;
        --room;
    }
    takeReachableEdge();
    if (size <= 0) return fewer;
    // A side 1 or 2 lines short of the board's edge misleads about the position: it
    // reaches the edge, and lines beyond the marked ones go on the other side instead.
    const auto shortOfLow = [&](int lo) { return first == 1 && lo > 1 && lo <= 3; };
    const auto shortOfHigh = [&](int hi) { return last == size && hi < size && hi >= size - 2; };
    if (shortOfLow(fewer.lo)) fewer.lo = 1;
    if (shortOfHigh(fewer.hi)) fewer.hi = size;
    if (fewer.Count() > most) {
        int hi = std::max(marked.hi, fewer.hi - (fewer.Count() - most));
        if (shortOfHigh(hi)) hi = size - 3 >= marked.hi ? size - 3 : fewer.hi;
        fewer.hi = hi;
    }
    if (fewer.Count() > most) {
        int lo = std::min(marked.lo, fewer.lo + (fewer.Count() - most));
        if (shortOfLow(lo)) lo = 4 <= marked.lo ? 4 : fewer.lo;
        fewer.lo = lo;
    }
    return fewer;
}

QFont QtBookLayout::LabelFont(const ViewData& view, int cellSize) {
    const QStringList labels = LabelsOf(view);
    const int room = StoneRoom(cellSize);
    // Full-width letters keep a pixel to spare; narrowed ones may fill the room, their side
    // bearings keep the ink inside the stone.
    const auto fits = [&](const QFont& font, int spare) {
        const QFontMetrics metrics(font);
        if (metrics.ascent() > room) return false;
        for (const QString& label : labels)
            if (metrics.horizontalAdvance(label) + spare > room) return false;
        return true;
    };
    // Full width down to the smallest readable size; then narrower letters, which keep
    // three digits readable in a small stone; only then smaller ones. Full-width letters
    // are drawn a pixel closer than measured; narrowed ones as measured, as closer they
    // run together.
    int fontSize = std::max(1, GetIntOption(kOptBoardFontSize));
    for (; fontSize > 1; --fontSize) {
        QFont font = SystemFontOfSize(fontSize, true);
        if (fits(font, 1)) {
            font.setLetterSpacing(QFont::AbsoluteSpacing, -1.0);
            return font;
        }
        if (fontSize > kMinimumNumberSize) continue;
        for (int stretch = QFont::Unstretched - kStretchStep; stretch >= kNarrowestStretch; stretch -= kStretchStep) {
            font.setStretch(stretch);
            if (fits(font, 0)) return font;
        }
    }
    QFont font = SystemFontOfSize(1, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.0);
    return font;
}

int QtBookLayout::ReadableCell(const ViewData& view) {
    const QFontMetrics metrics(SystemFontOfSize(std::min(kMinimumNumberSize, GetIntOption(kOptBoardFontSize)), true));
    int cell = std::max(kMinimumCell, metrics.ascent() + 2);
    for (const QString& label : LabelsOf(view)) cell = std::max(cell, metrics.horizontalAdvance(label) + 3);
    return cell;
}

PointRect QtBookLayout::ShownLines(GoDiagram& diagram, const PointSet& setupPoints, const LanguageSet& languages,
                                   int widthLimit, int heightLimit) {
    const int size = diagram.BoardSizeForPlay();
    PointRect own = diagram.viewRect;
    if (own.IsEmpty()) own.InitFullBoard(size);
    ViewData view(size);
    diagram.FillViewData(view, languages, -1, nullptr);
    const int cell = ReadableCell(view);
    BoardCells cells(size);
    if (cells.Cell(own, widthLimit, heightLimit) >= cell) return own;
    PointRect part;
    for (Point p = 1; p <= LastPoint(size); ++p) {
        if (!IsOnBoard(p, size) || !own.Contains(p)) continue;
        if (!view.Label(p).IsEmpty() || (view.Flags(p) & PointFlag::Shapes) != 0) part.Include(p);
    }
    // A position without moves or marks is shown whole.
    if (part.IsEmpty()) return own;
    // The stones the figure's set-up adds or takes away are what it is about.
    for (Point p = 1; p <= LastPoint(size); ++p)
        if (IsOnBoard(p, size) && own.Contains(p) && setupPoints.Contains(p)) part.Include(p);
    // Fewer lines only where they give readable numbers: when the moves and marks alone
    // need more lines in either direction, the cells stay small whatever is left out.
    int mostColumns = cells.MostLines(widthLimit, cell, true), mostRows = cells.MostLines(heightLimit, cell, false);
    if (part.Width() > mostColumns || part.Height() > mostRows) mostColumns = mostRows = size;
    const auto linesWithin = [&](int edgesOfSize) {
        const Lines columns =
            ShownLinesOf({part.m_left, part.m_right}, own.m_left, own.m_right, mostColumns, edgesOfSize);
        const Lines rows = ShownLinesOf({part.m_top, part.m_bottom}, own.m_top, own.m_bottom, mostRows, edgesOfSize);
        PointRect shown;
        shown.InitFromSides(columns.lo, columns.hi, rows.lo, rows.hi);
        return shown;
    };
    // Reaching an edge costs a line or two beyond the readable ones: kept while the numbers
    // are still set at the smallest readable size, in narrower letters where need be.
    const PointRect shown = linesWithin(size);
    const PointRect readable = linesWithin(0);
    if (shown == readable ||
        LabelFont(view, cells.Cell(shown, widthLimit, heightLimit)).pixelSize() >= kMinimumNumberSize)
        return shown;
    return readable;
}

PointRect QtBookLayout::ShownLines(const BookBlockDiagram& block, const LanguageSet& languages, int widthLimit,
                                   int heightLimit) {
    PointSet setupPoints;
    if (const FlowDiagram* element = block.GetFlowDiagram()) element->GetSetupPoints(setupPoints);
    return block.diagram ? ShownLines(*block.diagram, setupPoints, languages, widthLimit, heightLimit) : PointRect();
}

QtBookLayout::FigureGeometry QtBookLayout::FigureInFrame(const BookBlockDiagram& block, int width, int height) const {
    FigureGeometry figure;
    if (!block.diagram) return figure;
    const LanguageSet languages = GetBookLanguages();
    bool measured = false;
    {
        // Asked again for the frame it measured, ShownLines may choose other lines: a
        // frame holds the lines it was measured for.
        std::lock_guard lock(m_measuredLock);
        const auto found = m_measuredLines.find(block.serial);
        if (found != m_measuredLines.end() && found->second.width == width) {
            figure.lines = found->second.lines;
            measured = true;
        }
    }
    if (!measured) figure.lines = ShownLines(block, languages, width, height);
    ViewData view(block.diagram->boardSize);
    block.diagram->FillViewData(view, languages, -1, nullptr);
    BoardCells cells(block.diagram->BoardSizeForPlay());
    figure.cell = cells.Cell(figure.lines, width, height);
    figure.font = LabelFont(view, figure.cell);
    return figure;
}

QtBookLayout::QtBookLayout(FlowBook* book, const LanguageSet& languages, const String8& bookFolder)
    : LumbookLayout(book, true, false, false, languages), m_bookFolder(bookFolder) {}

QFont QtBookLayout::BookFont(const LumbookFormat& format, double scale) {
    String8 face;
    format.GetFontFileName(face);
    QFont font;
    font.setFamilies({QString::fromUtf8(face.Text(), face.Length()), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(std::max(1, int(std::lround(format.fontSize * (scale > 0 ? scale : 1.0)))));
    return font;
}

bool QtBookLayout::ResolvePicture(const String8& name, QString& path) const {
    if (name.IsEmpty() || name.Contains("://", true)) return false;
    const QString images = ResourcePath(QStringLiteral("images"));
    String8 resolved;
    const QByteArray imagesFolder = images.toUtf8();
    if (ResolveUnderFolder(String8(imagesFolder.constData()), name, resolved) ||
        (!m_bookFolder.IsEmpty() && ResolveUnderFolder(m_bookFolder, name, resolved))) {
        path = QString::fromUtf8(resolved.Text(), resolved.Length());
        return true;
    }
    return false;
}

bool QtBookLayout::LoadPicture(const String8& name, QImage& image) const {
    QString path;
    return ResolvePicture(name, path) && image.load(path);
}

void QtBookLayout::MeasureCaption(BookBlockWithCaption* block, const LumbookFormat& captionFormat, int& width,
                                  int& height) {
    height = 0;
    const String8 caption = block->GetCaption();
    if (caption.IsBlank() || captionFormat.fontSize <= 0) {
        width = 0;
        return;
    }
    QFontMetrics metrics(BookFont(captionFormat, 1.0));
    const QRect r = metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap,
                                         QString::fromUtf8(caption.Text(), caption.Length()));
    width = std::min(width, r.width());
    height = r.height();
}

void QtBookLayout::MeasureFigure(BookBlockWithCaption* block, int widthLimit, int heightLimit, int& width,
                                 int& height) {
    width = height = 0;
    if (auto* diagramBlock = dynamic_cast<BookBlockDiagram*>(block)) {
        if (widthLimit <= 0 || heightLimit <= 0) return;
        GoDiagram* diagram = diagramBlock->diagram;
        PointRect shown;
        if (diagram) shown = ShownLines(*diagramBlock, GetBookLanguages(), widthLimit, heightLimit);
        else shown.InitFullBoard(19);
        // The frame holds the board as the page's board view draws it, margins and all.
        BoardCells cells(diagram ? diagram->BoardSizeForPlay() : 19);
        cells.Frame(shown, widthLimit, heightLimit, width, height);
        std::lock_guard lock(m_measuredLock);
        m_measuredLines[diagramBlock->serial] = MeasuredLines{width, shown};
        return;
    }
    auto* imageBlock = dynamic_cast<BookBlockImage*>(block);
    FlowImage* image = imageBlock ? imageBlock->GetFlowImage() : nullptr;
    QImage picture;
    if (image && LoadPicture(image->image.url, picture))
        ScaleDown(picture.width(), picture.height(), widthLimit, heightLimit, width, height);
}

void QtBookLayout::BlockChanged(BookBlock* block) {
    std::lock_guard lock(m_measuredLock);
    m_measuredLines.erase(block->serial);
}

void QtBookLayout::MeasureImage(const Image& image, int widthLimit, int heightLimit, int& width, int& height) {
    width = height = 0;
    QImage picture;
    if (LoadPicture(image.url, picture))
        ScaleDown(picture.width(), picture.height(), widthLimit, heightLimit, width, height);
}

BookFrameText* QtBookLayout::LayoutText(BookBlockText* block, int width, int heightLimit, BookFrameText* previous,
                                        int& usedHeight) {
    usedHeight = 0;
    const LumbookFormat& f = LayoutFormat();
    const Paragraph* paragraph = block->GetParagraph();
    if (!paragraph || f.fontSize <= 0 || width <= 0 || heightLimit <= 0) return nullptr;
    const int start = previous ? previous->end : 0;
    TailLines tail;
    LayOutTail(*paragraph, start, BookFont(f, block->GetFontScale()), width, heightLimit, tail);
    if (tail.lines.empty()) return nullptr;
    const QTextLine& last = tail.lines.back();
    const int end = tail.CodePointOf(last.textStart() + last.textLength());
    auto* frame = new BookFrameText(block, f.fontName, f.compact, KvRect{}, float(f.fontSize));
    frame->start = start;
    frame->end = end;
    frame->last = end >= int(tail.utf16.size()) - 1 + start;
    for (const QTextLine& line : tail.lines) {
        const int lineStart = tail.CodePointOf(line.textStart());
        const int lineEnd = tail.CodePointOf(line.textStart() + line.textLength());
        for (TextRun* run : paragraph->Runs()) {
            if (!run->IsTappable()) continue;
            const int a = std::max(run->start, lineStart), b = std::min(run->end, lineEnd);
            if (a >= b) continue;
            const int x1 = int(line.cursorToX(tail.utf16[size_t(a - start)]));
            const int x2 = int(std::ceil(line.cursorToX(tail.utf16[size_t(b - start)])));
            frame->AddTappableRect(run, KvRect{x1, int(line.y()), std::max(1, x2 - x1), int(std::ceil(line.height()))});
        }
    }
    usedHeight = int(std::ceil(last.y() + last.height()));
    return frame;
}

int QtBookLayout::MeasureTextWidth(const Paragraph& paragraph) {
    QFontMetrics metrics(BookFont(LayoutFormat(), 1.0));
    return metrics.horizontalAdvance(QString::fromUtf8(paragraph.Text().Text(), paragraph.Text().Length()));
}

int QtBookLayout::MeasureTextHeight(const Paragraph& paragraph, double scale, double width) {
    TailLines tail;
    LayOutTail(paragraph, 0, BookFont(LayoutFormat(), scale), std::max(1.0, width), -1, tail);
    if (tail.lines.empty()) return 0;
    return int(std::ceil(tail.lines.back().y() + tail.lines.back().height()));
}

void QtBookLayout::DrawBookPage(QPainter& painter, int page) {
    int index = 0;
    if (!SectionOfPage(page, index)) return;
    List frames;
    GetPageFrames(page, 0, frames);
    const LanguageSet languages = GetBookLanguages();
    painter.save();
    painter.setPen(Qt::black);
    // Figure and caption frames lie in the strip of the section's pages.
    const int stripOffset = index * format.pageWidth;
    auto pageX = [&](const KvRect& r) { return stripOffset > 0 && r.x >= stripOffset ? r.x - stripOffset : r.x; };
    for (int64_t value : frames) {
        auto* frame = reinterpret_cast<BookFrame*>(value);
        const KvRect& r = frame->rect;
        if (auto* text = dynamic_cast<BookFrameText*>(frame)) {
            auto* block = dynamic_cast<BookBlockText*>(frame->block);
            const Paragraph* paragraph = block ? block->GetParagraph() : nullptr;
            if (!paragraph) continue;
            TailLines tail;
            LayOutTail(*paragraph, text->start, BookFont(format, block->GetFontScale()), r.width, -1, tail);
            for (const QTextLine& line : tail.lines) {
                if (tail.CodePointOf(line.textStart()) >= text->end) break;
                line.draw(&painter, QPointF(r.x, r.y));
            }
        } else if (dynamic_cast<BookFrameDiagram*>(frame)) {
            auto* block = dynamic_cast<BookBlockDiagram*>(frame->block);
            if (!block || !block->diagram || r.IsEmpty()) continue;
            const FigureGeometry figure = FigureInFrame(*block, r.width, r.height);
            ViewData view(block->diagram->boardSize);
            block->diagram->FillViewData(view, languages, -1, nullptr);
            view.m_viewRect = figure.lines;
            PageBoardView board(view);
            PainterScope scope(&painter);
            CgDrawer drawer;
            const KvRect place{pageX(r), r.y, r.width, r.height};
            board.Layout(place, &drawer);
            drawer.SetFont(figure.font);
            board.DrawAll(&drawer, place);
        } else if (dynamic_cast<BookFrameCaption*>(frame)) {
            auto* block = dynamic_cast<BookBlockWithCaption*>(frame->block);
            if (!block) continue;
            const String8 caption = block->GetCaption();
            painter.setFont(BookFont(format, 1.0));
            painter.drawText(QRect(pageX(r), r.y, r.width, r.height), Qt::TextWordWrap | Qt::AlignHCenter,
                             QString::fromUtf8(caption.Text(), caption.Length()));
        } else if (auto* box = dynamic_cast<BookFrameBox*>(frame)) {
            painter.save();
            painter.translate(r.x, r.y);
            TgBoxView::DrawBox(painter, r.width, r.height, box->lineWidth, box->inset);
            painter.restore();
        } else if (auto* bullet = dynamic_cast<BookFrameImageBullet*>(frame)) {
            auto* run = dynamic_cast<TextRunWithImage*>(bullet->run);
            QImage picture;
            if (run && LoadPicture(run->image.url, picture)) painter.drawImage(QRect(r.x, r.y, r.width, r.height), picture);
        } else if (dynamic_cast<BookFrameImage*>(frame)) {
            auto* block = dynamic_cast<BookBlockImage*>(frame->block);
            FlowImage* image = block ? block->GetFlowImage() : nullptr;
            QImage picture;
            if (image && LoadPicture(image->image.url, picture))
                painter.drawImage(QRect(pageX(r), r.y, r.width, r.height), picture);
        }
    }
    painter.restore();
}
