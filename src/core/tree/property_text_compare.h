#pragma once
// The order of two value texts of one property, as the games list sorts them.

#include "core/base/string8.h"

// Player names ignore letter case, ranks compare by rank, dates by bytes, texts starting
// with a digit as numbers, game names number by number ("Game 9" before "Game 10"), and
// everything else by bytes with the empty text first. -1, 0 or 1; reversed when not
// ascending.
int ComparePropertyTexts(int id, const String8& a, const String8& b, bool ascending);
