#pragma once
// The board of a document window: a portable board view drawn through the kit's drawer,
// and the games tab's mouse tracker fed with presses, drags and releases on it. Keys: a
// letter or digit in label mode picks the next label; Tab and Shift-Tab move the focus;
// Backspace and Delete remove the last move at a line's end, and the move shown inside one.
// The second press of a double click on the stone its first click played does nothing.

#include <QPointer>
#include <memory>

#include "core/board/point.h"
#include "core/view/go_board_view.h"
#include "kit/nsui_view.h"

class KovaldiDocument;
class MgBoardView;
class MouseTracker;
class QKeyEvent;
class QMouseEvent;

// The portable board view bound to its widget.
class MgGoBoardView : public GoBoardView {
public:
    MgGoBoardView(ViewContent& content, MgBoardView* view);
    ~MgGoBoardView() override;

    // Brings the cells up to the content, then marks the whole widget for redrawing.
    void Update() override;
    // Marks only the given cell, unless the whole view is asked for.
    void Invalidate(int x1, int y1, int x2, int y2, bool whole) override;
    Drawer* CreateDrawer(int flag) override;

private:
    QPointer<MgBoardView> m_view;
};

class MgBoardView : public NSUIView {
public:
    MgBoardView(const QRect& frame, KovaldiDocument* document, QWidget* parent = nullptr);
    ~MgBoardView() override;

    MgGoBoardView* getTheBoardView() const { return boardView; }
    void refreshBoard();
    // Frees the portable view and the tracker while the tab still exists.
    void detachFromTab();
    // Whether a paint pass has drawn the board.
    bool hasPainted() const { return m_painted; }

    // The board point under a position in this widget, or 381 off the board; the four
    // modifiers of the event (caps lock is not reported by the platform and stays false).
    Point getPointOfEvent(const QMouseEvent* event, bool* shift, bool* ctrl, bool* alt, bool* caps) const;

    // The label start a typed text sets in label mode: the code of a single ASCII letter
    // or digit; -1 for any other text, which keeps its meaning as a key.
    static int labelStartOfKey(const QString& text);

    void keyDown(QKeyEvent* event);
    void insertTab();
    void insertBacktab();
    void deleteBackward();

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isFirstResponder() const;
    // A press, whether or not the platform made it the second of a double click.
    void pressed(QMouseEvent* event);
    // The press is the second of a double click whose first click played the stone under it.
    bool isSecondClickOnPlayedStone(const QMouseEvent* event, Point p) const;

    MgGoBoardView* boardView = nullptr;      // owned
    QPointer<KovaldiDocument> document;
    MouseTracker* mouseTracker = nullptr;    // owned
    bool mouseIsCurrentlyDown = false;
    bool m_painted = false;
    // The press in progress: its time, and whether it came on an empty point without Alt.
    quint64 m_pressTime = 0;
    bool m_pressOnEmptyPoint = false;
    // The stone the last click played, its colour and the time of that click's press;
    // kNullPoint when the last click played none.
    Point m_playedPoint = kNullPoint;
    int m_playedColor = 0;
    quint64 m_playedPressTime = 0;
};
