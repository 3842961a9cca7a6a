#pragma once
// Game dates (the DT text): the year of a game and its date as YYYY-MM-DD.

#include "core/base/string8.h"

// The year in a date text: its first run of three or four digits ("Aug 9/10, 1967" gives
// 1967); 0 when it has none ("15th century", "19870503"). Every year read from a date
// comes from here.
int YearOfDateText(const String8& text);

// Four digits, "-", two digits, "-", two digits, and no digit right after them.
bool IsIsoDateText(const String8& text);

// The date as four-digit year, two-digit month and day ("1987-5" gives "1987-05-00");
// false when the text holds no year, the month is above 12 or the day above 31.
bool NormalizeDate(const String8& text, String8& out);
