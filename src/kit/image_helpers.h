#pragma once
// Image operations the views share.

#include <QImage>
#include <QPainter>
#include <QRectF>

// A copy of the image painted over with the colour where the image is opaque.
QImage TintWithColor(const QImage& image, const QColor& color);

// Draws the source rectangle of the image into the target rectangle, upright, with the
// composition mode and opacity given. Kit images always stand upright, so the adjusted and
// the plain forms draw alike.
void DrawAdjustedInRect(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source,
                        QPainter::CompositionMode mode, double fraction);
// The same into the rectangle at the point with the image's own size.
void DrawAdjustedAtPoint(QPainter& painter, const QImage& image, const QPointF& point, const QRectF& source,
                         QPainter::CompositionMode mode, double fraction);
// The image itself.
const QImage& UnflippedImage(const QImage& image);
