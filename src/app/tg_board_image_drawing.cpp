// What the board image draws, layer by layer, in one pass.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/tg_board_image.h"
#include "core/base/list.h"
#include "core/board/playout_board.h"
#include "core/board/point_text.h"
#include "core/command/mouse_tracker.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/colors.h"
#include "core/view/star_points.h"
#include "core/view/view_data.h"
#include "kit/board_texture.h"
#include "kit/color_bridge.h"
#include "kit/image_helpers.h"
#include "kit/kit_fonts.h"
#include "kit/named_images.h"
#include "kit/string_bridge.h"
#include "kit/text_drawing.h"

namespace {

using namespace PointFlag;

// Given to drawStringAtPoint as its colour role. Because it is not zero, it overrides the black,
// white or blue the function would otherwise pick from the flags.
constexpr int kCoordinateRole = 22;
constexpr double kWatermarkFontSize = 160;
// Serves both as the opacity of the watermark images and as the alpha of the watermark text, so
// both let the board show through equally.
constexpr double kWatermarkFraction = 0.25;

const QColor kDarkGray = QColor::fromRgbF(1 / 3.0, 1 / 3.0, 1 / 3.0);
const QColor kPurple = QColor::fromRgbF(0.5, 0, 0.5);
const QColor kBoardColor(234, 199, 145);

// The dots that colour a cross or a diamond drawn in their place.
constexpr PointFlags kDotFlags = RedDot | BlueDot | GreenDot | YellowDot | BlackDot | WhiteDot | OrangeDot;

// The alpha is forced to full, so any transparency carried by a role's colour never reaches the
// marks and labels drawn with it.
QColor RoleColor(int role) {
    QColor c = QColorFromRGBA(ColorForRole(role, false, false));
    c.setAlpha(255);
    return c;
}

// Copies the list so that drawLines and drawArrows can read values by index, in pairs.
std::vector<int64_t> ValuesOf(const List& list) {
    std::vector<int64_t> values;
    for (int64_t v : list) values.push_back(v);
    return values;
}

QPointF CentreOf(const QRectF& cell) { return cell.center(); }

// Sets both pen and brush, as StrokePath does, because the painter keeps whatever the previous
// mark left behind. NoPen keeps the disc at exactly the given diameter.
void FillDisc(QPainter& painter, QPointF centre, double diameter, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter));
}

void StrokePath(QPainter& painter, const QPainterPath& path, double width, const QColor& color) {
    painter.setBrush(Qt::NoBrush);
    QPen pen(color, width);
    // Flat caps end a stroke exactly at its end point, and miter joins give triangles and squares
    // sharp corners.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawPath(path);
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (QPointF p : points) {
        if (first) path.moveTo(p);
        else path.lineTo(p);
        first = false;
    }
    // Closing the path makes the last corner a real join; a line back to the first point would
    // leave two flat ends there.
    path.closeSubpath();
    return path;
}

}  // namespace

// Needs m_root to be set, which drawRect checks before calling. A board size outside 2 to 19 is
// replaced by 19, so 1 and 25 both give a 19-line board. The position is built afresh on each
// call.
std::unique_ptr<ViewData> TgBoardImage::viewDataAtBoundNode() const {
    int size = m_root->GetInt(kIdSZ);
    if (size < 2 || size > 19) size = 19;
    PlayoutBoard board(size);
    if (Node* node = getNode()) node->SetupBoard(board);
    return std::make_unique<ViewData>(board);
}

// The width grows with the grid but has a floor that rises with the zoom. At scale 1, a grid of 34
// gives 0.6, while a grid of 10 would give about 0.18 and is raised to 0.2.
float TgBoardImage::lineWidth() const { return float(std::max(m_scale * 0.2, m_grid * 3.0 / 170)); }

// A view content takes precedence over the bound node, and with neither nothing is drawn. The
// position built from the node lives only for this pass, so nothing may keep a pointer to it.
void TgBoardImage::drawRect(QPainter& painter, const QRect& rect) {
    if (m_viewContent != nullptr) {
        drawRectUsingViewContent(painter, rect, *m_viewContent);
    } else if (m_root != nullptr) {
        const std::unique_ptr<ViewData> content = viewDataAtBoundNode();
        drawRectUsingViewContent(painter, rect, *content);
    }
}

