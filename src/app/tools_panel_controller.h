#pragma once
// The controller of the tools panel: shown in a popover from the replay bar, or in a
// floating panel of its own once torn off. It carries the games tab its buttons act on
// and the target their commands go to; the rows and buttons come with the panel itself.

#include <QPointer>

#include "kit/kit_view_controller.h"

class GamesTab;

class ToolsPanelController : public KitViewController {
public:
    using KitViewController::KitViewController;
    void setGamesTab(GamesTab* tab) { m_tab = tab; }
    GamesTab* gamesTab() const { return m_tab; }
    void setTarget(QObject* target) { m_target = target; }
    QObject* target() const { return m_target; }

private:
    GamesTab* m_tab = nullptr;
    QPointer<QObject> m_target;
};
