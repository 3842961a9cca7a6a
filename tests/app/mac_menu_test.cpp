// The menus: built from the command lists, titled by the texts of their ids, with the
// key-equivalent table mapped onto this keyboard, and with the arrow keys handed to a
// focused text field or table.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include <set>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app/main_view.h"
#include "app/menu_lists.h"
#include "app_test_fixture.h"
#include "core/base/list.h"
#include "core/base/string8.h"
#include "support/main_menu_lists.h"

namespace {

using MacMenuTest = AppTest;

TEST_F(MacMenuTest, EveryListedIdIsAnItemWithAnEnglishTitle) {
    std::set<int> ids;
    for (QAction* action : MacMenu::allActions()) {
        ids.insert(CommandIdOfAction(action));
        EXPECT_FALSE(action->text().isEmpty()) << CommandIdOfAction(action);
        EXPECT_FALSE(action->text().contains(QStringLiteral("TODO:")))
            << CommandIdOfAction(action) << " " << action->text().toStdString();
    }
    for (int id : main_menu::AllCommandIds()) EXPECT_TRUE(ids.count(id)) << id;
    for (int id : {4916, 493, kQuitCommand}) EXPECT_TRUE(ids.count(id)) << id;
    // The submenu items carry their title's id and hold a menu.
    QAction* annotations = MacMenu::actionForCommand(3477);
    ASSERT_NE(annotations, nullptr);
    ASSERT_NE(annotations->menu(), nullptr);
    EXPECT_EQ(CommandIdOfAction(annotations->menu()->actions().first()), 4100);
    EXPECT_EQ(MacMenu::menus().size(), 7);
}

// Where Linux desktops keep them: Quit ends File, Preferences ends Edit, About is in Help
// at the end of the bar; no application menu.
TEST_F(MacMenuTest, MenuBarOfARealWindowInLinuxOrder) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    Settle();
    auto* window = dynamic_cast<KovaldiWindow*>(document->documentWindow());
    ASSERT_NE(window, nullptr);
    QStringList titles;
    QList<QMenu*> menus;
    for (QAction* item : window->menuBar()->actions()) {
        ASSERT_NE(item->menu(), nullptr);
        titles << item->text();
        menus << item->menu();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Play", "&Go", "&Tools", "&Help"}));
    ASSERT_EQ(menus.size(), 7);
    struct Last {
        int menu;
        int id;
        const char* shortcut;
    };
    const Last lasts[] = {{0, kQuitCommand, "Ctrl+Q"}, {1, 493, ""}, {6, 4916, ""}};
    for (const Last& last : lasts) {
        SCOPED_TRACE(last.id);
        const QList<QAction*> items = menus[last.menu]->actions();
        ASSERT_GE(items.size(), 1);
        EXPECT_EQ(CommandIdOfAction(items.last()), last.id);
        EXPECT_EQ(items.last()->shortcut().toString().toStdString(), last.shortcut);
        // Set apart from the items before it, except in Help where it is alone.
        if (items.size() > 1) EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    }
    EXPECT_EQ(menus[6]->actions().size(), 1);
    // Each of the three is there once, and their commands are still validated and sent.
    for (int id : {kQuitCommand, 493, 4916}) {
        int count = 0;
        for (QAction* action : MacMenu::allActions()) count += CommandIdOfAction(action) == id ? 1 : 0;
        EXPECT_EQ(count, 1) << id;
    }
    EXPECT_EQ(MacMenu::getSelectorForCommand(493), MenuSelector::AppMenuCommand);
    EXPECT_EQ(MacMenu::getSelectorForCommand(4916), MenuSelector::MenuCommand);
    delegate().validateAllMenuItems();
    EXPECT_TRUE(MacMenu::actionForCommand(kQuitCommand)->isEnabled());
    EXPECT_TRUE(MacMenu::actionForCommand(493)->isEnabled());
}

// Separators go where the list puts them, inside an open submenu or in the menu; the
// submenu's item stands where its title was listed and later items follow it.
TEST_F(MacMenuTest, SeparatorsAndSubmenusLandWhereTheListSays) {
    List list;
    for (int64_t value : {4919, 1, -4046, 4199, 1, 4200, 0, 4920, 1, 4921}) list.Append(value);
    QMenu menu;
    MacMenu::createMenu(&menu, list);
    QStringList shape;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            shape << QStringLiteral("|");
            continue;
        }
        QString entry = QString::number(CommandIdOfAction(action));
        if (action->menu() != nullptr) {
            QStringList inner;
            for (QAction* item : action->menu()->actions()) {
                inner << (item->isSeparator() ? QStringLiteral("|") : QString::number(CommandIdOfAction(item)));
            }
            entry += QStringLiteral("{") + inner.join(QLatin1Char(' ')) + QStringLiteral("}");
        }
        shape << entry;
    }
    EXPECT_EQ(shape.join(QLatin1Char(' ')), QStringLiteral("4919 | 4046{4199 | 4200} 4920 | 4921"));
}

TEST_F(MacMenuTest, SelectorsByKindOfCommand) {
    EXPECT_EQ(MacMenu::getSelectorForCommand(4911), MenuSelector::Standard);
    EXPECT_EQ(MacMenu::getSelectorForCommand(4535), MenuSelector::Standard);
    EXPECT_EQ(MacMenu::getSelectorForCommand(4531), MenuSelector::AppMenuCommand);
    EXPECT_EQ(MacMenu::getSelectorForCommand(493), MenuSelector::AppMenuCommand);
    EXPECT_EQ(MacMenu::getSelectorForCommand(4088), MenuSelector::MenuCommand);
    EXPECT_TRUE(MacMenu::isArrowItem(4086));
    EXPECT_FALSE(MacMenu::isArrowItem(4096));
    EXPECT_FALSE(MacMenu::isArrowItem(4097));
    EXPECT_TRUE(MacMenu::isArrowItem(4356));
}