// The layout must run first: every later step reads m_grid, m_offset and m_relevant. The clip is
// set before the first paint and the frame drawn last, over the rim. The save and restore pair
// confines the clip, pens and hints to this pass.
void TgBoardImage::drawRectUsingViewContent(QPainter& painter, const QRectF& rect, const ViewContent& content) {
    computeLayoutBeforeDrawingUsingViewContent(&content);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    clipToBoardFrame(painter);
    drawBackgroundInRect(painter, rect);
    drawGridLines(painter, content, lineWidth());
    // Labels, and the scan for their hundreds, only where they can be read.
    const int skip = m_grid >= 8 ? MoveNumberHundreds(content) : 0;
    // Empty points go below the lines and arrows and stones above them, so a line joining two
    // stones shows only between them and does not cross their faces or labels.
    drawPointsOfPass(painter, rect, content, true, skip);
    drawLines(painter, content.Lines());
    drawArrows(painter, content.Arrows());
    drawPointsOfPass(painter, rect, content, false, skip);
    // The watermark gets the whole view rectangle, not the redraw rectangle, so a partial repaint
    // places it at the same spot.
    if (m_drawWatermark) drawWatermark(painter, content.MoveText(), QRectF(this->rect()));
    if (m_moveFeedback != kNullPoint) drawMoveFeedbackInContext(painter);
    drawBoardFrame(painter);
    painter.restore();
}

// Called twice per pass, once for empty points and once for the rest, so each shown point is drawn
// in exactly one of the calls.
void TgBoardImage::drawPointsOfPass(QPainter& painter, const QRectF& rect, const ViewContent& content,
                                    bool emptyPoints, int skip) {
    for (int col = m_relevant.m_left; col <= m_relevant.m_right; ++col) {
        for (int row = m_relevant.m_top; row <= m_relevant.m_bottom; ++row) {
            // A point number counts 20 per row with columns starting at 1: column 4, row 3 is 4 +
            // 60 - 20 = 44. The grid-line code reverses this with % 20 for the column and / 20 + 1
            // for the row.
            const Point p = col + 20 * row - 20;
            PointFlags flags = content.Flags(p);
            if (((flags & Empty) != 0) != emptyPoints) continue;
            const QRectF cell = getRectOfPoint(p);
            if (!cell.intersects(rect)) continue;
            // The star dot is suppressed under a label, where it would make the text hard to read.
            // Only the local copy of the flags changes, not the content.
            if (emptyPoints && !content.Label(p).IsEmpty()) flags |= NoStarDot;
            drawPoint(painter, p, flags, cell);
            // Uses the same limit of 8 as the scan for skip in the caller; keep the two equal,
            // since below it skip is just 0.
            if (m_grid >= 8) drawViewStringAtPoint(painter, p, content, cell, skip);
        }
    }
}

// --- Background ---

void TgBoardImage::drawBackgroundInRect(QPainter& painter, const QRectF& rect) {
    const bool wooden = (rect.width() >= 0 && rect.height() >= 0) || m_fixedGridW != 0;
    // The texture is used only if board quality is above 0, black and white diagrams are off and
    // the view is not clipped to a circle. Otherwise the flat board colour is used.
    if (wooden && GetIntOption(kOptBoardQuality) > 0 && GetIntOption(kOptBlackWhiteDiagrams) == 0 && !m_clipToCircle) {
        // The texture is stretched over the board (and with extendBackground over the view
        // as well), never over the redraw rectangle: a partial repaint equals a full one.
        QRectF target(m_offset, m_extent);
        // The target becomes the union of board and view. With an offset of -50, a board 400 wide
        // and a view 300 wide, it runs from -50 to 350, so the board's own part is never cut off.
        if (m_extendBackground) {
            const double left = std::min(m_offset.x(), 0.0);
            const double top = std::min(m_offset.y(), 0.0);
            const double right = std::max(m_offset.x() + m_extent.width(), double(width()));
            const double bottom = std::max(m_offset.y() + m_extent.height(), double(height()));
            target = QRectF(left, top, right - left, bottom - top);
        }
        // Rounded up to whole pixels so the texture is requested no smaller than the target;
        // drawing then fits it to the exact fractional size.
        const QImage& texture = ScaledBoardTexture(int(std::ceil(target.width())), int(std::ceil(target.height())));
        if (!texture.isNull()) {
            DrawAdjustedInRect(painter, texture, target, QRectF(), QPainter::CompositionMode_SourceOver, 1);
        }
        return;
    }
    drawBoardColorInRect(painter, m_extendBackground ? QRectF(this->rect()) : QRectF(m_offset, m_extent), false);
}

