/*
 * Keeps a wrapping label as tall as its text needs: a resize queues a layout pass, which takes the
 * current width as the preferred maximum and resizes the label to the height measured at that
 * width.
 */
#include "kit/auto_layout_text_field.h"

#include <QTimer>

KitTextField::KitTextField(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void KitTextField::setPreferredMaxLayoutWidth(double width) {
    if (m_preferredMaxLayoutWidth == width) return;
    m_preferredMaxLayoutWidth = width;
    updateGeometry();
}

QSize KitTextField::sizeHint() const {
    if (!wordWrap() || m_preferredMaxLayoutWidth <= 0) return QLabel::sizeHint();
    const int width = int(m_preferredMaxLayoutWidth);
    return QSize(width, heightForWidth(width));
}

void KitTextField::layout() {
    if (wordWrap()) setPreferredMaxLayoutWidth(width());
    const QSize hint = sizeHint();
    // This resize queues another pass through resizeEvent; that pass finds the height already
    // matching and ends the cycle.
    if (wordWrap() && hint.height() != height()) resize(width(), hint.height());
}

void KitTextField::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // The next layout pass, not this one: the size may still be changing.
    if (wordWrap()) QTimer::singleShot(0, this, [this] { layout(); });
}
