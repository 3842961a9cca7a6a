#pragma once
// Rank texts as signed rank codes, for sorting and filtering by rank: 5k gives -10, 5k+
// gives -9, 1d gives 2, 3p gives 26; an empty text (like 30k) gives -60.

#include "core/base/string8.h"

int ParseRank(const String8& text);
