#pragma once
// The user's levels against the built-in engine, kept in the text option "Players": one
// record per name, records separated by TAB, fields by "|": the name, then the levels
// for the board sizes (field 1 for 9 and 10 lines and smaller boards, 2 for 11 and 12,
// ... 6 for 19). A level L is shown as q = (L + 3) / 10 with the trend r = L - 10q; a
// missing field or 0 is the size's default (66 up to 10 lines, 86 for 11 and 12, 106
// above). After every game against the engine the level moves by the trend rules.
//
// Operations that store write the option and save the options at once. Main thread only.

#include "core/base/string8.h"

// ----- What the games tab uses -----
void GetPlayerLevels(String8& levels);
// The record whose name equals the part of the name before its first "|" (ASCII case
// ignored); -1 when none.
int FindPlayerLevelRecord(const String8& levels, const String8& name);
// Appends a record of three 66 fields for the name (cut before its first "|"), unless
// the name is blank or contains "Kovaldi" in any case.
void AddPlayerLevelRecord(String8& levels, const String8& name);
// The level of the board size in the record; the size's default for a missing record.
int GetPlayerLevel(const String8& levels, int record, int boardSize);
// Stores 10 * q (q kept in 1..32) + r, padding the record with the size's default.
void SetPlayerLevel(String8& levels, int record, int boardSize, int q, int r);
// Promotes or demotes after a game and stores the new level.
void UpdatePlayerLevel(String8& levels, int record, int boardSize, bool won);
// The shown level, with "+" when the next win raises it and a loss does not lower it,
// "-" the other way round.
void FormatPlayerLevel(const String8& levels, int record, int boardSize, String8& text);
// 9, 11 or 13 lines, the largest the levels reach.
int ChooseBoardSizeForLevel(const String8& levels, int record);
// Handicap, komi and colours of a game at the record's level on the board size.
void GetLevelGameSettings(const String8& levels, int record, int boardSize, int& handicap, double& komi,
                          bool& userPlaysWhite);

// ----- Further operations -----
int NumPlayerLevelRecords(const String8& levels);
int DefaultPlayerLevel(int boardSize);
// The field of the board size's level in a record (1 to 6).
int LevelFieldOfBoardSize(int boardSize);
// Adds the record of the name in option "Player", "BlackPlayer" or "WhitePlayer"
// (colour 0, 1, 2) when there is none.
void AddPlayerLevelRecordForColor(int color);
void RemovePlayerLevelRecord(String8& levels, int record);
void RenamePlayerLevelRecord(String8& levels, int record, const String8& name);
void PlayerLevelRecordName(const String8& levels, int record, String8& name);
void SplitPlayerLevel(int level, int& q, int& r);
// The level after a result, not stored.
void PlayerLevelAfterResult(int level, bool won, int& q, int& r);
void GetShownLevelAndTrend(const String8& levels, int record, int boardSize, int& q, int& r);
bool WinRaisesShownLevel(int r);
bool LossLowersShownLevel(int r);
// Whether a game on the board size would be above the user's levels.
bool IsBoardSizeAboveLevel(const String8& levels, int record, int boardSize);
// q with its trend as marks: " - -" for -2, " -" for -1, " +" for 1, " + +" for 2 to 6.
void FormatLevelWithMarks(int q, int r, String8& text);
// The leading integer plus one for each "+" and minus one for each "-" after it.
int ParseLevelWithMarks(const String8& text);
