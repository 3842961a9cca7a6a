/*
 * Shows a controller's view in a frameless tool window beside an anchor rectangle and takes the
 * view back when that window goes. showRelativeToRect builds a new frame, moves the content into
 * it and installs the event filters. After that eventFilter, a drag on the margin or the caller
 * leads to closeWithReason or detach. The content must leave the frame before the frame is
 * deleted, because a Qt parent deletes its children and the controller needs the view for the next
 * showing.
 */
#include "kit/kit_popover.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/kit_view_controller.h"

namespace {

constexpr int kMargin = 8;
// How far the margin must be dragged before the popover tears off.
constexpr int kTearOffDistance = 12;

// The popover's window; its margin is the handle that tears it off.
class PopoverFrame : public QFrame {
public:
    // The parent is the view's window, so the frame is destroyed with it. Qt::Tool still makes the
    // frame a window of its own, so window() on a widget inside it gives the frame.
    PopoverFrame(KitPopover* popover, QWidget* parent)
        : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), m_popover(popover) {
        setFrameShape(QFrame::StyledPanel);
        // Closing only hides the frame; closeWithReason deletes it.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_pressAt = event->globalPosition().toPoint();
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_pressed || m_popover->isDetached()) return;
        // The distance is the sum of both axes: 7 right and 5 down gives 12 and tears off, 7 and 4
        // does not.
        if ((event->globalPosition().toPoint() - m_pressAt).manhattanLength() >= kTearOffDistance) {
            // Cleared first, so that one press makes at most one attempt, even when the delegate
            // refuses.
            m_pressed = false;
            m_popover->detach();
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_pressed = false; }

private:
    KitPopover* m_popover;
    QPoint m_pressAt;
    bool m_pressed = false;
};

}  // namespace

KitPopover::KitPopover() = default;

// Unlike closeWithReason, this does not tell the delegate.
KitPopover::~KitPopover() {
    if (qApp != nullptr) qApp->removeEventFilter(this);
    if (m_frame != nullptr) {
        // Otherwise the delete below would run the destroyed handler and close a popover that is
        // already being destroyed.
        m_frame->disconnect(this);
        if (m_controller && m_controller->isViewLoaded()) {
            QWidget* content = m_controller->view();
            content->hide();
            content->setParent(nullptr);
        }
        delete m_frame;
    }
}

void KitPopover::setContentViewController(KitViewController* controller) { m_controller = controller; }

bool KitPopover::isShown() const { return m_frame != nullptr && m_frame->isVisible(); }

// Centres the popover along the chosen edge, touching the anchor. QRect's right() and bottom() are
// the last pixels inside, hence the + 1: for an anchor at (100, 100) of 50 x 20 and a size of 200
// x 80, MaxY gives x = 124 - 100 = 24 and y = 119 + 1 = 120.
QPoint KitPopover::placement(const QRect& anchor, const QSize& size, PopoverEdge edge) const {
    QPoint at;
    switch (edge) {
        case PopoverEdge::MinX: at = QPoint(anchor.left() - size.width(), anchor.center().y() - size.height() / 2); break;
        case PopoverEdge::MaxX: at = QPoint(anchor.right() + 1, anchor.center().y() - size.height() / 2); break;
        case PopoverEdge::MinY: at = QPoint(anchor.center().x() - size.width() / 2, anchor.top() - size.height()); break;
        case PopoverEdge::MaxY: at = QPoint(anchor.center().x() - size.width() / 2, anchor.bottom() + 1); break;
    }
    // Keep it on the screen of the anchor.
    if (QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect room = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. A popover larger than the screen is aligned to its left or top.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    }
    return at;
}

void KitPopover::showRelativeToRect(const QRect& rect, QWidget* view, PopoverEdge edge) {
    // The behaviour is read only during a showing's setup, so a change made while shown waits for
    // the next one.
    if (m_controller == nullptr || view == nullptr || isShown()) return;
    QWidget* content = m_controller->view();
    if (content == nullptr) return;
    auto* frame = new PopoverFrame(this, view->window());
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    QSize size = content->size();
    // A view that was never sized takes its hint, at least 40 each way: a hint of 200 x 10 gives
    // 200 x 40.
    if (size.isEmpty()) size = content->sizeHint().expandedTo(QSize(40, 40));
    content->setParent(frame);
    // Keeps the layout from shrinking the content to its hint when adjustSize fits the frame
    // around it.
    content->setMinimumSize(size);
    layout->addWidget(content);
    // setParent hides a widget, so it has to be shown again.
    content->show();
    m_frame = frame;
    m_detached = false;
    // The window of the view may take the popover down with it.
    connect(frame, &QObject::destroyed, this, [this](QObject* gone) {
        if (gone != m_frame) return;
        // Cleared before closing, so that closeWithReason does not touch the frame being
        // destroyed.
        m_frame = nullptr;
        closeWithReason(PopoverCloseReason::Standard);
    });
    // Placement needs the final size, margins included.
    frame->adjustSize();
    const QRect anchor(view->mapToGlobal(rect.topLeft()), rect.size());
    frame->move(placement(anchor, frame->size(), edge));
    // This filter stays after a tear-off and notices when the user closes the window; the
    // application filter below watches for presses and keys elsewhere.
    frame->installEventFilter(this);
    m_watchedWindow = view->window();
    m_anchorView = view;
    m_anchorRect = rect;
    if (m_behavior != PopoverBehavior::ApplicationDefined) qApp->installEventFilter(this);
    frame->show();
    if (m_delegate != nullptr) m_delegate->popoverDidShow(this);
}

