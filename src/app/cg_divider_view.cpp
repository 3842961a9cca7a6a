/*
 * Turns a mouse drag into new sizes for a pane, all of them applied by the delegate. The press
 * stores the pointer's position and the pane's value, and each move works from those two rather
 * than from the previous move, so snapping does not build up an error. The handlers look the
 * delegate up anew each time, because the pane or the delegate can be destroyed in the middle of a
 * drag.
 */
#include "app/cg_divider_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "kit/color_bridge.h"

namespace {

constexpr int kDividerColorIndex = 19;

}  // namespace

double SnappedDividerValue(double value, double minimum) {
    if (value >= minimum) return value;
    // With a minimum of 200, a value of 120 gives 200, exactly 100 still gives 200, and 99 closes
    // the pane.
    if (value >= minimum * 0.5) return minimum;
    return 0;
}

double DividerShift(bool vertical, bool inFront, const QPointF& start, const QPointF& now) {
    // Growing away from the pane: leftwards or (y down) upwards for a pane behind.
    const double shift = vertical ? start.x() - now.x() : start.y() - now.y();
    // A vertical divider dragged from x 300 to x 280 gives 20 for a pane behind it and -20 for one
    // in front.
    return inFront ? -shift : shift;
}

CgDividerView::CgDividerView(const QRect& frame, bool vertical, bool inFront, QWidget* view, QObject* delegate,
                             QWidget* parent)
    : NSUIView(frame, parent), m_vertical(vertical), m_inFront(inFront), m_view(view), m_delegate(delegate) {
    resetCursorRects();
}

QColor CgDividerView::dividerColor() {
    QColor color = QColorFromRGBA(ColorForIndex(kDividerColorIndex));
    color.setAlphaF(1);
    return color;
}

void CgDividerView::setDragging(bool dragging) {
    m_dragging = dragging;
    update();
}

CgDividerViewProtocol* CgDividerView::delegate() const {
    // A cast across from QObject: null when the object is gone or does not implement the protocol.
    return dynamic_cast<CgDividerViewProtocol*>(m_delegate.data());
}

CgDividerViewProtocol* CgDividerView::liveDelegate() const { return m_view ? delegate() : nullptr; }

void CgDividerView::resetCursorRects() { setCursor(m_vertical ? Qt::SplitHCursor : Qt::SplitVCursor); }

void CgDividerView::drawRect(QPainter& painter, const QRect& dirty) {
    QRect fill = rect();
    if (!m_dragging) {
        fill = m_vertical ? QRect(rect().left() + 1, rect().top(), 1, height())
                          : QRect(rect().left(), rect().top() + 1, width(), 1);
    }
    painter.fillRect(fill.intersected(dirty), dividerColor());
}

QPointF CgDividerView::inWindow(QMouseEvent* event) const {
    // Window coordinates stay put while the divider itself moves with the drag.
    return mapTo(window(), event->position());
}

void CgDividerView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    CgDividerViewProtocol* owner = liveDelegate();
    if (event->button() != Qt::LeftButton || owner == nullptr) return;
    setDragging(true);
    // Told before the start value is read, so a change the delegate makes here is already part of
    // that value.
    owner->startDraggingDivider(this);
    m_draggingStartPoint = inWindow(event);
    m_draggingStartValue = owner->valueOfDivider(this);
}

void CgDividerView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    CgDividerViewProtocol* owner = liveDelegate();
    if (!m_dragging || owner == nullptr) return;
    const double value =
        m_draggingStartValue + DividerShift(m_vertical, m_inFront, m_draggingStartPoint, inWindow(event));
    owner->setValueOfDivider(this, SnappedDividerValue(value, owner->minWidthOfDivider(this)));
}

void CgDividerView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!m_dragging) return;
    if (CgDividerViewProtocol* owner = liveDelegate()) owner->endDraggingDivider(this);
    // Done even when the delegate has gone, so that the bar returns to its hairline.
    setDragging(false);
}
