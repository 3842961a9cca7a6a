/*
 * Draws a single line of bar text, optionally underlined, and reports its size for layout. The
 * reported width uses the bold font whatever the current weight, so a switch between regular and
 * bold leaves it unchanged, while line height and underline follow the current weight. Painting
 * works out the shown text first, puts the line under exactly that, and then leaves the text to
 * the base class.
 */
#include "app/cg_bar_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/player_bar_layout.h"
#include "kit/color_bridge.h"
#include "kit/kit_fonts.h"

namespace {

constexpr int kTextColorIndex = 13;
constexpr int kUnderlineColorIndex = 14;
constexpr double kUnderlineWidth = 2;

}  // namespace

CgBarLabel::CgBarLabel(double fontSize, bool bold, QWidget* parent)
    : NSUILabel(parent), m_fontSize(fontSize), m_bold(bold) {
    setFont(SystemFontOfSize(fontSize, bold));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, QColorFromRGBA(ColorForIndex(kTextColorIndex)));
    setPalette(colors);
}

void CgBarLabel::setBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
    setFont(SystemFontOfSize(m_fontSize, bold));
}

float CgBarLabel::widthForSize(const QSizeF&) {
    return float(QFontMetricsF(SystemFontOfSize(m_fontSize, true)).horizontalAdvance(text()));
}

float CgBarLabel::unconstrainedWidth() { return widthForSize(QSizeF(DBL_MAX, DBL_MAX)); }

double CgBarLabel::lineHeight() const {
    const QFontMetricsF metrics(SystemFontOfSize(m_fontSize, m_bold));
    return metrics.ascent() + metrics.descent();
}

QString CgBarLabel::shownText() const {
    // A text wider than the label ends in an ellipsis instead of being cut at the edge
    // (two long names would otherwise read as one).
    return elidedText();
}

void CgBarLabel::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (m_underline) {
        QPainter painter(this);
        painter.setPen(QPen(QColorFromRGBA(ColorForIndex(kUnderlineColorIndex)), kUnderlineWidth));
        const QFontMetricsF metrics(SystemFontOfSize(m_fontSize, m_bold));
        // Rounded up to whole pixels, with the label's width as the upper limit: an advance of
        // 80.3 gives 81 in a label 100 wide.
        const double textWidth = std::min(double(width()), std::ceil(metrics.horizontalAdvance(shown)));
        // The mask drops the vertical flags; an alignment that is neither right nor centred counts
        // as left.
        const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
        const UnderlineAlignment placed = (horizontal & Qt::AlignRight)     ? UnderlineAlignment::Right
                                          : (horizontal & Qt::AlignHCenter) ? UnderlineAlignment::Centre
                                                                            : UnderlineAlignment::Left;
        const UnderlineSegment line = UnderlineForText(QRectF(rect()), textWidth, lineHeight(), placed);
        painter.drawLine(QPointF(line.x1, line.y), QPointF(line.x2, line.y));
    }
    // The underline's painter has ended with its block, as Qt allows only one active painter on a
    // widget at a time.
    paintElided(event);
}
