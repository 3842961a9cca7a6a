/*
 * Draws two shares as a pie by painting a full white disc and laying a black wedge over it. The
 * setters store a share and mark the view, and drawRect picks one of three fills from which shares
 * are above zero. With both at zero only the outline appears.
 */
#include "app/zi_winning_stats.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

ZIvWinningStats::ZIvWinningStats(const QRect& frame, QWidget* parent) : NSUIView(frame, parent) {}

void ZIvWinningStats::setWhitePercent(double share) {
    if (share == m_whitePercent) return;
    m_whitePercent = share;
    setNeedsDisplay();
}

void ZIvWinningStats::setBlackPercent(double share) {
    if (share == m_blackPercent) return;
    m_blackPercent = share;
    setNeedsDisplay();
}

void ZIvWinningStats::drawRect(QPainter& painter, const QRect&) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF q = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPointF centre = q.center();
    const double radius = q.height() / 2;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(Qt::NoPen);
    if (m_blackPercent > 0 && m_whitePercent > 0) {
        // The black sector spans the black share, centred on the +x direction.
        const double degrees = 360.0 * m_blackPercent;
        painter.setBrush(Qt::white);
        painter.drawEllipse(q);
        QPainterPath black;
        // Starting at the centre makes arcTo add the first straight edge; closing the path adds
        // the second.
        black.moveTo(centre);
        black.arcTo(circle, -degrees / 2, degrees);
        black.closeSubpath();
        painter.setBrush(Qt::black);
        painter.drawPath(black);
    } else if (m_blackPercent > 0 && m_whitePercent == 0) {
        painter.setBrush(Qt::black);
        painter.drawEllipse(q);
    } else if (m_blackPercent == 0 && m_whitePercent > 0) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(q);
    }
    // Drawn last so that no fill covers the outline.
    QPen outline(Qt::black);
    outline.setWidthF(0.5);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(q);
}
