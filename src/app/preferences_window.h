#pragma once
// The preferences window: a toolbar of three panes, "General", "GTP" and "Other"; only
// "GTP" has content (the engine table and the hint engine), the other two show a
// placeholder. The window opens on "GTP"; a switch gives the window the new pane's frame
// size and keeps its top edge where it was. The panes write the settings; the window
// never touches the core.

#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

class QAction;
class QActionGroup;
class QTextEdit;
class QToolBar;

class PreferencesWindow : public QMainWindow {
public:
    // The window on the content rectangle, centred on its screen; no pane yet.
    explicit PreferencesWindow(const QRect& contentRect);

    // Creates, shows and remembers a new window on the "GTP" pane.
    static void showPreferencesWindow();
    // The newest window; null when none was made or it was closed.
    static PreferencesWindow* current();

    // Shows the pane of the identifier; the pane shown already stays as it is.
    void loadViewWithIdentifier(const QString& identifier);
    void viewSelected(QAction* sender);
    QAction* toolbarItemForItemIdentifier(const QString& identifier);
    // "General", "GTP", "Other": allowed, default and selectable alike.
    static const QStringList& toolbarAllowedItemIdentifiers();
    static const QStringList& toolbarDefaultItemIdentifiers() { return toolbarAllowedItemIdentifiers(); }
    static const QStringList& toolbarSelectableItemIdentifiers() { return toolbarAllowedItemIdentifiers(); }

    QString currentView() const { return m_currentView; }
    QToolBar* toolbar() const { return m_toolbar; }
    // The identifier of the toolbar's selected item; empty when none.
    QString selectedItemIdentifier() const;
    // Centres the window on its screen, by the sizes of the screen and the window alone.
    void centerOnScreen();

protected:
    // The toolbar cannot be hidden or customised.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    QString m_currentView;
    QToolBar* m_toolbar = nullptr;
    QActionGroup* m_items = nullptr;
};

// Builds the pane of one identifier.
class PreferencesViewController {
public:
    explicit PreferencesViewController(const QString& identifier) : m_prefTab(identifier) {}
    // The pane, built at the first call (loadView, then viewDidLoad); the caller takes it.
    QWidget* view();
    QString prefTab() const { return m_prefTab; }

private:
    void loadView();
    void viewDidLoad();

    QString m_prefTab;
    QWidget* m_view = nullptr;
};

// The placeholder pane: one read-only line, "(not yet implemented)", set as a heading.
class PreferencesView : public QScrollArea {
public:
    explicit PreferencesView(const QRect& frame, QWidget* parent = nullptr);
    QTextEdit* labelView() const { return m_labelView; }
    int maxHeight() const { return m_maxHeight; }

private:
    QTextEdit* m_labelView = nullptr;
    int m_maxHeight;
};
