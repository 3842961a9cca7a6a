#pragma once
// The controller of the tools panel: shown in a popover from the replay bar, or in a
// floating panel of its own once torn off. It carries the games tab its buttons act on
// and the target their clicks go to, and makes the panel with its rows.

#include <QPointer>
#include <QSize>

#include "kit/kit_view_controller.h"

class GamesTab;
class ToolsPanel;

class ToolsPanelController : public KitViewController {
public:
    static constexpr int kWidth = 320;
    static constexpr int kEmptyHeight = 276;

    using KitViewController::KitViewController;
    void setGamesTab(GamesTab* tab) { m_tab = tab; }
    GamesTab* gamesTab() const { return m_tab; }
    void setTarget(QObject* target) { m_target = target; }
    QObject* target() const { return m_target; }
    // The panel laid out: 320 wide and as high as its rows (276 while that is 0).
    QSize computeContentSize();
    QSize contentSizeForViewInPopover() { return computeContentSize(); }
    ToolsPanel* panel();
    void cancelAction() {}

protected:
    void loadView() override;

private:
    GamesTab* m_tab = nullptr;
    QPointer<QObject> m_target;
};
