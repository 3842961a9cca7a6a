#pragma once
// The command-id lists the menus are built from. In a list a value above 1 is a command
// id (one item), 1 a separator, -n opens a submenu titled by text n, 0 closes the open
// submenu; every list ends with 0.

#include "core/base/list.h"

// The submenus of the main menu's items 1 to 6.
constexpr int kMainMenuCount = 6;
void MainMenuList(int item, List& out);

// Lists no menu uses: (a) to (g), 0 to 6.
constexpr int kSpareMenuListCount = 7;
void SpareMenuList(int index, List& out);
