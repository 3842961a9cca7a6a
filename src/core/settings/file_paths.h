#pragma once
// Paths of the data files among the application's resources, and of the settings file.

#include "core/base/string8.h"

// The resources folder joined with "language.tmx" when asked for the default file or while
// the option "LanguageFile" holds a single character (its default "x"); else that option.
void GetLanguageFilePath(String8& out, bool useDefault);
// The same with the option "GameInfoFile" and "gameinfo.tmx".
void GetGameInfoFilePath(String8& out, bool useDefault);
// The resources folder joined with "onomasticon.xml".
void GetPlayerDictionaryPath(String8& out);
// Sets the option "SettingsFile" to the settings folder joined with kSettingsFileName.
const String8& SetDefaultSettingsFile();

constexpr const char* kSettingsFileName = "org.kovaldi.Kovaldi.xml";
