#pragma once
// Lists kept in numbered text options, with the layout of their entries (fields separated
// by single TABs, no escaping): the game clock presets, the GTP engines, the Go servers
// and the recently opened files.

#include "core/base/string8.h"

// --- Game clock presets: "main minutes \t moves per period \t period minutes" ---
// The preset option of a board size (below 10, 10 to 13, 14 and more) and an index 0 to 4;
// missing fields read as 0.
void GetTimeSettingsOption(int boardSize, int index, int& mainMinutes, int& periodMoves, int& periodMinutes);
void SetTimeSettingsOption(int boardSize, int index, int mainMinutes, int periodMoves, int periodMinutes);

// --- GTP engines, slots 0 to 9: "name \t command \t arguments" ---
// True when the entry has both TABs and a name; outputs may be null. An entry without its
// second TAB still fills the name.
bool GetGTPEngine(int slot, String8* name, String8* command, String8* arguments);
// An empty command stores the name alone (an entry GetGTPEngine does not accept).
void SetGTPEngine(int slot, const String8& name, const String8& command, const String8& arguments);
// The lowest accepted slot with exactly that name; -1 when none.
int FindGTPEngine(const String8& name);
// Reads the eleven engine options again from the settings store and clears their changed
// flags; observers are not told.
void ReloadGTPEngineOptions();

// --- Go servers, slots 0 to 9: seven fields, each followed by a TAB, then "0" or "1" ---
struct GoServerEntry {
    String8 name;
    String8 host;
    String8 port;
    String8 account;
    String8 password;  // kept in the layout; never written by SetGoServer
    String8 charset;
    String8 seventh;
    bool flag = false;
};
// False outside 0 to 9 or when the entry has fewer than six TABs (the fields read so far
// are filled, the others left as they were).
bool GetGoServer(int slot, GoServerEntry& entry);
bool GetGoServerName(int slot, String8& name);
// An empty name stores the empty entry. The password is never stored in the clear: its
// field is written empty.
void SetGoServer(int slot, const GoServerEntry& entry);

// --- Recently opened files, slots 0 to 8: one path ---
bool GetFileHistory(int slot, String8& path);
void SetFileHistory(int slot, const String8& path);
