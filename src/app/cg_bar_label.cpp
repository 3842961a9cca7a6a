#include "app/cg_bar_label.h"

#include <QFontMetricsF>
#include <QPainter>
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

void CgBarLabel::paintEvent(QPaintEvent* event) {
    if (m_underline) {
        QPainter painter(this);
        painter.setPen(QPen(QColorFromRGBA(ColorForIndex(kUnderlineColorIndex)), kUnderlineWidth));
        const double textWidth =
            std::ceil(QFontMetricsF(SystemFontOfSize(m_fontSize, m_bold)).horizontalAdvance(text()));
        const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
        const UnderlineAlignment placed = (horizontal & Qt::AlignRight)     ? UnderlineAlignment::Right
                                          : (horizontal & Qt::AlignHCenter) ? UnderlineAlignment::Centre
                                                                            : UnderlineAlignment::Left;
        const UnderlineSegment line = UnderlineForText(QRectF(rect()), textWidth, lineHeight(), placed);
        painter.drawLine(QPointF(line.x1, line.y), QPointF(line.x2, line.y));
    }
    NSUILabel::paintEvent(event);
}
