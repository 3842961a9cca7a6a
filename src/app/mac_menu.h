#pragma once
// The menus. Each of the main menu's six items has a submenu filled from a list of
// command ids (menu_lists.h); as on Linux desktops, Quit ends File, Preferences ends
// Edit, and a Help menu at the end of the bar holds About.
// An item's data is its command id, its title the text of that id, its shortcut comes
// from the key-equivalent table. The menus and their actions are made once and shared by
// the menu bars of all windows; a triggered action goes to the dispatcher the
// application installs.
//
// The original keyboard's modifiers map to Ctrl (Command), Alt (Option) and Meta
// (Control). A combination that Linux desktops keep for themselves (Ctrl+Alt+T,
// Ctrl+Alt+L, Ctrl+Alt+Delete, Ctrl+Alt+arrows, anything with Super) becomes Ctrl+Shift
// with the same key; when a menu item already holds that, Ctrl+Alt+Shift; when that is
// held too, the item has no shortcut.

#include <QKeySequence>
#include <QList>
#include <QString>

#include "core/base/list.h"
#include "core/base/string8.h"

class QAction;
class QMenu;
class QMenuBar;

// Where an item's action goes.
enum class MenuSelector {
    Standard,        // one of the standard ids, handled by the window, document or text field
    AppMenuCommand,  // the application delegate's command
    MenuCommand,     // the active document's command, else the delegate's
};

// Receives every triggered menu or toolbar action.
class MenuDispatcher {
public:
    virtual ~MenuDispatcher() = default;
    virtual void MenuActionTriggered(QAction* action) = 0;
};

// The id of the Quit item (text 4917).
constexpr int kQuitCommand = 4917;

class MacMenu {
public:
    // Fills the six menus and Help once; later calls do nothing.
    static void createApplicationMenus();
    // Adds the six menus and Help to a window's menu bar.
    static void installMenus(QMenuBar* bar);
    // Frees the menus and their actions (at the end of the run and between tests).
    static void destroyMenus();

    // Adds the list's items to the menu (see menu_lists.h for the notation).
    static void createMenu(QMenu* menu, const List& list);
    static MenuSelector getSelectorForCommand(int id);
    static bool isStandardCommand(int id);
    static bool isAppMenuItem(int id);
    // The Qt key of one of the program's key codes or characters; letters as their key
    // (the caller adds Shift for an upper-case one).
    static int getMacKeyOfKvKey(int key);
    static bool isArrowItem(int id);
    static bool isLeftRightArrowItem(int id);
    static bool isUpDownArrowItem(int id);
    static void removeKeyEquivalentForCmd(QAction* item);
    static void addKeyEquivalentForCmd(QAction* item);
    // With a text field focused neither the left-right nor the up-down items keep their
    // keys; with a table focused the up-down items give theirs up.
    static void updateArrowKeyEquivalentsForText(bool text, bool table);
    // The shortcut of an id on this keyboard; empty when it has none.
    static QKeySequence keySequenceForCommand(int id);

    // The title of an item from its text: "&&" as one "&", only the first line.
    static QString itemTitle(const String8& text);
    // The title of a submenu from its text: without "...".
    static QString submenuTitle(const String8& text);
    // The text as a menu shows it: a single "&" is not a mnemonic marker.
    static QString escapedMenuText(const QString& title);

    static void setDispatcher(MenuDispatcher* dispatcher);
    static MenuDispatcher* dispatcher();

    // The menus in menu-bar order: items 1 to 6, then Help.
    static const QList<QMenu*>& menus();
    // Every item (submenu items included) whose data is a command id.
    static QList<QAction*> allActions();
    // The first item of the id; null when none.
    static QAction* actionForCommand(int id);
    // The items collected while the menus were built.
    static const QList<QAction*>& leftRightItems();
    static const QList<QAction*>& upDownItems();
};

// The command id an action carries (0 for separators and untagged items).
int CommandIdOfAction(const QAction* action);
