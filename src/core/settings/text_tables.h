#pragma once
// The text module's start-up and shut-down: the translator with "language.tmx", the
// game-information dictionary and the player dictionary with "onomasticon.xml".

#include "core/base/string8.h"

class PlayerDictionary;

// Creates the translator (or switches the existing one to the language and file), the
// game-information dictionary (it starts empty: the game-information file is not read)
// and the player dictionary, which is loaded from its file. Always true: a missing file
// leaves its tables empty.
bool InitTextTables(int language, const String8& languageFile, const String8& gameInfoFile,
                    const String8& dictionaryFile);
// Deletes the translator made by InitTextTables and frees the shared code-point buffer.
// The two dictionaries live on until the process ends.
void ExitTextTables();

// Null before the text tables start.
PlayerDictionary* GetPlayerDictionary();
