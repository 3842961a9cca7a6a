#pragma once
// The kit's current graphics context: a view's paint pass (or any code drawing into an
// offscreen image) opens a scope with its painter, and drawers made during the scope draw
// through it. Scopes nest; main thread only.

class QPainter;

class PainterScope {
public:
    explicit PainterScope(QPainter* painter);
    ~PainterScope();
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

private:
    QPainter* m_previous;
};

// The painter of the innermost open scope, or null outside every drawing pass.
QPainter* CurrentPainter();
