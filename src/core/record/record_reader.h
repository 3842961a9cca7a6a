#pragma once
// Reading game records: one loop finds where each game begins, recognises its format by
// its first significant character, hands the stream to that format's reader and tidies
// the tree that comes back. The readers keep their state in the stream; the node store
// they fill has no lock, so callers on several threads serialise them.

#include "core/base/list_of.h"
#include "core/base/record_stream.h"

class Node;
class ProgressDialog;

// Every game of the stream, appended to `games` (emptied first). `prefix`, when given,
// receives the text before the first game when that game is SGF. rearmWarnings arms the
// once-only warning about large boards again.
void ReadGames(RecordStream& stream, ListOf<Node>& games, String8* prefix, bool rearmWarnings,
               ProgressDialog* progress);
// The single game that starts at a byte offset of the stream; null when none was read or
// reading was cancelled.
Node* ReadGameAt(RecordStream& stream, int offset);
// Reads the next game into `games`; false at the end of the stream, when another reader
// took over the rest of it, or when reading was cancelled.
bool ReadNextGame(RecordStream& stream, ListOf<Node>& games, String8* prefix, String8& scratch);
void DisarmReaderWarnings();

// True once while the large-board warning is armed; disarms it.
bool TakeLargeBoardWarning();
// Once per ReadGames call that arms warnings, with or without a progress object: game
// information found below a game's root.
bool TakeMisplacedGameInfoWarning();
