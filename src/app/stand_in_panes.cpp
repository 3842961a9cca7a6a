#include "app/stand_in_panes.h"

#include <QMouseEvent>

#include "app/main_view_dividers.h"

StandInPane::StandInPane(const QString& name, QWidget* parent) : NSUIView(parent) { setObjectName(name); }

DividerView::DividerView(bool vertical, bool inFront, QWidget* pane, DividerDelegate* delegate, QWidget* parent)
    : NSUIView(parent), m_vertical(vertical), m_inFront(inFront), m_pane(pane), m_delegate(delegate) {
    setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

double DividerView::offsetOf(QMouseEvent* event) const {
    const QPointF at = event->scenePosition();
    return m_vertical ? at.x() : at.y();
}

void DividerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_delegate == nullptr) return;
    m_dragging = true;
    m_delegate->startDraggingDivider(this);
    m_startValue = m_delegate->valueOfDivider(this);
    m_startOffset = offsetOf(event);
}

void DividerView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    // Panes left of or above their divider grow with the pointer; the others shrink.
    const double moved = offsetOf(event) - m_startOffset;
    const bool paneBefore = m_pane != nullptr && (m_vertical ? m_pane->x() < x() : m_pane->y() < y());
    const double value = m_startValue + (paneBefore ? moved : -moved);
    m_delegate->setValueOfDivider(this, DividerDragValue(value, m_delegate->minWidthOfDivider(this)));
}

void DividerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging) return;
    m_dragging = false;
    m_delegate->endDraggingDivider(this);
}
