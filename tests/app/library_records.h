#pragma once
// The records the shipped library is made of, read as the scans of the shipped-data tests
// need them, and the scans themselves: which games of the records a library search must
// find, and what a search shows for them.

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/string8.h"

class Node;
class ViewData;

inline std::string Text(const String8& text) { return text.Text() != nullptr ? text.Text() : ""; }

// The record files and folders the library was made of (the build's list, ':' between).
std::vector<std::string> LibraryRecordFiles();

// One game of the records as the scan needs it.
struct RecordGame {
    std::vector<std::array<int, 3>> setup;  // row, column, colour
    std::vector<std::array<int, 3>> moves;  // row, column (-1 for a pass), colour
    int winner = 0;                         // 1 Black, 2 White, 0 unknown
    std::string black, white, date, result;
    // The root's setup and the main line: one game of several copies, whose dates may be
    // written in different forms and whose players may be spelled differently.
    std::string key;
    bool moveInRoot = false;
};

std::string HeaderText(Node* root, int id);

// A game as the scans and comparisons need it; a move in the root (beside the game
// information, as a few records have it) is the game's first.
RecordGame RecordGameOf(Node* root);

// The library's games as the records give them: each game once, of its copies the one whose
// players play most in the other games.
std::vector<RecordGame> ReadRecordGames();

// A point of the eight symmetries of the board.
std::array<int, 2> Turned(int row, int column, int symmetry);

std::array<int, 2> TurnedBack(int row, int column, int symmetry);

// The zone by which a search prefers one of several placements' continuations.
int Zone(int point);

// The year of a date as a reader of the records takes it: the first number of three or
// four digits ("Sept 8/9, 1965" is of 1965); 0 when there is none.
int YearOfDate(const std::string& date);

struct Continuations {
    int matches = 0;
    std::map<int, int> games;  // point -> games
    std::map<int, int> won;    // point -> games won by the side that played it
    std::map<int, int> decided;
    int withoutMargin = 0;  // games found whose result names the winner alone ("W+")
    std::pair<int, int> years;                  // first and last year of the games found
    std::map<int, std::pair<int, int>> yearsAt;  // point -> first and last year
};

// Widens a range of years by a year; 0 (no year) leaves it.
void AddYear(std::pair<int, int>& range, int year);

// Every game whose opening reaches the position (stones by row and column: 1 Black,
// 2 White) with the colour to play next, in any symmetry, with its colours exchanged when
// exchange is on; the continuation in the position's own frame.
Continuations ScanRecords(const std::vector<RecordGame>& games, const std::map<std::pair<int, int>, int>& position,
                          int toPlay, bool exchange);

// The games of the records whose opening (at most 80 moves) reaches, in a region of the
// board turned by any of the eight symmetries, exactly the stones of the position (or,
// when exchange is on, the stones of the other colours), whoever moves next; each game
// once.
std::vector<const RecordGame*> ScanRegion(const std::vector<RecordGame>& games,
                                          const std::map<std::pair<int, int>, int>& position,
                                          const std::vector<std::pair<int, int>>& region, bool exchange);

// The continuation labels on a view: point -> (games, winning percentage or -1).
std::map<int, std::pair<int, int>> ContinuationLabels(const ViewData& view);

// The games of a record file, read as the records are.
std::vector<RecordGame> ReadSavedGames(const std::string& path);

// Each saved game is one of the records, whole: its players, date, moves and result.
void ExpectGamesOfTheRecords(const std::vector<RecordGame>& saved, const std::vector<RecordGame>& records);

// Every continuation the scan found is labelled with its games and the share its side
// won, and no other.
void ExpectLabelsOfTheScan(const ViewData& view, Continuations& expected);