void TgBoardImage::drawBoardColorInRect(QPainter& painter, const QRectF& rect, bool isWooden) {
    if (!isWooden) {
        painter.fillRect(rect, kBoardColor);
        return;
    }
    const QSizeF size = m_fixedGridW != 0 ? QSizeF(columns() * double(m_grid), rows() * double(m_grid))
                                          : rect.size() * double(m_scale);
    const QImage& texture = ScaledBoardTexture(int(std::ceil(size.width())), int(std::ceil(size.height())));
    if (!texture.isNull()) {
        DrawAdjustedInRect(painter, texture, QRectF(m_offset, size), QRectF(), QPainter::CompositionMode_SourceOver, 1);
    }
}

// --- Grid lines ---

void TgBoardImage::strokeLine(QPainter& painter, QPointF from, QPointF to, double width, const QColor& color) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
}

// The first match wins: dragging before going to a move, and illegal before empty, so an empty but
// illegal point gives red. It reads the flags at m_moveFeedback, so call it only while a feedback
// point is set.
QColor TgBoardImage::crosshairColor(const ViewContent& content) const {
    if (m_dragMoveFeedback) return Qt::yellow;
    if (m_goToMoveFeedback) return Qt::green;
    const PointFlags flags = content.Flags(m_moveFeedback);
    if (IsPlayMouseMode(m_mouseMode) && (flags & Illegal) != 0) return Qt::red;
    if (IsPlayMouseMode(m_mouseMode) && (flags & Empty) != 0) return Qt::blue;
    return Qt::black;
}

