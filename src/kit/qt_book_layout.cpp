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

void ScaleDown(int pictureWidth, int pictureHeight, int widthLimit, int heightLimit, int& width, int& height) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        width = height = 0;
        return;
    }
    const double s = std::max(0.0, std::min({1.0, double(widthLimit) / pictureWidth, double(heightLimit) / pictureHeight}));
    width = int(pictureWidth * s);
    height = int(pictureHeight * s);
}

}  // namespace

int QtBookLayout::LabelFontSize(const ViewData& view, int cellSize) {
    QStringList labels;
    String8 text;
    const int size = view.BoardSize();
    for (Point p = 1; p <= LastPoint(size); ++p)
        if (IsOnBoard(p, size) && view.GetLabelTextAt(p, text)) labels.append(QString::fromUtf8(text.Text(), text.Length()));
    // A stone is a little smaller than its cell.
    const int room = std::max(1, cellSize - 2);
    int fontSize = std::max(1, GetIntOption(kOptBoardFontSize));
    for (; fontSize > 1; --fontSize) {
        const QFontMetrics metrics(SystemFontOfSize(fontSize, true));
        bool fits = metrics.ascent() <= room;
        for (const QString& label : labels) fits = fits && metrics.horizontalAdvance(label) < room;
        if (fits) break;
    }
    return fontSize;
}

PointRect QtBookLayout::ShownLines(GoDiagram& diagram, const LanguageSet& languages, int widthLimit,
                                   int heightLimit) {
    const int size = diagram.BoardSizeForPlay();
    PointRect own = diagram.viewRect;
    if (own.IsEmpty()) own.InitFullBoard(size);
    if (std::min(widthLimit / own.Width(), heightLimit / own.Height()) >= kMinimumCell) return own;
    ViewData view(size);
    diagram.FillViewData(view, languages, -1, nullptr);
    PointRect part;
    for (Point p = 1; p <= LastPoint(size); ++p) {
        if (!IsOnBoard(p, size) || !own.Contains(p)) continue;
        if (!view.Label(p).IsEmpty() || (view.Flags(p) & PointFlag::Shapes) != 0) part.Include(p);
    }
    // A position without moves or marks is shown whole.
    if (part.IsEmpty()) return own;
    part.Expand(size, 1);
    part.ExtendToNearEdges(size, 3, 0);
    part.GrowToMinimumSize(size, 9, 9);
    PointRect shown;
    shown.InitFromSides(std::max(part.m_left, own.m_left), std::min(part.m_right, own.m_right),
                        std::max(part.m_top, own.m_top), std::min(part.m_bottom, own.m_bottom));
    return shown;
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
        GoDiagram* diagram = diagramBlock->diagram;
        PointRect shown;
        if (diagram) shown = ShownLines(*diagram, GetBookLanguages(), widthLimit, heightLimit);
        const int vw = diagram ? std::max(1, shown.Width()) : 19;
        const int vh = diagram ? std::max(1, shown.Height()) : 19;
        const int cell = std::max(0, std::min(widthLimit / vw, heightLimit / vh));
        width = cell * vw;
        height = cell * vh;
        return;
    }
    auto* imageBlock = dynamic_cast<BookBlockImage*>(block);
    FlowImage* image = imageBlock ? imageBlock->GetFlowImage() : nullptr;
    QImage picture;
    if (image && LoadPicture(image->image.url, picture))
        ScaleDown(picture.width(), picture.height(), widthLimit, heightLimit, width, height);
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
            ViewData view(block->diagram->boardSize);
            block->diagram->FillViewData(view, languages, -1, nullptr);
            // The frame was measured for these lines (the same answer: it is no larger).
            view.m_viewRect = ShownLines(*block->diagram, languages, r.width, r.height);
            PageBoardView board(view);
            PainterScope scope(&painter);
            CgDrawer drawer;
            const KvRect place{pageX(r), r.y, r.width, r.height};
            board.Layout(place, &drawer);
            drawer.SetFont(1, LabelFontSize(view, board.m_cellSize), true);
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
