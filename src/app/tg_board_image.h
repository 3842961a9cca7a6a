#pragma once
// A self-contained board diagram: draws a whole board or the part of it worth showing
// straight from a view content (or from the position at a bound node) on every pass, with
// stone images, vector marks and system-font text, and no cached board state. It zooms and
// pans, shows a move preview with crosshairs, can serve as a magnifying glass, and hands
// mouse input to a move input controller or to a document's mouse tracker.

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <memory>

#include "core/base/point_rect.h"
#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/view/point_flags.h"
#include "kit/nsui_view.h"

class CgMoveInputController;
class KovaldiDocument;
class List;
class MouseTracker;
class Node;
class QImage;
class QLabel;
class QMouseEvent;
class ViewContent;
class ViewData;

class TgBoardImage : public NSUIView {
public:
    // An ordinary diagram view of the frame.
    explicit TgBoardImage(const QRect& frame, QWidget* parent = nullptr);
    ~TgBoardImage() override;
    // Turns the view into a magnifying glass of a fixed grid step.
    void initMagnifyingGlass(int gridStep);

    static const QImage& stoneImageOfColor(int color);
    static const QImage& stoneImageOfColor(int color, double size);

    // --- Binding ---
    // The game is held through its root and the node's path text, never the node itself.
    void setNode(Node* node);
    Node* getNode() const;
    // The content outlives the image; it must not be null.
    void setViewContent(ViewContent* content);
    ViewContent* viewContent() const { return m_viewContent; }
    void setDocument(KovaldiDocument* document);
    KovaldiDocument* document() const;
    void refreshBoard();
    void setCoordType(int type) { m_coordType = type; }
    // 6 follows the coordinate options.
    int coordTypeToDraw() const;
    void setAllPointsAreRelevant(bool all) { m_allPointsAreRelevant = all; }

    // --- Layout, run by every drawing pass ---
    void computeLayoutBeforeDrawing();
    void computeLayoutBeforeDrawingUsingViewContent(const ViewContent* content);
    void computeRelevantPointsForViewContent(const ViewContent& content);
    float computeGridForSize(QSizeF size);
    void computeAndRestrictOffsetForSize(QSizeF size);
    float alignToPixel(float value) const;
    int getHeightToMatchWidth();
    float computeGridW();
    float getScaleForGridSize(float step) const;

    // --- Coordinates ---
    QRectF getRectOfPoint(Point point) const;
    // 381 off the view or off the drawn lines.
    Point getPointAt(QPointF location) const;
    // The real board position (column, row) under the location; (0, 0) off the lines.
    QPointF gridAtLocation(QPointF location) const;

    // --- Zoom and position ---
    float scale() const { return m_scale; }
    // Stored as given; the next layout keeps it within 1 to 3.
    void setScale(float scale) { m_scale = scale; }
    bool isZoomed() const { return m_scale > 1; }
    QPointF offset() const { return m_offset; }
    void setOffset(QPointF offset) { m_offset = offset; }
    float grid() const { return m_grid; }
    int boardSize() const { return m_boardSize; }
    QSizeF extent() const { return m_extent; }
    const PointRect& relevant() const { return m_relevant; }
    bool zoomAtFeedback() const { return m_zoomAtFeedback; }
    void setZoomAtFeedback(bool on) { m_zoomAtFeedback = on; }
    bool drawWatermark() const { return m_drawWatermark; }
    void setDrawWatermark(bool on) { m_drawWatermark = on; }
    bool extendBackground() const { return m_extendBackground; }
    void setExtendBackground(bool on) { m_extendBackground = on; }
    bool clipToCircle() const { return m_clipToCircle; }
    void zoomInAt(QPointF location, float scale);
    void centerBoardAt(QPointF location);

    // --- Move feedback ---
    void showMoveFeedbackAtGridPoint(QPointF position, int mouseMode, bool dragMoveFeedback, bool goToMoveFeedback);
    void clearMoveFeedback();
    Point moveFeedback() const { return m_moveFeedback; }
    QPointF gridFeedback() const { return m_gridFeedback; }
    int mouseMode() const { return m_mouseMode; }

