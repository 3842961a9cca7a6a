#pragma once
// The base of the document window's custom views: a widget with an integer tag, redraw and
// layout requests and the compact-width query. Coordinates are flipped as in every widget:
// the origin is the top-left corner and y grows downward.

#include <QWidget>
#include <cstdint>

class NSUIView : public QWidget {
public:
    explicit NSUIView(QWidget* parent = nullptr);
    NSUIView(const QRect& frame, QWidget* parent = nullptr);

    int64_t tag() const { return m_viewTag; }
    void setTag(int64_t tag) { m_viewTag = tag; }

    // Marks the whole view for redrawing.
    void setNeedsDisplay();
    // Asks for a layout pass (layoutSubviews) before the view is next shown; several
    // requests make one pass.
    void setNeedsLayout();
    // Runs a requested layout pass now.
    void layoutIfNeeded();

    // Moves the subview above its siblings; a view that is not a subview is left alone.
    void bringSubviewToFront(QWidget* view);

    // A view is compact when the nearest view of this class above it says so; a view with
    // no such ancestor is not. Views that decide it themselves override this.
    virtual bool isCompactWidth() const;
    bool isRegularWidth() const { return !isCompactWidth(); }

protected:
    // Places the subviews; called after every resize and for each layout request.
    virtual void layoutSubviews() {}
    // Draws the view; the painter is also the kit's current painter for the call.
    virtual void drawRect(QPainter& painter, const QRect& dirty);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int64_t m_viewTag = 0;
    bool m_layoutRequested = false;
};
