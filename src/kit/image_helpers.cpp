/*
 * Recolours images and draws them with a chosen blending mode and opacity, leaving the painter's
 * own settings as they were.
 */
#include "kit/image_helpers.h"

QImage TintWithColor(const QImage& image, const QColor& color) {
    QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&copy);
    // SourceAtop keeps the alpha of the copy, so transparent parts stay transparent and soft edges
    // stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(0, 0, copy.width(), copy.height()), color);
    return copy;
}

void DrawAdjustedInRect(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source,
                        QPainter::CompositionMode mode, double fraction) {
    if (image.isNull()) return;
    painter.save();
    painter.setCompositionMode(mode);
    // Multiplied with the opacity in force: 0.5 under an existing 0.5 draws at 0.25.
    painter.setOpacity(painter.opacity() * fraction);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // An empty source rectangle stands for the whole image.
    QRectF from = source.isEmpty() ? QRectF(image.rect()) : source;
    painter.drawImage(target, image, from);
    painter.restore();
}

void DrawAdjustedAtPoint(QPainter& painter, const QImage& image, const QPointF& point, const QRectF& source,
                         QPainter::CompositionMode mode, double fraction) {
    DrawAdjustedInRect(painter, image, QRectF(point, QSizeF(image.size())), source, mode, fraction);
}

const QImage& UnflippedImage(const QImage& image) { return image; }