void TgBoardImage::drawGridLines(QPainter& painter, const ViewContent& content, float lw) {
    const double g = m_grid;
    const bool wholeBoard = m_relevant.m_left == 1 && m_relevant.m_top == 1 && m_relevant.m_right == m_boardSize &&
                            m_relevant.m_bottom == m_boardSize;
    // Outermost lines are twice the normal width when the whole board is shown unzoomed, and three
    // times when it is zoomed or only partly shown.
    const double edge = (!isZoomed() && wholeBoard) ? 2.0 * lw : 3.0 * lw;
    const bool crosshairs = m_moveFeedback != kNullPoint && GetIntOption(kOptShowCrosshairs) != 0;
    const QColor crossColor = crosshairs ? crosshairColor(content) : QColor(Qt::black);
    const int coordType = coordTypeToDraw();
    const double oy = m_offset.y(), ox = m_offset.x();

    double top = oy;
    if (m_relevant.m_top == 1) top = oy - lw + g / 2;
    double bottom = oy + rows() * g;
    if (m_relevant.m_bottom == m_boardSize) bottom = bottom + lw - g / 2;
    for (int col = m_relevant.m_left; col <= m_relevant.m_right; ++col) {
        const double x = ox + (col - m_relevant.m_left) * g + g / 2;
        double width = (col == 1 || col == m_boardSize) ? edge : lw;
        QColor color = Qt::black;
        // The crosshair is the grid line itself, recoloured and widened, so it breaks at labels
        // like any other line.
        if (crosshairs && col == m_moveFeedback % 20) {
            width = 3.0 * lw;
            color = crossColor;
        }
        double start = top;
        // The row is a cursor that getNextGapInLineAtCol moves past each gap it reports; the loop
        // ends when no gap is left.
        int row = m_relevant.m_top;
        float gapStart = 0, gapEnd = 0;
        while (getNextGapInLineAtCol(col, &row, content, &gapStart, &gapEnd)) {
            // The test drops segments that would run backwards. With oy 0 and g 40, a label in row
            // 1 has its gap from 6 to 34, but the line starts at 19.3, so nothing is drawn before
            // the gap and the line resumes at 34.
            if (start < gapStart) strokeLine(painter, QPointF(x, start), QPointF(x, gapStart), width, color);
            start = gapEnd;
        }
        if (start < bottom) strokeLine(painter, QPointF(x, start), QPointF(x, bottom), width, color);
        if (coordType != 0) {
            String8 label;
            ColumnLabel(col, m_boardSize, coordType, label);
            const QString text = QStringFromString8(label);
            // Coordinates appear only on sides where the shown area reaches the board's edge.
            // There the grid line stops at mid-cell, and the label uses the free outer half of
            // that cell.
            if (m_relevant.m_top == 1) {
                drawStringAtPoint(painter, kNullPoint, text, 0, QRectF(x + 1 - g / 2, top + 1 - g / 2, g - 2, g / 2 - 2),
                                  kCoordinateRole, false);
            }
            if (m_relevant.m_bottom == m_boardSize) {
                drawStringAtPoint(painter, kNullPoint, text, 0, QRectF(x + 1 - g / 2, bottom + 1, g - 2, g / 2 - 2),
                                  kCoordinateRole, false);
            }
        }
    }

    double left = ox;
    // Same rule as for the vertical lines: start at mid-cell on a real board edge, otherwise at
    // the rim of the shown area.
    if (m_relevant.m_left == 1) left = ox - lw + g / 2;
    double right = ox + columns() * g;
    if (m_relevant.m_right == m_boardSize) right = right + lw - g / 2;
    // Row lables of these types are stacked one character above the other, because their box is
    // only half a cell wide. Column labels are always written horizontally.
    const bool vertical = IsAsianCoordType(coordType);
    for (int row = m_relevant.m_top; row <= m_relevant.m_bottom; ++row) {
        const double y = oy + (row - m_relevant.m_top) * g + g / 2;
        double width = (row == 1 || row == m_boardSize) ? edge : lw;
        QColor color = Qt::black;
        if (crosshairs && row == m_moveFeedback / 20 + 1) {
            width = 3.0 * lw;
            color = crossColor;
        }
        double start = left;
        int col = m_relevant.m_left;
        float gapStart = 0, gapEnd = 0;
        while (getNextGapInLineAtRow(row, &col, content, &gapStart, &gapEnd)) {
            if (start < gapStart) strokeLine(painter, QPointF(start, y), QPointF(gapStart, y), width, color);
            start = gapEnd;
        }
        if (start < right) strokeLine(painter, QPointF(start, y), QPointF(right, y), width, color);
        if (coordType != 0) {
            String8 label;
            RowLabel(row, m_boardSize, coordType, label);
            const QString text = QStringFromString8(label);
            if (m_relevant.m_left == 1) {
                drawStringAtPoint(painter, kNullPoint, text, 0,
                                  QRectF(left + 0.5 - g / 2, y + 0.5 - g / 2, g / 2 - 1, g - 1), kCoordinateRole,
                                  vertical);
            }
            if (m_relevant.m_right == m_boardSize) {
                drawStringAtPoint(painter, kNullPoint, text, 0, QRectF(right + 0.5, y + 0.5 - g / 2, g / 2 - 1, g - 1),
                                  kCoordinateRole, vertical);
            }
        }
    }
}

// Finds the next labelled empty point at or below *row and reports the middle 70 percent of its
// cell as a gap. With offset 0 and grid 40, the third shown row starts at 80 and gives 86 to 114.
// On success *row moves to the following row; on false the outputs keep their old values. Occupied
// points give no gap, as the stone is painted over the line later.
bool TgBoardImage::getNextGapInLineAtCol(int col, int* row, const ViewContent& content, float* start,
                                         float* end) const {
    for (int r = *row; r <= m_relevant.m_bottom; ++r) {
        const Point p = col + 20 * r - 20;
        if ((content.Flags(p) & Empty) != 0 && LabelHasVisibleText(content.Label(p))) {
            const double base = m_offset.y() + (r - m_relevant.m_top) * double(m_grid);
            *start = float(base + 0.15 * m_grid);
            *end = float(base + 0.85 * m_grid);
            *row = r + 1;
            return true;
        }
    }
    return false;
}

