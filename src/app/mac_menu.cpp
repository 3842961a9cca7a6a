/*
 * Builds the application's menus from lists of command ids and keeps them in one shared state,
 * from which the window menu bars, lookups and focus updates draw. An entry becomes an action that
 * carries its id, title and shortcut; the shortcuts come from a map worked out on first use, which
 * moves combinations the desktop reserves. A triggered action goes to the dispatcher installed at
 * that moment, or nowhere when there is none. The menus must be created before they are installed
 * in a bar, and destroying them invalidates the action pointers handed out earlier.
 */
#include "app/mac_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <set>

#include "app/key_equivalents.h"
#include "app/menu_lists.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"

namespace {

constexpr const char* kSelectorProperty = "kvSelector";

// One instance serves the whole program. The two arrow lists only point at actions their menus
// own, so they have to be cleared together with the menus.
struct MenuState {
    QList<QMenu*> menus;  // owned: items 1 to 6, then Help
    QList<QAction*> leftRight;
    QList<QAction*> upDown;
    // Not owned, and left in place when the menus are destroyed.
    MenuDispatcher* dispatcher = nullptr;
};

MenuState& State() {
    static MenuState state;
    return state;
}

constexpr int kStandardIds[] = {4031, 4032, 4250, 4282, 4535, 4803, 4910, 4911, 4912,
                                4913, 4915, 4919, 4920, 4921, 4922, 4923, 4926};
constexpr int kAppMenuIds[] = {98, 493, 4158, 4320, 4529, 4530, 4531, 4800};
constexpr int kLeftRightIds[] = {4086, 4088, 4089, 4090, 4091, 4092, 4098, 4099};
constexpr int kUpDownIds[] = {4087, 4093, 4094, 4095, 4356};

// Where Linux desktops keep the items of an application menu: Quit ends File,
// Preferences ends Edit, About is the Help menu's.
constexpr int kPreferencesCommand = 493;
constexpr int kAboutCommand = 4916;
constexpr int kFileMenu = 1;
constexpr int kEditMenu = 2;
// These three are added to the menus by hand instead of through a list, so MenuItemIds has to name
// them for their shortcuts to count as held.
constexpr int kApplicationMenuIds[] = {kAboutCommand, kPreferencesCommand, kQuitCommand};
// Titles of the main menu's items, chosen by the application as the interface file would.
const char* const kMainMenuTitles[kMainMenuCount] = {"&File", "&Edit", "&View", "&Play", "&Go", "&Tools"};
const char* const kHelpMenuTitle = "&Help";

template <size_t N>
bool Contains(const int (&ids)[N], int id) {
    for (int value : ids) {
        if (value == id) return true;
    }
    return false;
}

// A combination a Linux desktop keeps for itself.
bool DesktopTakes(Qt::KeyboardModifiers modifiers, int key) {
    if (modifiers & Qt::MetaModifier) return true;
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Both Ctrl and Alt must be down; Shift is not looked at, so Ctrl+Alt+Shift+T counts as taken
    // just like Ctrl+Alt+T.
    if ((modifiers & ctrlAlt) != ctrlAlt) return false;
    switch (key) {
        case Qt::Key_T:
        case Qt::Key_L:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: return true;
        default: return false;
    }
}

// The combination of a table entry on the original keyboard's modifiers.
bool TableCombination(int id, QKeyCombination& out) {
    int key = 0;
    bool shift, command, control, option;
    if (!KeyEquivalentForCommand(id, key, shift, command, control, option)) return false;
    Qt::KeyboardModifiers modifiers;
    // An upper-case letter in the table implies Shift: 'F' with command gives Ctrl+Shift+F, while
    // 'f' gives Ctrl+F. The key itself is the same for both.
    if (shift || (key >= 'A' && key <= 'Z')) modifiers |= Qt::ShiftModifier;
    if (command) modifiers |= Qt::ControlModifier;
    if (option) modifiers |= Qt::AltModifier;
    if (control) modifiers |= Qt::MetaModifier;
    out = QKeyCombination(modifiers, Qt::Key(MacMenu::getMacKeyOfKvKey(key)));
    return true;
}

// Every id that becomes a menu item, in menu order.
std::vector<int> MenuItemIds() {
    std::vector<int> ids(std::begin(kApplicationMenuIds), std::end(kApplicationMenuIds));
    for (int item = 1; item <= kMainMenuCount; ++item) {
        List list;
        MainMenuList(item, list);
        for (int64_t value : list) {
            // Only values above 1 are items; 1 is a separator, 0 ends a submenu and a negative
            // value opens one. Submenu titles are left out because they get no shortcut.
            if (value > 1) ids.push_back(int(value));
        }
    }
    return ids;
}

// The shortcuts of this keyboard, worked out once for every id of the table.
const std::map<int, QKeySequence>& Shortcuts() {
    // Two passes: the first settles the combinations that stay and records those held by menu
    // items, the second finds places for the moved ones. In a single pass a moved item could take
    // a combination that a later table entry keeps.
    static const std::map<int, QKeySequence> shortcuts = [] {
        std::map<int, QKeySequence> result;
        std::set<int> inMenus;
        for (int id : MenuItemIds()) inMenus.insert(id);
        int count = 0;
        const KeyEquivalent* table = KeyEquivalentTable(count);
        std::set<int> held;  // combinations of menu items that keep theirs
        std::vector<std::pair<int, QKeyCombination>> moved;
        for (int i = 0; i < count; ++i) {
            QKeyCombination combination;
            TableCombination(table[i].id, combination);
            if (DesktopTakes(combination.keyboardModifiers(), combination.key())) {
                moved.emplace_back(table[i].id, combination);
                continue;
            }
            result[table[i].id] = QKeySequence(combination);
            // Only ids that appear in a menu reserve their combination; an id outside the menus
            // may end up sharing its sequence with a menu item.
            if (inMenus.count(table[i].id)) held.insert(combination.toCombined());
        }
        // Table order decides who chooses first. Ctrl+Alt+Left becomes Ctrl+Shift+Left, or
        // Ctrl+Alt+Shift+Left if a menu item holds that; with both held the id gets no entry and
        // so no shortcut.
        for (const auto& [id, combination] : moved) {
            const Qt::Key key = combination.key();
            for (Qt::KeyboardModifiers modifiers : {Qt::ControlModifier | Qt::ShiftModifier,
                                                    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier}) {
                QKeyCombination candidate(modifiers, key);
                if (held.count(candidate.toCombined())) continue;
                result[id] = QKeySequence(candidate);
                if (inMenus.count(id)) held.insert(candidate.toCombined());
                break;
            }
        }
        return result;
    }();
    return shortcuts;
}

// The id must be stored before the shortcut is added, since addKeyEquivalentForCmd reads it back
// from the action. The text is unescaped and cut to one line first, then escaped again for
// display.
QAction* NewItem(QMenu* menu, int id) {
    QAction* item = menu->addAction(MacMenu::escapedMenuText(MacMenu::itemTitle(GetLangText(id))));
    item->setData(id);
    item->setProperty(kSelectorProperty, int(MacMenu::getSelectorForCommand(id)));
    item->setShortcutContext(Qt::WindowShortcut);
    // The dispatcher is looked up at each trigger, so it can be installed or replaced after the
    // menus are built.
    QObject::connect(item, &QAction::triggered, item, [item] {
        if (MenuDispatcher* dispatcher = MacMenu::dispatcher()) dispatcher->MenuActionTriggered(item);
    });
    // Items without a shortcut stay out of the arrow lists, as focus changes have nothing to
    // remove or restore on them.
    if (!MacMenu::keySequenceForCommand(id).isEmpty()) {
        MacMenu::addKeyEquivalentForCmd(item);
        if (MacMenu::isLeftRightArrowItem(id)) State().leftRight.append(item);
        if (MacMenu::isUpDownArrowItem(id)) State().upDown.append(item);
    }
    return item;
}

void CollectActions(QMenu* menu, QList<QAction*>& out) {
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            // A submenu's own entry comes before its contents, so a search by id finds the entry
            // first if both carry the same id.
            if (CommandIdOfAction(action) != 0) out.append(action);
            CollectActions(action->menu(), out);
        } else if (CommandIdOfAction(action) != 0) {
            out.append(action);
        }
    }
}

}  // namespace

