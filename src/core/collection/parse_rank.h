#pragma once
// Rank texts as comparable numbers, for sorting and filtering players by strength.

#include "core/base/string8.h"

// The rank code of a rank text: twice the rank (kyu ranks negative, professional ranks
// ten above the amateur dans), plus 1 for a trailing "+". Only the first four characters
// count; a text without a rank (empty, or a value of 0) gives -60.
int ParseRank(const String8& text);
