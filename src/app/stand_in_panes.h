#pragma once
// Panes of the document window that are not built yet: each takes its place and size in
// the main view and records the calls the main view makes on it, so that the main view's
// forwarding can be seen. The divider is the real drag protocol on a thin widget.

#include <QStringList>

#include "kit/nsui_view.h"

class StandInPane : public NSUIView {
public:
    explicit StandInPane(const QString& name, QWidget* parent = nullptr);
    // The calls received, as "name(args)".
    QStringList calls;
    void record(const QString& call) { calls.append(call); }
};

class DividerView;

// What a divider asks of the view that owns the panes.
class DividerDelegate {
public:
    virtual ~DividerDelegate() = default;
    virtual double minWidthOfDivider(DividerView* divider) = 0;
    virtual double valueOfDivider(DividerView* divider) = 0;
    virtual void setValueOfDivider(DividerView* divider, double value) = 0;
    virtual void startDraggingDivider(DividerView* divider) = 0;
    virtual void endDraggingDivider(DividerView* divider) = 0;
};

// A divider sizes one pane: dragging away from the pane makes it larger.
class DividerView : public NSUIView {
public:
    DividerView(bool vertical, bool inFront, QWidget* pane, DividerDelegate* delegate, QWidget* parent);
    bool isVertical() const { return m_vertical; }
    bool isInFront() const { return m_inFront; }
    QWidget* pane() const { return m_pane; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double offsetOf(QMouseEvent* event) const;

    bool m_vertical;
    bool m_inFront;
    QWidget* m_pane;
    DividerDelegate* m_delegate;
    bool m_dragging = false;
    double m_startValue = 0;
    double m_startOffset = 0;
};
