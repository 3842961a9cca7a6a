#pragma once
// KovaldiAppDelegate: one for the application's life. It starts the core, builds the
// menus, installs the document controller, watches the settings, takes links of the
// application's scheme, turns queued core messages into alerts on a 0.25 s timer,
// dispatches the application's menu commands, opens an untitled document when launching
// left none open, and stops the core at termination. Main thread only.

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "app/kovaldi_link.h"
#include "app/mac_menu.h"

class CgPopovers;
class GamesTab;
class KovaldiDocument;
class KovaldiDocumentController;
class KovaldiWindow;
class QAction;
class QMessageBox;
class QTimer;
class QWidget;
struct PendingAlert;

class KovaldiAppDelegate : public QObject, public MenuDispatcher {
public:
    // Acquires the core.
    KovaldiAppDelegate();
    ~KovaldiAppDelegate() override;

    static KovaldiAppDelegate* shared();
    // Whether the core started; the application must not run without it.
    bool coreStarted() const { return m_coreStarted; }

    // ----- Launching and terminating -----
    bool applicationShouldOpenUntitledFile() const { return false; }
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void openNewDocumentIfNeeded();
    void applicationWillTerminate();
    void applicationWillBecomeActive() {}
    // Quit: every window closes (a changed document asks first), then the application
    // ends; false when a window stayed open.
    bool terminate();
    KovaldiDocumentController* documentController() const { return m_documentController.get(); }

    // ----- Files and links from the command line or a second start -----
    // Each item is a file path, a file: URL or a link of the application's scheme.
    void openItems(const std::vector<std::string>& items);
    // A kovaldi:// link, from the command line, a second start, a link in a view or the
    // search field: parsed in its safe form, then the tab it names is opened.
    void openKovaldiLink(const std::string& text);

    // ----- The message timer -----
    void startTimer();
    void stopTimer();
    bool timerRunning() const;
    void MessageTimerCallback();
    // The alert of a core message: buttons, text and style.
    static QMessageBox* MakeAlert(const PendingAlert& alert, QWidget* parent);

    // ----- Menu commands -----
    void MenuActionTriggered(QAction* action) override;
    void menuCommand(QAction* sender);
    void appMenuCommand(QAction* sender);
    bool validateMenuItem(QAction* item);
    // Brings the enabled state and checks of every menu item up to date; shortcuts of
    // disabled items do not fire, so this runs after every command and focus change.
    void validateAllMenuItems();
    // A document's idle tick: the menus are validated on the tick of the document in
    // front (the first document when none is), once per tick however many windows are open.
    void documentTicked(KovaldiDocument* document);
    // How often the menus were validated, for tests.
    int menuValidationCount() const { return m_menuValidations; }
    // The standard items (open, close, save, print, the edit items, ...) for the window in
    // front, or for the given window and its document, as the toolbar hands them over.
    void performStandardAction(int id, QAction* sender);
    bool validateStandardAction(QAction* item);
    void performStandardAction(int id, KovaldiWindow* window, KovaldiDocument* document);
    bool validateStandardAction(QAction* item, KovaldiWindow* window, KovaldiDocument* document);
    void showPreferencesDialog();
    void openFolder();
    void openProLibrary();
    void openProblems();
    void newGameInNewWindow(QAction* sender);
    void showAboutPanel(QWidget* parent);
    void DefaultsChanged();

    // The document of the window in front; null when none.
    KovaldiDocument* activeDocument() const;

private:
    void URLTabOpened(GamesTab* tab, const KovaldiLink& link);

    bool m_coreStarted = false;
    bool m_coreHeld = false;
    std::unique_ptr<KovaldiDocumentController> m_documentController;
    // The shared popover manager, from launch to the end of the run.
    std::unique_ptr<CgPopovers> m_popovers;
    QTimer* m_timer = nullptr;
    int m_defaultsObserver = 0;
    bool m_defaultsReloadQueued = false;
    int m_menuValidations = 0;
};
