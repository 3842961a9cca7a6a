/*
 * Tells periodic work when to pause, from a count of open scopes and Qt's own popup and modal
 * state.
 */
#include "kit/modal_loop.h"

#include <QApplication>
#include <QWidget>

namespace {

// A count, so leaving an inner scope does not end the outer one.
int gModalDepth = 0;

}  // namespace

ModalLoopScope::ModalLoopScope() { ++gModalDepth; }

ModalLoopScope::~ModalLoopScope() { --gModalDepth; }

bool PeriodicWorkSuspended() {
    if (gModalDepth > 0) return true;
    if (QApplication::activePopupWidget() != nullptr) return true;
    QWidget* modal = QApplication::activeModalWidget();
    // A dialog modal only to its window does not suspend.
    return modal != nullptr && modal->windowModality() == Qt::ApplicationModal;
}