// The counterpart for horizontal lines: it measures from the left offset and advances *col, with
// the same fractions and the same contract.
bool TgBoardImage::getNextGapInLineAtRow(int row, int* col, const ViewContent& content, float* start,
                                         float* end) const {
    for (int c = *col; c <= m_relevant.m_right; ++c) {
        const Point p = c + 20 * row - 20;
        if ((content.Flags(p) & Empty) != 0 && LabelHasVisibleText(content.Label(p))) {
            const double base = m_offset.x() + (c - m_relevant.m_left) * double(m_grid);
            *start = float(base + 0.15 * m_grid);
            *end = float(base + 0.85 * m_grid);
            *col = c + 1;
            return true;
        }
    }
    return false;
}

// --- Points ---

int TgBoardImage::colorOfDot(PointFlags flags) {
    // The order sets the priority when several dots are present: blue with red gives 28, the blue
    // one's role. Circle counts only when no dot flag is set.
    if (flags & BlueDot) return 28;
    if (flags & GreenDot) return 37;
    if (flags & RedDot) return 24;
    if (flags & YellowDot) return 41;
    if (flags & OrangeDot) return 42;
    if (flags & BlackDot) return 0;
    if (flags & WhiteDot) return 1;
    if (flags & Circle) return 20;
    return 0;
}

