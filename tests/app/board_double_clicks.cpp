#include "board_double_clicks.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// The button events a widget receives while it lives.
class ButtonEventLog : public QObject {
public:
    explicit ButtonEventLog(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~ButtonEventLog() override {
        if (m_widget) m_widget->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick) {
            types.push_back(type);
        }
        return false;
    }
    std::vector<QEvent::Type> types;

private:
    QPointer<QWidget> m_widget;
};

// Two clicks of the left button, the second `aside` from the first, their events 30 ms
// apart on the window system's clock. The event loop does not run in between: nothing else
// comes between the clicks.
std::vector<QEvent::Type> TwoQuickClicks(QWidget* widget, QPoint at, QPoint aside) {
    QWindow* window = widget->window()->windowHandle();
    if (window == nullptr) return {};
    ButtonEventLog log(widget);
    // Well after the clicks sent before, which are then no first click of a double click.
    int time = QTest::lastMouseTimestamp + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const QPoint first = window->mapFromGlobal(widget->mapToGlobal(at));
    auto send = [&](QPoint where, QEvent::Type type) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, where, window->mapToGlobal(where), held, Qt::LeftButton, type, Qt::NoModifier,
                            time);
        time += 30;
    };
    send(first, QEvent::MouseButtonPress);
    send(first, QEvent::MouseButtonRelease);
    send(first + aside, QEvent::MouseButtonPress);
    send(first + aside, QEvent::MouseButtonRelease);
    // The clicks the test sends next are no second click of these.
    QTest::lastMouseTimestamp = time + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return log.types;
}

}  // namespace

std::vector<QEvent::Type> DoubleClickOn(QWidget* widget, QPoint at) { return TwoQuickClicks(widget, at, QPoint()); }

int QuickSecondClickOffset() { return QGuiApplication::styleHints()->mouseDoubleClickDistance() + 3; }

std::vector<QEvent::Type> QuickSecondClickAside(QWidget* widget, QPoint at) {
    return TwoQuickClicks(widget, at, QPoint(QuickSecondClickOffset(), 0));
}