// Data that was never set fails the integer conversion and yields 0, the same answer as for null
// and separators.
int CommandIdOfAction(const QAction* action) {
    if (action == nullptr || action->isSeparator()) return 0;
    bool ok = false;
    int id = action->data().toInt(&ok);
    return ok ? id : 0;
}

void MacMenu::createApplicationMenus() {
    MenuState& state = State();
    // The stored list doubles as the "already built" mark; destroyMenus empties it, which allows a
    // fresh build.
    if (!state.menus.isEmpty()) return;
    QList<QMenu*> items;
    for (int item = 1; item <= kMainMenuCount; ++item) items.append(new QMenu(QString::fromUtf8(kMainMenuTitles[item - 1])));
    // Filled from the last to the first, as the menu builder always has.
    for (int item = kMainMenuCount; item >= 1; --item) {
        List list;
        MainMenuList(item, list);
        createMenu(items[item - 1], list);
    }
    // Added after the lists have been filled, so that Quit and Preferences come last in their
    // menus.
    items[kFileMenu - 1]->addSeparator();
    NewItem(items[kFileMenu - 1], kQuitCommand);
    items[kEditMenu - 1]->addSeparator();
    NewItem(items[kEditMenu - 1], kPreferencesCommand);
    QMenu* help = new QMenu(QString::fromUtf8(kHelpMenuTitle));
    NewItem(help, kAboutCommand);
    items.append(help);
    state.menus.append(items);
}

