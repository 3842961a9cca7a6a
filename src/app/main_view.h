#pragma once
// The document window's main view.

#include "app/games_and_board_view.h"

using MainView = GamesAndBoardView;
