#pragma once
// The core's millisecond clock and the texts of durations and dates.

#include <cstdint>

#include "core/base/string8.h"

// Milliseconds since the first query of the process (that query answers 0), read through
// the system hooks, whose clock a change of the system time does not move; 0 while no
// hooks exist. Safe from any thread.
uint64_t CurrentMSec();
// The same clock; kept apart for the playout statistics and speed tests.
uint64_t ElapsedMSec();
// Seconds since 1970-01-01 UTC.
int64_t CurrentTimeSeconds();

// Writes h:mm:ss, or m:ss below an hour: 3909 gives 1:05:09, 309 gives 5:09.
void FormatSecondsHMS(int64_t seconds, String8& out);
// 250 gives "250 mSec", 1234 "1.23 s", 12345 "12.3 s".
void FormatMilliseconds(int32_t milliseconds, String8& out);
// Reads "1h30m", "90m", "1.5h" and the like. Which number is the hours follows only from the
// presence of an 'h': with one, the first number is the hours. Answers false, leaving seconds
// alone, when the text has neither an 'h' nor an 'm' (either case).
bool ParseHoursMinutes(const String8& text, int32_t& seconds);

// Today's local date as "2024-03-09".
void GetTodayDate(String8& out);
// "2024-03-09@14:05:00", or "(03/09/24 14:05:00)" when parenthesized; empty when the local
// time cannot be had.
void GetDateTimeStamp(String8& out, bool parenthesized);
// Years since 1900 times 365 plus the day of the year: a rough count for comparisons.
int GetTodayDayNumber();
int GetCurrentYear();
// For Japanese (language 17) rewrites "2024-03-09" as 2024年03月09日; other languages and
// texts without two '-' stay as they are.
void FormatDateJapanese(int language, String8& text);
