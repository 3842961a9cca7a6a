#pragma once
// The optional companion of a board image that turns pointer input on it into moves: a
// release over a board point plays there. Around that it keeps a delayed-feedback scheme:
// a point to play, a 0.25 s feedback timer and a 1.0 s same-point timer after which the
// image shows a preview stone, and an optional magnifying glass.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "core/board/point.h"

class CgMoveInputController;
class QMouseEvent;
class QWidget;
class TgBoardImage;

class CgMoveInputDelegate {
public:
    virtual ~CgMoveInputDelegate() = default;
    virtual bool isActiveMoveInputController(CgMoveInputController* controller) = 0;
    virtual void moveInputControllerPlayMoveAt(CgMoveInputController* controller, Point point) = 0;
    // 1 black, 2 white.
    virtual int playerToPlayForMoveInputController(CgMoveInputController* controller) = 0;
};

class CgMoveInputController : public QObject {
public:
    // The delegate must outlive the controller or be dropped by clearDelegateAndCleanup.
    CgMoveInputController(TgBoardImage* boardImage, CgMoveInputDelegate* delegate, bool isBookDiagram,
                          QWidget* viewForMagnifyingGlass);
    ~CgMoveInputController() override;

    void clearDelegateAndCleanup();
    // True when the event was consumed.
    bool handleMouseEvent(QMouseEvent* event);
    Point getPointOfEvent(const QMouseEvent* event, bool* shift, bool* ctrl, bool* alt, bool* caps) const;
    void playMoveAt(Point point);
    void setPointToPlay(Point point);
    Point pointToPlay() const { return m_pointToPlay; }
    void startTimerForMoveFeedbackAt(QPointF location);
    void moveFeedbackAction();
    void samePointTimerAction();
    void timerAction();
    void doPlayMove();
    int currentMouseMode() const;
    bool samePointFeedback() const;
    bool showMagnifyingGlass() const;
    bool allowMoveWithoutFeedback() const;
    static float distanceBetweenPoint(QPointF a, QPointF b);
    void restoreScale();
    void viewDidDisappear();

    // No effect on this platform; kept where they are called.
    void addGesturesTo(TgBoardImage* image);
    void removeGesturesFrom(TgBoardImage* image);
    void provideMoveFeedback(bool show, QPointF location);
    void afterZoomChanged();
    void checkForModifyCurrentMove();
    void startMoveFeedbackAt(QPointF location);
    void endMoveFeedback();

    CgMoveInputDelegate* delegate() const { return m_delegate; }
    void setDelegate(CgMoveInputDelegate* delegate) { m_delegate = delegate; }
    TgBoardImage* boardImage() const { return m_boardImage.data(); }
    void setBoardImage(TgBoardImage* image) { m_boardImage = image; }
    bool isBookDiagram() const { return m_isBookDiagram; }
    void setIsBookDiagram(bool on) { m_isBookDiagram = on; }
    bool showMoveFeedback() const { return m_showMoveFeedback; }
    QPointF gridToPlay() const { return m_gridToPlay; }
    TgBoardImage* magnifyImage() const { return m_magnifyImage; }
    void setMagnifyImage(TgBoardImage* image) { m_magnifyImage = image; }

    // How one-shot timers are started: by default a single-shot timer on the main loop with
    // this controller as context, so none fires after the controller is gone. Tests put a
    // fake clock's queue here.
    using TimerStarter = std::function<void(int milliseconds, std::function<void()> action)>;
    void setTimerStarter(TimerStarter starter) { m_timerStarter = std::move(starter); }

private:
    void startOneShot(int milliseconds, void (CgMoveInputController::*action)());

    QPointer<TgBoardImage> m_boardImage;
    Point m_pointToPlay = kNullPoint;
    QPointF m_gridToPlay;
    QPointF m_touchLocation;
    bool m_showMoveFeedback = false;
    TgBoardImage* m_magnifyImage = nullptr;  // owned
    QPointer<QWidget> m_viewForMagnify;
    bool m_isBookDiagram = false;
    CgMoveInputDelegate* m_delegate = nullptr;
    uint64_t m_startAtPointToPlay = 0;
    bool m_modifyCurrentMove = false;
    bool m_goToCurrentMove = false;
    TimerStarter m_timerStarter;
};