// Paints in a fixed order: star dot, stone, outlined marks, then discs and ghost stones on top.
// Several flags may be set together, and each adds its own layer. The flags alone decide what
// appears, so the move preview can pass flags that differ from the position.
void TgBoardImage::drawPoint(QPainter& painter, Point point, PointFlags flags, QRectF cell) {
    const double g = m_grid;
    // The mark width is (g + 12) / 28 but at least 1: a grid of 16 gives 1, a grid of 44 gives 2.
    const double mw = std::max((g + 12) * 0.035714287, 1.0);
    if ((flags & Empty) != 0 && (flags & NoStarDot) == 0 && IsStarPoint(m_boardSize, m_hoshiSet, point)) {
        const double d = (g + 8) / 6;
        // Half a cell minus half the dot's diameter, which centres the dot. For a grid of 40 the
        // diameter is 8 and the offset 16.
        const double at = g / 2 - (g + 8) / 12;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(cell.x() + at, cell.y() + at, d, d));
    }
    // Tiny cells: stones a little larger, so that neighbours touch.
    if (cell.width() <= 4) cell.adjust(-0.4, -0.4, 0.4, 0.4);
    if ((flags & Black) != 0) {
        DrawAdjustedInRect(painter, stoneImageOfColor(1, cell.width()), cell, QRectF(),
                           QPainter::CompositionMode_SourceOver, 1);
    } else if ((flags & White) != 0) {
        // A white stone still at most 4 wide after the first enlargement grows once more: a cell
        // of 3 becomes 3.8 and then 4.6, while a cell of 4 stops at 4.8.
        if (cell.width() <= 4) cell.adjust(-0.4, -0.4, 0.4, 0.4);
        DrawAdjustedInRect(painter, stoneImageOfColor(2, cell.width()), cell, QRectF(),
                           QPainter::CompositionMode_SourceOver, 1);
    }
    const double x = cell.x(), y = cell.y();
    // Marks contrast with what lies beneath them: white on a black stone, black on a white stone
    // or an empty point.
    const QColor markColor = (flags & Black) != 0 ? Qt::white : Qt::black;
    const bool small = (flags & SmallCross) != 0;
    if ((flags & Triangle) != 0) {
        const double a = 0.04 * g, b = 0.75 * g - 1, e = alignToPixel(float(0.087 * g + 1));
        StrokePath(painter,
                   Polygon({QPointF(x + g / 2, y + a), QPointF(x + e, y + b - a), QPointF(x + g - e, y + b - a)}), mw,
                   markColor);
    }
    if ((flags & (Cross | MarksAsCross)) != 0) {
        // The inset from the cell's sides, before pixel alignment: for a grid of 40 it is 7, or
        // 14.2 for a small cross.
        const double d = alignToPixel(float((small ? 0.33 : 0.15) * g + 1));
        // A cross takes the colour of a dot or circle on the same point, so Cross with RedDot is
        // drawn in role 24. Without any of these flags it keeps the contrasting colour.
        const bool coloured = (flags & (kDotFlags | Circle | MarksAsCross | MarksAsDiamond)) != 0;
        const QColor color = coloured ? RoleColor(colorOfDot(flags)) : markColor;
        QPainterPath path;
        path.moveTo(x + d, y + d);
        path.lineTo(x + g - d, y + g - d);
        path.moveTo(x + g - d, y + d);
        path.lineTo(x + d, y + g - d);
        StrokePath(painter, path, mw, color);
    }
    if ((flags & (Diamond | MarksAsDiamond)) != 0) {
        const double d = alignToPixel(float((small ? 0.25 : 0.12) * g + 1));
        // Stricter than for the cross: only MarksAsDiamond together with a dot or circle is
        // coloured. A plain Diamond keeps the contrasting colour even if a dot is present.
        const bool coloured = (flags & MarksAsDiamond) != 0 && (flags & (kDotFlags | Circle)) != 0;
        const QColor color = coloured ? RoleColor(colorOfDot(flags)) : markColor;
        StrokePath(painter,
                   Polygon({QPointF(x + g / 2, y + d), QPointF(x + d, y + g / 2), QPointF(x + g / 2, y + g - d),
                            QPointF(x + g - d, y + g / 2)}),
                   mw, color);
    }
    if ((flags & Square) != 0) {
        const double s = alignToPixel(float(2 * mw + 0.15 * g));
        StrokePath(painter,
                   Polygon({QPointF(x + s, y + s), QPointF(x + s, y + g - s), QPointF(x + g - s, y + g - s),
                            QPointF(x + g - s, y + s)}),
                   mw, markColor);
    }
    const QPointF centre = CentreOf(cell);
    if ((flags & (GhostGray | Circle)) != 0) {
        // The grey is chosen to stand out from its ground: lighter on a black stone, darker on a
        // white stone and on an empty point.
        const double level = (flags & Black) != 0 ? 0.7 : (flags & White) != 0 ? 0.4 : 0.33;
        FillDisc(painter, centre, g / 4 + 1, QColor::fromRgbF(level, level, level));
    }
    const double ghost = g / 2 + 1;
    const QRectF ghostRect(centre.x() - ghost / 2, centre.y() - ghost / 2, ghost, ghost);
    if ((flags & GhostWhite) != 0) {
        DrawAdjustedInRect(painter, stoneImageOfColor(2, ghost), ghostRect, QRectF(),
                           QPainter::CompositionMode_SourceOver, 1);
    }
    if ((flags & GhostBlack) != 0) {
        DrawAdjustedInRect(painter, stoneImageOfColor(1, ghost), ghostRect, QRectF(),
                           QPainter::CompositionMode_SourceOver, 1);
    }
    // A dot is left out where a circle's disc already fills the centre, or where a cross or
    // diamond stands in for it. A plain Cross does not suppress it.
    if ((flags & kDotFlags) != 0 && (flags & (Circle | MarksAsCross | MarksAsDiamond)) == 0) {
        FillDisc(painter, centre, small ? g / 7 + 1 : g / 4 + 1, RoleColor(colorOfDot(flags)));
    }
}

// --- Text ---

float TgBoardImage::labelFontSize(float m, bool bold, int characters) {
    float s = bold ? m : 0.78f * m;
    if (m > 16) s = s + (16 - s) * std::min(3.1f * (m - 16), 42.0f) / 100;
    if (characters > 2) s = 0.7f * s;
    return s;
}

QString TgBoardImage::labelTextWithSkip(const String8& label, int skip) {
    String8 display;
    LabelDisplayText(label, display, true);
    QString text = QStringFromString8(display);
    // Only a text of three or more characters starting with the skipped digit is shortened, so
    // with skip 1 "205" stays whole.
    if (text.size() >= 3 && text[0] == QChar(u'0' + skip)) {
        text.remove(0, 1);
        // One leading zero goes too if a nonzero digit follows: "105" becomes "05" and then "5".
        // "100" stays "00", as the digit after its zero is another zero.
        if (text.size() >= 2 && text[0] == u'0' && text[1].isDigit() && text[1] != u'0') text.remove(0, 1);
    }
    return text;
}

