#pragma once
// Settings that depend on other settings or on the user-interface language.

#include "core/base/string8.h"

// "LanguageNames" when set; else the user-interface language when it is Chinese,
// Japanese or Korean; else English.
int GetGameInfoLanguage();
// "BoardCoordType" while coordinates are shown, else 0.
int GetShownCoordType();
// "RulesIndex" when 0 or more; else Japanese rules (1) for Japanese and Korean users and
// AGA rules (4) for everybody else.
int GetDefaultRules();
// Bit 0: alternate markup; bit 1: no automatic markup; bit 2: upper-case labels.
int GetAutoLabelKind();
// The screen is higher than its width plus a tenth; false without UI hooks.
bool IsScreenPortrait();
// The options "BlackToPlay" / "WhiteToPlay" when not empty, else texts 3067 / 3068.
String8 GetBlackToPlayText();
String8 GetWhiteToPlayText();
