/*
 * Paints an image centred in a button, choosing the picture from the pressed, template and enabled
 * states at each paint. The white copy is prepared when the image is set.
 */
#include "kit/image_button.h"

#include <QPainter>

#include "kit/image_helpers.h"

namespace {

// Images are drawn at twice their points; none is shown larger than this.
constexpr int kLargestImage = 28;

}  // namespace

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
    // Clicking leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void ImageButton::setImage(const QImage& image, const QString& name) {
    m_image = image;
    m_imageName = name;
    m_alternate = image.isNull() ? QImage() : TintWithColor(image, Qt::white);
    update();
}

void ImageButton::setTemplate(bool on) {
    if (m_template == on) return;
    m_template = on;
    update();
}

QSize ImageButton::sizeHint() const { return QSize(40, 40); }

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawImage(painter);
}

void ImageButton::drawImage(QPainter& painter) {
    QImage shown = isDown() ? m_alternate : m_image;
    if (shown.isNull()) return;
    // Tinted at each paint, so a changed palette shows without setting the image again.
    if (!isDown() && m_template) shown = TintWithColor(shown, palette().color(QPalette::WindowText));
    // An image of 80 by 40 pixels halves to 40 by 20, which exceeds the limit and shrinks to 28 by
    // 14.
    QSizeF size = QSizeF(shown.size()) / 2.0;
    if (size.width() > kLargestImage || size.height() > kLargestImage) {
        size.scale(kLargestImage, kLargestImage, Qt::KeepAspectRatio);
    }
    const QRectF target(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!isEnabled()) painter.setOpacity(0.3);
    painter.drawImage(target, shown);
}
