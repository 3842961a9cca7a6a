/*
 * Makes the panel for the controller's tab and target and derives its size from the laid-out rows.
 */
#include "app/tools_panel_controller.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/tools_panel.h"

void ToolsPanelController::loadView() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect frame = screen != nullptr ? screen->geometry() : QRect();
    auto* panel = new ToolsPanel(frame, m_tab, m_target);
    panel->setViewController(this);
    // This must precede computeContentSize, which finds the panel through view().
    setView(panel);
    const QSize size = computeContentSize();
    panel->setGeometry(QRect(QPoint(0, 0), size));
}

ToolsPanel* ToolsPanelController::panel() { return dynamic_cast<ToolsPanel*>(view()); }

QSize ToolsPanelController::computeContentSize() {
    ToolsPanel* shown = panel();
    if (shown == nullptr) return QSize(kWidth, kEmptyHeight);
    // Layout runs first because getTotalHeight returns what the last layout stored.
    shown->layoutSubviews();
    const float height = shown->getTotalHeight();
    return QSize(kWidth, height == 0 ? kEmptyHeight : int(height));
}