void TgBoardImage::drawStringAtPoint(QPainter& painter, Point, const QString& text, PointFlags flags,
                                     const QRectF& rect, int colorRole, bool vertical) {
    // The smallest of box width, box height and grid governs the font, so a coordinate in its
    // half-cell box comes out smaller than a label in a full cell.
    const float m = std::min({float(rect.width()), float(rect.height()), m_grid});
    const bool bold = (flags & DashedFrame) != 0;
    const float s = labelFontSize(m, bold, int(text.size()));
    const double h = SizeWithFontOfSize(text, s, bold).height();
    // Later assignments win: a nonzero role beats the blue of a DashedFrame point, which beats the
    // contrast with the stone. Role 0 therefore means no override, not a colour.
    QColor color = (flags & Black) != 0 ? Qt::white : Qt::black;
    if (bold) color = Qt::blue;
    if (colorRole != 0) color = RoleColor(colorRole);
    const int n = int(text.size());
    if (vertical && n >= 2) {
        const double step = 0.7 * h;
        // Centres a stack whose height is (n - 1) * step + h. With h = 10, two characters and a
        // box 39 high, the step is 7, the stack 17, and it starts 11 below the top.
        const double y0 = rect.y() + (step - h - n * step + rect.height()) / 2;
        painter.save();
        painter.setFont(SystemFontOfSize(s, bold));
        painter.setPen(color);
        for (int i = 0; i < n; ++i) {
            painter.drawText(QRectF(rect.x(), y0 + i * step, rect.width(), h), Qt::AlignLeft | Qt::AlignTop, text.mid(i, 1));
        }
        painter.restore();
        return;
    }
    DrawWithFontOfSizeCenteredInRect(painter, text, QRectF(rect.x(), rect.y() + (rect.height() - h) / 2, rect.width(), h),
                                     s, color, bold);
}

void TgBoardImage::drawViewStringAtPoint(QPainter& painter, Point point, const ViewContent& content,
                                         const QRectF& cell, int skip) {
    const QString text = labelTextWithSkip(content.Label(point), skip);
    if (text.isEmpty()) return;
    drawStringAtPoint(painter, point, text, content.Flags(point), cell, LabelMarkerColorRole(content, point), false);
}

// --- Lines and arrows ---

void TgBoardImage::drawLines(QPainter& painter, const List& lines) {
    const std::vector<int64_t> values = ValuesOf(lines);
    QColor color = kDarkGray;
    for (size_t i = 0; i < values.size();) {
        const int64_t a = values[i];
        if (a >= 0) {
            // A last point without a partner ends the drawing instead of reading past the end.
            if (i + 1 >= values.size()) break;
            strokeLine(painter, CentreOf(getRectOfPoint(Point(a))), CentreOf(getRectOfPoint(Point(values[i + 1]))), 3,
                       color);
            i += 2;
            continue;
        }
        if (a == -1) color = kPurple;
        ++i;
    }
}

// The list is plain pairs from start to tip, without colour markers; an odd last value is ignored.
void TgBoardImage::drawArrows(QPainter& painter, const List& arrows) {
    const std::vector<int64_t> values = ValuesOf(arrows);
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        const QRectF cellB = getRectOfPoint(Point(values[i + 1]));
        const QPointF a = CentreOf(getRectOfPoint(Point(values[i])));
        const QPointF b = CentreOf(cellB);
        strokeLine(painter, a, b, 3, kDarkGray);
        // Adding pi turns the direction round, so it points from the tip back to the start and the
        // head opens behind the tip. For a cell 40 wide the head's two rear corners lie 24 behind
        // the tip and 12 to either side.
        const float t = std::atan2(float(b.y() - a.y()), float(b.x() - a.x())) + float(M_PI);
        const float length = 0.6f * float(cellB.width());
        const QPointF along(length * std::cos(t), length * std::sin(t));
        const QPointF across(-std::sin(t) * length / 2, std::cos(t) * length / 2);
        QPainterPath head = Polygon({b + along + across, b, b + along - across});
        painter.setBrush(kDarkGray);
        QPen pen(kDarkGray, 3);
        painter.setPen(pen);
        painter.drawPath(head);
    }
}

// --- Watermark, preview and magnifier frame ---

