/*
 * Paints a stone with an outcome image over it, from the values last handed to setToPlay. A
 * changed value raises the request counter and marks the view; drawRect later repaints everything
 * from the stored fields. A right outcome takes the stone's place, while the other two outcomes
 * are layered on top of it.
 */
#include "app/zi_problem_status.h"

#include <QPainter>

#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/named_images.h"

ZIvProblemStatus::ZIvProblemStatus(const QRect& frame, QWidget* parent) : NSUIView(frame, parent) { setNeedsDisplay(); }

void ZIvProblemStatus::setToPlay(int toPlay, int status, int mouseMode) {
    if (toPlay == m_toPlay && status == m_status && mouseMode == m_mouseMode) return;
    m_toPlay = toPlay;
    m_status = status;
    m_mouseMode = mouseMode;
    // The constructor also marks the view but does not count, so the counter starts at 0.
    ++m_displayRequests;
    setNeedsDisplay();
}

void ZIvProblemStatus::drawThinBox(QPainter& painter, const QRectF& rect) {
    QPen pen(QColor::fromRgbF(0.639f, 0.552f, 0.478f, 1.0f));
    pen.setWidthF(0.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inset by 0.5, the 0.5 wide stroke covers 0.25 to 0.75 from the edge and is not clipped by
    // the view.
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
}

void ZIvProblemStatus::drawRect(QPainter& painter, const QRect&) {
    const QRectF bounds(rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_thinBox) drawThinBox(painter, bounds);
    const QImage& right = NamedImage(QStringLiteral("right"));
    const QImage& wrong = NamedImage(QStringLiteral("wrong"));
    auto centred = [&bounds](QSizeF size) {
        return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                      size.height());
    };
    // Returning here keeps the stone from being drawn under the image.
    if (m_status == kStatusRight) {
        painter.drawImage(centred(right.size()), right);
        return;
    }
    // Any other value draws no stone, so the cross below then gets its full size.
    if (m_toPlay == 1 || m_toPlay == 2) {
        const bool shaded = GetIntOption(kOptStoneQuality) != 0;
        QString name = m_toPlay == 1 ? QStringLiteral("black_stone") : QStringLiteral("white_stone");
        if (shaded) name += QStringLiteral("_shaded");
        painter.drawImage(bounds.adjusted(kStoneInset, kStoneInset, -kStoneInset, -kStoneInset),
                          NamedImage(name + QStringLiteral(".png")));
    }
    if (m_status == kStatusWrong) {
        // Over a stone the cross is smaller, so the stone still shows.
        const double scale = m_toPlay != 0 ? 0.6 : 1.0;
        painter.drawImage(centred(QSizeF(wrong.size()) * scale), wrong);
    } else if (m_status == kStatusBoth) {
        const QRectF r = centred(wrong.size());
        // Both images share the cross's box from opposite corners: at 30 wide each is 19.8, so
        // they overlap by 9.6 in the middle, the cross on top.
        const double s = 0.66 * r.width();
        painter.drawImage(QRectF(r.x(), r.y(), s, s), right);
        painter.drawImage(QRectF(r.right() - s, r.bottom() - s, s, s), wrong);
    }
}