void KitPopover::performClose() {
    if (m_frame != nullptr) closeWithReason(PopoverCloseReason::Standard);
}

// Ends a showing for every reason. The state is cleared before the delegate is called, so the
// delegate may show the popover again from popoverDidClose.
void KitPopover::closeWithReason(PopoverCloseReason reason) {
    qApp->removeEventFilter(this);
    QWidget* frame = m_frame;
    // From here on isShown is false and performClose does nothing, so calls made during the
    // teardown cannot close twice.
    m_frame = nullptr;
    m_watchedWindow = nullptr;
    if (frame != nullptr) {
        frame->disconnect(this);
        frame->removeEventFilter(this);
        frame->hide();
        // The content goes back to its controller for the next showing.
        if (m_controller && m_controller->isViewLoaded()) {
            QWidget* content = m_controller->view();
            content->hide();
            content->setParent(nullptr);
        }
        // Deferred, because the call may come from one of the frame's own event handlers, such as
        // the drag that tears it off.
        frame->deleteLater();
    }
    m_detached = false;
    if (m_delegate != nullptr) m_delegate->popoverDidClose(this, reason);
}

// With a window from the delegate the popover closes in its favour, and popoverDidDetach comes
// before popoverDidClose. Without one the frame itself stays, and popoverDidClose waits until it
// is closed.
void KitPopover::detach() {
    if (!isShown() || m_detached) return;
    if (m_delegate != nullptr && !m_delegate->popoverShouldDetach(this)) return;
    QWidget* window = m_delegate != nullptr ? m_delegate->detachableWindowForPopover(this) : nullptr;
    if (window != nullptr) {
        window->move(m_frame->pos());
        window->show();
        window->raise();
        if (m_delegate != nullptr) m_delegate->popoverDidDetach(this);
        closeWithReason(PopoverCloseReason::DetachToWindow);
        return;
    }
    // Torn off as it is: a tool window with a title that no longer closes on clicks.
    m_detached = true;
    qApp->removeEventFilter(this);
    // Changing the window flags hides the window and may move it, so the position is saved and the
    // frame shown again.
    const QPoint at = m_frame->pos();
    m_frame->setWindowFlags(Qt::Tool);
    m_frame->move(at);
    m_frame->show();
    if (m_delegate != nullptr) m_delegate->popoverDidDetach(this);
}

bool KitPopover::eventFilter(QObject* watched, QEvent* event) {
    if (m_frame != nullptr && watched == m_frame && event->type() == QEvent::Close) {
        // The user closed the torn-off window.
        closeWithReason(PopoverCloseReason::Standard);
        // The frame still handles its close event; it is alive because its deletion is deferred.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && m_watchedWindow && !m_detached) {
        // The application filter also sees objects that are not widgets, such as QWindow; the cast
        // gives null and they are passed over.
        auto* widget = qobject_cast<QWidget*>(watched);
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const bool onAnchor =
            m_anchorView && QRect(m_anchorView->mapToGlobal(m_anchorRect.topLeft()), m_anchorRect.size()).contains(at);
        // A control that toggles popovers closes this one itself: closed by the press,
        // its action would show the popover again.
        const bool onToggle = widget != nullptr && widget->property(kTogglesPopoverProperty).toBool();
        // Only presses in the anchor's window close. The frame is a separate window, so presses in
        // the popover keep it open. The press still reaches its widget, as the filter returns
        // false.
        if (widget != nullptr && widget->window() == m_watchedWindow.data() && !onAnchor && !onToggle) {
            closeWithReason(PopoverCloseReason::Standard);
        }
    }
    if (event->type() == QEvent::KeyPress && m_frame != nullptr && !m_detached &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = widget != nullptr ? widget->window() : nullptr;
        if (window != nullptr && (window == m_frame || window == m_watchedWindow.data())) {
            closeWithReason(PopoverCloseReason::Standard);
            // Escape is used up here, so it does not also act on the window below.
            return true;
        }
    }
    return false;
}
