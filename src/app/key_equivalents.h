#pragma once
// The key equivalents of the menu items: a fixed table from command id to a key and the
// four modifiers of the original keyboard (Shift, Command, Control, Option). Keys are
// characters or the program's own codes for the keys that have none.

// The program's codes of special keys.
constexpr int kKeyRight = 1001;
constexpr int kKeyLeft = 1002;
constexpr int kKeyUp = 1003;
constexpr int kKeyDown = 1004;
constexpr int kKeyEnd = 1005;
constexpr int kKeyHome = 1006;
constexpr int kKeyPageDown = 1007;
constexpr int kKeyPageUp = 1008;
constexpr int kKeyReturn = 1009;
constexpr int kKeyBackspace = 1010;
constexpr int kKeyTab = 1011;
constexpr int kKeyEscape = 1012;
constexpr int kKeyF1 = 1021;  // to F12, 1032

struct KeyEquivalent {
    int id;
    int key;
    bool shift;
    bool command;
    bool control;
    bool option;
};

// False, with every output cleared, for an id without an entry.
bool KeyEquivalentForCommand(int id, int& key, bool& shift, bool& command, bool& control, bool& option);
// The whole table, in command-id order within each modifier group.
const KeyEquivalent* KeyEquivalentTable(int& count);
