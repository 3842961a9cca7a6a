#pragma once
// The NGF reader: a fixed sequence of twelve header lines, then one "PM" line per move.
// The dispatch hands it the first character ("F", "O" or "R") of a possible record. An
// NGF stream holds one game: the reader consumes the rest of the stream.

#include "core/base/record_stream.h"

class Node;

// The root, or null when the first line is not an NGF game type.
Node* ReadNgfGame(RecordStream& stream, String8& scratch, int firstChar);
// Reads line 1 from the given character into the scratch text and tests it.
bool IsNgfFirstLine(RecordStream& stream, String8& scratch, int firstChar);
// Skips line breaks, reads one line, skips the line breaks after it and stores the line,
// decoded, as the property (id 0 stores nothing). True when something was stored.
bool ReadNgfHeaderLine(RecordStream& stream, int id, Node* root, String8& scratch);
// The move lines below the root.
void ReadNgfMoves(RecordStream& stream, Node* root, String8& scratch);
// The characters up to CR, LF or the end of the input (the break is left unread).
void ReadNgfLine(RecordStream& stream, String8& text);
// A son of the node carrying the move of a nine-character "PM" line.
Node* AddNgfMove(RecordStream& stream, const String8& line, Node* node);
// Reads one CR or LF; any other character is left unread. True when one was read.
bool SkipLineBreak(RecordStream& stream);
