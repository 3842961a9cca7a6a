#pragma once
// ToolsButton: a command button of the tools panel, and the source of every command image
// of the replay bar. Its tag is its command id; a click goes to its target. The class
// operations answer, from the id and the state of a tab, which image a command shows.

#include <QPointer>
#include <QString>

#include "kit/image_button.h"

class GamesTab;

class ToolsButton : public ImageButton {
public:
    ToolsButton(const QRect& frame, int cmdID, GamesTab* tab, QObject* target, QWidget* parent = nullptr);

    // The image name of the command for the tab (or none); the empty text for an id
    // without an image.
    static QString nameOfImage(int cmdID, GamesTab* tab);
    // The image a checked mouse-mode button shows; the empty text for the others.
    static QString nameOfSelectedImage(int cmdID);
    // Whether the image is drawn in the text colour: the joseki area the tab searches
    // now, and the score button while scoring.
    static bool isTintedButton(int cmdID, GamesTab* tab);
    static bool showImageAsSelected(int cmdID, GamesTab* tab);
    // The pane buttons show their checked state as a background.
    static bool highlightStateWithBackground(int cmdID);
    // The image of the name, tinted white for the pressed state by the button.
    static QImage imageNamed(const QString& name);

    GamesTab* gamesTab() const { return m_gamesTab; }
    void setGamesTab(GamesTab* tab) { m_gamesTab = tab; }
    int cmdID() const { return m_cmdID; }
    void setCmdID(int id) {
        m_cmdID = id;
        setTag(id);
    }
    QObject* target() const { return m_target; }
    // Moves the button to another tab and target; the image follows the tab.
    void setGamesTab(GamesTab* tab, QObject* target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void reloadImage();

    GamesTab* m_gamesTab = nullptr;
    int m_cmdID = 0;
    QPointer<QObject> m_target;
};

// The checked state of the command for the tab, as the menus see it.
bool IsCommandIdChecked(int cmdID, GamesTab* tab);
// Whether the command can be performed for the tab; ids without a command are enabled.
bool IsCommandIdEnabledFor(int cmdID, GamesTab* tab);
