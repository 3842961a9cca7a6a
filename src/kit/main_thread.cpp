/*
 * Queues work on the application object, whose thread is the main thread, and offers the same
 * route to engine controllers through a shared poster.
 */
#include "kit/main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "core/engine/engine_operation.h"

void PerformOnMainThread(std::function<void()> work) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object the work is dropped silently.
    if (!app) return;
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

bool IsOnMainThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

namespace {

class EventLoopPoster : public MainThreadPoster {
public:
    // The leading :: picks the free function; without it the method would call itself.
    void PerformOnMainThread(std::function<void()> work) override { ::PerformOnMainThread(std::move(work)); }
};

}  // namespace

MainThreadPoster& ApplicationMainThreadPoster() {
    static EventLoopPoster poster;
    return poster;
}
