/*
 * Plays a move when the left button is released over a board point and, on a separate path,
 * prepares a delayed preview of one. For a release, the delegate first says whether this
 * controller is active, the board image turns the position into a point, and the delegate receives
 * that point. The preview path starts in startTimerForMoveFeedbackAt, which stores the point and
 * grid position; the timer callbacks then act on whatever point is set when they fire. The board
 * image is held weakly, so methods that use it check for it first.
 */
#include "app/cg_move_input_controller.h"

#include <QMouseEvent>
#include <QTimer>
#include <cmath>

#include "app/tg_board_image.h"
#include "core/base/clock.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

namespace {

constexpr int kFeedbackDelayMs = 250;
constexpr int kSamePointDelayMs = 1000;

}  // namespace

CgMoveInputController::CgMoveInputController(TgBoardImage* boardImage, CgMoveInputDelegate* delegate,
                                             bool isBookDiagram, QWidget* viewForMagnifyingGlass)
    : m_boardImage(boardImage),
      m_viewForMagnify(viewForMagnifyingGlass),
      m_isBookDiagram(isBookDiagram),
      m_delegate(delegate) {
    addGesturesTo(boardImage);
}

CgMoveInputController::~CgMoveInputController() {
    // Held through a plain pointer, so nothing else may delete this image while it is set here,
    // even though it can have a parent widget.
    if (m_magnifyImage != nullptr) {
        m_magnifyImage->setParent(nullptr);
        delete m_magnifyImage;
    }
}

void CgMoveInputController::clearDelegateAndCleanup() {
    // Without a delegate, handleMouseEvent refuses events and playMoveAt only clears the point, so
    // a timer still pending can no longer play a move.
    m_delegate = nullptr;
    removeGesturesFrom(m_boardImage.data());
}

bool CgMoveInputController::handleMouseEvent(QMouseEvent* event) {
    if (m_delegate == nullptr || !m_delegate->isActiveMoveInputController(this)) return false;
    if (event->type() != QEvent::MouseButtonRelease || event->button() != Qt::LeftButton) return false;
    bool shift = false, ctrl = false, alt = false, caps = false;
    const Point point = getPointOfEvent(event, &shift, &ctrl, &alt, &caps);
    // A left release away from any point is still consumed, but plays nothing.
    if (point != kNullPoint) playMoveAt(point);
    return true;
}

Point CgMoveInputController::getPointOfEvent(const QMouseEvent* event, bool* shift, bool* ctrl, bool* alt,
                                             bool* caps) const {
    // Qt's keyboard modifiers carry no Caps Lock state, so caps is reported as false.
    const Qt::KeyboardModifiers mods = event->modifiers();
    *shift = (mods & Qt::ShiftModifier) != 0;
    *ctrl = (mods & Qt::ControlModifier) != 0;
    *alt = (mods & Qt::AltModifier) != 0;
    *caps = false;
    if (!m_boardImage) return kNullPoint;
    return m_boardImage->getPointAt(event->position());
}

void CgMoveInputController::playMoveAt(Point point) {
    if (m_delegate != nullptr) m_delegate->moveInputControllerPlayMoveAt(this, point);
    // Clearing the point makes timer callbacks that are still pending return without showing or
    // playing anything.
    setPointToPlay(kNullPoint);
}

void CgMoveInputController::setPointToPlay(Point point) {
    // Setting the same point again keeps its start time and starts no new timer, so small
    // movements around one point do not restart the one-second wait.
    if (point != m_pointToPlay) {
        if (point == kNullPoint) {
            m_startAtPointToPlay = 0;
        } else {
            m_startAtPointToPlay = CurrentMSec();
            startOneShot(kSamePointDelayMs, &CgMoveInputController::samePointTimerAction);
        }
    }
    m_pointToPlay = point;
}