    // --- Events ---
    Point getPointOfEvent(const QMouseEvent* event, bool* shift, bool* ctrl, bool* alt, bool* caps) const;
    void mouseDown(QMouseEvent* event);
    void mouseDragged(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);
    CgMoveInputController* moveInput() const { return m_moveInput; }
    // The image owns the controller it is given.
    void setMoveInput(CgMoveInputController* controller);

    // --- Animation ---
    void animateStoneOfColor(int color, Point point);
    QLabel* animationView() const { return m_animationView; }

    // --- Drawing ---
    void drawRect(QPainter& painter, const QRect& rect) override;
    void drawRectUsingViewContent(QPainter& painter, const QRectF& rect, const ViewContent& content);
    void drawBackgroundInRect(QPainter& painter, const QRectF& rect);
    void drawBoardColorInRect(QPainter& painter, const QRectF& rect, bool isWooden);
    bool getNextGapInLineAtCol(int col, int* row, const ViewContent& content, float* start, float* end) const;
    bool getNextGapInLineAtRow(int row, int* col, const ViewContent& content, float* start, float* end) const;
    void drawPoint(QPainter& painter, Point point, PointFlags flags, QRectF cell);
    virtual void drawStringAtPoint(QPainter& painter, Point point, const QString& text, PointFlags flags,
                                   const QRectF& rect, int colorRole, bool vertical);
    void drawViewStringAtPoint(QPainter& painter, Point point, const ViewContent& content, const QRectF& cell, int skip);
    static int colorOfDot(PointFlags flags);
    void drawLines(QPainter& painter, const List& lines);
    void drawArrows(QPainter& painter, const List& arrows);
    void drawWatermark(QPainter& painter, const String8& text, const QRectF& rect);
    virtual void drawImageNamed(QPainter& painter, const QString& name, QPointF at, double fraction);
    void drawMoveFeedbackInContext(QPainter& painter);
    void clipToBoardFrame(QPainter& painter);
    void drawBoardFrame(QPainter& painter);

    // The shown text of a label with the hundreds of move numbers dropped ("105" with skip
    // 1 shows "5", "110" shows "10").
    static QString labelTextWithSkip(const String8& label, int skip);
    // The size of a label's font for the cell measure m.
    static float labelFontSize(float m, bool bold, int characters);
    // The line width of a pass.
    float lineWidth() const;

protected:
    // Every grid-line segment goes through here.
    virtual void strokeLine(QPainter& painter, QPointF from, QPointF to, double width, const QColor& color);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawGridLines(QPainter& painter, const ViewContent& content, float lw);
    void drawPointsOfPass(QPainter& painter, const QRectF& rect, const ViewContent& content, bool emptyPoints,
                          int skip);
    QColor crosshairColor(const ViewContent& content) const;
    // The position at the bound node; an unresolvable path gives the empty board.
    std::unique_ptr<ViewData> viewDataAtBoundNode() const;
    int columns() const { return m_relevant.m_right - m_relevant.m_left + 1; }
    int rows() const { return m_relevant.m_bottom - m_relevant.m_top + 1; }

    Node* m_root = nullptr;
    ViewContent* m_viewContent = nullptr;  // not owned
    float m_grid = 0;
    int m_boardSize = 0;
    bool m_allPointsAreRelevant = false;
    float m_scale = 1.0f;
    QPointF m_offset;
    QSizeF m_extent;
    unsigned m_hoshiSet = 0;
    Point m_moveFeedback = kNullPoint;
    QPointF m_gridFeedback;
    int m_mouseMode = 0;
    bool m_dragMoveFeedback = false;
    bool m_goToMoveFeedback = false;
    bool m_zoomAtFeedback = false;
    bool m_drawWatermark = true;
    bool m_extendBackground = false;
    bool m_clipToCircle = false;
    bool m_retinaDisplay = false;
    int m_coordType = 6;
    int m_fixedGridW = 0;
    QLabel* m_animationView = nullptr;
    QPointer<KovaldiDocument> m_document;
    MouseTracker* m_mouseTracker = nullptr;   // owned
    CgMoveInputController* m_moveInput = nullptr;  // owned
    PointRect m_relevant;
    String8 m_nodeID;
};
