#include "kit/tg_box_view.h"

#include <QPainter>

#include "core/book/book_frame.h"

TgBoxView::TgBoxView(const QRect& frame, const Book::BookFrameBox* boxFrame, QWidget* parent)
    : NSUIView(frame, parent), m_boxFrame(boxFrame) {
}

void TgBoxView::DrawBox(QPainter& painter, int width, int height, double t, double s) {
    const double w = width, h = height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(s, 0, w - 2 * s, h), QColor::fromRgbF(0, 0, 0, 0.1f));
    if (t > 0) {
        const QColor border = QColor::fromRgbF(0, 0, 0, 0.66f);
        // The two sides just inside the insets, then the strips along both edges (the
        // box is symmetric, so a flipped view draws the same).
        painter.fillRect(QRectF(s, 0, t, h), border);
        painter.fillRect(QRectF(w - s - t, 0, t, h), border);
        painter.fillRect(QRectF(s, h - t, w - 2 * s, t), border);
        painter.fillRect(QRectF(s, 0, w - 2 * s, t), border);
    }
    painter.restore();
}

void TgBoxView::drawRect(QPainter& painter, const QRect&) {
    if (!m_boxFrame) return;
    DrawBox(painter, m_boxFrame->rect.width, m_boxFrame->rect.height, m_boxFrame->lineWidth, m_boxFrame->inset);
}