void CgMoveInputController::startTimerForMoveFeedbackAt(QPointF location) {
    if (!m_boardImage) return;
    setPointToPlay(m_boardImage->getPointAt(location));
    if (m_pointToPlay == kNullPoint) return;
    // The location and grid position are stored after setPointToPlay has started the same-point
    // timer; that is early enough, since a timer on the main loop cannot fire before this method
    // returns.
    m_touchLocation = location;
    m_gridToPlay = m_boardImage->gridAtLocation(location);
    startOneShot(kFeedbackDelayMs, &CgMoveInputController::moveFeedbackAction);
}

void CgMoveInputController::moveFeedbackAction() {
    // Once the one-second preview has been shown, this shorter timer has nothing left to start.
    if (m_pointToPlay != kNullPoint && !m_showMoveFeedback) startMoveFeedbackAt(m_touchLocation);
}

void CgMoveInputController::samePointTimerAction() {
    checkForModifyCurrentMove();
    // The point may have been played or cleared during the wait, and the image may have been
    // destroyed.
    if (m_pointToPlay == kNullPoint || !m_boardImage) return;
    m_showMoveFeedback = true;
    const int mode = currentMouseMode();
    m_boardImage->showMoveFeedbackAtGridPoint(m_gridToPlay, mode, m_modifyCurrentMove, m_goToCurrentMove);
    if (showMagnifyingGlass() && m_magnifyImage != nullptr) {
        m_magnifyImage->showMoveFeedbackAtGridPoint(m_gridToPlay, mode, m_modifyCurrentMove, m_goToCurrentMove);
    }
}

void CgMoveInputController::timerAction() {
    if (m_pointToPlay != kNullPoint) doPlayMove();
}

void CgMoveInputController::doPlayMove() {
    endMoveFeedback();
    playMoveAt(m_pointToPlay);
}

int CgMoveInputController::currentMouseMode() const {
    const int player = m_delegate != nullptr ? m_delegate->playerToPlayForMoveInputController(
                                                   const_cast<CgMoveInputController*>(this))
                                             : 0;
    // Translates the delegate's player number for the image: 1 gives 0, and 2 gives 1. With no
    // delegate the number is 0, which also gives 1.
    return player == 1 ? 0 : 1;
}

bool CgMoveInputController::samePointFeedback() const { return CurrentMSec() - m_startAtPointToPlay >= 1000; }

bool CgMoveInputController::showMagnifyingGlass() const {
    if (GetIntOption(kOptMagnifyingGlass) == 0) return false;
    // The first option switches the glass off altogether; the second counts only for a large grid.
    // At 30 the glass shows, while at 31 the second option decides.
    if (m_boardImage && m_boardImage->grid() > 30) return GetIntOption(kOptMagnifyIfZoomed) != 0;
    return true;
}

bool CgMoveInputController::allowMoveWithoutFeedback() const { return m_boardImage && m_boardImage->grid() >= 24; }

float CgMoveInputController::distanceBetweenPoint(QPointF a, QPointF b) {
    return float(std::hypot(a.x() - b.x(), a.y() - b.y()));
}

void CgMoveInputController::restoreScale() {
    if (m_boardImage) m_boardImage->setScale(1.0f);
    afterZoomChanged();
}

void CgMoveInputController::viewDidDisappear() { endMoveFeedback(); }

void CgMoveInputController::addGesturesTo(TgBoardImage*) {}
void CgMoveInputController::removeGesturesFrom(TgBoardImage*) {}
void CgMoveInputController::provideMoveFeedback(bool, QPointF) {}
void CgMoveInputController::afterZoomChanged() {}
void CgMoveInputController::checkForModifyCurrentMove() {}
void CgMoveInputController::startMoveFeedbackAt(QPointF) {}
void CgMoveInputController::endMoveFeedback() {}

void CgMoveInputController::startOneShot(int milliseconds, void (CgMoveInputController::*action)()) {
    // A starter that has been set replaces the Qt timer completely.
    if (m_timerStarter) {
        // The fake clock's queue may outlive the controller.
        QPointer<CgMoveInputController> self(this);
        m_timerStarter(milliseconds, [self, action] {
            if (self) (self.data()->*action)();
        });
        return;
    }
    QTimer::singleShot(milliseconds, this, [this, action] { (this->*action)(); });
}