TEST_F(MacMenuTest, KeyEquivalentsOnThisKeyboard) {
    struct Case {
        int id;
        const char* keys;
    };
    const Case cases[] = {
        {4911, "Ctrl+S"},            // Command s
        {4912, "Ctrl+Shift+S"},      // Command Shift S
        {4088, "Ctrl+Left"},         // Command left arrow
        {4089, "Left"},              // no modifier
        {4878, "Shift+PgUp"},        // Shift Page Up
        {4162, "F8"},                // function key
        {4073, "Backspace"},         // program key code 1010
        {4114, "Ctrl+Alt+1"},        // Command Option 1 stays
        {4032, "Ctrl+Shift+T"},      // Command Option t: the desktop's terminal key
        {4100, "Ctrl+Shift+L"},      // Command Option l: the desktop's lock key
        {4282, "Ctrl+Shift+F"},      // Command Control f: Control is the Super key here
        {4928, "Ctrl+Alt+Shift+C"},  // Command Control c: Ctrl+Shift+C is copy ASCII (4927)
        {4917, "Ctrl+Q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacMenu::keySequenceForCommand(c.id).toString().toStdString(), c.keys) << c.id;
        if (QAction* item = MacMenu::actionForCommand(c.id)) {
            EXPECT_EQ(item->shortcut().toString().toStdString(), c.keys) << c.id;
        }
    }
    // No id without an entry gets a shortcut, and no two menu items share one.
    EXPECT_TRUE(MacMenu::keySequenceForCommand(4804 + 1).isEmpty());
    std::set<QString> taken;
    for (QAction* item : MacMenu::allActions()) {
        if (item->shortcut().isEmpty()) continue;
        EXPECT_TRUE(taken.insert(item->shortcut().toString()).second)
            << item->shortcut().toString().toStdString() << " twice, " << CommandIdOfAction(item);
        const auto modifiers = item->shortcut()[0].keyboardModifiers();
        EXPECT_FALSE(modifiers & Qt::MetaModifier) << CommandIdOfAction(item);
    }
}

TEST_F(MacMenuTest, TitlesFromTexts) {
    String8 text;
    text.AssignText("Copy && Paste\nsecond line");
    EXPECT_EQ(MacMenu::itemTitle(text), QStringLiteral("Copy & Paste"));
    text.AssignText("Rotate...");
    EXPECT_EQ(MacMenu::submenuTitle(text), QStringLiteral("Rotate"));
    // A single "&" shows as it is, not as a mnemonic.
    EXPECT_EQ(MacMenu::escapedMenuText(QStringLiteral("A & B")), QStringLiteral("A && B"));
}

TEST_F(MacMenuTest, AListEndingInZeroTwiceBuildsTheSameMenu) {
    auto titles = [](const std::vector<int64_t>& values) {
        List list;
        for (int64_t value : values) list.Append(value);
        QMenu menu;
        MacMenu::createMenu(&menu, list);
        QStringList out;
        for (QAction* action : menu.actions()) {
            out << (action->isSeparator() ? QStringLiteral("|") : action->text());
            if (action->menu() != nullptr) {
                for (QAction* inner : action->menu()->actions()) out << QStringLiteral("  ") + inner->text();
            }
        }
        return out;
    };
    const QStringList once = titles({4919, 1, -4046, 4199, 4200, 0});
    EXPECT_EQ(once, titles({4919, 1, -4046, 4199, 4200, 0, 0}));
    EXPECT_EQ(once.size(), 5);
    // A submenu left open when another starts is dropped; its items with it.
    const QStringList dropped = titles({-4046, 4199, -3476, 4331, 0});
    EXPECT_EQ(dropped.size(), 3);
}

TEST_F(MacMenuTest, ArrowKeysGoToAFocusedTextFieldOrTable) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    Settle();
    auto* window = dynamic_cast<KovaldiWindow*>(document->documentWindow());
    ASSERT_NE(window, nullptr);
    QAction* back = MacMenu::actionForCommand(4088);   // left-right
    QAction* step = MacMenu::actionForCommand(4089);   // left-right, no modifier
    QAction* down = MacMenu::actionForCommand(4095);   // up-down
    ASSERT_TRUE(back && step && down);

    auto* field = new QLineEdit(window);
    auto* table = new QTableWidget(2, 2, window);
    field->show();
    table->show();
    // Real focus changes, as a click or Tab would make them.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    field->setFocus();
    Settle();
    EXPECT_TRUE(back->shortcut().isEmpty());
    EXPECT_TRUE(down->shortcut().isEmpty());

    table->setFocus();
    Settle();
    EXPECT_FALSE(back->shortcut().isEmpty());
    EXPECT_FALSE(step->shortcut().isEmpty());
    EXPECT_TRUE(down->shortcut().isEmpty());

    document->viewOfPane(14)->setFocus();
    Settle();
    EXPECT_EQ(back->shortcut().toString(), QStringLiteral("Ctrl+Left"));
    EXPECT_EQ(down->shortcut().toString(), QStringLiteral("Down"));
}

}  // namespace
