#pragma once
// Pasting SGF text as new games: the text is read as a record, each game without a name
// gets one, and the games join a file of the games tab: the file of the current game,
// or a new file in the documents folder named after the first game.

#include "core/base/list_of.h"
#include "core/base/string8.h"

class GamesArray;
class Node;

// What pasting needs of a games tab, its file group and the file store; they implement
// it.
class PasteTarget {
public:
    virtual ~PasteTarget();
    // Tabs that save their list of files take no pasted games.
    virtual bool SavesFileList() = 0;
    // The tab's games, against which pasted games are named.
    virtual const GamesArray& Games() = 0;
    // The number of files in the tab's file group.
    virtual int FileCount() = 0;
    // The store index of the file that holds the tab's current game; -1 when none.
    virtual int CurrentGameFileIndex() = 0;
    // The store index of the group's first file.
    virtual int FirstFileIndex() = 0;
    // The store index of the file with this path; -1 when the store holds none.
    virtual int IndexOfPath(const String8& path) = 0;
    // The roots go to that file, which owns them from then on.
    virtual void SetFileGames(const ListOf<Node>& roots, int fileIndex) = 0;
    // A new untitled file of the group takes the roots; its store index, or -1 (the
    // roots stay the caller's).
    virtual int AddGamesToNewFile(const ListOf<Node>& roots) = 0;
    virtual bool FileHasPath(int fileIndex) = 0;
    // Gives the file the path and saves it there.
    virtual bool SaveFileAs(int fileIndex, const String8& path) = 0;
    // After the games were added: the tab goes to the first pasted game, replaying.
    virtual void ShowPastedGame(Node* first) { (void)first; }
};

// The clipboard's text pasted as games; the number of games added (0 without text).
int PasteGamesFromClipboard(PasteTarget& target, Node** firstRoot = nullptr);
// The number of games added: 0 when the text before the first game is not white space,
// or when reading or adding failed. Games that were not added are freed.
int PasteSgfText(const String8& text, PasteTarget& target, Node** firstRoot = nullptr);
// Removes FG from every root whose AP starts with "Lumerix".
void DropBookFigureMark(const ListOf<Node>& roots);
// Names the roots and hands them to a file of the target; the number of games added,
// 0 when they were not taken (they stay the caller's). When firstRoot is asked for, the
// target is then told to show the first pasted game.
int AddPastedGames(const ListOf<Node>& roots, PasteTarget& target, Node** firstRoot);

// The longest file name taken from a game name, in bytes, before its extension.
constexpr int kMaxPastedNameBytes = 200;
// Creates an empty file for pasted games in the folder, named after the text (made safe
// for file names, cut to 200 bytes, ".sgf"), exclusively: a name that exists on disk or
// that the target's file store holds is never taken, "-2", "-3" ... are tried in turn.
// False, with the path empty, when no file could be created.
bool CreatePastedGamesFile(const String8& folder, const String8& gameName, PasteTarget* target, String8& path);
