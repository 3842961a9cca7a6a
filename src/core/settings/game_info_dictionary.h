#pragma once
// The game-information dictionary: the one process-wide StringStore that holds every text
// of the game-information fields of the loaded records (player names, events, places),
// each once, with the translations the player dictionary adds.

#include "core/base/string8.h"
#include "core/settings/string_store.h"

constexpr int kGameInfoStoreCapacity = 65536;

// Null before the text tables start; lives until the process ends.
StringStore* GetGameInfoStore();
// Creates the dictionary when it does not exist yet (the text tables' start-up).
StringStore* EnsureGameInfoStore();
// A copy of the whole entry (key and translation fields); empty without a dictionary.
String8 GetGameInfoText(int index);

// Translates a game-information text in place into a language: through the dictionary
// (which registers the text), else when it is one of the fixed texts of ids 3800 to 3810.
// Nothing for English or without a translator; true when the text changed.
bool TranslateGameInfoText(String8& text, bool translate, int language);
// The same into the translator's current language.
bool TranslateGameInfo(String8& text, bool translate);
