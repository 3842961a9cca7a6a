#pragma once
// The document window and its controller. The controller builds the window (menu bar,
// toolbar, main view), ties its closing to the document and the core, and hears of focus
// changes; the window tells the menus which kind of view has the keyboard focus, so that
// the arrow keys reach a text field or a table instead of stepping through the game.

#include <QMainWindow>
#include <QMargins>
#include <QObject>
#include <QPointer>

#include "app/main_view.h"

class KovaldiDocument;
class KovaldiWindow;
class QToolBar;

class KovaldiWindowController : public QObject {
public:
    KovaldiWindowController();
    ~KovaldiWindowController() override;

    // Acquires the core; false when it does not run (the controller must then go).
    bool init();
    void setDocument(KovaldiDocument* document) { m_document = document; }
    KovaldiDocument* document() const { return m_document; }

    // The window, built on first use.
    KovaldiWindow* window();
    bool isWindowLoaded() const { return m_window != nullptr; }
    void showWindow();
    void windowDidLoad();
    QString windowTitleForDocumentDisplayName(const QString& displayName) const;
    void synchronizeWindowTitleWithDocumentName();
    bool shouldCloseDocument() const { return true; }
    void afterFocusChange();
    // The window is closing: the main view goes, the document closes, the core is
    // released.
    void windowWillClose();
    MainView* gamesWithBoard() const { return m_gamesWithBoard; }
    void setGamesWithBoard(MainView* view) { m_gamesWithBoard = view; }

private:
    // Gives a window shown for the first time its size and place on the screen, for the
    // frame the window manager is taken to add.
    void placeNewWindow(KovaldiWindow* window, QMargins frame);

    KovaldiDocument* m_document = nullptr;  // not owned
    QPointer<KovaldiWindow> m_window;
    QPointer<MainView> m_gamesWithBoard;
    bool m_coreHeld = false;
    bool m_closed = false;
    bool m_placed = false;
};

class KovaldiWindow : public QMainWindow {
public:
    explicit KovaldiWindow(KovaldiWindowController* controller);
    ~KovaldiWindow() override;

    KovaldiWindowController* controller() const { return m_controller; }
    QToolBar* toolbar() const { return m_toolbar; }
    QList<QAction*> toolbarActions() const;

    // The focus has moved to the widget (null: the window itself).
    bool makeFirstResponder(QWidget* responder);
    void notifyWindowControllerAfterFocusChange();
    void becomeKeyWindow();
    void toggleToolbarShown();
    void toggleFullScreen();
    // The focus kinds of a widget.
    static bool isTextResponder(const QWidget* widget);
    static bool isTableResponder(const QWidget* widget);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildToolbar();

    KovaldiWindowController* m_controller;  // not owned
    QToolBar* m_toolbar = nullptr;
    QMetaObject::Connection m_focusConnection;
};
