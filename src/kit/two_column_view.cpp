/*
 * Paints a half-unit-wide vertical line at the middle of the view, over its full height.
 */
#include "kit/two_column_view.h"

#include <QPainter>
#include <cmath>

#include "kit/color_bridge.h"

void TgTwoColumnView::drawRect(QPainter& painter, const QRect&) {
    QRectF bounds(rect());
    // Truncating first keeps the line on a half coordinate: widths 100 and 101 both give 49.5.
    double x = std::trunc(bounds.center().x()) - 0.5;
    QPen pen(QColorFromComponents(0.639, 0.552, 0.478, 1.0));
    pen.setWidthF(0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.drawLine(QPointF(x, bounds.top()), QPointF(x, bounds.top() + bounds.height()));
    painter.restore();
}
