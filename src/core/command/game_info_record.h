#pragma once
// GameInfoRecord: the game information edited for one or several games, as texts. A text
// field holding "---" means that the games differ there: writing leaves the field alone.
// An empty text field removes the property. The single-game fields (handicap, CO, time,
// komi and the read-only format, size and move count) hold values only while the record
// comes from exactly one game.

#include "core/base/string8.h"

class Node;

class GameInfoRecord {
public:
    // Marks a field whose games differ.
    static constexpr const char* kMixed = "---";

    // Empties every text, the time, the handicap, the count of games loaded and CO.
    void Clear();
    // Adds the game of the node (its root is used) to the record.
    void Load(const Node* node);
    // Writes the record into the game's root, inside one game-information change; the
    // handicap stones are placed for a board of boardSize lines.
    void WriteInto(Node* root, int boardSize) const;

    String8 blackPlayer;   // PB
    String8 whitePlayer;   // PW
    String8 date;          // DT
    String8 komi;          // KM, read as a real
    String8 result;        // RE
    String8 gameName;      // GN
    String8 place;         // PC
    String8 event;         // EV
    String8 round;         // RO
    int timeHours = 0;     // TM as (hours x 60 + minutes) x 60000 milliseconds
    int timeMinutes = 0;
    String8 overtime;      // OT
    String8 timeText;      // TM as a text, when not empty
    String8 blackRank;     // BR
    String8 whiteRank;     // WR
    String8 blackTeam;     // BT
    String8 whiteTeam;     // WT
    String8 rules;         // RU
    String8 filePath;      // read only
    String8 encoding;      // CA: the part after the last ":" is written
    String8 tags;          // T
    String8 source;        // SO
    String8 copyright;     // CP
    String8 annotator;     // AN
    String8 user;          // US
    String8 gameComment;   // GC
    String8 application;   // AP, read only
    String8 format;        // "FF[n]", read only
    int handicap = 0;      // HA
    int boardSize = 19;    // SZ, read only
    String8 moveCount;     // moves of the main line, read only
    int gamesLoaded = 0;
    String8 gamesCount;    // the games loaded as a games count
    String8 genre;         // GE
    String8 difficulty;    // DI
    int co = 0;            // CO

private:
    void ClearSingleGameFields();
};