void MacMenu::installMenus(QMenuBar* bar) {
    // A menu bar does not take ownership of a menu added this way, which is what lets several
    // windows share the same ones.
    for (QMenu* menu : State().menus) bar->addMenu(menu);
}

void MacMenu::destroyMenus() {
    MenuState& state = State();
    // Deleting a menu also deletes the actions and submenus it is parent to, so the lists below
    // would otherwise keep dangling pointers.
    for (QMenu* menu : state.menus) delete menu;
    state.menus.clear();
    state.leftRight.clear();
    state.upDown.clear();
}

// Walks the list with at most one submenu open. While one is open, items and separators go into
// it; it is attached to its entry only when a 0 closes it. For example -500, 600, 1, 601, 0 gives
// an entry titled from text 500 whose submenu holds 600, a separator and 601.
void MacMenu::createMenu(QMenu* menu, const List& list) {
    QMenu* open = nullptr;
    QAction* openItem = nullptr;
    for (int64_t value : list) {
        if (value < 0) {
            const int id = int(-value);
            // Submenus do not nest: an open one that was never closed is dropped.
            delete open;
            openItem = new QAction(escapedMenuText(submenuTitle(GetLangText(id))), menu);
            openItem->setData(id);
            menu->addAction(openItem);
            open = new QMenu();
        } else if (value == 1) {
            (open != nullptr ? open : menu)->addSeparator();
        } else if (value == 0) {
            // A 0 with no submenu open is ignored.
            if (open != nullptr) {
                // The menu keeps the submenu from now on.
                open->setParent(menu, open->windowFlags());
                open->setTitle(openItem->text());
                openItem->setMenu(open);
                open = nullptr;
                openItem = nullptr;
            }
        } else {
            NewItem(open != nullptr ? open : menu, int(value));
        }
    }
    // A submenu still open at the end of the list was never attached to the menu, so it is freed
    // here.
    delete open;
}

// The standard ids are tested first and anything in neither table falls through to MenuCommand:
// 4250 is Standard, 493 is AppMenuCommand and 4917 is MenuCommand.
MenuSelector MacMenu::getSelectorForCommand(int id) {
    if (isStandardCommand(id)) return MenuSelector::Standard;
    return isAppMenuItem(id) ? MenuSelector::AppMenuCommand : MenuSelector::MenuCommand;
}

bool MacMenu::isStandardCommand(int id) { return Contains(kStandardIds, id); }

bool MacMenu::isAppMenuItem(int id) { return Contains(kAppMenuIds, id); }

