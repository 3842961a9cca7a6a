#pragma once
// ToolsPanel: the content of the tools popover: a column of rows, one per mode of the
// games tab (view, annotation, edit, play, replay, solve, markup, guess, matching areas),
// each with the mode's command buttons. Which rows exist depends on the tab's type. The
// rows' names and buttons send their clicks to the panel's target (the replay bar).

#include <QPointer>
#include <array>
#include <initializer_list>

#include "app/control_action_target.h"
#include "app/tools_panel_controller.h"
#include "kit/nsui_view.h"

class GamesTab;
class ToolsButton;
class ToolsLine;

class ToolsPanel : public NSUIView, public ControlActionTarget {
public:
    static constexpr int kTitleBarHeight = 15;
    static constexpr int kLineHeight = 46;

    ToolsPanel(const QRect& frame, GamesTab* tab, QObject* target, QWidget* parent = nullptr);

    ToolsButton* buttonForCmd(int cmdID);
    static int heightForTitleBar() { return kTitleBarHeight; }
    float getTotalHeight() const { return m_totalHeight; }
    void switchToTab(GamesTab* tab, QObject* target);
    void enableControls();
    // Performs the command of a button or a row's name for the tab, then closes the popover.
    void controlAction(QObject* sender) override;

    // Annotation and deletion actions for segmented controls (no control uses them).
    void annoPosAction(int segment);
    void annoMoveAction(int segment);
    void annoHotSpotAction();
    void annoCheckAction();
    void annoGoodMoveAction();
    void annoBadMoveAction();
    void deleteAction(int segment);

    ToolsPanelController* viewController() const { return m_viewController; }
    void setViewController(ToolsPanelController* controller) { m_viewController = controller; }
    GamesTab* gamesTab() const { return m_gamesTab; }
    void setGamesTab(GamesTab* tab) { m_gamesTab = tab; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }

    ToolsLine* viewLine() const { return m_viewLine; }
    ToolsLine* annoLine() const { return m_annoLine; }
    ToolsLine* editLine() const { return m_editLine; }
    ToolsLine* playLine() const { return m_playLine; }
    ToolsLine* replayLine() const { return m_replayLine; }
    ToolsLine* solveLine() const { return m_solveLine; }
    ToolsLine* markupLine() const { return m_markupLine; }
    ToolsLine* guessLine() const { return m_guessLine; }
    ToolsLine* matchingLine() const { return m_matchingLine; }
    ToolsLine* matchingLine2() const { return m_matchingLine2; }

    void layoutSubviews() override;

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;

private:
    ToolsLine* addLine(int strID, bool selectable, int tag, std::initializer_list<int> buttons);
    // The lines in the order the tab and the enabling go through them.
    std::array<ToolsLine*, 10> linesInOrder() const;
    void performAnnotation(int property, bool exclusive);

    ToolsLine* m_viewLine = nullptr;
    ToolsLine* m_annoLine = nullptr;
    ToolsLine* m_editLine = nullptr;
    ToolsLine* m_playLine = nullptr;
    ToolsLine* m_replayLine = nullptr;
    ToolsLine* m_solveLine = nullptr;
    ToolsLine* m_markupLine = nullptr;
    ToolsLine* m_guessLine = nullptr;
    ToolsLine* m_matchingLine = nullptr;
    ToolsLine* m_matchingLine2 = nullptr;
    QPointer<ToolsPanelController> m_viewController;
    GamesTab* m_gamesTab;
    QPointer<QObject> m_target;
    float m_totalHeight = 0;
};
