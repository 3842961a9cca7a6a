#pragma once
// The thin draggable bar between two panes. It resizes nothing itself: it tracks the
// pointer and asks its delegate for the size and minimum of the pane it controls and to
// set the new size. A hairline at rest, a solid bar while dragged.

#include <QPointF>
#include <QPointer>

#include "kit/nsui_view.h"

class CgDividerView;

// What a divider asks of the view that owns the panes.
class CgDividerViewProtocol {
public:
    virtual ~CgDividerViewProtocol() = default;
    virtual void startDraggingDivider(CgDividerView* divider) = 0;
    virtual double valueOfDivider(CgDividerView* divider) = 0;
    virtual double minWidthOfDivider(CgDividerView* divider) = 0;
    virtual void setValueOfDivider(CgDividerView* divider, double value) = 0;
    virtual void endDraggingDivider(CgDividerView* divider) = 0;
};

// The value a drag to `value` sets for a pane whose minimum is `minimum`: the value when
// it reaches the minimum, the minimum when it reaches half of it, else 0 (closed).
double SnappedDividerValue(double value, double minimum);

// The shift of a drag in window coordinates (y grows downward), signed so that a positive
// shift makes the controlled pane larger.
double DividerShift(bool vertical, bool inFront, const QPointF& start, const QPointF& now);

class CgDividerView : public NSUIView {
public:
    // The view and the delegate are watched, not owned: the delegate must be a QObject
    // too for a drag to notice that it has gone.
    CgDividerView(const QRect& frame, bool vertical, bool inFront, QWidget* view, QObject* delegate,
                  QWidget* parent);

    static QColor dividerColor();
    void setDragging(bool dragging);
    bool isDragging() const { return m_dragging; }
    bool isVertical() const { return m_vertical; }
    bool isInFront() const { return m_inFront; }
    QWidget* view() const { return m_view; }
    void setView(QWidget* view) { m_view = view; }
    CgDividerViewProtocol* delegate() const;
    void setDelegate(QObject* delegate) { m_delegate = delegate; }
    void resetCursorRects();

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF inWindow(QMouseEvent* event) const;
    // Both the pane and the delegate are still there.
    CgDividerViewProtocol* liveDelegate() const;

    bool m_vertical;
    bool m_inFront;
    QPointer<QWidget> m_view;
    QPointer<QObject> m_delegate;
    bool m_dragging = false;
    QPointF m_draggingStartPoint;
    double m_draggingStartValue = 0;
};
