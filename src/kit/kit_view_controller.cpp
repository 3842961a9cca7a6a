#include "kit/kit_view_controller.h"

#include <QWidget>

KitViewController::KitViewController(QObject* parent) : QObject(parent) {}

KitViewController::~KitViewController() {
    // A view with no parent widget belongs to the controller.
    if (m_view && m_view->parentWidget() == nullptr) delete m_view.data();
}

QWidget* KitViewController::view() {
    if (!m_view) loadView();
    return m_view;
}

void KitViewController::setView(QWidget* view) { m_view = view; }

void KitViewController::loadView() { setView(new QWidget()); }