void TgBoardImage::drawWatermark(QPainter& painter, const String8& moveText, const QRectF& rect) {
    if (m_clipToCircle) return;
    const QString text = QStringFromString8(moveText);
    // The images' top-left corner, 64 left of and above the centre, which centres an image of 128
    // by 128.
    const QPointF at = rect.center() - QPointF(64, 64);
    const bool hotspot = text.contains(u'*');
    const bool check = text.contains(QString::fromUtf8("\u2713"));
    const bool good = text.contains(u'!');
    const bool bad = text.contains(u'?');
    // The symbols are tested independently, so "!?" draws both the good and the bad move image at
    // the same place.
    if (hotspot) drawImageNamed(painter, QStringLiteral("hotspot_mask.png"), at, kWatermarkFraction);
    if (check) drawImageNamed(painter, QStringLiteral("checkmark_mask.png"), at, kWatermarkFraction);
    if (good) drawImageNamed(painter, QStringLiteral("good_move_mask.png"), at, kWatermarkFraction);
    if (bad) drawImageNamed(painter, QStringLiteral("bad_move_mask.png"), at, kWatermarkFraction);
    // Once a symbol has been found its image stands for the whole text: other characters beside it
    // are not written.
    if (text.isEmpty() || hotspot || check || good || bad) return;
    const double h = SizeWithFontOfSize(text, kWatermarkFontSize, false).height();
    DrawWithFontOfSizeCenteredInRect(painter, text, QRectF(rect.x(), rect.y() + (rect.height() - h) / 2, rect.width(), h),
                                     kWatermarkFontSize, QColor::fromRgbF(0, 0, 0, kWatermarkFraction), false);
}

void TgBoardImage::drawImageNamed(QPainter& painter, const QString& name, QPointF at, double fraction) {
    const QImage& image = NamedImage(name);
    if (image.isNull()) return;
    DrawAdjustedAtPoint(painter, image, at, QRectF(), QPainter::CompositionMode_SourceOver, fraction);
}

void TgBoardImage::drawMoveFeedbackInContext(QPainter& painter) {
    const double g = m_grid;
    const QRectF cell(m_offset.x() + (m_gridFeedback.x() - m_relevant.m_left) * g,
                      m_offset.y() + (m_gridFeedback.y() - m_relevant.m_top) * g, g, g);
    // Empty is never set here, so the preview brings no star dot. A mode without a case leaves the
    // flags at 0, and drawPoint then paints nothing.
    PointFlags flags = 0;
    switch (m_mouseMode) {
        case 0: case 1: case 2: case 3: {
            const int color = MouseModeStoneColor(m_mouseMode);
            if (color == 1) flags |= Black;
            if (color == 2) flags |= White;
            // The mark lies on top of the previewed stone and tells it from a played one; a
            // diamond replaces the disc when going to a move.
            flags |= m_goToMoveFeedback ? Diamond : Circle;
            break;
        }
        case 5: flags = Triangle; break;
        case 6: flags = Cross; break;
        case 7: flags = Diamond; break;
        case 8: flags = Square; break;
        case 9: flags = Circle; break;
        default: break;
    }
    drawPoint(painter, m_moveFeedback, flags, cell);
}

void TgBoardImage::clipToBoardFrame(QPainter& painter) {
    if (!m_clipToCircle) return;
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    // Intersecting keeps any clip already on the painter, such as one for a partial repaint,
    // instead of widening it.
    painter.setClipPath(circle, Qt::IntersectClip);
}

void TgBoardImage::drawBoardFrame(QPainter& painter) {
    if (!m_clipToCircle) return;
    const QRectF b(rect());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3));
    // The inset of half the pen width keeps the white ring within the view, covering its outer 3
    // units; the outer black hairline is inset by half its own width for the same reason.
    painter.drawEllipse(QRectF(b.x() + 1.5, b.y() + 1.5, b.width() - 3, b.height() - 3));
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawEllipse(QRectF(b.x() + 0.25, b.y() + 0.25, b.width() - 0.5, b.height() - 0.5));
    painter.drawEllipse(QRectF(b.x() + 2.75, b.y() + 2.75, b.width() - 6.5, b.height() - 6.5));
}
