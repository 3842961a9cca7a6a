#pragma once
// The player-dictionary entry of a name as the player-information popover shows it: the
// dictionary's name forms (repeats cleared), other names, life dates and texts, and the
// player's record in the tab's players list.

#include "app/player_dict_info.h"
#include "core/base/string8.h"

class GamesTab;
class PlayerDictionary;

// An empty entry when the dictionary is missing or does not know the name (its other
// spellings are searched too). The games text needs the tab: without it, or when the
// name is not in its players list, it stays empty.
PlayerDictInfo PlayerDictInfoForName(const String8& name, const PlayerDictionary* dictionary, GamesTab* tab);

// "12 (7+ 5-: 58%)" from the players list's cells; empty when the name is not listed.
QString PlayerGamesText(const String8& name, GamesTab* tab);
