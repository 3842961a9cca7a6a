/*
 * A widget base that separates layout from drawing: subclasses override layoutSubviews and
 * drawRect. Layout requests are gathered behind one flag and carried out by the posted event, a
 * resize or the next paint, whichever comes first.
 */
#include "kit/nsui_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

#include "kit/painter_scope.h"

NSUIView::NSUIView(QWidget* parent) : QWidget(parent) {}

NSUIView::NSUIView(const QRect& frame, QWidget* parent) : QWidget(parent) { setGeometry(frame); }

void NSUIView::setNeedsDisplay() { update(); }

void NSUIView::setNeedsLayout() {
    // Several requests in one turn post a single event.
    if (m_layoutRequested) return;
    m_layoutRequested = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void NSUIView::layoutIfNeeded() {
    if (!m_layoutRequested) return;
    // Cleared before the layout, so a request made during it is kept for another round.
    m_layoutRequested = false;
    layoutSubviews();
}

void NSUIView::bringSubviewToFront(QWidget* view) {
    if (view && view->parentWidget() == this) view->raise();
}

// Asks up the chain of NSUIView parents; the answer is false unless an override says otherwise.
bool NSUIView::isCompactWidth() const {
    if (auto* parent = dynamic_cast<const NSUIView*>(parentWidget())) return parent->isCompactWidth();
    return false;
}

void NSUIView::drawRect(QPainter&, const QRect&) {}

bool NSUIView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        layoutIfNeeded();
        return true;
    }
    return QWidget::event(event);
}

void NSUIView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The resize lays out at once, so an event already posted finds nothing to do.
    m_layoutRequested = false;
    layoutSubviews();
}

void NSUIView::paintEvent(QPaintEvent* event) {
    // Pending layout runs first, so drawRect sees current geometry.
    layoutIfNeeded();
    QPainter painter(this);
    PainterScope scope(&painter);
    drawRect(painter, event->rect());
}
