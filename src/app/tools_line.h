#pragma once
// ToolsLine: one row of the tools panel: the name of a mode at its left and the mode's
// command buttons right-aligned in lines of five. The row's tag is the command that marks
// its mode as chosen; its name is drawn in the tint colour while that command is checked.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <vector>

#include "kit/nsui_view.h"

class GamesTab;
class QAbstractButton;
class ToolsLineLabel;

class ToolsLine : public NSUIView {
public:
    ToolsLine(const QRect& frame, int strID, bool selectable, GamesTab* tab, QObject* target,
              QWidget* parent = nullptr);

    ToolsLineLabel* createLabel(int strID);
    void addButton(QAbstractButton* button);
    void switchToTab(GamesTab* tab, QObject* target);
    QRect labelRect() const;
    // The width the label may take before the first column of buttons.
    int labelRoom() const;
    // Enables every button by its command for the row's tab.
    void enableControls();

    int strID() const { return m_strID; }
    ToolsLineLabel* label() const { return m_label; }
    const std::vector<QAbstractButton*>& buttons() const { return m_buttons; }
    bool selectable() const { return m_selectable; }
    bool isRowEnabled() const { return m_isEnabled; }
    bool shortLineOnTop() const { return m_shortLineOnTop; }
    GamesTab* gamesTab() const { return m_gamesTab; }
    void setGamesTab(GamesTab* tab) { m_gamesTab = tab; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }
    QObject* target() const { return m_target; }
    // The colour the row's name is drawn in now (set while drawing).
    QColor labelColor() const;

protected:
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRect& dirty) override;

private:
    // Sizes the label's font and text to its room.
    void fitLabel();

    int m_strID;
    ToolsLineLabel* m_label = nullptr;
    std::vector<QAbstractButton*> m_buttons;
    bool m_selectable;
    bool m_isEnabled = false;
    bool m_shortLineOnTop;
    GamesTab* m_gamesTab;
    bool m_selected = false;
    QColor m_tintColor;
    QPointer<QObject> m_target;
};
