#pragma once
// Qt keeps firing timers inside modal loops and while a menu is open; the application's
// periodic work must not run then, as it would re-enter code that is waiting for the
// user. A ModalLoopScope marks a local loop the application runs itself.

class ModalLoopScope {
public:
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

// True inside a ModalLoopScope, while an application-modal window is up and while a
// menu or other pop-up is open.
bool PeriodicWorkSuspended();
