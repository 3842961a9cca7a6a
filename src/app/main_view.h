#pragma once
// The document window's main view. The window shows the stand-in until the main document
// view with its panes is built; both answer the same calls.

#include "app/stand_in_main_view.h"

using MainView = StandInMainView;