int MacMenu::getMacKeyOfKvKey(int key) {
    switch (key) {
        case kKeyRight: return Qt::Key_Right;
        case kKeyLeft: return Qt::Key_Left;
        case kKeyUp: return Qt::Key_Up;
        case kKeyDown: return Qt::Key_Down;
        case kKeyEnd: return Qt::Key_End;
        case kKeyHome: return Qt::Key_Home;
        case kKeyPageDown: return Qt::Key_PageDown;
        case kKeyPageUp: return Qt::Key_PageUp;
        case kKeyReturn: return Qt::Key_Return;
        case kKeyBackspace: return Qt::Key_Backspace;
        case kKeyTab: return Qt::Key_Tab;
        case kKeyEscape: return Qt::Key_Escape;
        default: break;
    }
    // Relies on both sets of function keys being consecutive: kKeyF1 + 4 becomes Key_F5, and the
    // range ends at F12.
    if (key >= kKeyF1 && key <= kKeyF1 + 11) return Qt::Key_F1 + (key - kKeyF1);
    if (key >= 'a' && key <= 'z') return Qt::Key_A + (key - 'a');
    // Letters' keys are their capitals, and the keys of the other characters their codes.
    return key;
}

// Covers exactly the ids of the left-right and up-down tables together, so a change to either
// table has to be matched here.
bool MacMenu::isArrowItem(int id) { return (id >= 4086 && id <= 4099 && id != 4096 && id != 4097) || id == 4356; }

bool MacMenu::isLeftRightArrowItem(int id) { return Contains(kLeftRightIds, id); }

bool MacMenu::isUpDownArrowItem(int id) { return Contains(kUpDownIds, id); }

void MacMenu::removeKeyEquivalentForCmd(QAction* item) {
    if (item != nullptr) item->setShortcut(QKeySequence());
}

void MacMenu::addKeyEquivalentForCmd(QAction* item) {
    if (item == nullptr) return;
    QKeySequence sequence = keySequenceForCommand(CommandIdOfAction(item));
    // With no sequence for the id, whatever shortcut the item already has is left alone.
    if (!sequence.isEmpty()) item->setShortcut(sequence);
}

// Restoring takes the sequence from the shortcut map again rather than from a saved copy, so
// repeated calls with the same focus kind are harmless.
void MacMenu::updateArrowKeyEquivalentsForText(bool text, bool table) {
    for (QAction* item : State().leftRight) {
        if (text) {
            removeKeyEquivalentForCmd(item);
        } else {
            addKeyEquivalentForCmd(item);
        }
    }
    for (QAction* item : State().upDown) {
        if (text || table) {
            removeKeyEquivalentForCmd(item);
        } else {
            addKeyEquivalentForCmd(item);
        }
    }
}

QKeySequence MacMenu::keySequenceForCommand(int id) {
    const std::map<int, QKeySequence>& shortcuts = Shortcuts();
    auto it = shortcuts.find(id);
    return it != shortcuts.end() ? it->second : QKeySequence();
}

QString MacMenu::itemTitle(const String8& text) {
    QString title = QStringFromString8(text);
    // Undoes the doubling in the text so that escapedMenuText can double each "&" once: "A && B"
    // becomes "A & B" here and "A && B" again in the menu.
    title.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // A plain scan: a pattern here was compiled anew for each of the menus' items at start.
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == u'\r' || title[i] == u'\n') {
            title.truncate(i);
            break;
        }
    }
    return title;
}

QString MacMenu::submenuTitle(const String8& text) {
    QString title = QStringFromString8(text);
    title.remove(QStringLiteral("..."));
    return title;
}

QString MacMenu::escapedMenuText(const QString& title) {
    QString text = title;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

void MacMenu::setDispatcher(MenuDispatcher* dispatcher) { State().dispatcher = dispatcher; }

MenuDispatcher* MacMenu::dispatcher() { return State().dispatcher; }

const QList<QMenu*>& MacMenu::menus() { return State().menus; }

QList<QAction*> MacMenu::allActions() {
    QList<QAction*> actions;
    for (QMenu* menu : State().menus) CollectActions(menu, actions);
    return actions;
}

QAction* MacMenu::actionForCommand(int id) {
    // Gathers the whole list anew on each call, so the cost grows with the number of items.
    for (QAction* action : allActions()) {
        if (CommandIdOfAction(action) == id) return action;
    }
    return nullptr;
}

const QList<QAction*>& MacMenu::leftRightItems() { return State().leftRight; }

const QList<QAction*>& MacMenu::upDownItems() { return State().upDown; }
